#ifndef NETWORK_LEVEL_SEARCH_H
#define NETWORK_LEVEL_SEARCH_H

#include <cstddef>
#include <vector>

#include "graph.h"
#include "node.h"

/// The fast engine of Dijkstra::dijkstra_noweight: a breadth-first sweep
/// that takes every level in the order of the shuffled queue. It reproduces
/// the literal search (initialize_single_source, set_vpS, set_vpQ, then
/// extract_min and relax until the queue is empty): the same draws of
/// rand(), the same nD and pPredecessor in every node, the same order of
/// settled nodes. Proven by SearchEquivalence in
/// tests/test_dijkstra_equivalence.cpp, which runs both on seeded random
/// graphs. Dijkstra chooses between the two roads in Dijkstra::_search.
class LevelSearch {
public:
  /// Searches graph from source with weight 1.0 on every edge: writes nD
  /// and pPredecessor of every node and sets settled to the nodes in the
  /// order the literal queue takes them. Draws n - 1 numbers from rand().
  /// Cost: O(n + m) plus sorts of small levels.
  void run(Graph& graph, Node* source, std::vector<Node*>& settled);

private:
  /// Search state of one node, kept apart from the nodes so that a search
  /// touches each node's own state once, in write_back.
  struct Slot {
    /// Distance so far (_dMAX: not reached).
    float nD;
    /// Index in vNodes of the predecessor; -1 for none.
    int iPred;
    /// Position in the shuffled queue: the tie-break among equal distances.
    int iRank;
    /// 1 once taken out of the queue.
    int iSettled;
  };

  /// The shuffled queue of the current search as indices into vNodes, by
  /// rank. Sized to the graph and reused from search to search, like the
  /// vectors below.
  std::vector<int> viOrder;
  /// Per index into vNodes.
  std::vector<Slot> vSlots;
  /// The ranks found for the next level, also as a bit set.
  std::vector<int> viNextRanks;
  std::vector<unsigned long long> vuNextBits;

  int start(Graph& graph, Node* source, std::vector<Node*>& settled);
  void run_levels(Graph& graph, int iSource, std::vector<Node*>& settled);
  std::size_t append_in_rank_order(Node* first, Node** settled, std::size_t k, std::size_t end);
  void write_back(Graph& graph) const;
};

#endif
