// The fast road of Dijkstra::dijkstra_weight. What it reproduces, and the
// test that proves it, is said in weighted_search.h.
#include "weighted_search.h"

#include <algorithm>
#include <cstring>

#include "dijkstra.h"
#include "search_start.h"

namespace {

// An offer as one unsigned number ordered by distance, then rank. The float
// bits are mapped so that unsigned order is float order; both zeros share a
// key, and no NaN is ever offered.
inline unsigned long long offer_key(float d, int rank) {
  if (d == 0.0f) d = 0.0f;
  std::uint32_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return (static_cast<unsigned long long>(bits) << 32) | static_cast<std::uint32_t>(rank);
}

// 4-ary min-heap of offers, in a vector kept from search to search: half the
// depth of a binary heap. Every slot past the last entry holds kNone, so the
// four children of an entry can always be read and the least of them found
// with conditional moves; which child is least is as good as random, and
// branches on it were the heap's main cost.
class OfferHeap {
public:
  static constexpr unsigned long long kNone = ~0ULL;

  explicit OfferHeap(std::vector<unsigned long long>& storage) : h_(storage), size_(0) {
    std::fill(h_.begin(), h_.end(), kNone);
    if (h_.size() < 16) h_.assign(16, kNone);
  }

  bool empty() const { return size_ == 0; }
  unsigned long long top() const { return h_[0]; }

  void push(unsigned long long key) {
    if (size_ + 5 > h_.size()) h_.resize(2 * h_.size(), kNone);
    unsigned long long* const h = h_.data();
    std::size_t i = size_++;
    while (i > 0) {
      const std::size_t parent = (i - 1) / 4;
      if (h[parent] <= key) break;
      h[i] = h[parent];
      i = parent;
    }
    h[i] = key;
  }

  unsigned long long pop() {
    unsigned long long* const h = h_.data();
    const unsigned long long top = h[0];
    const unsigned long long last = h[--size_];
    h[size_] = kNone;
    if (size_ == 0) return top;
    std::size_t i = 0;
    for (;;) {
      const std::size_t child = 4 * i + 1;
      if (child >= size_) break;
      const std::size_t a = child + (h[child + 1] < h[child]);
      const std::size_t b = child + 2 + (h[child + 3] < h[child + 2]);
      const std::size_t least = h[b] < h[a] ? b : a;
      if (last <= h[least]) break;
      h[i] = h[least];
      i = least;
    }
    h[i] = last;
    return top;
  }

private:
  std::vector<unsigned long long>& h_;
  std::size_t size_;
};

// The offers of a weighted search. An offer below the last one taken out of
// the buckets goes to a small heap that is emptied first: with weights that
// are not negative that is an offer tied in distance with a lower rank (a
// zero weight, or one too small to change the float sum), or one made after
// the next offer was looked up ahead. All others go to a radix heap of 65
// buckets: bucket b holds the offers whose highest bit that differs from the
// last offer taken out is bit b - 1 (bucket 0: equal to it). Filling and
// refilling buckets runs through memory in order, where a heap of the same
// offers misses the cache at every level.
class Offers {
public:
  Offers(std::vector<std::vector<unsigned long long> >& buckets,
         std::vector<unsigned long long>& early)
      : buckets_(buckets), early_(early), last_(0), size_(0) {
    buckets_.resize(65);
    for (std::vector<unsigned long long>& b : buckets_) b.clear();
  }

  bool empty() const { return size_ == 0 && early_.empty(); }

  void push(unsigned long long key) {
    if (key < last_) {
      early_.push(key);
      return;
    }
    buckets_[bucket_of(key)].push_back(key);
    ++size_;
  }

  // The offer that pop would return now, in key; false when there is none.
  bool peek(unsigned long long& key) {
    if (!early_.empty()) {
      key = early_.top();
      return true;
    }
    if (size_ == 0) return false;
    if (buckets_[0].empty()) _refill();
    key = buckets_[0].back();
    return true;
  }

  // The least offer; an early one is below every offer in the buckets.
  unsigned long long pop() {
    if (!early_.empty()) return early_.pop();
    if (buckets_[0].empty()) _refill();
    const unsigned long long key = buckets_[0].back();
    buckets_[0].pop_back();
    --size_;
    return key;
  }

private:
  std::vector<std::vector<unsigned long long> >& buckets_;
  OfferHeap early_;
  unsigned long long last_;
  std::size_t size_;

  std::size_t bucket_of(unsigned long long key) const {
    return key == last_ ? 0 : 64 - static_cast<std::size_t>(__builtin_clzll(key ^ last_));
  }

  // The least offer of the first bucket in use becomes the last one; every
  // offer of that bucket moves to a lower one.
  void _refill() {
    std::size_t b = 1;
    while (buckets_[b].empty()) ++b;
    std::vector<unsigned long long>& from = buckets_[b];
    last_ = *std::min_element(from.begin(), from.end());
    for (unsigned long long key : from) buckets_[bucket_of(key)].push_back(key);
    from.clear();
  }
};

}  // namespace

// Marks a node taken in RankedDistance::uRank; ranks stay below it.
const std::uint32_t kSettled = 0x80000000u;

void WeightedSearch::run(Graph& graph, Node* source, std::vector<Node*>& settled) {
  run_ranked_offers(graph, start(graph, source, settled), settled);
  write_back(graph);
}

// Initialisation, queue fill and arc list. Returns the source's index in
// vNodes, or -1 when the source is not one of them.
int WeightedSearch::start(Graph& graph, Node* source, std::vector<Node*>& settled) {
  const std::size_t n = graph.vNodes.size();
  const std::size_t iSource = start_fast_search(graph, source, settled, viOrder);
  build_arcs(graph);
  vRanked.resize(n);
  RankedDistance* const ranked = vRanked.data();
  for (std::size_t r = 0; r < n; ++r) {
    ranked[viOrder[r]].nD = _dMAX;
    ranked[viOrder[r]].uRank = static_cast<std::uint32_t>(r);
  }
  viPred.assign(n, -1);
  if (iSource == n) return -1;
  ranked[iSource].nD = 0;
  return static_cast<int>(iSource);
}

// The nodes are read in vNodes order, so the pass runs ahead of its cache
// misses; the search then reads each node's arcs from one place.
void WeightedSearch::build_arcs(Graph& graph) {
  Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  vArcs.resize(neighbour_list_offsets(graph, vuArcStart));
  vpOutside.clear();
  Arc* a = vArcs.data();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 4 < n) {
      __builtin_prefetch(first[i + 4].vpNeighbours.data());
      __builtin_prefetch(first[i + 4].vnWeights.data());
    }
    const Node& u = first[i];
    Node* const* neighbours = u.vpNeighbours.data();
    const float* weights = u.vnWeights.data();
    const std::size_t degree = u.vpNeighbours.size();
    for (std::size_t j = 0; j < degree; ++j, ++a) {
      const std::size_t iV = index_in(first, n, neighbours[j]);
      a->nW = weights[j];
      if (iV == n) {
        a->iTo = ~static_cast<int>(vpOutside.size());
        vpOutside.push_back(neighbours[j]);
      } else {
        a->iTo = static_cast<int>(iV);
      }
    }
  }
}

// Takes the same node at every step as extract_min on the shuffled queue:
// the smallest nD, of equal nD the smallest rank (extract_min keeps the
// order of the rest, so the rank is the position). Every node not yet taken
// whose nD is below _dMAX has its current offer waiting, and that offer
// comes up before any older one of the same node, since distances only fall.
void WeightedSearch::run_ranked_offers(Graph& graph, int iSource, std::vector<Node*>& vpS) {
  Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  RankedDistance* const ranked = vRanked.data();
  int* const pred = viPred.data();
  const int* const order = viOrder.data();
  Node** const settled = vpS.data();
  const std::size_t* const arcStart = vuArcStart.data();
  const Arc* const arcs = vArcs.data();
  Node* const* const outside = vpOutside.data();
  Offers heap(vvuBuckets, vuHeap);
  if (iSource >= 0) heap.push(offer_key(0.0f, static_cast<int>(ranked[iSource].uRank)));

  std::size_t iNextUnreached = 0;
  for (std::size_t step = 0; step < n; ++step) {
    int iU = -1;
    while (!heap.empty()) {
      const int i = order[static_cast<std::uint32_t>(heap.pop())];
      if (!(ranked[i].uRank & kSettled)) {
        iU = i;
        break;
      }
    }
    if (iU < 0) {
      // No offer left: every node still queued is at _dMAX, taken in queue
      // order.
      while (ranked[order[iNextUnreached]].uRank & kSettled) ++iNextUnreached;
      iU = order[iNextUnreached];
    }
    ranked[iU].uRank |= kSettled;
    settled[step] = first + iU;
    // The least offer now is most often the next node taken: fetch its state
    // while this node's arcs are relaxed.
    unsigned long long next;
    if (heap.peek(next)) {
      const int iNext = order[static_cast<std::uint32_t>(next)];
      __builtin_prefetch(&ranked[iNext]);
      __builtin_prefetch(&arcs[arcStart[iNext]]);
    }

    const float dU = ranked[iU].nD;
    const std::size_t end = arcStart[iU + 1];
    for (std::size_t k = arcStart[iU]; k < end; ++k) {
      // relax's sum: formed and compared in single precision.
      const float offer = dU + arcs[k].nW;
      const int iV = arcs[k].iTo;
      if (iV < 0) {
        relax_outside(first + iU, offer, outside[~iV]);
        continue;
      }
      RankedDistance& v = ranked[iV];
      if (v.nD > offer) {
        v.nD = offer;
        pred[iV] = iU;
        heap.push(offer_key(offer, static_cast<int>(v.uRank & ~kSettled)));
      }
    }
  }
}

// The one write of the search into the graph's nodes, in node order.
void WeightedSearch::write_back(Graph& graph) const {
  Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  const RankedDistance* const ranked = vRanked.data();
  const int* const pred = viPred.data();
  for (std::size_t i = 0; i < n; ++i) {
    first[i].nD = ranked[i].nD;
    first[i].pPredecessor = pred[i] >= 0 ? first + pred[i] : nullptr;
  }
}
