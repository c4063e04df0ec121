#include "pairs_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "split.h"

namespace {

typedef std::vector<std::pair<int, int> > NumberPairs;

// Makes m iterate exactly as if the entries of seq had been inserted one by
// one, in seq order: a multimap keeps equal keys in insertion order, which a
// stable sort by key reproduces, and appending in key order needs no search.
void fill_multimap(std::multimap<int, int>& m, NumberPairs& seq) {
  auto key_less = [](const std::pair<int, int>& x, const std::pair<int, int>& y) {
    return x.first < y.first;
  };
  m.clear();
  if (!std::is_sorted(seq.begin(), seq.end(), key_less)) {
    std::stable_sort(seq.begin(), seq.end(), key_less);
  }
  for (const auto& e : seq) m.emplace_hint(m.end(), e);
}

void fill_adjacency(std::multimap<int, int>& adjacency, const NumberPairs& numbers,
                    bool is_directed) {
  NumberPairs seq;
  seq.reserve(numbers.size() * (is_directed ? 1 : 2));
  for (const auto& ab : numbers) {
    seq.push_back(ab);
    if (!is_directed) seq.emplace_back(ab.second, ab.first);
  }
  fill_multimap(adjacency, seq);
}

void fill_edges(std::multimap<int, int>& edges, const NumberPairs& numbers) {
  NumberPairs seq;
  seq.reserve(numbers.size());
  for (const auto& ab : numbers) {
    seq.emplace_back(std::min(ab.first, ab.second), std::max(ab.first, ab.second));
  }
  fill_multimap(edges, seq);
}

// The node numbers of every pair through m_id2pos; operator[] as the
// reference road has it, so an id that is not mapped counts as number 0.
NumberPairs numbers_by_map(CPairs_Parser& p) {
  NumberPairs numbers;
  numbers.reserve(p.pairs_in.size());
  for (const auto& pr : p.pairs_in) {
    numbers.emplace_back(p.m_id2pos[pr.first], p.m_id2pos[pr.second]);
  }
  return numbers;
}

// Fills set_ids, ordered_ids and m_id2pos from the merged pairs and returns
// the node numbers of every pair. The ids of the merged pairs are those of
// the pairs read, so the tables equal those of the step operations; a hash
// and one sort of the distinct ids replace a tree insertion per id and a
// tree lookup per id, and the sorted ids fill the trees in order.
NumberPairs number_merged_pairs(CPairs_Parser& p) {
  std::unordered_map<std::string_view, int> number;
  number.reserve(p.pairs_in.size() + 1);
  std::vector<std::string_view> ids;
  // Where each pair's two numbers will stand; the slots of an unordered_map
  // stay in place while it grows, so one lookup per id and pair suffices.
  std::vector<std::pair<int*, int*> > slots;
  slots.reserve(p.pairs_in.size());
  auto slot_of = [&](const std::string& id) {
    auto it = number.find(id);
    if (it == number.end()) {
      it = number.emplace(id, 0).first;
      ids.push_back(id);
    }
    return &it->second;
  };
  const std::string* last_first = nullptr;
  int* last_first_slot = nullptr;
  for (const auto& pr : p.pairs_in) {
    // The merged pairs run in order of their first ids, so a first id
    // repeats on consecutive pairs.
    if (last_first == nullptr || pr.first != *last_first) {
      last_first = &pr.first;
      last_first_slot = slot_of(pr.first);
    }
    slots.emplace_back(last_first_slot, slot_of(pr.second));
  }
  // string_view orders by unsigned bytes with a prefix first, as std::string.
  std::sort(ids.begin(), ids.end());
  p.ordered_ids.reserve(p.ordered_ids.size() + ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    number.find(ids[i])->second = static_cast<int>(i);
    std::string id(ids[i]);
    p.set_ids.emplace_hint(p.set_ids.end(), id);
    p.m_id2pos.emplace_hint(p.m_id2pos.end(), id, static_cast<int>(i));
    p.ordered_ids.push_back(std::move(id));
  }
  NumberPairs numbers;
  numbers.reserve(slots.size());
  for (const auto& s : slots) numbers.emplace_back(*s.first, *s.second);
  return numbers;
}

// Steps shared by both builds up to the empty nodes: the tables of the
// parser, and g.vNodes refilled with one node per id.
void build_tables_and_nodes(CPairs_Parser& p, const std::string& file, Graph& g) {
  p.pairs_in.clear();
  p.set_ids.clear();
  p.ordered_ids.clear();
  p.m_id2pos.clear();
  p.mlmap_pos2pos_edges.clear();
  p.mliiEdges.clear();
  p.set_pairs_frm_one_fasta_fl_wo_self_pairs(file);
  // Merging first leaves fewer pairs to number and puts the first ids in
  // order; the id set does not change, as every pair read keeps its ids.
  p.set_as_undirected_pairs();
  p.rm_self_pairings();
  const NumberPairs numbers = number_merged_pairs(p);
  fill_adjacency(p.mlmap_pos2pos_edges, numbers, p.is_directed);
  fill_edges(p.mliiEdges, numbers);
  p.generate_nodes_without_neighbours(g.vNodes);
}

// Appends to every node the adjacency entries of its number, weight 1.0.
void link_by_adjacency(CPairs_Parser& p, std::vector<Node>& nodes) {
  for (Node& n : nodes) {
    auto range = p.mlmap_pos2pos_edges.equal_range(n.iNodeNum);
    const std::size_t degree =
        static_cast<std::size_t>(std::distance(range.first, range.second));
    n.vpNeighbours.reserve(n.vpNeighbours.size() + degree);
    n.vnWeights.reserve(n.vnWeights.size() + degree);
    for (auto it = range.first; it != range.second; ++it) {
      n.vpNeighbours.push_back(p.int2NodePtr_lookup_table[it->second]);
      n.vnWeights.push_back(1.0f);
    }
  }
}

void hand_over_tables(CPairs_Parser& p, Graph& g) {
  g.set_pairs_in(p.pairs_in);
  g.set_nr_ids(p.set_ids);
  g.set_ordered_ids(p.ordered_ids);
  g.set_id2pos(p.m_id2pos);
  g.set_mliiEdge(p.mliiEdges);
}

// The pairs of node indices linked so far, as one 64-bit key per pair
// (smaller index high). Open addressing over one array keeps a file of
// millions of lines from allocating per line.
class LinkedPairs {
public:
  /// True when key was not there yet (it is now).
  bool insert(std::uint64_t key) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == kEmpty) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }

private:
  // Indices are below 2^31, so no key has all bits set.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

  static std::size_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
  }

  void grow() {
    std::vector<std::uint64_t> old(slots_.empty() ? 1024 : slots_.size() * 2, kEmpty);
    old.swap(slots_);
    count_ = 0;
    for (std::uint64_t k : old) {
      if (k != kEmpty) insert(k);
    }
  }

  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

}  // namespace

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
    m_id2pos.emplace_hint(m_id2pos.end(), ordered_ids[i], static_cast<int>(i));
  }
  return 0;
}

int CPairs_Parser::set_mlmap_pos2pos_edges() {
  fill_adjacency(mlmap_pos2pos_edges, numbers_by_map(*this), is_directed);
  return 0;
}

int CPairs_Parser::set_mliiEdges() {
  fill_edges(mliiEdges, numbers_by_map(*this));
  return 0;
}

int CPairs_Parser::generate_nodes_without_neighbours(std::vector<Node>& nodes) {
  nodes.clear();
  nodes.reserve(ordered_ids.size());
  for (std::size_t i = 0; i < ordered_ids.size(); ++i) {
    nodes.emplace_back(ordered_ids[i].data(), static_cast<int>(i));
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
  link_by_adjacency(*this, nodes);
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

int CPairs_Parser::generate_undirected_graph_without_self_pairing(const std::string& file,
                                                                 Graph& g) {
  build_tables_and_nodes(*this, file, g);
  // The adjacency was built from the same pairs_in and m_id2pos a moment
  // ago; building it again would give the same multimap.
  _set_int2NodePtr_lookup_table(g.vNodes);
  link_by_adjacency(*this, g.vNodes);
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
  // A hash from id to the first node with that id finds what a scan from
  // the front finds.
  std::unordered_map<std::string_view, int> index;
  index.reserve(nodes.size() + 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].pId != nullptr) index.emplace(nodes[i].pId, static_cast<int>(i));
  }
  // Both directions of a pair are linked in one step, so "b is in a's list"
  // holds exactly when the pair has been linked before.
  LinkedPairs linked;
  read_tab_file(file, [&](const std::vector<std::string>& f, long line) {
    if (f.size() < 3 || f[0] == f[1]) return;
    auto ia = index.find(f[0]);
    auto ib = index.find(f[1]);
    if (ia == index.end() || ib == index.end()) return;
    const int a = ia->second;
    const int b = ib->second;
    const float w = static_cast<float>(std::atof(f[2].c_str()));
    if (w < 0) {
      // A negative length lets the search improve a distance for ever.
      std::cerr << "negative weight on line " << line << " of \"" << file << "\""
                << std::endl;
      std::exit(1);
    }
    const std::uint64_t key =
        (static_cast<std::uint64_t>(std::min(a, b)) << 32) |
        static_cast<std::uint64_t>(std::max(a, b));
    if (!linked.insert(key)) return;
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
    if (vNodes[i].pId != nullptr && id == vNodes[i].pId) return static_cast<int>(i);
  }
  return -1;
}

int _is_there(Node& node, std::vector<Node*>& list) {
  for (Node* n : list) {
    // A node made without an id matches only another such node.
    if (n->pId == nullptr || node.pId == nullptr) {
      if (n->pId == node.pId) return 1;
    } else if (std::strcmp(n->pId, node.pId) == 0) {
      return 1;
    }
  }
  return 0;
}
