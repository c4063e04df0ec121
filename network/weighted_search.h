#ifndef NETWORK_WEIGHTED_SEARCH_H
#define NETWORK_WEIGHTED_SEARCH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graph.h"
#include "node.h"

/// The fast engine of Dijkstra::dijkstra_weight: offers keyed by (distance,
/// position in the shuffled queue) in radix buckets, with a small heap for
/// the few that come in below the least one waiting. It reproduces the
/// literal search (initialize_single_source, set_vpS, set_vpQ, then
/// extract_min and relax with the weights of vnWeights until the queue is
/// empty): the same draws of rand(), the same nD and pPredecessor in every
/// node, the same order of settled nodes. Proven by SearchEquivalence in
/// tests/test_dijkstra_equivalence.cpp, which runs both on seeded random
/// graphs (zero, tiny, near-unreached and odd weights among them). Dijkstra
/// chooses between the two roads in Dijkstra::_search.
class WeightedSearch {
public:
  /// Searches graph from source with the weights of vnWeights (one per
  /// neighbour, none negative): writes nD and pPredecessor of every node and
  /// sets settled to the nodes in the order the literal queue takes them.
  /// Draws n - 1 numbers from rand(). The neighbour lists are read afresh,
  /// so a graph changed between searches is searched as it is. Cost:
  /// O(n + m) plus at most 64 bucket moves per lowered distance.
  void run(Graph& graph, Node* source, std::vector<Node*>& settled);

private:
  /// One neighbour entry of a node: the index in vNodes of the neighbour
  /// (~k for entry k of vpOutside: a node of another graph) and the weight.
  struct Arc {
    int iTo;
    float nW;
  };
  /// Search state of one node: distance so far, and the position in the
  /// shuffled queue with kSettled set once the node is taken.
  struct RankedDistance {
    float nD;
    std::uint32_t uRank;
  };

  /// The shuffled queue of the current search as indices into vNodes, by
  /// rank. Sized to the graph and reused from search to search, like the
  /// vectors below.
  std::vector<int> viOrder;
  /// The neighbour lists as one array, node after node: the arcs of node i
  /// are vArcs[vuArcStart[i], vuArcStart[i + 1]). Rebuilt from the nodes at
  /// every search (one sequential pass), so a graph changed between
  /// searches is never searched through stale lists.
  std::vector<std::size_t> vuArcStart;
  std::vector<Arc> vArcs;
  /// Neighbour entries that point outside vNodes, in list order.
  std::vector<Node*> vpOutside;
  /// Per index into vNodes.
  std::vector<RankedDistance> vRanked;
  /// Per index into vNodes: the predecessor's index, -1 for none.
  std::vector<int> viPred;
  /// The offers, each (ordered distance bits << 32 | rank), in 65 radix
  /// buckets plus a heap for offers below the last one taken; offers of
  /// nodes already taken are skipped when they come up.
  std::vector<std::vector<unsigned long long> > vvuBuckets;
  std::vector<unsigned long long> vuHeap;

  int start(Graph& graph, Node* source, std::vector<Node*>& settled);
  void build_arcs(Graph& graph);
  void run_ranked_offers(Graph& graph, int iSource, std::vector<Node*>& settled);
  void write_back(Graph& graph) const;
};

#endif
