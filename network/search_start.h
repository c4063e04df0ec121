#ifndef NETWORK_SEARCH_START_H
#define NETWORK_SEARCH_START_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graph.h"
#include "node.h"
#include "random_index.h"

// What the fast search engines (level_search.h, weighted_search.h,
// breadth_first.h) share: the queue as indices, the treatment of nodes
// outside the graph, and the offsets of flat neighbour lists.

/// Index of p among the n nodes from first on, or n when p points elsewhere
/// (a node of another graph). O(1).
inline std::size_t index_in(const Node* first, std::size_t n, const Node* p) {
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(first);
  return offset < n * sizeof(Node) ? offset / sizeof(Node) : n;
}

/// Fills start with n + 1 offsets, n = the graph's node count: start[i] is
/// the number of neighbour entries of the nodes before node i, so node i's
/// entries of a flat list stand at [start[i], start[i + 1]). Returns the
/// total. O(n).
inline std::size_t neighbour_list_offsets(const Graph& graph, std::vector<std::size_t>& start) {
  const std::size_t n = graph.vNodes.size();
  start.resize(n + 1);
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    start[i] = total;
    total += graph.vNodes[i].vpNeighbours.size();
  }
  start[n] = total;
  return total;
}

/// Dijkstra::relax on a node outside the searched graph: never queued, so it
/// takes the offer at once, exactly as the literal queue's relax does. O(1).
inline void relax_outside(Node* u, float offer, Node* v) {
  if (v->nD > offer) {
    v->nD = offer;
    v->pPredecessor = u;
  }
}

/// The first steps of a fast search: settled sized to the graph (it is
/// overwritten position by position rather than emptied and refilled), and
/// order the queue of Dijkstra::set_vpQ as indices into vNodes, shuffled.
/// Shuffling indices instead of pointers makes the same swaps from the same
/// draws, so the same order: n - 1 draws of rand(). Returns the source's
/// index in vNodes, or the node count when the source is not one of them;
/// such a source is in no queue and only takes its distance 0. O(n).
inline std::size_t start_fast_search(Graph& graph, Node* source, std::vector<Node*>& settled,
                                     std::vector<int>& order) {
  const std::size_t n = graph.vNodes.size();
  const std::size_t iSource = index_in(graph.vNodes.data(), n, source);
  if (iSource == n) source->nD = 0;
  settled.resize(n);
  order.resize(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  shuffle_with_MyRandom(order.begin(), order.end());
  return iSource;
}

#endif
