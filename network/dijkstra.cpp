// The searches as their steps read: initialize_single_source, set_vpS,
// set_vpQ, then extract_min and relax until the queue is empty. This literal
// queue is the reference; the fast engines that reproduce it live in
// level_search.cpp and weighted_search.cpp, and _search is the one place
// that chooses between them. Also the reading of a search's result back as
// paths. The near-shortest weighted enumeration is in near_shortest.cpp.
#include "dijkstra.h"

#include <cstddef>
#include <iostream>

#include "util.h"

Dijkstra::Dijkstra() : pSource(nullptr), pGraph(nullptr), isLiteralQueue(false) {}

Dijkstra::~Dijkstra() {}

int Dijkstra::dijkstra_noweight(Graph* graph, Node* source) {
  return _search(graph, source, false);
}

int Dijkstra::dijkstra_weight(Graph* graph, Node* source) { return _search(graph, source, true); }

int Dijkstra::_search(Graph* graph, Node* source, bool isWeighted) {
  if (!isLiteralQueue) {
    // The fast engines take the same node at every step as the loop below,
    // from the same draws, and leave the same members behind.
    pSource = source;
    pGraph = graph;
    vpQ.clear();
    if (isWeighted) {
      weightedSearch.run(*graph, source, vpS);
    } else {
      levelSearch.run(*graph, source, vpS);
    }
    return 1;
  }
  initialize_single_source(graph, source);
  set_vpS();
  set_vpQ();
  while (!vpQ.empty()) {
    Node* u = extract_min(vpQ);
    vpS.push_back(u);
    for (std::size_t j = 0; j < u->vpNeighbours.size(); ++j) {
      relax(u, u->vpNeighbours[j], isWeighted ? u->vnWeights[j] : 1.0f);
    }
  }
  return 1;
}

int Dijkstra::initialize_single_source(Graph* graph, Node* source) {
  pSource = source;
  pGraph = graph;
  for (Node& v : graph->vNodes) {
    v.nD = _dMAX;
    v.pPredecessor = nullptr;
  }
  source->nD = 0;
  return 1;
}

void Dijkstra::set_vpS() { vpS.clear(); }

void Dijkstra::set_vpQ() {
  vpQ.clear();
  vpQ.reserve(pGraph->vNodes.size());
  for (Node& v : pGraph->vNodes) vpQ.push_back(&v);
  shuffle_with_MyRandom(vpQ.begin(), vpQ.end());
}

Node* Dijkstra::extract_min(std::vector<Node*>& queue) {
  float m = _dMAX;
  for (Node* v : queue) {
    if (v->nD < m) m = v->nD;
  }
  for (std::vector<Node*>::iterator it = queue.begin(); it != queue.end(); ++it) {
    if ((*it)->nD == m) {
      Node* v = *it;
      queue.erase(it);
      return v;
    }
  }
  return nullptr;
}

int Dijkstra::relax(Node* pU, Node* pV, float w) {
  // Formed and compared in single precision, so that the stored distance is
  // exactly the one that won the comparison.
  const float offer = pU->nD + w;
  if (pV->nD > offer) {
    pV->nD = offer;
    pV->pPredecessor = pU;
  }
  return 1;
}

int Dijkstra::trace_back(Node* target, std::vector<Node*>& path) {
  path.clear();
  if (target->pPredecessor == nullptr) {
    path.push_back(target);
    return 1;
  }
  // A chain that reaches pSource has fewer nodes before it than the graph
  // has nodes; a longer walk is a cycle or another search's links.
  const std::size_t limit =
      pGraph != nullptr && !pGraph->vNodes.empty() ? pGraph->vNodes.size() : 1;
  Node* n = target;
  while (n != pSource && n != nullptr && path.size() < limit) {
    path.push_back(n);
    n = n->pPredecessor;
  }
  if (n != nullptr && n == pSource) path.push_back(pSource);
  return 0;
}

int Dijkstra::multiple_trace_back(std::vector<Node*> targets,
                                  std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  for (Node* t : targets) {
    std::vector<Node*>* path = new std::vector<Node*>();
    trace_back(t, *path);
    vpvpReturnPaths.push_back(path);
  }
  return 1;
}

int Dijkstra::find_all_shortest_paths(Node* target,
                                      std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  if (target->nD == _dMAX) return 0;
  float f = target->nD;

  // Enumerated apart from the caller's list, so that paths already there are
  // neither extended nor reordered.
  std::vector<std::vector<Node*>*> vpvpPaths;
  vpvpPaths.push_back(new std::vector<Node*>(1, target));

  while (f > 0 && !vpvpPaths.empty()) {
    const float nearer = f - 1;
    std::vector<std::vector<Node*>*> vpvpCopy;
    vpvpCopy.reserve(vpvpPaths.size());
    std::vector<std::vector<Node*>*> vpvpSplit;
    for (std::vector<Node*>* p : vpvpPaths) {
      Node* x = p->back();
      Node* first = nullptr;
      for (Node* c : x->vpNeighbours) {
        if (c->nD != nearer) continue;
        if (first == nullptr) {
          first = c;
        } else {
          std::vector<Node*>* branch = new std::vector<Node*>(*p);
          branch->push_back(c);
          vpvpSplit.push_back(branch);
        }
      }
      if (first == nullptr) {
        // No neighbour one step nearer: this route cannot reach the source.
        delete p;
        continue;
      }
      p->push_back(first);
      vpvpCopy.push_back(p);
    }
    vpvpCopy.insert(vpvpCopy.end(), vpvpSplit.begin(), vpvpSplit.end());
    vpvpPaths.swap(vpvpCopy);
    f = nearer;
  }

  vpvpReturnPaths.insert(vpvpReturnPaths.end(), vpvpPaths.begin(), vpvpPaths.end());
  return 1;
}

int Dijkstra::print_input() {
  if (pSource == nullptr || pGraph == nullptr) return 0;
  std::cout << "\nThe source node is " << pSource->pId << std::endl;
  std::cout << "\n#######\nThe graph is " << std::endl;
  pGraph->print();
  std::cout << "\n the status" << std::endl;
  for (Node& v : pGraph->vNodes) {
    std::cout << "Id  " << v.pId << " distance " << v.nD << "  predecessor ";
    _print_predecessor(&v);
    std::cout << std::endl;
  }
  std::cout << "--------end of Dijkstra::print_input()" << std::endl;
  return 0;
}

void _print_predecessor(Node* node) {
  if (node->pPredecessor != nullptr) {
    std::cout << node->pPredecessor->pId;
  } else {
    std::cout << static_cast<const void*>(nullptr);
  }
}
