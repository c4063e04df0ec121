#ifndef NETWORK_SHORTEST_PATH_WRITER_H
#define NETWORK_SHORTEST_PATH_WRITER_H

// Every shortest path from a search's source to one target, handed out one
// at a time, without holding them all.
//
// Reproduces Dijkstra::find_all_shortest_paths: the same paths, node for
// node, in the same order (the order of the list that it fills), from the
// distances and neighbour lists alone. tests/test_shortest_path_writer.cpp
// proves it against that operation on seeded random graphs.
//
// The order. find_all_shortest_paths extends every path by one node per
// pass, from the target towards the source; at pass j (1 = the step from the
// target) a path takes its last node's candidate c_j (0 = the first
// neighbour, in list order, one step nearer the source; 1 = the second ...),
// the first candidate in place and the others as new paths queued behind all
// paths of the pass. So the final list is sorted by the key
//   ([c_F > 0], [c_{F-1} > 0], ..., [c_2 > 0], c_1, c_2, ..., c_F)
// (F = the target's distance): first by the passes, nearest the source
// first, at which a path took a later candidate, then by its choices from
// the target on. The writer walks the branching patterns in that order and,
// for each, the paths in depth-first order of their choices. A pattern is
// followed only while some path fits it: per pattern prefix it marks, at the
// one level that the prefix's last bit concerns, the nodes that can still
// reach the source consistently with the bits fixed so far, looking only at
// the nodes of shortest routes from the target.
//
// Cost: select, O(nodes and neighbour entries on shortest routes to the
// target). Enumeration: per path, O(length x degree) for the walk, plus one
// scan of one level's candidate lists per pattern prefix that some path fits
// (at most length prefixes per path, far fewer where paths share them: about
// one candidate entry per path node in all on a chain of diamonds or a
// grid). Memory: O(nodes and edges on shortest routes) for the levels, O(n)
// for a node-number index kept from call to call, O(length) for the walk,
// whatever the number of paths.

#include <cstddef>
#include <ostream>
#include <type_traits>
#include <vector>

#include "breadth_first.h"
#include "graph.h"

/// Select a target after a search, then take its paths through
/// for_each_path or write. Keeps its working arrays from call to call; one
/// object per thread of work.
class ShortestPathWriter {
public:
  ShortestPathWriter();

  /// Prepares the shortest paths to node number target after search's last
  /// search (0 <= target < search.size()). Returns their number (0 for an
  /// unreached target, 1 for the source itself); a number that does not fit
  /// in std::size_t shows as its largest value. Cost: O(nodes and
  /// neighbour entries on shortest routes to target).
  std::size_t select(const BreadthFirst& search, int target);
  /// The same over graph's nodes after an unweighted Dijkstra search on it:
  /// reads nD and vpNeighbours, as find_all_shortest_paths does; every
  /// neighbour pointer must point into graph.vNodes.
  std::size_t select(const Graph& graph, int target);

  /// What the last select returned.
  std::size_t count() const { return uCount; }

  /// Calls visit(path, length) once per shortest path to the selected
  /// target, in the order in which find_all_shortest_paths appends them:
  /// path[0] is the target, path[length - 1] the source, each entry a node
  /// number; the array is valid during the call only. Returns the number of
  /// calls, which equals count() unless count() was capped. May be repeated;
  /// a select in between starts over with its target. Cost: see above.
  template <class Visit>
  std::size_t for_each_path(Visit&& visit) {
    return _enumerate(&_call<typename std::remove_reference<Visit>::type>,
                      static_cast<void*>(&visit));
  }

  /// Writes every shortest path to the selected target on os, one line each,
  /// in for_each_path order: the ids of graph's nodes (the graph that was
  /// searched) from target to source joined by "<-", then an end of line
  /// (newline and flush). Returns the number of lines.
  std::size_t write(std::ostream& os, const Graph& graph);

  /// Candidate entries examined by the last for_each_path or write: a
  /// measure of its work, for tests that check how it grows.
  std::size_t work() const { return uWork; }

private:
  typedef void (*PathSink)(void* context, const int* path, std::size_t length);
  template <class Visit>
  static void _call(void* context, const int* path, std::size_t length) {
    (*static_cast<Visit*>(context))(path, length);
  }

  template <class View>
  void _collect(const View& view, int target);
  void _count();
  std::size_t _enumerate(PathSink sink, void* context);
  bool _mark_level(std::size_t pass);
  void _allow(std::size_t level);
  std::size_t _walk_pattern(PathSink sink, void* context);

  /// Per node number of the graph: its index among the collected nodes, -1
  /// for none. Kept from call to call; each call resets its own entries.
  std::vector<int> viLocal;
  /// The collected nodes: those that a path from the target stepping one
  /// nearer at every step reaches, by level (position on the path: the
  /// target is level 0), each level in the order in which it was found.
  /// Entry: node number.
  std::vector<int> viNode;
  /// Level p holds the collected nodes [vuLevelStart[p], vuLevelStart[p + 1]).
  std::vector<std::size_t> vuLevelStart;
  /// The candidates of collected node u, as collected indices, in neighbour
  /// list order: viCandidate[vuCandidateStart[u], vuCandidateStart[u + 1]).
  /// Nodes of the last level have none.
  std::vector<std::size_t> vuCandidateStart;
  std::vector<int> viCandidate;
  /// Per collected node: the number of its routes down to the last level
  /// (capped at the largest std::size_t).
  std::vector<std::size_t> vuRoutes;
  /// Per collected node: 1 when it can reach the source consistently with
  /// the pattern bits fixed so far.
  std::vector<char> vcOpen;
  /// Per pass: 1 when the path takes a candidate other than the first.
  std::vector<char> vcBit;
  /// The path being walked (collected indices), the next candidate entry
  /// to try at each level and the end of the entries that the pattern allows
  /// there, and the path as node numbers for the visitor.
  std::vector<int> viPath;
  std::vector<std::size_t> vuCursor;
  std::vector<std::size_t> vuEnd;
  std::vector<int> viOut;
  /// Number of passes (the target's distance); meaningful when isReached.
  std::size_t uPasses;
  /// false: no path (unreached target, or no route stepping down to the
  /// last level).
  bool isReached;
  std::size_t uCount;
  std::size_t uWork;
};

#endif
