#ifndef NETWORK_DIJKSTRA_H
#define NETWORK_DIJKSTRA_H

#include <vector>

#include "graph.h"
#include "node.h"

/// Distance of a node that the last search did not reach.
const float _dMAX = 999999.0f;

/// Single-source shortest-path search over a Graph. The result lives in the
/// graph's nodes (nD, pPredecessor); one search at a time per graph.
class Dijkstra {
public:
  /// Source of the last search; the trace-back stops there.
  Node* pSource;
  /// Graph of the last search; not owned.
  Graph* pGraph;
  /// Settled nodes, in the order of extraction.
  std::vector<Node*> vpS;
  /// Nodes not yet settled; shuffled at the start of every search.
  std::vector<Node*> vpQ;

  Dijkstra();
  ~Dijkstra();

  /// Search with weight 1.0 on every edge. Returns 1.
  int dijkstra_noweight(Graph* graph, Node* source);
  /// Search with the weights of vnWeights (not negative). Returns 1.
  int dijkstra_weight(Graph* graph, Node* source);
  /// pSource, pGraph; every node at 999999 without predecessor; source at 0.
  int initialize_single_source(Graph* graph, Node* source);
  /// Empties vpS.
  void set_vpS();
  /// Refills vpQ with every node in node-number order and shuffles it.
  void set_vpQ();
  /// Removes and returns the first node of smallest nD; null when empty.
  Node* extract_min(std::vector<Node*>& queue);
  /// Offers pV the distance pU->nD + w. Returns 1.
  int relax(Node* pU, Node* pV, float w);

  /// Empties path and fills it with the recorded route from target back to
  /// pSource. Returns 1 when target has no predecessor (path = target alone),
  /// else 0. Requires that this object ran the last search on the graph.
  int trace_back(Node* target, std::vector<Node*>& path);
  /// Appends one new heap path per target, in order; the paths belong to the
  /// caller. Returns 1.
  int multiple_trace_back(std::vector<Node*> targets,
                          std::vector<std::vector<Node*>*>& vpvpReturnPaths);
  /// After an unweighted search: appends every shortest path from target back
  /// to the source as a new heap path (the caller's). Returns 0 for an
  /// unreached target, else 1. Cost: O(number of paths x length x degree).
  int find_all_shortest_paths(Node* target,
                              std::vector<std::vector<Node*>*>& vpvpReturnPaths);

  /// After a weighted search: paths from pV back to the source whose weight
  /// stays below pV->nD + threshold, with a trace on standard output.
  int find_all_shortest_paths_w(Node* pV,
                                std::vector<std::vector<Node*>*>& vpvpReturnPaths,
                                float threshold);
  /// Dump of the last search's source, graph and node states.
  int print_input();
};

/// 1 when an element of *list has node's id text, else 0.
int _is_there(Node* node, std::vector<Node*>* list);
/// Weight stored in a's list for its first neighbour with b's id; 999999
/// when there is none.
float _find_weight_bw_nodes(Node* a, Node* b);
/// Every id of the path followed by "<-", then an end of line.
void _print_path(std::vector<Node*>* path);
/// 1 when all paths end at nodes with equal ids (an empty list gives 1).
int _check_convergence(std::vector<std::vector<Node*>*>& paths);
/// The id of node's predecessor, or the null pointer; no end of line.
void _print_predecessor(Node* node);

#endif
