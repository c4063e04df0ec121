#include "dijkstra.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>

#include "util.h"

namespace {

bool same_id(const Node* a, const Node* b) {
  return std::strcmp(a->pId, b->pId) == 0;
}

// Index of p in nodes, or -1 when p points elsewhere.
std::ptrdiff_t index_in(std::vector<Node>& nodes, const Node* p) {
  if (nodes.empty()) return -1;
  const Node* first = nodes.data();
  const Node* last = first + nodes.size();
  std::less<const Node*> before;
  if (before(p, first) || !before(p, last)) return -1;
  return p - first;
}

}  // namespace

Dijkstra::Dijkstra() : pSource(nullptr), pGraph(nullptr), isLiteralQueue(false) {}

Dijkstra::~Dijkstra() {}

int Dijkstra::dijkstra_noweight(Graph* graph, Node* source) {
  return _search(graph, source, false);
}

int Dijkstra::dijkstra_weight(Graph* graph, Node* source) {
  return _search(graph, source, true);
}

int Dijkstra::_search(Graph* graph, Node* source, bool isWeighted) {
  initialize_single_source(graph, source);
  set_vpS();
  set_vpQ();
  if (isLiteralQueue) {
    _run_literal_queue(isWeighted);
  } else {
    _run_ranked_heap(isWeighted);
  }
  return 1;
}

void Dijkstra::_run_literal_queue(bool isWeighted) {
  while (!vpQ.empty()) {
    Node* u = extract_min(vpQ);
    vpS.push_back(u);
    for (std::size_t j = 0; j < u->vpNeighbours.size(); ++j) {
      relax(u, u->vpNeighbours[j], isWeighted ? u->vnWeights[j] : 1.0f);
    }
  }
}

// Takes the same node at every step as extract_min on the shuffled vpQ: the
// smallest nD, of equal nD the smallest position in the shuffled queue
// (extract_min keeps the order of the rest, so that position is the rank).
void Dijkstra::_run_ranked_heap(bool isWeighted) {
  std::vector<Node>& nodes = pGraph->vNodes;
  const std::size_t n = vpQ.size();

  vpOrder.swap(vpQ);
  vpQ.clear();
  viRank.assign(n, 0);
  for (std::size_t r = 0; r < n; ++r) viRank[vpOrder[r] - nodes.data()] = static_cast<int>(r);
  vcSettled.assign(n, 0);
  vHeap.clear();

  auto later = [](const QueueEntry& a, const QueueEntry& b) {
    return a.nD > b.nD || (a.nD == b.nD && a.iRank > b.iRank);
  };
  auto offer = [&](Node* v) {
    std::ptrdiff_t i = index_in(nodes, v);
    if (i < 0) return;
    vHeap.push_back(QueueEntry{v->nD, viRank[i]});
    std::push_heap(vHeap.begin(), vHeap.end(), later);
  };

  // A source outside vNodes is not in the queue; every node then stays
  // unreached and is taken in queue order, as with the literal queue.
  offer(pSource);

  // Nodes without an offer are all at _dMAX, which no offer reaches; they
  // come last, in queue order.
  std::size_t next_unreached = 0;
  vpS.reserve(n);
  for (std::size_t step = 0; step < n; ++step) {
    Node* u = nullptr;
    while (!vHeap.empty()) {
      std::pop_heap(vHeap.begin(), vHeap.end(), later);
      QueueEntry e = vHeap.back();
      vHeap.pop_back();
      Node* cand = vpOrder[e.iRank];
      // Distances only fall, so an offer that no longer equals nD is stale.
      if (!vcSettled[cand - nodes.data()] && cand->nD == e.nD) {
        u = cand;
        break;
      }
    }
    if (u == nullptr) {
      while (vcSettled[vpOrder[next_unreached] - nodes.data()]) ++next_unreached;
      u = vpOrder[next_unreached];
    }
    vcSettled[u - nodes.data()] = 1;
    vpS.push_back(u);

    for (std::size_t j = 0; j < u->vpNeighbours.size(); ++j) {
      Node* v = u->vpNeighbours[j];
      const float before = v->nD;
      relax(u, v, isWeighted ? u->vnWeights[j] : 1.0f);
      if (v->nD != before) offer(v);
    }
  }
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
  const std::size_t limit = pGraph != nullptr && !pGraph->vNodes.empty()
                                ? pGraph->vNodes.size()
                                : 1;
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

int Dijkstra::find_all_shortest_paths_w(Node* pV,
                                        std::vector<std::vector<Node*>*>& vpvpReturnPaths,
                                        float threshold) {
  std::cout << "(w) pV->pId=" << pV->pId
            << " vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;
  if (pV->nD == _dMAX) {
    std::cout << "Target is " << pV->pId << ".  There is no path. Bye " << std::endl;
    return 0;
  }
  vpvpReturnPaths.push_back(new std::vector<Node*>(1, pV));
  if (pV->nD == 0) return 1;
  std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;

  const double limit = static_cast<double>(pV->nD) + static_cast<double>(threshold);
  int isConverged = 0;
  while (isConverged == 0) {
    std::vector<std::vector<Node*>*> vpvpNewPaths(vpvpReturnPaths);
    std::vector<char> vcDropped(vpvpReturnPaths.size(), 0);
    bool isChanged = false;
    std::deque<Node*> dpNextNodes;

    for (std::size_t i = 0; i < vpvpReturnPaths.size(); ++i) {
      std::vector<Node*>* pvCurrentPath = vpvpReturnPaths[i];
      Node* u = pvCurrentPath->back();
      dpNextNodes.clear();
      if (u->nD > 0) {
        const double reach = static_cast<double>(u->nD) + static_cast<double>(threshold);
        for (Node* v : u->vpNeighbours) {
          if (_is_there(v, pvCurrentPath) == 0 && reach >= v->nD) {
            dpNextNodes.push_back(v);
            std::cout << "(w) next:" << v->pId << std::endl;
          }
        }
      }
      std::cout << "(in w) after finding dpNextNodes" << std::endl;
      if (dpNextNodes.empty()) {
        // Above distance 0 with nowhere to go, the path would keep the passes
        // from ever converging.
        if (u->nD > 0) {
          vcDropped[i] = 1;
          isChanged = true;
        }
        continue;
      }
      for (std::size_t c = 1; c < dpNextNodes.size(); ++c) {
        std::vector<Node*>* pvSplit = new std::vector<Node*>(*pvCurrentPath);
        pvSplit->push_back(dpNextNodes[c]);
        vpvpNewPaths.push_back(pvSplit);
      }
      pvCurrentPath->push_back(dpNextNodes.front());
      isChanged = true;
    }

    // Dropped paths leave the pass at once; the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < vpvpNewPaths.size(); ++i) {
      if (i < vcDropped.size() && vcDropped[i]) {
        delete vpvpNewPaths[i];
      } else {
        vpvpNewPaths[kept++] = vpvpNewPaths[i];
      }
    }
    vpvpNewPaths.resize(kept);

    std::cout << "(w) vpvpNewPaths.size()=" << vpvpNewPaths.size() << std::endl;
    std::cout << "(w) before check vnSumPathWeights" << std::endl;
    std::vector<float> vnSumPathWeights;
    for (std::vector<Node*>* pvCurrentPath : vpvpNewPaths) {
      std::cout << "(w)pvCurrentPath->size() =" << pvCurrentPath->size() << std::endl;
      _print_path(pvCurrentPath);
      float sum = 0;
      for (std::size_t k = 1; k < pvCurrentPath->size(); ++k) {
        sum = sum + _find_weight_bw_nodes((*pvCurrentPath)[k - 1], (*pvCurrentPath)[k]);
      }
      vnSumPathWeights.push_back(sum);
    }

    isConverged = 1;
    if (vpvpNewPaths.size() < 2) {
      vpvpReturnPaths.swap(vpvpNewPaths);
      if (vpvpReturnPaths.size() == 1 && vpvpReturnPaths[0]->back()->nD != 0) {
        isConverged = 0;
      }
    } else {
      vpvpReturnPaths.clear();
      for (std::size_t i = 0; i < vpvpNewPaths.size(); ++i) {
        if (vnSumPathWeights[i] < limit) {
          vpvpReturnPaths.push_back(vpvpNewPaths[i]);
          std::cout << "vnSumPathWeights[i]=" << vnSumPathWeights[i]
                    << " ( pV->nD + threshold )=" << static_cast<float>(limit)
                    << std::endl;
        } else {
          delete vpvpNewPaths[i];
          isChanged = true;
        }
      }
      std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;
      std::cout << "(w) before update isConverged" << std::endl;
      if (_check_convergence(vpvpReturnPaths) == 0) isConverged = 0;
      for (std::vector<Node*>* p : vpvpReturnPaths) {
        if (p->back()->nD != 0) isConverged = 0;
      }
    }
    std::cout << "(w) isConverged=" << isConverged << std::endl;

    // Paths ending at distance 0 but at different nodes (zero-weight edges
    // at the source) are never extended again: without a change the next
    // pass would repeat this one forever.
    if (!isChanged) break;
  }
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

int _is_there(Node* node, std::vector<Node*>* list) {
  for (Node* p : *list) {
    if (same_id(p, node)) return 1;
  }
  return 0;
}

float _find_weight_bw_nodes(Node* a, Node* b) {
  for (std::size_t j = 0; j < a->vpNeighbours.size(); ++j) {
    if (same_id(a->vpNeighbours[j], b)) {
      return j < a->vnWeights.size() ? a->vnWeights[j] : _dMAX;
    }
  }
  return _dMAX;
}

void _print_path(std::vector<Node*>* path) {
  for (Node* p : *path) std::cout << p->pId << "<-";
  std::cout << std::endl;
}

int _check_convergence(std::vector<std::vector<Node*>*>& paths) {
  for (std::vector<Node*>* p : paths) {
    if (!same_id(p->back(), paths.front()->back())) return 0;
  }
  return 1;
}

void _print_predecessor(Node* node) {
  if (node->pPredecessor != nullptr) {
    std::cout << node->pPredecessor->pId;
  } else {
    std::cout << static_cast<const void*>(nullptr);
  }
}
