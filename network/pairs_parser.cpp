#include "pairs_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "split.h"
#include "util.h"

CPairs_Parser::CPairs_Parser() : is_directed(false) {}

CPairs_Parser::~CPairs_Parser() {}

// ---------------------------------------------------------------------------
// Pair readers
// ---------------------------------------------------------------------------

int CPairs_Parser::set_pairs_frm_stream(std::istream& in, const std::string& name,
                                        bool keep_self_pairs) {
  read_tab_lines(in, name, [&](const std::vector<std::string>& f, long) {
    if (f.size() < 2) return;
    if (!keep_self_pairs && f[0] == f[1]) return;
    pairs_in.emplace_back(f[0], f[1]);
  });
  return 0;
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl(const std::string& file) {
  read_tab_file(file, [&](const std::vector<std::string>& f, long) {
    if (f.size() < 2) return;
    pairs_in.emplace_back(f[0], f[1]);
  });
  return 0;
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl_wo_self_pairs(const std::string& file) {
  read_tab_file(file, [&](const std::vector<std::string>& f, long) {
    if (f.size() < 2 || f[0] == f[1]) return;
    pairs_in.emplace_back(f[0], f[1]);
  });
  return 0;
}

// ---------------------------------------------------------------------------
// Build steps
// ---------------------------------------------------------------------------

int CPairs_Parser::set_uniq_elements() {
  for (const auto& p : pairs_in) {
    set_ids.insert(p.first);
    set_ids.insert(p.second);
  }
  return 0;
}

int CPairs_Parser::set_ordered_ids() {
  ordered_ids.insert(ordered_ids.end(), set_ids.begin(), set_ids.end());
  return 0;
}

int CPairs_Parser::set_as_undirected_pairs() {
  is_directed = false;
  // Sorting and dropping repeats gives exactly the ascending order of a set
  // of pairs, without a tree node per pair.
  for (auto& p : pairs_in) {
    if (p.second < p.first) p.first.swap(p.second);
  }
  std::sort(pairs_in.begin(), pairs_in.end());
  pairs_in.erase(std::unique(pairs_in.begin(), pairs_in.end()), pairs_in.end());
  return 0;
}

int CPairs_Parser::rm_self_pairings() {
  pairs_in.erase(std::remove_if(pairs_in.begin(), pairs_in.end(),
                                [](const std::pair<std::string, std::string>& p) {
                                  return p.first == p.second;
                                }),
                 pairs_in.end());
  return 0;
}

int CPairs_Parser::set_map_id2pos() {
  for (std::size_t i = 0; i < ordered_ids.size(); ++i) {
    m_id2pos.insert(m_id2pos.end(), std::make_pair(ordered_ids[i], static_cast<int>(i)));
  }
  return 0;
}

int CPairs_Parser::set_mlmap_pos2pos_edges() {
  mlmap_pos2pos_edges.clear();
  for (const auto& p : pairs_in) {
    int a = m_id2pos[p.first];
    int b = m_id2pos[p.second];
    mlmap_pos2pos_edges.insert(std::make_pair(a, b));
    if (!is_directed) mlmap_pos2pos_edges.insert(std::make_pair(b, a));
  }
  return 0;
}

int CPairs_Parser::set_mliiEdges() {
  mliiEdges.clear();
  for (const auto& p : pairs_in) {
    int a = m_id2pos[p.first];
    int b = m_id2pos[p.second];
    mliiEdges.insert(std::make_pair(std::min(a, b), std::max(a, b)));
  }
  return 0;
}

int CPairs_Parser::generate_nodes_without_neighbours(std::vector<Node>& nodes) {
  nodes.clear();
  nodes.reserve(ordered_ids.size());
  for (std::size_t i = 0; i < ordered_ids.size(); ++i) {
    nodes.push_back(Node(ordered_ids[i].data(), static_cast<int>(i)));
  }
  return 0;
}

int CPairs_Parser::generate_nodes_without_neighbours(Graph& g) {
  return generate_nodes_without_neighbours(g.vNodes);
}

int CPairs_Parser::_set_int2NodePtr_lookup_table(std::vector<Node>& nodes) {
  int2NodePtr_lookup_table.assign(nodes.size(), nullptr);
  for (Node& n : nodes) int2NodePtr_lookup_table[n.iNodeNum] = &n;
  return 0;
}

int CPairs_Parser::set_neighbours_in_nodes(std::vector<Node>& nodes) {
  _set_int2NodePtr_lookup_table(nodes);
  set_mlmap_pos2pos_edges();
  for (Node& n : nodes) {
    auto range = mlmap_pos2pos_edges.equal_range(n.iNodeNum);
    for (auto it = range.first; it != range.second; ++it) {
      n.vpNeighbours.push_back(int2NodePtr_lookup_table[it->second]);
      n.vnWeights.push_back(1.0f);
    }
  }
  return 0;
}

int CPairs_Parser::generate_nodes_with_neighbours(std::vector<Node>&) {
  std::cout << "You have called un unfinished constructor." << std::endl;
  std::exit(1);
}

std::vector<std::pair<std::string, std::string> >& CPairs_Parser::return_pairs_in() {
  return pairs_in;
}

// ---------------------------------------------------------------------------
// The builds
// ---------------------------------------------------------------------------

namespace {

// Steps 1 to 10, shared by the unweighted and the weighted build.
void build_tables_and_nodes(CPairs_Parser& p, const std::string& file, Graph& g) {
  p.pairs_in.clear();
  p.set_ids.clear();
  p.ordered_ids.clear();
  p.m_id2pos.clear();
  p.mlmap_pos2pos_edges.clear();
  p.mliiEdges.clear();
  p.set_pairs_frm_one_fasta_fl_wo_self_pairs(file);
  p.set_uniq_elements();
  p.set_ordered_ids();
  p.set_as_undirected_pairs();
  p.rm_self_pairings();
  p.set_map_id2pos();
  p.set_mlmap_pos2pos_edges();
  p.set_mliiEdges();
  p.generate_nodes_without_neighbours(g.vNodes);
}

void hand_over_tables(CPairs_Parser& p, Graph& g) {
  g.set_pairs_in(p.pairs_in);
  g.set_nr_ids(p.set_ids);
  g.set_ordered_ids(p.ordered_ids);
  g.set_id2pos(p.m_id2pos);
  g.set_mliiEdge(p.mliiEdges);
}

}  // namespace

int CPairs_Parser::generate_undirected_graph_without_self_pairing(const std::string& file,
                                                                 Graph& g) {
  build_tables_and_nodes(*this, file, g);
  set_neighbours_in_nodes(g.vNodes);
  hand_over_tables(*this, g);
  return 0;
}

int CPairs_Parser::generate_weighted_undirected_graph_without_self_pairing(
    const std::string& file, Graph& g) {
  build_tables_and_nodes(*this, file, g);
  set_neighboursAndWeights_in_nodes(file, g.vNodes);
  hand_over_tables(*this, g);
  return 0;
}

// ---------------------------------------------------------------------------
// The weighted second reading
// ---------------------------------------------------------------------------

int CPairs_Parser::set_neighboursAndWeights_in_nodes(const std::string& file,
                                                     std::vector<Node>& nodes) {
  std::ifstream in(file.c_str(), std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "can not open input file \"" << file << "\"" << std::endl;
    std::exit(1);
  }
  return set_neighboursAndWeights_frm_stream(in, file, nodes);
}

int CPairs_Parser::set_neighboursAndWeights_frm_stream(std::istream& in,
                                                       const std::string& name,
                                                       std::vector<Node>& nodes) {
  // The node ids are distinct, so a hash from id to index finds the same node
  // as a scan for the first equal id; and as both directions of a pair are
  // linked together, "b is in a's list" is "the pair was linked before".
  std::unordered_map<std::string, int> index;
  index.reserve(nodes.size() * 2);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    index.emplace(nodes[i].pId, static_cast<int>(i));
  }
  std::unordered_set<std::uint64_t> linked;
  read_tab_lines(in, name, [&](const std::vector<std::string>& f, long line) {
    if (f.size() < 3 || f[0] == f[1]) return;
    auto ia = index.find(f[0]);
    auto ib = index.find(f[1]);
    if (ia == index.end() || ib == index.end()) return;
    const int a = ia->second;
    const int b = ib->second;
    const float w = static_cast<float>(std::atof(f[2].c_str()));
    if (w < 0) {
      // A negative length makes the search's predecessor links cycle.
      std::cerr << "negative weight on line " << line << " of \"" << name << "\""
                << std::endl;
      std::exit(1);
    }
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b))) << 32) |
        static_cast<std::uint32_t>(std::max(a, b));
    if (!linked.insert(key).second) return;
    nodes[a].vpNeighbours.push_back(&nodes[b]);
    nodes[a].vnWeights.push_back(w);
    nodes[b].vpNeighbours.push_back(&nodes[a]);
    nodes[b].vnWeights.push_back(w);
  });
  return 0;
}

// ---------------------------------------------------------------------------
// Linear look-ups
// ---------------------------------------------------------------------------

int _get_NodeNum_by_id(std::string& id, std::vector<Node>& vNodes) {
  for (std::size_t i = 0; i < vNodes.size(); ++i) {
    if (id == vNodes[i].pId) return static_cast<int>(i);
  }
  return -1;
}

int _is_there(Node& node, std::vector<Node*>& list) {
  for (Node* n : list) {
    if (std::strcmp(n->pId, node.pId) == 0) return 1;
  }
  return 0;
}
