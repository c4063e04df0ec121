#include "graph.h"

#include <algorithm>
#include <iostream>

#include "util.h"

Graph::Graph() : is_directed(false), num_of_nodes(0) {}

Graph::Graph(const Graph& other)
    : vNodes(other.vNodes),
      is_directed(false),
      num_of_nodes(static_cast<int>(other.vNodes.size())) {}

Graph::Graph(std::vector<Node> nodes)
    : vNodes(std::move(nodes)),
      is_directed(false),
      num_of_nodes(static_cast<int>(vNodes.size())) {}

Graph::~Graph() {}

int Graph::set_pairs_in(std::vector<std::pair<std::string, std::string> >& pairs) {
  pairs_in.insert(pairs_in.end(), pairs.begin(), pairs.end());
  return 0;
}

int Graph::set_nr_ids(std::set<std::string>& ids) {
  st_nr_ids.insert(ids.begin(), ids.end());
  return 0;
}

int Graph::set_ordered_ids(std::vector<std::string>& ids) {
  v_ordered_ids.insert(v_ordered_ids.end(), ids.begin(), ids.end());
  return 0;
}

int Graph::set_id2pos(std::map<std::string, int>& id2pos) {
  m_id2pos.insert(id2pos.begin(), id2pos.end());
  return 0;
}

int Graph::set_mliiEdge(std::multimap<int, int>& edges) {
  mliiEdges.clear();
  // Inserting at the end keeps entries of equal keys in the argument's order.
  for (const auto& e : edges) mliiEdges.insert(mliiEdges.end(), e);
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
  for (const Node& n : vNodes) {
    os << n.pId << '\t';
    // The degree note always goes to standard output.
    std::cout << "neighbours " << n.vpNeighbours.size() << ' ';
    const bool weighted = !n.vnWeights.empty();
    for (std::size_t j = 0; j < n.vpNeighbours.size(); ++j) {
      os << n.vpNeighbours[j]->pId;
      if (weighted) os << '(' << n.vnWeights[j] << ')';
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
  (void)m;
  return 0;
}

void Graph::_set_pairs_in_by_mliiEdges() {}

void Graph::_set_int2NodePtr_lookup_table_by_vNodes() {}

void Graph::_set_mlmap_pos2pos_edges_by_mliiEdges() {}
