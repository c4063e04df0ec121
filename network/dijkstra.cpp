#include "dijkstra.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iostream>

#include "util.h"

namespace {

// A node made without an id matches only another such node, as in the
// reader's _is_there.
bool same_id(const Node* a, const Node* b) {
  if (a->pId == nullptr || b->pId == nullptr) return a->pId == b->pId;
  return std::strcmp(a->pId, b->pId) == 0;
}

// Index of p among the n nodes from first on, or n when p points elsewhere
// (a node of another graph).
inline std::size_t index_in(const Node* first, std::size_t n, const Node* p) {
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(first);
  return offset < n * sizeof(Node) ? offset / sizeof(Node) : n;
}

// relax on a node outside the searched graph: never queued, so it takes the
// offer at once, exactly as the literal queue's relax does.
inline void relax_outside(Node* u, float offer, Node* v) {
  if (v->nD > offer) {
    v->nD = offer;
    v->pPredecessor = u;
  }
}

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
// last offer taken out is bit b - 1 (bucket 0: equal to it). Filling and refilling buckets runs through memory in order,
// where a heap of the same offers misses the cache at every level.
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

Dijkstra::Dijkstra() : pSource(nullptr), pGraph(nullptr), isLiteralQueue(false) {}

Dijkstra::~Dijkstra() {}

int Dijkstra::dijkstra_noweight(Graph* graph, Node* source) {
  return _search(graph, source, false);
}

int Dijkstra::dijkstra_weight(Graph* graph, Node* source) {
  if (isLiteralQueue) return _search(graph, source, true);
  _run_ranked_heap(_start_weighted_search(graph, source));
  _write_back_weighted();
  return 1;
}

int Dijkstra::_search(Graph* graph, Node* source, bool isWeighted) {
  if (isLiteralQueue) {
    initialize_single_source(graph, source);
    set_vpS();
    set_vpQ();
    _run_literal_queue(isWeighted);
    return 1;
  }
  const int iSource = _start_fast_search(graph, source);
  _run_levels(iSource);
  _write_back();
  return 1;
}

void Dijkstra::_run_literal_queue(bool isWeighted) {
  while (!vpQ.empty()) {
    Node* u = extract_min(vpQ);
    vpS.push_back(u);
    for (std::size_t j = 0; j < u->vpNeighbours.size(); ++j) {
      relax(u, u->vpNeighbours[j], isWeighted ? u->vnWeights[j] : 1.0f);
    }
  }
}

// The steps every fast search starts with: the members of the last search,
// vpS sized to the graph (it is overwritten in place, position by position,
// rather than emptied and refilled), vpQ empty, and viOrder shuffled.
// Shuffling indices instead of pointers makes the same swaps from the same
// draws, so the same order. Returns the source's index in vNodes, or the
// node count when the source is not one of them; such a source is in no
// queue and only takes its distance.
std::size_t Dijkstra::_begin_search(Graph* graph, Node* source) {
  pSource = source;
  pGraph = graph;
  const std::size_t n = graph->vNodes.size();
  const std::size_t iSource = index_in(graph->vNodes.data(), n, source);
  if (iSource == n) source->nD = 0;
  vpS.resize(n);
  vpQ.clear();
  viOrder.resize(n);
  for (std::size_t i = 0; i < n; ++i) viOrder[i] = static_cast<int>(i);
  shuffle_with_MyRandom(viOrder.begin(), viOrder.end());
  return iSource;
}

// Initialisation and queue fill of a fast search in one pass over the
// slots. Returns the source's index in vNodes, or -1 when the source is not
// one of them.
int Dijkstra::_start_fast_search(Graph* graph, Node* source) {
  const std::size_t n = graph->vNodes.size();
  const std::size_t iSource = _begin_search(graph, source);
  vSlots.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    Slot& s = vSlots[viOrder[r]];
    s.nD = _dMAX;
    s.iPred = -1;
    s.iRank = static_cast<int>(r);
    s.iSettled = 0;
  }
  if (iSource == n) return -1;
  vSlots[iSource].nD = 0;
  return static_cast<int>(iSource);
}

// With weight 1 the queue hands out the reached nodes level by level (every
// node at hop count d before any at d + 1), each level in rank order, and a
// node keeps the offer of the first node of the level before that lists it.
// A breadth-first sweep that takes every level in rank order therefore
// settles the same nodes in the same order with the same predecessors,
// without a heap. The unreached follow in rank order.
void Dijkstra::_run_levels(int iSource) {
  Node* const first = pGraph->vNodes.data();
  const std::size_t n = pGraph->vNodes.size();
  Slot* const slots = vSlots.data();
  // vpS doubles as the sweep's queue: the current level is vpS[done, end),
  // the next one is appended behind it once put in rank order.
  Node** const settled = vpS.data();
  std::size_t done = 0;
  std::size_t end = 0;
  if (iSource >= 0) settled[end++] = first + iSource;
  viNextRanks.resize(n);
  int* const found = viNextRanks.data();
  vuNextBits.assign((n + 63) / 64, 0);

  float d = 0;
  while (done < end) {
    // relax's sum for this level; at 999999 it no longer lowers a node of
    // the graph.
    const float offer = d + 1.0f;
    std::size_t k = 0;
    for (std::size_t i = done; i < end; ++i) {
      // The nodes of a level lie scattered: fetch the node a few steps
      // ahead, and its neighbour list once the node is in.
      if (i + 8 < end) __builtin_prefetch(&settled[i + 8]->vpNeighbours);
      if (i + 4 < end) __builtin_prefetch(settled[i + 4]->vpNeighbours.data());
      Node* u = settled[i];
      const int iU = static_cast<int>(u - first);
      for (Node* v : u->vpNeighbours) {
        const std::size_t iV = index_in(first, n, v);
        if (iV == n) {
          relax_outside(u, offer, v);
          continue;
        }
        // relax, without a branch: whether a node is new is as good as
        // random, so a branch would often be mispredicted.
        Slot& s = slots[iV];
        const bool isLower = s.nD > offer;
        s.nD = std::min(s.nD, offer);
        s.iPred ^= (s.iPred ^ iU) & -static_cast<int>(isLower);
        found[k] = s.iRank;
        k += isLower;
      }
    }
    done = end;
    end = _append_in_rank_order(k, end);
    d = offer;
  }

  if (end == n) return;
  // An unreached node offers 1000000, which lowers no node of the graph.
  const float offer = _dMAX + 1.0f;
  for (std::size_t r = 0; r < n; ++r) {
    const int iU = viOrder[r];
    if (slots[iU].nD != _dMAX) continue;
    Node* u = first + iU;
    settled[end++] = u;
    for (Node* v : u->vpNeighbours) {
      if (index_in(first, n, v) == n) relax_outside(u, offer, v);
    }
  }
}

// Appends the k nodes whose ranks stand first in viNextRanks to vpS from
// position end on, in rank order: a sort when they are few, else a sweep of
// a bit set of the ranks (left all clear). Returns the new end.
std::size_t Dijkstra::_append_in_rank_order(std::size_t k, std::size_t end) {
  if (k == 0) return end;
  Node* const first = pGraph->vNodes.data();
  const int* const order = viOrder.data();
  Node** const settled = vpS.data();
  unsigned long long* const bits = vuNextBits.data();
  const std::size_t words = vuNextBits.size();
  int* const found = viNextRanks.data();
  if (k * 4 < words) {
    std::sort(found, found + k);
    for (std::size_t i = 0; i < k; ++i) settled[end++] = first + order[found[i]];
    return end;
  }
  for (std::size_t i = 0; i < k; ++i) bits[found[i] >> 6] |= 1ULL << (found[i] & 63);
  for (std::size_t w = 0; w < words; ++w) {
    unsigned long long b = bits[w];
    if (b == 0) continue;
    bits[w] = 0;
    const int* const block = order + w * 64;
    do {
      settled[end++] = first + block[__builtin_ctzll(b)];
      b &= b - 1;
    } while (b != 0);
  }
  return end;
}

// Marks a node taken in RankedDistance::uRank; ranks stay below it.
const std::uint32_t kSettled = 0x80000000u;

// Initialisation, queue fill and arc list of a weighted fast search. Returns
// the source's index in vNodes, or -1 when the source is not one of them.
int Dijkstra::_start_weighted_search(Graph* graph, Node* source) {
  const std::size_t n = graph->vNodes.size();
  const std::size_t iSource = _begin_search(graph, source);
  _build_arcs();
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
void Dijkstra::_build_arcs() {
  Node* const first = pGraph->vNodes.data();
  const std::size_t n = pGraph->vNodes.size();
  vuArcStart.resize(n + 1);
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    vuArcStart[i] = total;
    total += first[i].vpNeighbours.size();
  }
  vuArcStart[n] = total;
  vArcs.resize(total);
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
// whose nD is below _dMAX has its current offer in the heap, and that offer
// comes up before any older one of the same node, since distances only fall.
void Dijkstra::_run_ranked_heap(int iSource) {
  Node* const first = pGraph->vNodes.data();
  const std::size_t n = pGraph->vNodes.size();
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

void Dijkstra::_write_back_weighted() {
  Node* const first = pGraph->vNodes.data();
  const std::size_t n = pGraph->vNodes.size();
  const RankedDistance* const ranked = vRanked.data();
  const int* const pred = viPred.data();
  for (std::size_t i = 0; i < n; ++i) {
    first[i].nD = ranked[i].nD;
    first[i].pPredecessor = pred[i] >= 0 ? first + pred[i] : nullptr;
  }
}

// The one write of the search into the graph's nodes, in node order.
void Dijkstra::_write_back() {
  Node* const first = pGraph->vNodes.data();
  const std::size_t n = pGraph->vNodes.size();
  const Slot* const slots = vSlots.data();
  for (std::size_t i = 0; i < n; ++i) {
    first[i].nD = slots[i].nD;
    first[i].pPredecessor = slots[i].iPred >= 0 ? first + slots[i].iPred : nullptr;
  }
}

int Dijkstra::initialize_single_source(Graph* graph, Node* source) {
  pSource = source;
  pGraph = graph;
  for (Node& v : graph->vNodes) {
    v.nD = _dMAX;
    v.pPredecessor = nullptr;
  }
  source->nD = 0;
  return 1;
}

void Dijkstra::set_vpS() { vpS.clear(); }

void Dijkstra::set_vpQ() {
  vpQ.clear();
  vpQ.reserve(pGraph->vNodes.size());
  for (Node& v : pGraph->vNodes) vpQ.push_back(&v);
  shuffle_with_MyRandom(vpQ.begin(), vpQ.end());
}

Node* Dijkstra::extract_min(std::vector<Node*>& queue) {
  float m = _dMAX;
  for (Node* v : queue) {
    if (v->nD < m) m = v->nD;
  }
  for (std::vector<Node*>::iterator it = queue.begin(); it != queue.end(); ++it) {
    if ((*it)->nD == m) {
      Node* v = *it;
      queue.erase(it);
      return v;
    }
  }
  return nullptr;
}

int Dijkstra::relax(Node* pU, Node* pV, float w) {
  // Formed and compared in single precision, so that the stored distance is
  // exactly the one that won the comparison.
  const float offer = pU->nD + w;
  if (pV->nD > offer) {
    pV->nD = offer;
    pV->pPredecessor = pU;
  }
  return 1;
}

int Dijkstra::trace_back(Node* target, std::vector<Node*>& path) {
  path.clear();
  if (target->pPredecessor == nullptr) {
    path.push_back(target);
    return 1;
  }
  // A chain that reaches pSource has fewer nodes before it than the graph
  // has nodes; a longer walk is a cycle or another search's links.
  const std::size_t limit = pGraph != nullptr && !pGraph->vNodes.empty()
                                ? pGraph->vNodes.size()
                                : 1;
  Node* n = target;
  while (n != pSource && n != nullptr && path.size() < limit) {
    path.push_back(n);
    n = n->pPredecessor;
  }
  if (n != nullptr && n == pSource) path.push_back(pSource);
  return 0;
}

int Dijkstra::multiple_trace_back(std::vector<Node*> targets,
                                  std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  for (Node* t : targets) {
    std::vector<Node*>* path = new std::vector<Node*>();
    trace_back(t, *path);
    vpvpReturnPaths.push_back(path);
  }
  return 1;
}

int Dijkstra::find_all_shortest_paths(Node* target,
                                      std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  if (target->nD == _dMAX) return 0;
  float f = target->nD;

  // Enumerated apart from the caller's list, so that paths already there are
  // neither extended nor reordered.
  std::vector<std::vector<Node*>*> vpvpPaths;
  vpvpPaths.push_back(new std::vector<Node*>(1, target));

  while (f > 0 && !vpvpPaths.empty()) {
    const float nearer = f - 1;
    std::vector<std::vector<Node*>*> vpvpCopy;
    vpvpCopy.reserve(vpvpPaths.size());
    std::vector<std::vector<Node*>*> vpvpSplit;
    for (std::vector<Node*>* p : vpvpPaths) {
      Node* x = p->back();
      Node* first = nullptr;
      for (Node* c : x->vpNeighbours) {
        if (c->nD != nearer) continue;
        if (first == nullptr) {
          first = c;
        } else {
          std::vector<Node*>* branch = new std::vector<Node*>(*p);
          branch->push_back(c);
          vpvpSplit.push_back(branch);
        }
      }
      if (first == nullptr) {
        // No neighbour one step nearer: this route cannot reach the source.
        delete p;
        continue;
      }
      p->push_back(first);
      vpvpCopy.push_back(p);
    }
    vpvpCopy.insert(vpvpCopy.end(), vpvpSplit.begin(), vpvpSplit.end());
    vpvpPaths.swap(vpvpCopy);
    f = nearer;
  }

  vpvpReturnPaths.insert(vpvpReturnPaths.end(), vpvpPaths.begin(), vpvpPaths.end());
  return 1;
}

int Dijkstra::find_all_shortest_paths_w(Node* pV,
                                        std::vector<std::vector<Node*>*>& vpvpReturnPaths,
                                        float threshold) {
  std::cout << "(w) pV->pId=" << pV->pId
            << " vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;
  if (pV->nD == _dMAX) {
    std::cout << "Target is " << pV->pId << ".  There is no path. Bye " << std::endl;
    return 0;
  }
  vpvpReturnPaths.push_back(new std::vector<Node*>(1, pV));
  if (pV->nD == 0) return 1;
  std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;

  const double limit = static_cast<double>(pV->nD) + static_cast<double>(threshold);
  int isConverged = 0;
  while (isConverged == 0) {
    std::vector<std::vector<Node*>*> vpvpNewPaths(vpvpReturnPaths);
    std::vector<char> vcDropped(vpvpReturnPaths.size(), 0);
    bool isChanged = false;
    std::deque<Node*> dpNextNodes;

    for (std::size_t i = 0; i < vpvpReturnPaths.size(); ++i) {
      std::vector<Node*>* pvCurrentPath = vpvpReturnPaths[i];
      Node* u = pvCurrentPath->back();
      dpNextNodes.clear();
      if (u->nD > 0) {
        const double reach = static_cast<double>(u->nD) + static_cast<double>(threshold);
        for (Node* v : u->vpNeighbours) {
          if (_is_there(v, pvCurrentPath) == 0 && reach >= v->nD) {
            dpNextNodes.push_back(v);
            std::cout << "(w) next:" << v->pId << std::endl;
          }
        }
      }
      std::cout << "(in w) after finding dpNextNodes" << std::endl;
      if (dpNextNodes.empty()) {
        // Above distance 0 with nowhere to go, the path would keep the passes
        // from ever converging.
        if (u->nD > 0) {
          vcDropped[i] = 1;
          isChanged = true;
        }
        continue;
      }
      for (std::size_t c = 1; c < dpNextNodes.size(); ++c) {
        std::vector<Node*>* pvSplit = new std::vector<Node*>(*pvCurrentPath);
        pvSplit->push_back(dpNextNodes[c]);
        vpvpNewPaths.push_back(pvSplit);
      }
      pvCurrentPath->push_back(dpNextNodes.front());
      isChanged = true;
    }

    // Dropped paths leave the pass at once; the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < vpvpNewPaths.size(); ++i) {
      if (i < vcDropped.size() && vcDropped[i]) {
        delete vpvpNewPaths[i];
      } else {
        vpvpNewPaths[kept++] = vpvpNewPaths[i];
      }
    }
    vpvpNewPaths.resize(kept);

    std::cout << "(w) vpvpNewPaths.size()=" << vpvpNewPaths.size() << std::endl;
    std::cout << "(w) before check vnSumPathWeights" << std::endl;
    std::vector<float> vnSumPathWeights;
    for (std::vector<Node*>* pvCurrentPath : vpvpNewPaths) {
      std::cout << "(w)pvCurrentPath->size() =" << pvCurrentPath->size() << std::endl;
      _print_path(pvCurrentPath);
      float sum = 0;
      for (std::size_t k = 1; k < pvCurrentPath->size(); ++k) {
        sum = sum + _find_weight_bw_nodes((*pvCurrentPath)[k - 1], (*pvCurrentPath)[k]);
      }
      vnSumPathWeights.push_back(sum);
    }

    isConverged = 1;
    if (vpvpNewPaths.size() < 2) {
      vpvpReturnPaths.swap(vpvpNewPaths);
      if (vpvpReturnPaths.size() == 1 && vpvpReturnPaths[0]->back()->nD != 0) {
        isConverged = 0;
      }
    } else {
      vpvpReturnPaths.clear();
      for (std::size_t i = 0; i < vpvpNewPaths.size(); ++i) {
        if (vnSumPathWeights[i] < limit) {
          vpvpReturnPaths.push_back(vpvpNewPaths[i]);
          std::cout << "vnSumPathWeights[i]=" << vnSumPathWeights[i]
                    << " ( pV->nD + threshold )=" << static_cast<float>(limit)
                    << std::endl;
        } else {
          delete vpvpNewPaths[i];
          isChanged = true;
        }
      }
      std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;
      std::cout << "(w) before update isConverged" << std::endl;
      if (_check_convergence(vpvpReturnPaths) == 0) isConverged = 0;
      for (std::vector<Node*>* p : vpvpReturnPaths) {
        if (p->back()->nD != 0) isConverged = 0;
      }
    }
    std::cout << "(w) isConverged=" << isConverged << std::endl;

    // Paths ending at distance 0 but at different nodes (zero-weight edges
    // at the source) are never extended again: without a change the next
    // pass would repeat this one forever.
    if (!isChanged) break;
  }
  return 1;
}

int Dijkstra::print_input() {
  if (pSource == nullptr || pGraph == nullptr) return 0;
  std::cout << "\nThe source node is " << pSource->pId << std::endl;
  std::cout << "\n#######\nThe graph is " << std::endl;
  pGraph->print();
  std::cout << "\n the status" << std::endl;
  for (Node& v : pGraph->vNodes) {
    std::cout << "Id  " << v.pId << " distance " << v.nD << "  predecessor ";
    _print_predecessor(&v);
    std::cout << std::endl;
  }
  std::cout << "--------end of Dijkstra::print_input()" << std::endl;
  return 0;
}

int _is_there(Node* node, std::vector<Node*>* list) {
  for (Node* p : *list) {
    if (same_id(p, node)) return 1;
  }
  return 0;
}

float _find_weight_bw_nodes(Node* a, Node* b) {
  for (std::size_t j = 0; j < a->vpNeighbours.size(); ++j) {
    if (same_id(a->vpNeighbours[j], b)) {
      return j < a->vnWeights.size() ? a->vnWeights[j] : _dMAX;
    }
  }
  return _dMAX;
}

void _print_path(std::vector<Node*>* path) {
  for (Node* p : *path) std::cout << p->pId << "<-";
  std::cout << std::endl;
}

int _check_convergence(std::vector<std::vector<Node*>*>& paths) {
  for (std::vector<Node*>* p : paths) {
    if (!same_id(p->back(), paths.front()->back())) return 0;
  }
  return 1;
}

void _print_predecessor(Node* node) {
  if (node->pPredecessor != nullptr) {
    std::cout << node->pPredecessor->pId;
  } else {
    std::cout << static_cast<const void*>(nullptr);
  }
}
