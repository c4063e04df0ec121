#ifndef NETWORK_BREADTH_FIRST_H
#define NETWORK_BREADTH_FIRST_H

#include <cstddef>
#include <vector>

#include "graph.h"

/// Hop counts from one source over a compact copy of a graph's neighbour
/// lists: the distances that Dijkstra::dijkstra_noweight leaves in nD, as
/// whole numbers, without its queue shuffle (no rand() draw), without its
/// predecessors and without writing into the nodes. For callers that need
/// the distances only, such as the enumeration of every shortest path, whose
/// result does not depend on the shuffle.
///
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

  /// Breadth-first search from node number source (0 <= source < size()):
  /// afterwards distance(i) is the number of edges of a shortest route from
  /// source to i, following the neighbour lists, or kUnreached. Resets only
  /// the distances that the last search set. Cost: O(nodes reached + their
  /// neighbour entries).
  void search(int source);

  /// Distance of node number i (0 <= i < size()) after the last search;
  /// kUnreached before the first.
  int distance(int i) const { return viDistance[i]; }
  /// Node number of the last search's source; -1 before the first search.
  int source() const { return iSource; }
  /// The nodes that the last search reached, in order of distance (the
  /// source first).
  const std::vector<int>& reached() const { return viReached; }

private:
  /// Node i's neighbours are viNeighbours[vuStart[i], vuStart[i + 1]).
  std::vector<std::size_t> vuStart;
  std::vector<int> viNeighbours;
  /// Per node number.
  std::vector<int> viDistance;
  /// The search's queue; it keeps the reached nodes afterwards, so that the
  /// next search resets just those.
  std::vector<int> viReached;
  int iSource;
};

#endif
