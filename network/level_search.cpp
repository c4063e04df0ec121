// The fast road of Dijkstra::dijkstra_noweight. What it reproduces, and the
// test that proves it, is said in level_search.h.
#include "level_search.h"

#include <algorithm>
#include <cstddef>

#include "dijkstra.h"
#include "search_start.h"

void LevelSearch::run(Graph& graph, Node* source, std::vector<Node*>& settled) {
  const int iSource = start(graph, source, settled);
  run_levels(graph, iSource, settled);
  write_back(graph);
}

// Initialisation and queue fill in one pass over the slots. Returns the
// source's index in vNodes, or -1 when the source is not one of them.
int LevelSearch::start(Graph& graph, Node* source, std::vector<Node*>& settled) {
  const std::size_t n = graph.vNodes.size();
  const std::size_t iSource = start_fast_search(graph, source, settled, viOrder);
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
void LevelSearch::run_levels(Graph& graph, int iSource, std::vector<Node*>& vpS) {
  Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  Slot* const slots = vSlots.data();
  // settled doubles as the sweep's queue: the current level is
  // settled[done, end), the next one is appended behind it once put in rank
  // order.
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
    end = append_in_rank_order(first, settled, k, end);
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

// Appends the k nodes whose ranks stand first in viNextRanks to settled
// from position end on, in rank order: a sort when they are few, else a
// sweep of a bit set of the ranks (left all clear). Returns the new end.
std::size_t LevelSearch::append_in_rank_order(Node* first, Node** settled, std::size_t k,
                                              std::size_t end) {
  if (k == 0) return end;
  const int* const order = viOrder.data();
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

// The one write of the search into the graph's nodes, in node order.
void LevelSearch::write_back(Graph& graph) const {
  Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  const Slot* const slots = vSlots.data();
  for (std::size_t i = 0; i < n; ++i) {
    first[i].nD = slots[i].nD;
    first[i].pPredecessor = slots[i].iPred >= 0 ? first + slots[i].iPred : nullptr;
  }
}
