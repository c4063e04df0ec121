#ifndef NETWORK_DIJKSTRA_H
#define NETWORK_DIJKSTRA_H

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "graph.h"
#include "level_search.h"
#include "node.h"
#include "weighted_search.h"

/// Distance of a node that the last search did not reach, standing for
/// infinity. A node whose every route sums to 999999 or more stays at it,
/// without predecessor.
const float _dMAX = 999999.0f;

/// Single-source shortest-path search over a Graph, and the reading of its
/// result back as paths. The result lives in the graph's nodes (nD,
/// pPredecessor), not in this object: a search overwrites them in every node,
/// so one search at a time per graph, read before the next one starts.
///
/// The queue is shuffled at the start of every search (n - 1 draws of rand()
/// through MyRandom); of several equally distant nodes the one standing first
/// in the shuffled queue is taken first, which decides the predecessors among
/// equally short routes. Two queue mechanisms take exactly the same node at
/// every step: the literal vector scanned twice per extraction, O(n^2 + m),
/// the reference (isLiteralQueue), and by default the fast engines, each in
/// a file of its own (level_search.h for unit weights, O(n + m) plus small
/// sorts; weighted_search.h for weights, O(n + m) plus at most 64 bucket
/// moves of each offer).
class Dijkstra {
public:
  /// Source of the last search; the trace-back stops there. Null before the
  /// first search.
  Node* pSource;
  /// Graph of the last search; not owned. Null before the first search.
  Graph* pGraph;
  /// Settled nodes in the order of extraction; after a search it holds every
  /// node of the graph once.
  std::vector<Node*> vpS;
  /// Nodes not yet settled; filled and shuffled at the start of every search,
  /// empty when the search ends.
  std::vector<Node*> vpQ;
  /// false (default): the fast queue. true: the literal queue, extract_min on
  /// vpQ at every step. Both give the same nD, pPredecessor and vpS order
  /// from the same state of rand(); the literal one serves as the reference.
  bool isLiteralQueue;

  /// Both vectors empty, pSource and pGraph null, the fast queue.
  Dijkstra();
  /// Frees nothing but its own vectors; the nodes belong to the graph.
  ~Dijkstra();

  /// Search from source (an element of graph->vNodes) with weight 1.0 on
  /// every edge: nD becomes the hop count, 999999 when unreached. Draws
  /// n - 1 numbers from rand(). Cost: O(n + m) plus sorts of small levels,
  /// with the fast queue. Returns 1.
  int dijkstra_noweight(Graph* graph, Node* source);
  /// The same search with the weights of vnWeights, which must have an entry
  /// per neighbour and must not be negative (NaN and infinite weights never
  /// lower a distance). The neighbour lists are read afresh at every search,
  /// so a graph changed between searches is searched as it is. Cost, with the
  /// fast queue: O(n + m) plus at most 64 bucket moves per lowered distance;
  /// the few offers that come in below the least one waiting go through a
  /// small heap. Returns 1.
  int dijkstra_weight(Graph* graph, Node* source);
  /// First step of a search: sets pSource and pGraph, puts every node at
  /// 999999 without predecessor, then the source at 0. O(n). Returns 1.
  int initialize_single_source(Graph* graph, Node* source);
  /// Empties vpS. O(1) amortised.
  void set_vpS();
  /// Refills vpQ with every node of pGraph in node-number order and shuffles
  /// it with shuffle_with_MyRandom: n - 1 draws (none for n <= 1). O(n).
  void set_vpQ();
  /// Removes from queue the node with the smallest nD (ties: the one standing
  /// first) and returns it; null, queue unchanged, when queue is empty.
  /// Two front-to-back scans and an erase: O(size of queue).
  Node* extract_min(std::vector<Node*>& queue);
  /// When pV->nD > pU->nD + w, the sum formed in single precision: pV->nD
  /// becomes that sum and pV->pPredecessor becomes pU. An equal offer, a NaN
  /// sum, or a sum of 999999 or more changes nothing. O(1). Returns 1.
  int relax(Node* pU, Node* pV, float w);

  /// Empties path, then fills it with the recorded route from target back to
  /// pSource (target first, pSource last). Returns 1 when target has no
  /// predecessor (the path holds target alone: the source, or an unreached
  /// node), else 0. Meant for the last search on the graph run by this
  /// object; when the links do not lead to pSource (another object's search,
  /// a cycle) the walk stops at a node without predecessor or after as many
  /// nodes as the graph holds, and the path ends there without pSource.
  /// Cost: O(path length).
  int trace_back(Node* target, std::vector<Node*>& path);
  /// Appends, in target order, one new heap path per target (trace_back of
  /// it) to vpvpReturnPaths, which is not emptied first; the paths belong to
  /// the caller, who deletes them. targets is taken by value. Cost:
  /// O(sum of path lengths). Returns 1.
  int multiple_trace_back(std::vector<Node*> targets,
                          std::vector<std::vector<Node*>*>& vpvpReturnPaths);
  /// After an unweighted search: appends every shortest path from target
  /// back to the source, each a new heap path owned by the caller, in a fixed
  /// order that depends only on the distances and the neighbour-list order
  /// (not on the queue shuffle). Paths already in the list are left alone.
  /// Reads only nD and vpNeighbours. Returns 0 for an unreached target
  /// (nothing appended), else 1; a route that finds no neighbour one step
  /// nearer (possible only after a weighted search or on asymmetric lists)
  /// is dropped. Cost: O(number of paths x length x degree).
  int find_all_shortest_paths(Node* target, std::vector<std::vector<Node*>*>& vpvpReturnPaths);

  /// After a weighted search: grows paths from pV towards the source one node
  /// per pass, each step to a neighbour not yet on the path whose nD is at
  /// most the current node's nD + threshold; whenever a pass holds several
  /// paths, keeps those whose summed weight is below pV->nD + threshold; ends
  /// when all kept paths end at one node of distance 0. Traces every pass on
  /// standard output. Paths already in the list take part as partial paths.
  /// The list keeps the result (heap paths owned by the caller); every path
  /// the enumeration leaves out, and a path that ends above distance 0 with
  /// nowhere to go, is deleted at once; a pass that changes nothing ends the
  /// enumeration. Returns 0 (list untouched) for an unreached pV, else 1.
  /// Cost: unbounded by anything but the graph (exponential in the worst
  /// case), each pass O(paths x (degree x length + length x degree)).
  int find_all_shortest_paths_w(Node* pV, std::vector<std::vector<Node*>*>& vpvpReturnPaths,
                                float threshold);
  /// Dump of the last search on standard output: the source, Graph::print,
  /// then one "Id  ... distance ...  predecessor ..." line per node. Writes
  /// nothing before the first search. O(n + m). Returns 0.
  int print_input();

private:
  /// The fast engines, with working memory kept from search to search.
  LevelSearch levelSearch;
  WeightedSearch weightedSearch;

  /// The one place that chooses between the literal queue and the fast
  /// engines (isLiteralQueue).
  int _search(Graph* graph, Node* source, bool isWeighted);
};

/// 1 when an element of *list has node's id text, else 0; a node without id
/// matches only another such node, as in the reader's overload. Scans from
/// the front, stops at the first match. O(size of list x id length).
int _is_there(Node* node, std::vector<Node*>* list);
/// The weight stored in a's vnWeights for a's first neighbour whose id text
/// is b's; 999999 when a has no such neighbour. O(degree of a).
float _find_weight_bw_nodes(Node* a, Node* b);
/// Standard output: every id of the path from the first, each followed by
/// "<-", then an end of line.
void _print_path(std::vector<Node*>* path);
/// 1 when the last nodes of all paths have equal id texts (an empty list
/// gives 1), else 0. Every path holds at least one node. O(number of paths).
int _check_convergence(std::vector<std::vector<Node*>*>& paths);
/// Standard output: the id of node's predecessor, or the null pointer as the
/// stream writes pointers; no end of line.
void _print_predecessor(Node* node);

#endif
