#include "graph.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>
#include <sstream>

#include "util.h"

Graph::Graph() : is_directed(false), num_of_nodes(0) {}

Graph::Graph(const Graph& other)
    : vNodes(other.vNodes),
      is_directed(false),
      num_of_nodes(static_cast<int>(other.vNodes.size())) {}

Graph::Graph(std::vector<Node> nodes)
    : vNodes(std::move(nodes)), is_directed(false), num_of_nodes(static_cast<int>(vNodes.size())) {}

Graph::~Graph() {}

int Graph::set_pairs_in(std::vector<std::pair<std::string, std::string> >& pairs) {
  // A vector may not insert a range of itself; appending itself doubles it.
  if (&pairs == &pairs_in) {
    const std::size_t n = pairs_in.size();
    pairs_in.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) pairs_in.push_back(pairs_in[i]);
    return 0;
  }
  pairs_in.insert(pairs_in.end(), pairs.begin(), pairs.end());
  return 0;
}

int Graph::set_nr_ids(std::set<std::string>& ids) {
  // Into an empty set, a copy of the tree holds the same ids without a
  // search or a rebalancing per id.
  if (st_nr_ids.empty()) {
    st_nr_ids = ids;
    return 0;
  }
  st_nr_ids.insert(ids.begin(), ids.end());
  return 0;
}

int Graph::set_ordered_ids(std::vector<std::string>& ids) {
  if (&ids == &v_ordered_ids) {
    const std::size_t n = v_ordered_ids.size();
    v_ordered_ids.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) v_ordered_ids.push_back(v_ordered_ids[i]);
    return 0;
  }
  v_ordered_ids.insert(v_ordered_ids.end(), ids.begin(), ids.end());
  return 0;
}

int Graph::set_id2pos(std::map<std::string, int>& id2pos) {
  if (m_id2pos.empty()) {
    m_id2pos = id2pos;
    return 0;
  }
  m_id2pos.insert(id2pos.begin(), id2pos.end());
  return 0;
}

int Graph::set_mliiEdge(std::multimap<int, int>& edges) {
  // Emptying first would lose the entries to copy; a copy of itself is
  // what the graph already holds.
  if (&edges == &mliiEdges) return 0;
  // A copy of the tree keeps entries of equal keys in the argument's order.
  mliiEdges = edges;
  return 0;
}

void Graph::clear_neighbours() {
  for (Node& n : vNodes) n.vpNeighbours.clear();
}

void Graph::clear_pairs_in() { pairs_in.clear(); }

void Graph::clear_m_id2pos() { m_id2pos.clear(); }

void Graph::clear_temporary_buffers() {
  clear_pairs_in();
  clear_m_id2pos();
}

std::multimap<int, int>& Graph::return_mliiEdges() { return mliiEdges; }

int Graph::print() {
  std::cout << "\n\t----graph " << static_cast<const void*>(this) << "\t----\n";
  print_graph_in_adj_list(std::cout);
  PRINT_ELEMENTS(st_nr_ids, "\nSET_str_t  st_nr_ids :\n");
  PRINT_ELEMENTS(v_ordered_ids, "\nv_ordered_ids :\n");
  std::cout << std::endl;
  if (!pairs_in.empty()) {
    std::cout << "pairwise edges:\n";
    print_pairs_in(std::cout);
  }
  return 0;
}

int Graph::print_graph_in_adj_list(std::ostream& os) {
  // Formatting a float is the dump's main cost, and most neighbour lists
  // repeat one weight (every weight is 1 on the unweighted road), so the
  // text of the last weight is kept and written again for the same bits.
  std::ostringstream weight_format;
  weight_format.copyfmt(os);
  std::string weight_text;
  float last_weight = 0.0f;
  bool have_weight_text = false;
  for (const Node& n : vNodes) {
    // A node made without an id prints as the empty id.
    os << (n.pId ? n.pId : "") << '\t';
    // The degree note always goes to standard output.
    std::cout << "neighbours " << n.vpNeighbours.size() << ' ';
    const bool weighted = !n.vnWeights.empty();
    for (std::size_t j = 0; j < n.vpNeighbours.size(); ++j) {
      const char* id = n.vpNeighbours[j]->pId;
      os << (id ? id : "");
      if (weighted) {
        const float w = n.vnWeights[j];
        if (!have_weight_text || std::memcmp(&w, &last_weight, sizeof w) != 0) {
          weight_format.str(std::string());
          weight_format << w;
          weight_text = weight_format.str();
          last_weight = w;
          have_weight_text = true;
        }
        os << '(' << weight_text << ')';
      }
      os << '\t';
    }
    os << std::endl;
  }
  return 0;
}

int Graph::print_graph_in_adj_list() { return print_graph_in_adj_list(std::cout); }

int Graph::print_pairs_in(std::ostream& os) {
  for (const auto& p : pairs_in) {
    os << p.first << '\t' << p.second << '\n';
  }
  return 0;
}

int Graph::print_pairs_in(std::ostream& os, const char* header) {
  os << header;
  return print_pairs_in(os);
}

// ---------------------------------------------------------------------------
// Rewiring from an edge multimap
// ---------------------------------------------------------------------------

int Graph::reassign_neighbours_by_mliiEdges(std::multimap<int, int>& m) {
  clear_neighbours();
  clear_temporary_buffers();
  // An entry naming no node of this graph could be neither written nor
  // linked, so it is left out of the new edge set altogether. This also
  // keeps m intact when it is mliiEdges itself.
  const int n =
      static_cast<int>(vNodes.size() < v_ordered_ids.size() ? vNodes.size() : v_ordered_ids.size());
  std::multimap<int, int> edges;
  for (const auto& e : m) {
    if (e.first >= 0 && e.first < n && e.second >= 0 && e.second < n) {
      edges.insert(edges.end(), e);
    }
  }
  // The filtered copy is not needed afterwards, so it is handed over
  // instead of copied a second time.
  mliiEdges.swap(edges);
  _set_pairs_in_by_mliiEdges();
  _set_int2NodePtr_lookup_table_by_vNodes();
  _set_mlmap_pos2pos_edges_by_mliiEdges();

  // Every key lies in [0, n): one walk finds where each key's entries start
  // (key n stands for the end), sparing a tree search per node.
  typedef std::multimap<int, int>::iterator EdgeIt;
  std::vector<EdgeIt> keyStart(static_cast<std::size_t>(n) + 1);
  {
    EdgeIt it = mlmap_pos2pos_edges.begin();
    for (int k = 0; k <= n; ++k) {
      while (it != mlmap_pos2pos_edges.end() && it->first < k) ++it;
      keyStart[k] = it;
    }
  }
  // The trace has a line per adjacency entry; each is put together first
  // and written at once, which spares the stream's per-insertion work.
  std::string line;
  for (Node& node : vNodes) {
    const int k = node.iNodeNum;
    char head[32] = "iKey_from =";
    char* end = std::to_chars(head + 11, head + 22, k).ptr;
    *end++ = ' ';
    std::cout.write(head, end - head);
    const bool known = k >= 0 && k < n;
    const EdgeIt first = known ? keyStart[k] : mlmap_pos2pos_edges.end();
    const EdgeIt last = known ? keyStart[k + 1] : mlmap_pos2pos_edges.end();
    for (auto it = first; it != last; ++it) {
      Node* neighbour = int2NodePtr_lookup_table[it->second];
      line.assign(node.pId).append(" : ").append(neighbour->pId);
      std::cout.write(line.data(), static_cast<std::streamsize>(line.size())) << std::endl;
      node.vpNeighbours.push_back(neighbour);
    }
    std::cout << std::endl;
  }
  return 0;
}

void Graph::_set_pairs_in_by_mliiEdges() {
  pairs_in.clear();
  pairs_in.reserve(mliiEdges.size());
  // With node numbers in strictly increasing id order, sorting the number
  // pairs orders the id pairs alike, and ints compare far faster than
  // strings; the ids are then copied once, in their final order.
  const bool numbersInIdOrder = std::adjacent_find(v_ordered_ids.begin(), v_ordered_ids.end(),
                                                   [](const std::string& x, const std::string& y) {
                                                     return !(x < y);
                                                   }) == v_ordered_ids.end();
  std::vector<std::pair<int, int> > numbers;
  if (numbersInIdOrder) numbers.reserve(mliiEdges.size());
  for (const auto& e : mliiEdges) {
    std::string a = v_ordered_ids[e.first];
    std::string b = v_ordered_ids[e.second];
    if (!is_directed) small2big_swap(a, b);
    if (numbersInIdOrder) {
      const bool swapped = !is_directed && e.second < e.first;
      numbers.emplace_back(swapped ? e.second : e.first, swapped ? e.first : e.second);
    } else {
      pairs_in.emplace_back(std::move(a), std::move(b));
    }
  }
  if (numbersInIdOrder) {
    std::sort(numbers.begin(), numbers.end());
    for (const auto& x : numbers) {
      pairs_in.emplace_back(v_ordered_ids[x.first], v_ordered_ids[x.second]);
    }
    return;
  }
  // std::string compares its bytes as unsigned, which is the id order.
  std::sort(pairs_in.begin(), pairs_in.end());
}

void Graph::_set_int2NodePtr_lookup_table_by_vNodes() {
  int2NodePtr_lookup_table.assign(vNodes.size(), nullptr);
  for (Node& node : vNodes) {
    if (node.iNodeNum >= 0 && node.iNodeNum < static_cast<int>(int2NodePtr_lookup_table.size())) {
      int2NodePtr_lookup_table[node.iNodeNum] = &node;
    }
  }
}

void Graph::_set_mlmap_pos2pos_edges_by_mliiEdges() {
  std::vector<std::pair<int, int> > entries;
  entries.reserve(is_directed ? mliiEdges.size() : 2 * mliiEdges.size());
  for (const auto& e : mliiEdges) {
    entries.emplace_back(e.first, e.second);
    if (!is_directed) entries.emplace_back(e.second, e.first);
  }
  fill_multimap_as_inserted(mlmap_pos2pos_edges, entries);
  char line[32];
  for (const auto& e : mlmap_pos2pos_edges) {
    char* end = std::to_chars(line, line + 11, e.first).ptr;
    std::memcpy(end, " : ", 3);
    end = std::to_chars(end + 3, end + 14, e.second).ptr;
    std::cout.write(line, end - line) << std::endl;
  }
}
