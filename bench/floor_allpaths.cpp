// floor_allpaths: every shortest path, counted in edges, from each listed
// node but the last to itself and every node listed after it. One
// breadth-first search per source; the paths of a target are enumerated
// backwards over the neighbours one level closer to the source, without
// storing them. Paths go to OUT in blocks (">source is s", "target is t",
// one "t<-...<-s" line per path, an empty line), counts to standard output.
//
//   floor_allpaths PAIRS NODES OUT

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "floor_graph.h"

using floorbench::Graph;
using floorbench::Out;

namespace {

/// Writes every shortest path from t back to s; dist holds the distances of a
/// search from s. Cost: O(number of paths x length x degree).
unsigned long long write_paths(const Graph& g, const std::vector<std::int32_t>& dist,
                               std::uint32_t s, std::uint32_t t, Out& out) {
  if (dist[t] < 0) return 0;
  unsigned long long count = 0;
  std::vector<std::uint32_t> path{t};
  std::vector<std::uint32_t> next{g.first[t]};  // neighbour to try at each depth
  while (!path.empty()) {
    std::uint32_t v = path.back();
    if (v == s) {
      ++count;
      for (std::size_t k = 0; k < path.size(); ++k) {
        if (k) out.put("<-");
        out.put(g.ids[path[k]]);
      }
      out.put('\n');
      path.pop_back();
      next.pop_back();
      continue;
    }
    std::uint32_t& k = next.back();
    while (k < g.first[v + 1] && dist[g.adj[k]] != dist[v] - 1) ++k;
    if (k == g.first[v + 1]) {
      path.pop_back();
      next.pop_back();
      continue;
    }
    std::uint32_t u = g.adj[k++];
    path.push_back(u);
    next.push_back(g.first[u]);
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PAIRS NODES OUT\n", argv[0]);
    return 2;
  }
  std::string node_text = floorbench::read_whole(argv[2]);
  std::string text = floorbench::read_whole(argv[1]);
  Graph g;
  floorbench::build(text, false, g);
  std::vector<std::uint32_t> sel = floorbench::select(g, floorbench::read_ids(node_text));

  Out file(argv[3]);
  Out counts(stdout);
  std::vector<std::int32_t> dist(g.nodes(), -1);
  std::vector<std::uint32_t> queue;
  queue.reserve(g.nodes());
  unsigned long long total = 0;
  for (std::size_t i = 0; i + 1 < sel.size(); ++i) {
    std::uint32_t s = sel[i];
    for (std::uint32_t v : queue) dist[v] = -1;  // undo only what the last search set
    queue.clear();
    dist[s] = 0;
    queue.push_back(s);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      std::uint32_t v = queue[head];
      for (std::uint32_t k = g.first[v]; k < g.first[v + 1]; ++k) {
        std::uint32_t u = g.adj[k];
        if (dist[u] < 0) {
          dist[u] = dist[v] + 1;
          queue.push_back(u);
        }
      }
    }
    file.put(">source is ");
    file.put(g.ids[s]);
    file.put('\n');
    for (std::size_t j = i; j < sel.size(); ++j) {
      std::uint32_t t = sel[j];
      file.put("target is ");
      file.put(g.ids[t]);
      file.put('\n');
      unsigned long long n = write_paths(g, dist, s, t, file);
      total += n;
      counts.put(g.ids[s]);
      counts.put('\t');
      counts.put(g.ids[t]);
      counts.put('\t');
      counts.put_number(n);
      counts.put('\n');
    }
    file.put('\n');
  }
  counts.put("paths\t");
  counts.put_number(total);
  counts.put('\n');
  return 0;
}
