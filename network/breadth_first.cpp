#include "breadth_first.h"

#include <algorithm>
#include <utility>

#include "search_start.h"

namespace {

// The chosen direction turns bottom-up once the last level's neighbour
// entries exceed 1/kToBottomUp of the unlabelled nodes' entries, and back to
// top-down once the last level holds fewer than 1/kToTopDown of the nodes.
// A bottom-up step looks at every unlabelled node, and at all the entries of
// those not in the next level, so it pays only when the top-down step would
// read a good part of the rest anyway. Figures from trials on networks grown
// by preferential attachment with 100,000 and 1,000,000 nodes: 2 and 4 give
// the same times, 14 (which suits networks where nearly every unlabelled
// node joins the next level) 1.6 times more for the bounded searches.
const std::size_t kToBottomUp = 2;
const std::size_t kToTopDown = 24;

}  // namespace

BreadthFirst::BreadthFirst(const Graph& graph)
    : isSymmetric(true),
      isUnvisitedMade(false),
      iSource(-1),
      eDirection(Direction::kChosen),
      uBottomUpLevels(0) {
  const Node* const first = graph.vNodes.data();
  const std::size_t n = graph.vNodes.size();
  viNeighbours.reserve(neighbour_list_offsets(graph, vuStart));
  for (std::size_t i = 0; i < n; ++i) {
    for (const Node* v : first[i].vpNeighbours) {
      viNeighbours.push_back(static_cast<int>(v - first));
    }
  }
  viDistance.assign(n, kUnreached);
  _make_in_lists();
}

// The bottom-up steps and the look-ahead for targets ask which nodes list a
// node: the neighbour lists themselves tell when they are symmetric (v
// lists u as often as u lists v), as the graph builders leave them.
// Otherwise the object keeps those lists of its own.
void BreadthFirst::_make_in_lists() {
  const std::size_t n = size();
  const int* const neighbours = viNeighbours.data();
  const std::size_t* const start = vuStart.data();
  bool isSorted = true;
  for (std::size_t v = 0; v < n && isSorted; ++v) {
    isSorted = std::is_sorted(neighbours + start[v], neighbours + start[v + 1]);
  }
  if (isSorted) {
    // Ascending lists, as the builders leave them: taking the nodes u in
    // ascending order, the entries below v of v's list must come up one by
    // one as the entries v of u's lists.
    isSymmetric = true;
    std::vector<std::size_t> cursor(start, start + n);
    for (std::size_t u = 0; u < n && isSymmetric; ++u) {
      for (std::size_t e = start[u]; e < start[u + 1]; ++e) {
        const std::size_t v = static_cast<std::size_t>(neighbours[e]);
        if (v <= u) continue;
        std::size_t& c = cursor[v];
        if (c == start[v + 1] || neighbours[c] != static_cast<int>(u)) {
          isSymmetric = false;
          break;
        }
        ++c;
      }
    }
    for (std::size_t v = 0; v < n && isSymmetric; ++v) {
      isSymmetric =
          cursor[v] == start[v + 1] || static_cast<std::size_t>(neighbours[cursor[v]]) >= v;
    }
    if (isSymmetric) return;
  }
  vuInStart.assign(n + 1, 0);
  for (int v : viNeighbours) ++vuInStart[v + 1];
  for (std::size_t v = 0; v < n; ++v) vuInStart[v + 1] += vuInStart[v];
  // Filled in ascending order of the listing node.
  viInNeighbours.resize(viNeighbours.size());
  std::vector<std::size_t> fill(vuInStart.begin(), vuInStart.end() - 1);
  for (std::size_t u = 0; u < n; ++u) {
    for (std::size_t e = start[u]; e < start[u + 1]; ++e) {
      viInNeighbours[fill[neighbours[e]]++] = static_cast<int>(u);
    }
  }
  if (isSorted) {
    isSymmetric = false;
    return;
  }
  // Unsorted lists: each one, sorted, against the node's in-list.
  isSymmetric = true;
  std::vector<int> sorted;
  for (std::size_t v = 0; v < n && isSymmetric; ++v) {
    sorted.assign(neighbours + start[v], neighbours + start[v + 1]);
    std::sort(sorted.begin(), sorted.end());
    isSymmetric = std::equal(sorted.begin(), sorted.end(), viInNeighbours.begin() + vuInStart[v]);
  }
  if (isSymmetric) {
    std::vector<std::size_t>().swap(vuInStart);
    std::vector<int>().swap(viInNeighbours);
  }
}

void BreadthFirst::search(int source) { _search(source, nullptr, 0); }

void BreadthFirst::search(int source, const std::vector<int>& targets) {
  _search(source, targets.data(), targets.size());
}

void BreadthFirst::_search(int source, const int* targets, std::size_t count) {
  for (int v : viReached) viDistance[v] = kUnreached;
  viReached.clear();
  iSource = source;
  uBottomUpLevels = 0;
  viUnvisited.clear();
  isUnvisitedMade = false;
  viPending.assign(targets, targets + count);
  const bool isBounded = count > 0;

  viDistance[source] = 0;
  viReached.push_back(source);
  std::size_t levelEntries = vuStart[source + 1] - vuStart[source];
  std::size_t unlabelledEntries = vuStart.back() - levelEntries;
  bool isBottomUp = eDirection == Direction::kBottomUp;
  std::size_t begin = 0;
  int level = 0;
  for (;;) {
    // Every node at distance level or less is labelled: [begin, end) is
    // the last level.
    const std::size_t end = viReached.size();
    if (begin == end) break;
    // The searches' float sum reaches 999999 here and lowers no node: the
    // rest stays unreached.
    if (level + 1 >= kUnreached) break;
    if (isBounded && _targets_settled(level)) break;
    if (eDirection == Direction::kChosen) {
      if (!isBottomUp) {
        isBottomUp = levelEntries > unlabelledEntries / kToBottomUp;
      } else {
        isBottomUp = (end - begin) * kToTopDown >= size();
      }
    }
    if (isBottomUp) {
      levelEntries = _bottom_up(level, level + 1);
      ++uBottomUpLevels;
    } else {
      levelEntries = _top_down(begin, end, level + 1);
    }
    unlabelledEntries -= levelEntries;
    begin = end;
    ++level;
  }
  viPending.clear();
}

// Whether some node that lists node v stands at distance level.
bool BreadthFirst::_listed_at(int v, int level) const {
  const int* const distance = viDistance.data();
  const int* const neighbours = isSymmetric ? viNeighbours.data() : viInNeighbours.data();
  const std::size_t* const start = isSymmetric ? vuStart.data() : vuInStart.data();
  for (std::size_t e = start[v]; e < start[v + 1]; ++e) {
    if (distance[neighbours[e]] == level) return true;
  }
  return false;
}

// With every node at distance level or less labelled, an unlabelled target
// stands at level + 1 when a node of level lists it, and else at level + 2
// when an unlabelled node that lists it is listed by one of level (that
// node stands at level + 1). Returns false, and does nothing, while some
// target lies further. Otherwise labels every unlabelled target and, for
// the targets at level + 2, every node at level + 1 on their own neighbour
// lists: the enumeration needs nothing more, as it reads of level + 1 only
// which of those neighbours stand there.
bool BreadthFirst::_targets_settled(int level) {
  int* const distance = viDistance.data();
  const int* const inNeighbours = isSymmetric ? viNeighbours.data() : viInNeighbours.data();
  const std::size_t* const inStart = isSymmetric ? vuStart.data() : vuInStart.data();
  const bool isTwoAhead = level + 2 < kUnreached;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < viPending.size(); ++k) {
    if (distance[viPending[k]] != kUnreached) continue;
    viPending[kept++] = viPending[k];
  }
  viPending.resize(kept);
  for (std::size_t k = 0; k < viPending.size(); ++k) {
    const int t = viPending[k];
    if (_listed_at(t, level)) continue;
    bool isNear = false;
    for (std::size_t e = inStart[t]; e < inStart[t + 1] && isTwoAhead && !isNear; ++e) {
      const int w = inNeighbours[e];
      isNear = distance[w] == kUnreached && _listed_at(w, level);
    }
    if (!isNear) {
      // Looked at first after the next level: it tends to settle last.
      std::swap(viPending[0], viPending[k]);
      return false;
    }
  }
  const int next = level + 1;
  viNextTargets.clear();
  for (int t : viPending) {
    if (_listed_at(t, level)) {
      // A target listed twice is labelled once.
      if (distance[t] != kUnreached) continue;
      distance[t] = next;
      viReached.push_back(t);
    } else {
      viNextTargets.push_back(t);
    }
  }
  for (int t : viNextTargets) {
    const int* const end = neighbours_end(t);
    for (const int* p = neighbours_begin(t); p != end; ++p) {
      const int y = *p;
      if (distance[y] != kUnreached || !_listed_at(y, level)) continue;
      distance[y] = next;
      viReached.push_back(y);
    }
  }
  for (int t : viNextTargets) {
    if (distance[t] != kUnreached) continue;
    distance[t] = next + 1;
    viReached.push_back(t);
  }
  return true;
}

// Labels with next the unlabelled neighbours of the nodes in
// viReached[begin, end), in queue order. Returns the neighbour entries of
// the nodes it labels.
std::size_t BreadthFirst::_top_down(std::size_t begin, std::size_t end, int next) {
  int* const distance = viDistance.data();
  const int* const neighbours = viNeighbours.data();
  const std::size_t* const start = vuStart.data();
  std::size_t entries = 0;
  for (std::size_t k = begin; k < end; ++k) {
    const int u = viReached[k];
    for (std::size_t e = start[u]; e < start[u + 1]; ++e) {
      const int v = neighbours[e];
      if (distance[v] != kUnreached) continue;
      distance[v] = next;
      entries += start[v + 1] - start[v];
      viReached.push_back(v);
    }
  }
  return entries;
}

// Labels with next every unlabelled node that has a neighbour at distance
// level in its in-list, and keeps in viUnvisited the nodes still unlabelled. Returns the
// neighbour entries of the nodes it labels.
std::size_t BreadthFirst::_bottom_up(int level, int next) {
  int* const distance = viDistance.data();
  const std::size_t* const outStart = vuStart.data();
  const int* const neighbours = isSymmetric ? viNeighbours.data() : viInNeighbours.data();
  const std::size_t* const start = isSymmetric ? vuStart.data() : vuInStart.data();
  if (!isUnvisitedMade) {
    isUnvisitedMade = true;
    // The first bottom-up step of the search; later ones shrink the list.
    const int n = static_cast<int>(size());
    for (int v = 0; v < n; ++v) {
      if (distance[v] == kUnreached) viUnvisited.push_back(v);
    }
  }
  std::size_t entries = 0;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < viUnvisited.size(); ++k) {
    const int v = viUnvisited[k];
    // Labelled by a top-down step since the list was made.
    if (distance[v] != kUnreached) continue;
    const std::size_t first = start[v];
    const std::size_t last = start[v + 1];
    std::size_t e = first;
    while (e < last && distance[neighbours[e]] != level) ++e;
    if (e < last) {
      distance[v] = next;
      entries += outStart[v + 1] - outStart[v];
      viReached.push_back(v);
    } else {
      viUnvisited[kept++] = v;
    }
  }
  viUnvisited.resize(kept);
  return entries;
}
