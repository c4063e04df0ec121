// The fast road of the two builds of CPairs_Parser. What it reproduces,
// and the tests that prove it, is said in fast_build.h.
#include "fast_build.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "first_seen_table.h"
#include "split.h"

namespace {

typedef std::vector<std::pair<int, int> > NumberPairs;

// A line of three or more fields, as the weighted second reading would
// take it: the numbers of its two ids and its weight.
struct WeightedLine {
  int a;
  int b;
  float w;
};

// What the one reading of the file gives: what set_pairs_frm_one_fasta_fl
// _wo_self_pairs stores, as id numbers of the table instead of strings,
// and, on the weighted road, the weighted lines.
struct FirstReading {
  FirstSeenIds ids;
  NumberPairs pairs;
  std::vector<WeightedLine> weighted;
  // The first line whose weight the second reading would refuse; 0: none.
  long refused_line = 0;
  float refused_weight = 0;
};

// Lines are taken in batches: the slots of all their ids are asked for
// first, so that the look-ups, which wait on memory in a large table, wait
// together rather than one after the other. The reader's block may move
// under a line once the next is read, so a batch keeps copies of its ids.
const int kBatchLines = 32;

struct BatchLine {
  std::string_view id[2];
  std::uint64_t h[2];
  float w;
  bool weighted;
};

class Batch {
public:
  // Takes the two ids of a line, and its weight when weighted; false when
  // the batch is full afterwards.
  bool add(std::string_view first, std::string_view second, bool weighted, float w) {
    BatchLine& line = lines_[count_++];
    line.id[0] = keep(first);
    line.id[1] = keep(second);
    line.h[0] = FirstSeenIds::hash(line.id[0]);
    line.h[1] = FirstSeenIds::hash(line.id[1]);
    line.weighted = weighted;
    line.w = w;
    return count_ < kBatchLines;
  }

  // Numbers the ids of the batch in line order and empties it.
  void take(FirstReading& r) {
    for (int i = 0; i < count_; ++i) {
      r.ids.prefetch(lines_[i].h[0]);
      r.ids.prefetch(lines_[i].h[1]);
    }
    for (int i = 0; i < count_; ++i) {
      const BatchLine& line = lines_[i];
      const int first = r.ids.intern(line.id[0], line.h[0]);
      const int second = r.ids.intern(line.id[1], line.h[1]);
      r.pairs.emplace_back(first, second);
      if (line.weighted) r.weighted.push_back(WeightedLine{first, second, line.w});
    }
    count_ = 0;
    used_ = 0;
  }

private:
  std::string_view keep(std::string_view id) {
    if (id.empty()) return std::string_view();
    char* const at = bytes_ + used_;
    std::memcpy(at, id.data(), id.size());
    used_ += id.size();
    return std::string_view(at, id.size());
  }

  BatchLine lines_[kBatchLines];
  int count_ = 0;
  // Both ids of a line lie within its kMaxTabLineBytes bytes.
  char bytes_[kBatchLines * kMaxTabLineBytes];
  std::size_t used_ = 0;
};

void read_numbered_pairs(const std::string& file, bool isWeighted, FirstReading& r) {
  std::ifstream in;
  open_tab_file(in, file);
  // Nothing is reserved by the size of the file, which may claim far more
  // than its lines need (a sparse file) or nothing at all (a pipe).
  TabLineReader reader(in, file);
  std::string_view text;
  std::string_view f[3];
  const int wanted = isWeighted ? 3 : 2;
  std::unique_ptr<Batch> batch(new Batch);
  while (reader.next(text)) {
    const int fields = leading_fields(text, '\t', f, wanted);
    if (fields < 2 || f[0] == f[1]) continue;
    float w = 0;
    if (fields >= 3) {
      w = weight_of_field(f[2]);
      if (r.refused_line == 0 && (w < 0 || std::isnan(w))) {
        r.refused_line = reader.line_number();
        r.refused_weight = w;
      }
    }
    if (!batch->add(f[0], f[1], fields >= 3, w)) batch->take(r);
  }
  batch->take(r);
}

// The numbers of the ids in byte-wise order of the ids, and the rank of
// every number in that order.
void rank_ids(const std::vector<std::string_view>& all, std::vector<int>& by_rank,
              std::vector<int>& rank) {
  struct Entry {
    std::uint64_t head;  // the first 8 bytes, big-endian, zeros after the end
    int number;
  };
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

// Steps 3, 4 and 7 from the reading: set_ids, ordered_ids and m_id2pos,
// each filled in its own order from the end. Turns the pairs read into the
// merged pairs in node numbers (step 5) and gives the node number of every
// id number in rank.
void number_ids(CPairs_Parser& p, FirstReading& r, std::vector<int>& rank) {
  std::vector<int> by_rank;
  rank_ids(r.ids.keys(), by_rank, rank);
  merge_pairs(r.pairs, rank);
  const std::size_t n = by_rank.size();
  p.ordered_ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    p.ordered_ids.emplace_back(r.ids.keys()[by_rank[i]]);
    p.set_ids.emplace_hint(p.set_ids.end(), p.ordered_ids.back());
    p.m_id2pos.emplace_hint(p.m_id2pos.end(), p.ordered_ids.back(), static_cast<int>(i));
  }
}

// Steps 5, 8, 9 and 10 from the merged pairs: pairs_in, mliiEdges, the
// adjacency multimap and g.vNodes without neighbours. Returns the
// adjacency in arrays.
Adjacency fill_pair_tables(CPairs_Parser& p, const NumberPairs& merged, Graph& g) {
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

// Step 11 of the unweighted build: every node gets the neighbours of its
// number with weight 1.0. The adjacency multimap was built from the same
// pairs a moment ago, so building it again would give the same entries;
// the arrays that filled it give them in its order.
void link_by_adjacency(CPairs_Parser& p, const Adjacency& adj, std::vector<Node>& nodes) {
  p._set_int2NodePtr_lookup_table(nodes);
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

// The weighted second reading, from the weighted lines of the one reading:
// every line links its two nodes both ways with its weight unless they are
// linked already. Its ids are nodes by construction.
void link_weighted_lines(const std::vector<WeightedLine>& lines, const std::vector<int>& rank,
                         const Adjacency& adj, std::vector<Node>& nodes) {
  // Only pairs of the tables are linked, so a node's degree there bounds
  // its lists, which then never regrow.
  for (Node& n : nodes) {
    const std::size_t k = static_cast<std::size_t>(n.iNodeNum);
    n.vpNeighbours.reserve(adj.offset[k + 1] - adj.offset[k]);
    n.vnWeights.reserve(adj.offset[k + 1] - adj.offset[k]);
  }
  for (const WeightedLine& line : lines) {
    Node& na = nodes[rank[line.a]];
    Node& nb = nodes[rank[line.b]];
    // Both directions of a pair are linked in one step, so b stands in a's
    // list exactly when a stands in b's, and the shorter list answers.
    const bool a_shorter = na.vpNeighbours.size() <= nb.vpNeighbours.size();
    const std::vector<Node*>& list = a_shorter ? na.vpNeighbours : nb.vpNeighbours;
    if (std::find(list.begin(), list.end(), a_shorter ? &nb : &na) != list.end()) continue;
    na.vpNeighbours.push_back(&nb);
    na.vnWeights.push_back(line.w);
    nb.vpNeighbours.push_back(&na);
    nb.vnWeights.push_back(line.w);
  }
}

}  // namespace

void fast_build(CPairs_Parser& p, const std::string& file, Graph& g, bool isWeighted) {
  p._clear_tables();
  {
    // Working tables of the build go before the tables are handed over.
    NumberPairs merged;
    std::vector<int> rank;
    std::vector<WeightedLine> weighted;
    {
      // The id table and its bytes go once the ids are in the tables.
      FirstReading r;
      read_numbered_pairs(file, isWeighted, r);
      if (r.refused_line != 0) check_weight(r.refused_weight, r.refused_line, file);
      number_ids(p, r, rank);
      merged.swap(r.pairs);
      weighted.swap(r.weighted);
    }
    const Adjacency adj = fill_pair_tables(p, merged, g);
    if (isWeighted) {
      link_weighted_lines(weighted, rank, adj, g.vNodes);
    } else {
      link_by_adjacency(p, adj, g.vNodes);
    }
  }
  p._hand_over_tables(g);
}
