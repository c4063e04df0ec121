#include "breadth_first.h"

BreadthFirst::BreadthFirst(const Graph& graph) : iSource(-1) {
  const Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  vuStart.resize(n + 1);
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    vuStart[i] = total;
    total += first[i].vpNeighbours.size();
  }
  vuStart[n] = total;
  viNeighbours.reserve(total);
  for (std::size_t i = 0; i < n; ++i) {
    for (const Node* v : first[i].vpNeighbours) {
      viNeighbours.push_back(static_cast<int>(v - first));
    }
  }
  viDistance.assign(n, kUnreached);
}

void BreadthFirst::search(int source) {
  for (int v : viReached) viDistance[v] = kUnreached;
  viReached.clear();
  iSource = source;
  int* const distance = viDistance.data();
  const int* const neighbours = viNeighbours.data();
  const std::size_t* const start = vuStart.data();
  distance[source] = 0;
  viReached.push_back(source);
  // viReached grows while it is read: the index, not an iterator.
  for (std::size_t k = 0; k < viReached.size(); ++k) {
    const int u = viReached[k];
    const int offer = distance[u] + 1;
    // The searches' float sum reaches 999999 here and lowers no node: the
    // rest stays unreached, and as the queue runs in distance order, so
    // does every node after this one.
    if (offer >= kUnreached) break;
    for (std::size_t e = start[u]; e < start[u + 1]; ++e) {
      const int v = neighbours[e];
      if (distance[v] != kUnreached) continue;
      distance[v] = offer;
      viReached.push_back(v);
    }
  }
}
