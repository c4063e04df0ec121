#include "shortest_path_writer.h"

#include <limits>

#include "dijkstra.h"
#include "node.h"

namespace {

// The distances and neighbour lists of a BreadthFirst search.
struct CompactView {
  typedef int Distance;
  const BreadthFirst& search;

  std::size_t size() const { return search.size(); }
  static Distance unreached() { return BreadthFirst::kUnreached; }
  Distance distance(int i) const { return search.distance(i); }
  template <class Visit>
  void each_neighbour(int i, Visit visit) const {
    const int* const end = search.neighbours_end(i);
    for (const int* p = search.neighbours_begin(i); p != end; ++p) visit(*p);
  }
};

// The nD and vpNeighbours that a Dijkstra search left in a graph's nodes.
struct NodeView {
  typedef float Distance;
  const Node* first;
  std::size_t n;

  std::size_t size() const { return n; }
  static Distance unreached() { return _dMAX; }
  Distance distance(int i) const { return first[i].nD; }
  template <class Visit>
  void each_neighbour(int i, Visit visit) const {
    for (const Node* v : first[i].vpNeighbours) visit(static_cast<int>(v - first));
  }
};

const std::size_t kMaxCount = std::numeric_limits<std::size_t>::max();

}  // namespace

ShortestPathWriter::ShortestPathWriter() : uPasses(0), isReached(false), uCount(0), uWork(0) {}

std::size_t ShortestPathWriter::select(const BreadthFirst& search, int target) {
  _collect(CompactView{search}, target);
  _count();
  return uCount;
}

std::size_t ShortestPathWriter::select(const Graph& graph, int target) {
  _collect(NodeView{graph.vNodes.data(), graph.vNodes.size()}, target);
  _count();
  return uCount;
}

// The candidate relation of find_all_shortest_paths, level by level from the
// target: the level values f, f - 1, ... are formed in the view's own
// distance type, and a candidate is a neighbour whose distance equals the
// next value exactly. Levels have distinct values, so a node belongs to one
// level at most.
template <class View>
void ShortestPathWriter::_collect(const View& view, int target) {
  for (int v : viNode) viLocal[v] = -1;
  if (viLocal.size() != view.size()) viLocal.assign(view.size(), -1);
  viNode.clear();
  vuLevelStart.clear();
  vuCandidateStart.clear();
  viCandidate.clear();
  isReached = false;
  uPasses = 0;

  typename View::Distance f = view.distance(target);
  if (f == View::unreached()) return;
  viLocal[target] = 0;
  viNode.push_back(target);
  vuLevelStart.push_back(0);
  vuLevelStart.push_back(1);
  std::size_t level = 0;
  while (f > 0) {
    const typename View::Distance nearer = f - 1;
    // Whole-number distances always step down; a value too large to step
    // down would keep the reference extending paths without end.
    if (!(nearer < f)) return;
    const std::size_t begin = vuLevelStart[level];
    const std::size_t end = vuLevelStart[level + 1];
    for (std::size_t u = begin; u < end; ++u) {
      vuCandidateStart.push_back(viCandidate.size());
      view.each_neighbour(viNode[u], [&](int v) {
        if (!(view.distance(v) == nearer)) return;
        int& local = viLocal[v];
        if (local < 0) {
          local = static_cast<int>(viNode.size());
          viNode.push_back(v);
        }
        viCandidate.push_back(local);
      });
    }
    // Every route of this level ends here: the reference drops them all.
    if (viNode.size() == end) return;
    vuLevelStart.push_back(viNode.size());
    f = nearer;
    ++level;
  }
  for (std::size_t u = vuLevelStart[level]; u <= vuLevelStart[level + 1]; ++u) {
    vuCandidateStart.push_back(viCandidate.size());
  }
  uPasses = level;
  isReached = true;
}

void ShortestPathWriter::_count() {
  uCount = 0;
  if (!isReached) return;
  const std::size_t total = viNode.size();
  vuRoutes.resize(total);
  for (std::size_t u = total; u-- > 0;) {
    const std::size_t begin = vuCandidateStart[u];
    const std::size_t end = vuCandidateStart[u + 1];
    if (u >= vuLevelStart[uPasses]) {
      vuRoutes[u] = 1;
      continue;
    }
    std::size_t routes = 0;
    for (std::size_t k = begin; k < end; ++k) {
      const std::size_t more = vuRoutes[viCandidate[k]];
      routes = more > kMaxCount - routes ? kMaxCount : routes + more;
    }
    vuRoutes[u] = routes;
  }
  uCount = vuRoutes[0];
}

// Marks the nodes of level pass - 1 from which the source can be reached
// taking, at this pass, the first candidate (bit 0) or a later one (bit 1),
// into a node marked at the level below. Returns whether any is marked.
bool ShortestPathWriter::_mark_level(std::size_t pass) {
  const bool isLater = vcBit[pass] != 0;
  bool isAny = false;
  for (std::size_t u = vuLevelStart[pass - 1]; u < vuLevelStart[pass]; ++u) {
    const std::size_t begin = vuCandidateStart[u];
    const std::size_t end = vuCandidateStart[u + 1];
    char open = 0;
    if (!isLater) {
      uWork += 1;
      open = begin < end && vcOpen[viCandidate[begin]];
    } else {
      for (std::size_t k = begin + 1; k < end && !open; ++k) {
        uWork += 1;
        open = vcOpen[viCandidate[k]];
      }
    }
    vcOpen[u] = open;
    isAny = isAny || open;
  }
  return isAny;
}

std::size_t ShortestPathWriter::_enumerate(PathSink sink, void* context) {
  uWork = 0;
  if (!isReached) return 0;
  const std::size_t passes = uPasses;
  viOut.resize(passes + 1);
  viOut[0] = viNode[0];
  if (passes == 0) {
    sink(context, viOut.data(), 1);
    return 1;
  }
  viPath.resize(passes + 1);
  vuCursor.resize(passes + 1);
  vuEnd.resize(passes + 1);
  vcOpen.assign(viNode.size(), 0);
  for (std::size_t u = vuLevelStart[passes]; u < vuLevelStart[passes + 1]; ++u) vcOpen[u] = 1;
  vcBit.assign(passes + 1, 0);
  if (passes == 1) return _walk_pattern(sink, context);

  // Depth-first over the bits of passes F, F - 1, ..., 2, 0 before 1: the
  // patterns in the order of the list, skipping every prefix that no path
  // fits.
  std::size_t written = 0;
  std::size_t pass = passes;
  for (;;) {
    if (_mark_level(pass)) {
      if (pass == 2) {
        written += _walk_pattern(sink, context);
      } else {
        --pass;
        vcBit[pass] = 0;
        continue;
      }
    }
    while (pass <= passes && vcBit[pass] != 0) ++pass;
    if (pass > passes) break;
    vcBit[pass] = 1;
  }
  return written;
}

// The candidate entries that the current pattern allows to the path's node
// at level: at pass level + 1, the first only (bit 0) or all but the first
// (bit 1); at pass 1, all of them.
void ShortestPathWriter::_allow(std::size_t level) {
  const int u = viPath[level];
  std::size_t begin = vuCandidateStart[u];
  std::size_t end = vuCandidateStart[u + 1];
  const std::size_t pass = level + 1;
  if (pass >= 2) {
    if (vcBit[pass] != 0) {
      ++begin;
    } else if (end > begin + 1) {
      end = begin + 1;
    }
  }
  vuCursor[level] = begin;
  vuEnd[level] = end;
}

// Every path of the fixed pattern, in lexicographic order of its candidate
// choices from the target on. Every marked node leads on to the source, so
// no step of the walk is wasted on a dead end.
std::size_t ShortestPathWriter::_walk_pattern(PathSink sink, void* context) {
  const std::size_t last = uPasses;
  std::size_t written = 0;
  std::size_t level = 0;
  viPath[0] = 0;
  _allow(0);
  for (;;) {
    std::size_t k = vuCursor[level];
    const std::size_t end = vuEnd[level];
    while (k < end && !vcOpen[viCandidate[k]]) {
      ++uWork;
      ++k;
    }
    if (k == end) {
      if (level == 0) break;
      --level;
      continue;
    }
    ++uWork;
    vuCursor[level] = k + 1;
    const int next = viCandidate[k];
    viPath[level + 1] = next;
    viOut[level + 1] = viNode[next];
    if (level + 1 == last) {
      sink(context, viOut.data(), last + 1);
      ++written;
      continue;
    }
    ++level;
    _allow(level);
  }
  return written;
}

std::size_t ShortestPathWriter::write(std::ostream& os, const Graph& graph) {
  const Node* const nodes = graph.vNodes.data();
  return for_each_path([&](const int* path, std::size_t length) {
    for (std::size_t k = 0; k < length; ++k) {
      if (k > 0) os << "<-";
      os << nodes[path[k]].pId;
    }
    os << std::endl;
  });
}
