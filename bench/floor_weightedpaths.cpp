// floor_weightedpaths: weighted distances and one shortest path from every
// listed node to itself and every node listed after it, with one Dijkstra
// search (binary heap with decrease-key) per listed node. Writes PATHS in
// blocks (">source is s", per target "target is t nD=d" and "t<-...<-s",
// an empty line; 999999 and the target alone when unreached) and MATRIX as a
// lower-triangular table in reversed list order.
//
//   floor_weightedpaths PAIRS NODES PATHS MATRIX

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "floor_graph.h"

using floorbench::Graph;
using floorbench::Out;

namespace {

/// Binary min-heap of node numbers keyed by dist, with each node's place
/// kept so that a shorter distance moves the node up instead of adding a
/// second entry. Cost: O(log n) per push, decrease and pop.
class Heap {
public:
  Heap(const std::vector<double>& dist, std::size_t n) : dist_(dist), place_(n, kAbsent) {}
  bool empty() const { return nodes_.empty(); }
  /// Adds v, or moves it up after its distance fell.
  void push_or_decrease(std::uint32_t v) {
    std::size_t i = place_[v];
    if (i == kAbsent) {
      i = nodes_.size();
      nodes_.push_back(v);
    }
    up(i, v);
  }
  std::uint32_t pop() {
    std::uint32_t top = nodes_[0];
    place_[top] = kAbsent;
    std::uint32_t last = nodes_.back();
    nodes_.pop_back();
    if (!nodes_.empty()) down(0, last);
    return top;
  }

private:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;
  void up(std::size_t i, std::uint32_t v) {
    while (i > 0) {
      std::size_t parent = (i - 1) / 2;
      if (dist_[nodes_[parent]] <= dist_[v]) break;
      place(i, nodes_[parent]);
      i = parent;
    }
    place(i, v);
  }
  void down(std::size_t i, std::uint32_t v) {
    const std::size_t n = nodes_.size();
    for (;;) {
      std::size_t child = 2 * i + 1;
      if (child >= n) break;
      if (child + 1 < n && dist_[nodes_[child + 1]] < dist_[nodes_[child]]) ++child;
      if (dist_[nodes_[child]] >= dist_[v]) break;
      place(i, nodes_[child]);
      i = child;
    }
    place(i, v);
  }
  void place(std::size_t i, std::uint32_t v) {
    nodes_[i] = v;
    place_[v] = static_cast<std::uint32_t>(i);
  }
  const std::vector<double>& dist_;
  std::vector<std::uint32_t> place_;
  std::vector<std::uint32_t> nodes_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s PAIRS NODES PATHS MATRIX\n", argv[0]);
    return 2;
  }
  std::string node_text = floorbench::read_whole(argv[2]);
  std::string text = floorbench::read_whole(argv[1]);
  Graph g;
  floorbench::build(text, true, g);
  std::vector<std::uint32_t> sel = floorbench::select(g, floorbench::read_ids(node_text));
  const std::size_t k_sel = sel.size();
  const double kUnreached = 999999;
  const std::uint32_t kNone = UINT32_MAX;

  std::vector<float> matrix(k_sel * k_sel, 0.0f);
  std::vector<double> dist(g.nodes(), kUnreached);
  std::vector<std::uint32_t> parent(g.nodes(), kNone);
  std::vector<std::uint32_t> touched;
  Heap heap(dist, g.nodes());
  {
    Out file(argv[3]);
    for (std::size_t i = 0; i < k_sel; ++i) {
      std::uint32_t s = sel[i];
      for (std::uint32_t v : touched) {
        dist[v] = kUnreached;
        parent[v] = kNone;
      }
      touched.clear();
      dist[s] = 0;
      touched.push_back(s);
      heap.push_or_decrease(s);
      while (!heap.empty()) {
        std::uint32_t v = heap.pop();
        double d = dist[v];
        for (std::uint32_t k = g.first[v]; k < g.first[v + 1]; ++k) {
          std::uint32_t u = g.adj[k];
          double du = d + g.weight[k];
          if (du < dist[u]) {
            if (dist[u] == kUnreached) touched.push_back(u);
            dist[u] = du;
            parent[u] = v;
            heap.push_or_decrease(u);
          }
        }
      }
      file.put(">source is ");
      file.put(g.ids[s]);
      file.put('\n');
      for (std::size_t j = i; j < k_sel; ++j) {
        std::uint32_t v = sel[j];
        matrix[i * k_sel + j] = static_cast<float>(dist[v]);
        file.put("target is ");
        file.put(g.ids[v]);
        file.put(" nD=");
        file.put_g(static_cast<float>(dist[v]));
        file.put('\n');
        file.put(g.ids[v]);
        if (v != s && parent[v] != kNone) {
          while (v != s) {
            v = parent[v];
            file.put("<-");
            file.put(g.ids[v]);
          }
        }
        file.put('\n');
      }
      file.put('\n');
    }
  }
  Out m(argv[4]);
  for (std::size_t c = 0; c < k_sel; ++c) {
    m.put('\t');
    m.put(g.ids[sel[k_sel - 1 - c]]);
  }
  m.put('\n');
  for (std::size_t row = 0; row < k_sel; ++row) {
    std::size_t r = k_sel - 1 - row;
    m.put(g.ids[sel[r]]);
    m.put('\t');
    for (std::size_t c = 0; c <= row; ++c) {
      m.put_g(matrix[r * k_sel + (k_sel - 1 - c)]);
      m.put('\t');
    }
    m.put('\n');
  }
  return 0;
}
