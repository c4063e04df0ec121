#ifndef NETWORK_BREADTH_FIRST_H
#define NETWORK_BREADTH_FIRST_H

// Hop counts from one source over a compact copy of a graph's neighbour
// lists.
//
// Reproduces the distances that Dijkstra::dijkstra_noweight leaves in nD, as
// whole numbers, without its queue shuffle (no rand() draw), without its
// predecessors and without writing into the nodes. For callers that need
// the distances only, such as the enumeration of every shortest path, whose
// result does not depend on the shuffle. tests/test_breadth_first.cpp
// proves it against dijkstra_noweight on seeded random graphs, for the full
// and the bounded search and for each way of stepping from level to level.
//
// The search labels one level (the nodes at one distance) at a time, in one
// of two ways, chosen per level:
// - top-down: every node of the last level offers the next distance to its
//   unlabelled neighbours; cheap while the last level is small;
// - bottom-up: every unlabelled node looks through its neighbours for one
//   of the last level and stops at the first; cheap once the last level is
//   large, as in the middle of a search on a network of short distances,
//   where most neighbour entries would lead to labelled nodes.
// Either way a node gets the distance of the level that first has a
// neighbour of it, one more than that neighbour's: its hop count.

#include <cstddef>
#include <vector>

#include "graph.h"

/// The copy is taken once, when the object is made; a graph whose neighbour
/// lists change afterwards needs a new object. The object reads nothing of
/// the graph after that, and any number of searches may run on it, one at a
/// time.
class BreadthFirst {
public:
  /// Distance of a node that the last search did not reach: 999999, the
  /// value that the searches leave in nD. A node 999999 or more edges away
  /// counts as unreached too, as in dijkstra_noweight.
  static constexpr int kUnreached = 999999;

  /// How a search steps from one level to the next. kChosen (the default)
  /// picks top-down or bottom-up per level from the sizes of the last level
  /// and of the unlabelled rest; the other two force one way at every
  /// level. The distances are the same whichever is used.
  enum class Direction { kChosen, kTopDown, kBottomUp };

  /// Copies the neighbour lists of graph's nodes as node numbers (index in
  /// vNodes), each list in its vpNeighbours order. Every neighbour pointer
  /// must point into graph.vNodes, as the graph builders leave them. Every
  /// distance starts unreached. Cost: O(n + m).
  explicit BreadthFirst(const Graph& graph);

  /// Number of nodes of the copied graph.
  std::size_t size() const { return viDistance.size(); }
  /// The neighbours of node number i, in vpNeighbours order:
  /// [neighbours_begin(i), neighbours_end(i)). 0 <= i < size().
  const int* neighbours_begin(int i) const { return viNeighbours.data() + vuStart[i]; }
  const int* neighbours_end(int i) const { return viNeighbours.data() + vuStart[i + 1]; }

  /// Sets how the following searches step from level to level.
  void set_direction(Direction direction) { eDirection = direction; }

  /// Full search from node number source (0 <= source < size()): afterwards
  /// distance(i) is the number of edges of a shortest route from source to
  /// i, following the neighbour lists, or kUnreached. Resets only the
  /// distances that the last search set. Cost: O(nodes reached + their
  /// neighbour entries) top-down; a bottom-up level costs at most the
  /// neighbour entries of the nodes still unlabelled, and usually far less.
  void search(int source);

  /// Bounded search from source for the node numbers in targets (each
  /// 0 <= target < size(); repeats allowed; none at all makes it the full
  /// search). With D the largest distance of a target that the source
  /// reaches (0 when it reaches none but itself), afterwards:
  /// - every target has its distance, kUnreached for one not reached;
  /// - every node at distance D - 2 or less has its distance;
  /// - every node at distance D - 1 on the neighbour list of a target at
  ///   distance D has its distance;
  /// - every other node has its distance or kUnreached.
  /// That is all that the enumeration of the shortest paths to any of the
  /// targets reads: the target's distance, and of the neighbours of nodes
  /// on its shortest routes, at distance f, which ones stand at f - 1. The
  /// search stops as soon as this holds: it labels whole levels up to D - 2
  /// only, then for each target at D the nodes one step nearer on its list.
  /// A target that the source does not reach makes it label the source's
  /// whole component. Cost: at most that of the full search, plus the
  /// entries of the targets' lists and of the lists on them, per level.
  void search(int source, const std::vector<int>& targets);

  /// Distance of node number i (0 <= i < size()) after the last search;
  /// kUnreached before the first.
  int distance(int i) const { return viDistance[i]; }
  /// Node number of the last search's source; -1 before the first search.
  int source() const { return iSource; }
  /// The nodes that the last search labelled, in order of distance (the
  /// source first).
  const std::vector<int>& reached() const { return viReached; }
  /// Levels of the last search labelled bottom-up; the rest were labelled
  /// top-down.
  std::size_t bottom_up_levels() const { return uBottomUpLevels; }

private:
  void _make_in_lists();
  void _search(int source, const int* targets, std::size_t count);
  bool _listed_at(int v, int level) const;
  bool _targets_settled(int level);
  std::size_t _top_down(std::size_t begin, std::size_t end, int next);
  std::size_t _bottom_up(int level, int next);

  /// Node i's neighbours are viNeighbours[vuStart[i], vuStart[i + 1]).
  std::vector<std::size_t> vuStart;
  std::vector<int> viNeighbours;
  /// true when every node lists each other node as often as that one lists
  /// it. Otherwise node i is listed by the nodes
  /// viInNeighbours[vuInStart[i], vuInStart[i + 1]), which the bottom-up
  /// steps read instead; both are empty for symmetric lists.
  bool isSymmetric;
  std::vector<std::size_t> vuInStart;
  std::vector<int> viInNeighbours;
  /// Per node number.
  std::vector<int> viDistance;
  /// The nodes labelled so far, level after level: the queue of the
  /// top-down steps; it keeps the labelled nodes afterwards, so that the
  /// next search resets just those.
  std::vector<int> viReached;
  /// The nodes that the bottom-up steps look at: a superset of the
  /// unlabelled nodes once the first bottom-up step has made it.
  std::vector<int> viUnvisited;
  bool isUnvisitedMade;
  /// Targets of a bounded search whose distance is not known yet.
  std::vector<int> viPending;
  /// Targets found two levels beyond the last labelled one.
  std::vector<int> viNextTargets;
  int iSource;
  Direction eDirection;
  std::size_t uBottomUpLevels;
};

#endif
