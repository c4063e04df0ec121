// The near-shortest weighted path enumeration and the free functions that
// serve it. No program calls them.
#include <cstddef>
#include <deque>
#include <iostream>
#include <vector>

#include "dijkstra.h"
#include "pairs_parser.h"

// Builds paths backwards from the target pV, each a heap vector that starts at pV. Each pass
// extends every path by neighbours within threshold of its end node's nD, splits a path at each
// extra choice, and removes the paths that are too heavy. The caller owns the vectors left in
// vpvpReturnPaths.
int Dijkstra::find_all_shortest_paths_w(Node* pV, std::vector<std::vector<Node*>*>& vpvpReturnPaths,
                                        float threshold) {
  std::cout << "(w) pV->pId=" << pV->pId << " vpvpReturnPaths.size()=" << vpvpReturnPaths.size()
            << std::endl;
  if (pV->nD == _dMAX) {
    std::cout << "Target is " << pV->pId << ".  There is no path. Bye " << std::endl;
    return 0;
  }
  // The first path holds only the target. A target at distance 0 is the source, so that one-node
  // path is the whole answer.
  vpvpReturnPaths.push_back(new std::vector<Node*>(1, pV));
  if (pV->nD == 0) return 1;
  std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;

  // Example: nD 3 and threshold 0.5 give a limit of 3.5. A later path whose weights sum to exactly
  // 3.5 is dropped, because the test is strict.
  const double limit = static_cast<double>(pV->nD) + static_cast<double>(threshold);
  int isConverged = 0;
  while (isConverged == 0) {
    // This copies the pointers, so the first entries alias the current paths, and extending one in
    // place also extends it here. Splits are appended behind them, which is why vcDropped only
    // covers indices below the old size.
    std::vector<std::vector<Node*>*> vpvpNewPaths(vpvpReturnPaths);
    std::vector<char> vcDropped(vpvpReturnPaths.size(), 0);
    bool isChanged = false;
    std::deque<Node*> dpNextNodes;

    for (std::size_t i = 0; i < vpvpReturnPaths.size(); ++i) {
      std::vector<Node*>* pvCurrentPath = vpvpReturnPaths[i];
      Node* u = pvCurrentPath->back();
      dpNextNodes.clear();
      if (u->nD > 0) {
        // A neighbour qualifies when it is not yet on the path and its nD is at most u->nD +
        // threshold. Example: for u at 2 with threshold 0, neighbours at 2 also qualify.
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
      // The sum walks from pV toward the source. Each weight is looked up in the list of the
      // earlier node on the path.
      for (std::size_t k = 1; k < pvCurrentPath->size(); ++k) {
        sum = sum + _find_weight_bw_nodes((*pvCurrentPath)[k - 1], (*pvCurrentPath)[k]);
      }
      vnSumPathWeights.push_back(sum);
    }

    isConverged = 1;
    // No weight filter runs below two paths. A single path that has not reached distance 0 keeps
    // the loop going.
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
                    << " ( pV->nD + threshold )=" << static_cast<float>(limit) << std::endl;
        } else {
          delete vpvpNewPaths[i];
          isChanged = true;
        }
      }
      std::cout << "(w) vpvpReturnPaths.size()=" << vpvpReturnPaths.size() << std::endl;
      std::cout << "(w) before update isConverged" << std::endl;
      // Convergence needs every kept path to end at the same id text and at distance 0.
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

// One body for both overloads: the reader's answers for this one.
int _is_there(Node* node, std::vector<Node*>* list) { return _is_there(*node, *list); }

// Returns the weight of the first neighbour of a whose id text equals b's. It gives _dMAX when
// there is no such neighbour or when the weight list is too short.
float _find_weight_bw_nodes(Node* a, Node* b) {
  for (std::size_t j = 0; j < a->vpNeighbours.size(); ++j) {
    if (same_id_text(*a->vpNeighbours[j], *b)) {
      return j < a->vnWeights.size() ? a->vnWeights[j] : _dMAX;
    }
  }
  return _dMAX;
}

void _print_path(std::vector<Node*>* path) {
  for (Node* p : *path) std::cout << p->pId << "<-";
  std::cout << std::endl;
}

// Compares every path's end with the first path's end. An empty list passes, because the loop
// never reads front().
int _check_convergence(std::vector<std::vector<Node*>*>& paths) {
  for (std::vector<Node*>* p : paths) {
    if (!same_id_text(*p->back(), *paths.front()->back())) return 0;
  }
  return 1;
}
