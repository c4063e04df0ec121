// The reference of the pairwise tab file reader: the two pair readers, the
// step operations of the builds and the weighted second reading, as their
// descriptions read. The builds run the steps one by one when isLiteralBuild
// is set; otherwise they take the fast road of fast_build.cpp, chosen in
// _build alone.
#include "pairs_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "fast_build.h"
#include "multimap_fill.h"
#include "split.h"

namespace {

// Pairs of node numbers, that is, positions in ordered_ids.
typedef std::vector<std::pair<int, int> > NumberPairs;

// The node numbers of every pair through m_id2pos; operator[] as the
// reference road has it, so an id that is not mapped counts as number 0.
NumberPairs numbers_by_map(CPairs_Parser& p) {
  NumberPairs numbers;
  numbers.reserve(p.pairs_in.size());
  for (const auto& pr : p.pairs_in) {
    // The subscript also inserts an unmapped id into m_id2pos, so the map can grow here.
    numbers.emplace_back(p.m_id2pos[pr.first], p.m_id2pos[pr.second]);
  }
  return numbers;
}

}  // namespace

// By default the graph is undirected and builds take the fast road.
CPairs_Parser::CPairs_Parser() : is_directed(false), isLiteralBuild(false) {}

CPairs_Parser::~CPairs_Parser() {}

// ---------------------------------------------------------------------------
// Pair readers
// ---------------------------------------------------------------------------

int CPairs_Parser::set_pairs_frm_stream(std::istream& in, const std::string& name,
                                        bool keep_self_pairs) {
  TabLineReader reader(in, name);
  std::string_view text;
  std::string_view f[2];
  while (reader.next(text)) {
    // Lines with fewer than two fields are skipped, and fields after the second are ignored.
    if (leading_fields(text, '\t', f, 2) < 2) continue;
    if (!keep_self_pairs && f[0] == f[1]) continue;
    pairs_in.emplace_back(std::string(f[0]), std::string(f[1]));
  }
  return 0;
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl(const std::string& file) {
  std::ifstream in;
  open_tab_file(in, file);
  // Self pairs are kept here, because a key equal to its definition is a valid dictionary line.
  return set_pairs_frm_stream(in, file, true);
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl_wo_self_pairs(const std::string& file) {
  std::ifstream in;
  open_tab_file(in, file);
  return set_pairs_frm_stream(in, file, false);
}

// ---------------------------------------------------------------------------
// The builds
// ---------------------------------------------------------------------------

int CPairs_Parser::generate_undirected_graph_without_self_pairing(const std::string& file,
                                                                  Graph& g) {
  return _build(file, g, false);
}

int CPairs_Parser::generate_weighted_undirected_graph_without_self_pairing(const std::string& file,
                                                                           Graph& g) {
  return _build(file, g, true);
}

int CPairs_Parser::_build(const std::string& file, Graph& g, bool isWeighted) {
  if (!isLiteralBuild) {
    // fast_build's result is not looked at; this road always returns 0.
    fast_build(*this, file, g, isWeighted);
    return 0;
  }
  // Clearing lets one parser build a second graph without tables left from the first.
  _clear_tables();
  // The weighted road reads the file twice; both readings take the bytes of
  // the one reading from the source, which a pipe gives only once.
  std::istringstream bytes;
  if (isWeighted) {
    bytes.str(read_tab_bytes(file));
    set_pairs_frm_stream(bytes, file, false);
  } else {
    set_pairs_frm_one_fasta_fl_wo_self_pairs(file);
  }
  // The order matters. m_id2pos must be filled before the edge multimaps, whose subscript lookups
  // would otherwise map ids to 0. The nodes must exist before neighbours are attached.
  set_uniq_elements();
  set_ordered_ids();
  set_as_undirected_pairs();
  rm_self_pairings();
  set_map_id2pos();
  set_mlmap_pos2pos_edges();
  set_mliiEdges();
  generate_nodes_without_neighbours(g.vNodes);
  if (isWeighted) {
    // After the first reading the stream is at end of file. The flags must be cleared, or the seek
    // and the second reading fail.
    bytes.clear();
    bytes.seekg(0);
    set_neighboursAndWeights_frm_stream(bytes, file, g.vNodes);
  } else {
    set_neighbours_in_nodes(g.vNodes);
  }
  _hand_over_tables(g);
  return 0;
}

void CPairs_Parser::_clear_tables() {
  pairs_in.clear();
  set_ids.clear();
  ordered_ids.clear();
  m_id2pos.clear();
  mlmap_pos2pos_edges.clear();
  mliiEdges.clear();
  is_directed = false;
}

void CPairs_Parser::_hand_over_tables(Graph& g) {
  g.set_pairs_in(pairs_in);
  g.set_nr_ids(set_ids);
  g.set_ordered_ids(ordered_ids);
  g.set_id2pos(m_id2pos);
  g.set_mliiEdge(mliiEdges);
}

// ---------------------------------------------------------------------------
// Build steps
// ---------------------------------------------------------------------------

int CPairs_Parser::set_uniq_elements() {
  // Both ends of every pair go in, so an id that appears only as a second field still gets a node.
  for (const auto& p : pairs_in) {
    set_ids.insert(p.first);
    set_ids.insert(p.second);
  }
  return 0;
}

int CPairs_Parser::set_ordered_ids() {
  // ordered_ids takes set_ids in its iteration order, and node numbers follow that order.
  ordered_ids.insert(ordered_ids.end(), set_ids.begin(), set_ids.end());
  return 0;
}

int CPairs_Parser::set_as_undirected_pairs() {
  is_directed = false;
  // Sorting and dropping repeats gives exactly the ascending order of a set
  // of pairs, without a tree node per pair.
  for (auto& p : pairs_in) {
    // Example: lines "b a" and "a b" both become (a, b). After sorting, unique keeps one of them.
    if (p.second < p.first) p.first.swap(p.second);
  }
  std::sort(pairs_in.begin(), pairs_in.end());
  pairs_in.erase(std::unique(pairs_in.begin(), pairs_in.end()), pairs_in.end());
  return 0;
}

int CPairs_Parser::rm_self_pairings() {
  // Self pairs are removed only after the pairs are normalised, keeping the relative order of the
  // rest.
  pairs_in.erase(std::remove_if(pairs_in.begin(), pairs_in.end(),
                                [](const std::pair<std::string, std::string>& p) {
                                  return p.first == p.second;
                                }),
                 pairs_in.end());
  return 0;
}

int CPairs_Parser::set_map_id2pos() {
  for (std::size_t i = 0; i < ordered_ids.size(); ++i) {
    // The hint at the end keeps insertion cheap when the ids arrive in ascending order.
    m_id2pos.emplace_hint(m_id2pos.end(), ordered_ids[i], static_cast<int>(i));
  }
  return 0;
}

int CPairs_Parser::set_mlmap_pos2pos_edges() {
  NumberPairs seq;
  seq.reserve(pairs_in.size() * (is_directed ? 1 : 2));
  for (const auto& ab : numbers_by_map(*this)) {
    seq.push_back(ab);
    // Storing both directions lets equal_range on either end number find the edge.
    if (!is_directed) seq.emplace_back(ab.second, ab.first);
  }
  fill_multimap_as_inserted(mlmap_pos2pos_edges, seq);
  return 0;
}

int CPairs_Parser::set_mliiEdges() {
  NumberPairs seq;
  seq.reserve(pairs_in.size());
  for (const auto& ab : numbers_by_map(*this)) {
    // The smaller number becomes the key; example: (5, 2) is stored as (2, 5).
    seq.emplace_back(std::min(ab.first, ab.second), std::max(ab.first, ab.second));
  }
  fill_multimap_as_inserted(mliiEdges, seq);
  return 0;
}

int CPairs_Parser::generate_nodes_without_neighbours(std::vector<Node>& nodes) {
  nodes.clear();
  nodes.reserve(ordered_ids.size());
  for (std::size_t i = 0; i < ordered_ids.size(); ++i) {
    // Node copies the id text, so the nodes do not point into ordered_ids.
    nodes.emplace_back(ordered_ids[i].data(), static_cast<int>(i));
  }
  return 0;
}

int CPairs_Parser::generate_nodes_without_neighbours(Graph& g) {
  return generate_nodes_without_neighbours(g.vNodes);
}

int CPairs_Parser::_set_int2NodePtr_lookup_table(std::vector<Node>& nodes) {
  int2NodePtr_lookup_table.assign(nodes.size(), nullptr);
  // Each node's iNodeNum must lie in [0, nodes.size()), because it indexes the table.
  for (Node& n : nodes) int2NodePtr_lookup_table[n.iNodeNum] = &n;
  return 0;
}

int CPairs_Parser::set_neighbours_in_nodes(std::vector<Node>& nodes) {
  _set_int2NodePtr_lookup_table(nodes);
  // The multimap is rebuilt from pairs_in, because fill_multimap_as_inserted clears it first.
  set_mlmap_pos2pos_edges();
  for (Node& n : nodes) {
    auto range = mlmap_pos2pos_edges.equal_range(n.iNodeNum);
    const std::size_t degree = static_cast<std::size_t>(std::distance(range.first, range.second));
    // Existing entries count toward the reserve, because the lists may not be empty.
    n.vpNeighbours.reserve(n.vpNeighbours.size() + degree);
    n.vnWeights.reserve(n.vnWeights.size() + degree);
    for (auto it = range.first; it != range.second; ++it) {
      n.vpNeighbours.push_back(int2NodePtr_lookup_table[it->second]);
      // Unweighted edges all get weight 1, which keeps vnWeights parallel to vpNeighbours.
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
// The weighted second reading
// ---------------------------------------------------------------------------

int CPairs_Parser::set_neighboursAndWeights_in_nodes(const std::string& file,
                                                     std::vector<Node>& nodes) {
  std::ifstream in;
  open_tab_file(in, file);
  return set_neighboursAndWeights_frm_stream(in, file, nodes);
}

int CPairs_Parser::set_neighboursAndWeights_frm_stream(std::istream& in, const std::string& name,
                                                       std::vector<Node>& nodes) {
  read_tab_lines(in, name, [&](const std::vector<std::string>& f, long line) {
    // Lines with fewer than three fields and self pairs add no edge.
    if (f.size() < 3 || f[0] == f[1]) return;
    std::string id1 = f[0];
    std::string id2 = f[1];
    // Each lookup scans all nodes, so this reading costs O(nodes) per line.
    const int a = _get_NodeNum_by_id(id1, nodes);
    const int b = _get_NodeNum_by_id(id2, nodes);
    // Ids that are not among the nodes are skipped without a message.
    if (a < 0 || b < 0) return;
    const float w = weight_of_field(f[2]);
    check_weight(w, line, name);
    // A repeated pair keeps the weight of its first line. Each direction is checked on its own.
    if (_is_there(nodes[b], nodes[a].vpNeighbours) == 0) {
      nodes[a].vpNeighbours.push_back(&nodes[b]);
      nodes[a].vnWeights.push_back(w);
    }
    if (_is_there(nodes[a], nodes[b].vpNeighbours) == 0) {
      nodes[b].vpNeighbours.push_back(&nodes[a]);
      nodes[b].vnWeights.push_back(w);
    }
  });
  return 0;
}

float weight_of_field(std::string_view text) {
  // atof reads up to a NUL, which a field cut out of a line has not.
  char weight[kMaxTabLineBytes + 1];
  // A field longer than kMaxTabLineBytes is cut to that length. atof gives 0 for text that starts
  // with no number.
  const std::size_t n = std::min(text.size(), kMaxTabLineBytes);
  std::memcpy(weight, text.data(), n);
  weight[n] = '\0';
  return static_cast<float>(std::atof(weight));
}

void check_weight(float w, long line, const std::string& file) {
  const char* what = nullptr;
  if (w < 0) what = "negative weight";
  // NaN is checked separately because NaN < 0 is false. An infinite weight passes both tests.
  if (std::isnan(w)) what = "weight is not a number";
  if (what == nullptr) return;
  std::cerr << what << " on line " << line << " of \"" << file << "\"" << std::endl;
  std::exit(1);
}

// ---------------------------------------------------------------------------
// Linear look-ups
// ---------------------------------------------------------------------------

int _get_NodeNum_by_id(std::string& id, std::vector<Node>& vNodes) {
  for (std::size_t i = 0; i < vNodes.size(); ++i) {
    // Nodes without an id never match.
    if (vNodes[i].pId != nullptr && id == vNodes[i].pId) return static_cast<int>(i);
  }
  return -1;
}

int _is_there(Node& node, std::vector<Node*>& list) {
  for (Node* n : list) {
    // The match is by id text, so a distinct node with the same id counts as present.
    if (same_id_text(*n, node)) return 1;
  }
  return 0;
}
