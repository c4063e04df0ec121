#include "pairs_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string_view>

#include <sys/stat.h>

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

// Distinct ids numbered in order of first appearance, found again through
// an open-addressing hash table. With copy_ids the id bytes are copied into
// chunks of its own, so the views given to intern may die after the call;
// without, they must outlive the table.
class IdTable {
public:
  /// expected: how many ids are likely to come, so that the table need not
  /// grow on the way.
  IdTable(bool copy_ids, std::size_t expected) : copy_ids_(copy_ids) {
    std::size_t size = 1024;
    while (size < 2 * expected + 2) size *= 2;
    slots_.assign(size, 0);
    ids_.reserve(expected);
  }

  /// The number of id, which is given the next number when it is new.
  int intern(std::string_view id) {
    const std::uint64_t h = hash(id);
    std::size_t i = probe(id, h);
    if (slots_[i] != 0) return static_cast<int>((slots_[i] & 0xffffffffu) - 1);
    const int number = static_cast<int>(ids_.size());
    ids_.push_back(copy_ids_ ? store(id) : id);
    slots_[i] = (h & ~std::uint64_t(0xffffffffu)) | static_cast<std::uint64_t>(number + 1);
    if (2 * ids_.size() > slots_.size()) grow();
    return number;
  }

  /// The number of id, or -1 when it is not there.
  int find(std::string_view id) const {
    const std::size_t i = probe(id, hash(id));
    return static_cast<int>((slots_[i] & 0xffffffffu)) - 1;
  }

  /// The ids by number.
  const std::vector<std::string_view>& ids() const { return ids_; }

private:
  static std::uint64_t hash(std::string_view id) {
    const char* p = id.data();
    std::size_t n = id.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ULL * (n + 1);
    std::uint64_t w;
    while (n >= 8) {
      std::memcpy(&w, p, 8);
      h = (h ^ w) * 0xff51afd7ed558ccdULL;
      h ^= h >> 29;
      p += 8;
      n -= 8;
    }
    w = 0;
    if (n > 0) std::memcpy(&w, p, n);
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 32;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  }

  // The slot that holds id, or the empty slot where it would go. The upper
  // half of a slot keeps the upper half of the id's hash, so a slot of
  // another id is mostly passed without touching its bytes.
  std::size_t probe(std::string_view id, std::uint64_t h) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = h & ~std::uint64_t(0xffffffffu);
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
      const std::uint64_t s = slots_[i];
      if (s == 0) return i;
      if ((s & ~std::uint64_t(0xffffffffu)) == tag && ids_[(s & 0xffffffffu) - 1] == id) {
        return i;
      }
    }
  }

  void grow() {
    std::vector<std::uint64_t> old(2 * slots_.size(), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t s : old) {
      if (s == 0) continue;
      std::size_t i = static_cast<std::size_t>(hash(ids_[(s & 0xffffffffu) - 1])) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::string_view store(std::string_view id) {
    if (id.empty()) return std::string_view();
    if (id.size() > chunk_left_) {
      const std::size_t size = std::max<std::size_t>(id.size(), 1 << 16);
      chunks_.emplace_back(new char[size]);
      chunk_pos_ = chunks_.back().get();
      chunk_left_ = size;
    }
    char* const at = chunk_pos_;
    std::memcpy(at, id.data(), id.size());
    chunk_pos_ += id.size();
    chunk_left_ -= id.size();
    return std::string_view(at, id.size());
  }

  bool copy_ids_;
  std::vector<std::string_view> ids_;
  // (upper hash half) | (number + 1); 0 is an empty slot.
  std::vector<std::uint64_t> slots_;
  std::vector<std::unique_ptr<char[]> > chunks_;
  char* chunk_pos_ = nullptr;
  std::size_t chunk_left_ = 0;
};

// What the reading with set_pairs_frm_one_fasta_fl_wo_self_pairs stores, as
// numbers of IdTable instead of strings.
void read_numbered_pairs(const std::string& file, IdTable& ids, NumberPairs& read) {
  std::ifstream in;
  open_tab_file(in, file);
  // A line of a pair takes at least 4 bytes; room that is reserved but not
  // used is never touched, so it costs no memory, while each regrowth copies
  // the pairs into fresh memory.
  struct stat st;
  if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    read.reserve(static_cast<std::size_t>(st.st_size) / 4 + 1);
  }
  TabLineReader reader(in, file);
  std::string_view text;
  std::string_view f[2];
  int last_first = -1;
  while (reader.next(text)) {
    if (leading_fields(text, '\t', f, 2) < 2 || f[0] == f[1]) continue;
    // Files list the pairs of one id on consecutive lines more often than
    // not; the bytes of the id just seen are still at hand.
    if (last_first < 0 || ids.ids()[last_first] != f[0]) last_first = ids.intern(f[0]);
    read.emplace_back(last_first, ids.intern(f[1]));
  }
}

// The numbers of the ids of the table in byte-wise order of the ids, and
// the rank of every number in that order.
void rank_ids(const IdTable& ids, std::vector<int>& by_rank, std::vector<int>& rank) {
  struct Entry {
    std::uint64_t head;  // the first 8 bytes, big-endian, zeros after the end
    int number;
  };
  const std::vector<std::string_view>& all = ids.ids();
  std::vector<Entry> entries(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::uint64_t head = 0;
    const std::size_t n = std::min<std::size_t>(8, all[i].size());
    for (std::size_t k = 0; k < n; ++k) {
      head |= static_cast<std::uint64_t>(static_cast<unsigned char>(all[i][k])) << (56 - 8 * k);
    }
    entries[i] = Entry{head, static_cast<int>(i)};
  }
  // Ids hold no NUL (a line's text ends at its first NUL), so the zeros
  // after a short id sort it before every longer id with the same start;
  // only ids that share their first 8 bytes need their bytes compared.
  std::sort(entries.begin(), entries.end(), [&all](const Entry& x, const Entry& y) {
    if (x.head != y.head) return x.head < y.head;
    return all[x.number] < all[y.number];
  });
  by_rank.resize(all.size());
  rank.resize(all.size());
  for (std::size_t r = 0; r < entries.size(); ++r) {
    by_rank[r] = entries[r].number;
    rank[entries[r].number] = static_cast<int>(r);
  }
}

// Turns the pairs read into the distinct pairs in ranks, smaller rank
// first, sorted: the order of the merging step on the id pairs, as ranks
// follow the byte-wise order.
void merge_pairs(NumberPairs& pairs, const std::vector<int>& rank) {
  const std::size_t n = rank.size();
  // Pairs go into buckets by their smaller rank; each bucket is small.
  std::vector<std::size_t> start(n + 1, 0);
  for (const auto& ab : pairs) {
    ++start[std::min(rank[ab.first], rank[ab.second]) + 1];
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> larger(pairs.size());
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const auto& ab : pairs) {
      const int x = rank[ab.first];
      const int y = rank[ab.second];
      larger[fill[std::min(x, y)]++] = std::max(x, y);
    }
  }
  // The merged pairs are no more than those read and take their place.
  pairs.clear();
  for (std::size_t a = 0; a < n; ++a) {
    auto first = larger.begin() + static_cast<std::ptrdiff_t>(start[a]);
    auto last = larger.begin() + static_cast<std::ptrdiff_t>(start[a + 1]);
    std::sort(first, last);
    last = std::unique(first, last);
    for (auto it = first; it != last; ++it) pairs.emplace_back(static_cast<int>(a), *it);
  }
}

// Neighbours of every node number in one array: those of k stand in
// [offset[k], offset[k + 1]), in the order in which the adjacency multimap
// holds the entries of key k.
struct Adjacency {
  std::vector<std::size_t> offset;
  std::vector<int> neighbour;
};

// The entries (a, b) and (b, a) of every pair, in pair order, grouped by
// key: what a stable sort by key of that sequence gives.
Adjacency adjacency_of(const NumberPairs& pairs, std::size_t n) {
  Adjacency adj;
  adj.offset.assign(n + 1, 0);
  for (const auto& ab : pairs) {
    ++adj.offset[ab.first + 1];
    ++adj.offset[ab.second + 1];
  }
  std::partial_sum(adj.offset.begin(), adj.offset.end(), adj.offset.begin());
  adj.neighbour.resize(2 * pairs.size());
  std::vector<std::size_t> fill(adj.offset.begin(), adj.offset.end() - 1);
  for (const auto& ab : pairs) {
    adj.neighbour[fill[ab.first]++] = ab.second;
    adj.neighbour[fill[ab.second]++] = ab.first;
  }
  return adj;
}

// Steps 1 to 10 of the build in one pass over the file: the parser's tables
// and g.vNodes exactly as the step operations leave them. Ids are numbered
// once, on reading; pairs are merged and mapped as numbers, and the ordered
// containers are filled in their own order from the end. Returns the
// adjacency in arrays.
Adjacency build_tables_and_nodes(CPairs_Parser& p, const std::string& file, Graph& g) {
  p.pairs_in.clear();
  p.set_ids.clear();
  p.ordered_ids.clear();
  p.m_id2pos.clear();
  p.mlmap_pos2pos_edges.clear();
  p.mliiEdges.clear();
  p.is_directed = false;

  NumberPairs merged;
  {
    IdTable ids(true, 0);
    read_numbered_pairs(file, ids, merged);
    std::vector<int> by_rank;
    std::vector<int> rank;
    rank_ids(ids, by_rank, rank);
    merge_pairs(merged, rank);
    const std::size_t n = by_rank.size();
    p.ordered_ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      p.ordered_ids.emplace_back(ids.ids()[by_rank[i]]);
      p.set_ids.emplace_hint(p.set_ids.end(), p.ordered_ids.back());
      p.m_id2pos.emplace_hint(p.m_id2pos.end(), p.ordered_ids.back(), static_cast<int>(i));
    }
  }
  const std::size_t n = p.ordered_ids.size();

  p.pairs_in.reserve(merged.size());
  for (const auto& ab : merged) {
    p.pairs_in.emplace_back(p.ordered_ids[ab.first], p.ordered_ids[ab.second]);
    p.mliiEdges.emplace_hint(p.mliiEdges.end(), ab.first, ab.second);
  }
  Adjacency adj = adjacency_of(merged, n);
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t j = adj.offset[k]; j < adj.offset[k + 1]; ++j) {
      p.mlmap_pos2pos_edges.emplace_hint(p.mlmap_pos2pos_edges.end(), static_cast<int>(k),
                                         adj.neighbour[j]);
    }
  }
  p.generate_nodes_without_neighbours(g.vNodes);
  return adj;
}

// Appends to every node the neighbours of its number, weight 1.0.
void link_by_adjacency(CPairs_Parser& p, const Adjacency& adj, std::vector<Node>& nodes) {
  for (Node& node : nodes) {
    const std::size_t k = static_cast<std::size_t>(node.iNodeNum);
    const std::size_t degree = adj.offset[k + 1] - adj.offset[k];
    node.vpNeighbours.reserve(node.vpNeighbours.size() + degree);
    node.vnWeights.reserve(node.vnWeights.size() + degree);
    for (std::size_t j = adj.offset[k]; j < adj.offset[k + 1]; ++j) {
      node.vpNeighbours.push_back(p.int2NodePtr_lookup_table[adj.neighbour[j]]);
      node.vnWeights.push_back(1.0f);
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

}  // namespace

CPairs_Parser::CPairs_Parser() : is_directed(false) {}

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
    if (leading_fields(text, '\t', f, 2) < 2) continue;
    if (!keep_self_pairs && f[0] == f[1]) continue;
    pairs_in.emplace_back(std::string(f[0]), std::string(f[1]));
  }
  return 0;
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl(const std::string& file) {
  std::ifstream in;
  open_tab_file(in, file);
  return set_pairs_frm_stream(in, file, true);
}

int CPairs_Parser::set_pairs_frm_one_fasta_fl_wo_self_pairs(const std::string& file) {
  std::ifstream in;
  open_tab_file(in, file);
  return set_pairs_frm_stream(in, file, false);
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
  for (Node& n : nodes) {
    auto range = mlmap_pos2pos_edges.equal_range(n.iNodeNum);
    const std::size_t degree =
        static_cast<std::size_t>(std::distance(range.first, range.second));
    n.vpNeighbours.reserve(n.vpNeighbours.size() + degree);
    n.vnWeights.reserve(n.vnWeights.size() + degree);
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

int CPairs_Parser::generate_undirected_graph_without_self_pairing(const std::string& file,
                                                                 Graph& g) {
  {
    const Adjacency adj = build_tables_and_nodes(*this, file, g);
    // The adjacency multimap was built from the same pairs_in and m_id2pos
    // a moment ago, so building it again would give the same entries; the
    // arrays that filled it give them in its order.
    _set_int2NodePtr_lookup_table(g.vNodes);
    link_by_adjacency(*this, adj, g.vNodes);
  }
  hand_over_tables(*this, g);
  return 0;
}

int CPairs_Parser::generate_weighted_undirected_graph_without_self_pairing(
    const std::string& file, Graph& g) {
  {
    const Adjacency adj = build_tables_and_nodes(*this, file, g);
    // The second reading links only pairs of the tables, so a node's degree
    // there bounds its lists, which then never regrow.
    for (Node& n : g.vNodes) {
      const std::size_t k = static_cast<std::size_t>(n.iNodeNum);
      n.vpNeighbours.reserve(adj.offset[k + 1] - adj.offset[k]);
      n.vnWeights.reserve(adj.offset[k + 1] - adj.offset[k]);
    }
  }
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
  // the front finds. The ids stay in the nodes, which do not move here.
  IdTable ids(false, nodes.size());
  std::vector<int> node_of;
  node_of.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].pId == nullptr) continue;
    const int number = ids.intern(nodes[i].pId);
    if (number == static_cast<int>(node_of.size())) node_of.push_back(static_cast<int>(i));
  }
  std::ifstream in;
  open_tab_file(in, file);
  TabLineReader reader(in, file);
  std::string_view text;
  std::string_view f[3];
  char weight[kMaxTabLineBytes + 1];
  while (reader.next(text)) {
    if (leading_fields(text, '\t', f, 3) < 3 || f[0] == f[1]) continue;
    const int ia = ids.find(f[0]);
    const int ib = ids.find(f[1]);
    if (ia < 0 || ib < 0) continue;
    const int a = node_of[ia];
    const int b = node_of[ib];
    // atof reads up to a NUL, which the field in the line has not.
    std::memcpy(weight, f[2].data(), f[2].size());
    weight[f[2].size()] = '\0';
    const float w = static_cast<float>(std::atof(weight));
    if (w < 0) {
      // A negative length lets the search improve a distance for ever.
      std::cerr << "negative weight on line " << reader.line_number() << " of \"" << file
                << "\"" << std::endl;
      std::exit(1);
    }
    // Both directions of a pair are linked in one step, so b stands in a's
    // list exactly when a stands in b's, and the shorter list answers.
    Node& na = nodes[a];
    Node& nb = nodes[b];
    const bool a_shorter = na.vpNeighbours.size() <= nb.vpNeighbours.size();
    const std::vector<Node*>& list = a_shorter ? na.vpNeighbours : nb.vpNeighbours;
    if (std::find(list.begin(), list.end(), a_shorter ? &nb : &na) != list.end()) continue;
    na.vpNeighbours.push_back(&nb);
    na.vnWeights.push_back(w);
    nb.vpNeighbours.push_back(&na);
    nb.vnWeights.push_back(w);
  }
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
