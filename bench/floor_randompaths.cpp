// floor_randompaths: as many random distinct nodes as the reference node tab
// file has entries, one breadth-first search from each drawn node but the
// last, and one shortest path from every later drawn node (itself included)
// back to it, per run. Run r writes PREFIX.r.txt in blocks (">source is s",
// one "t<-...<-s" line per target, the target alone when unreached, an
// empty line).
//
//   floor_randompaths PAIRS REFERENCE PREFIX [RUNS [SEED]]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "floor_graph.h"

using floorbench::Graph;
using floorbench::Out;

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: %s PAIRS REFERENCE PREFIX [RUNS [SEED]]\n", argv[0]);
    return 2;
  }
  int runs = argc > 4 ? std::atoi(argv[4]) : 1;
  std::mt19937_64 rng(argc > 5 ? std::strtoull(argv[5], nullptr, 10)
                               : static_cast<unsigned long long>(std::time(nullptr)));
  std::size_t k_listed = floorbench::read_ids(floorbench::read_whole(argv[2])).size();
  std::string text = floorbench::read_whole(argv[1]);
  Graph g;
  floorbench::build(text, false, g);
  const std::size_t n = g.nodes();
  const std::size_t k_drawn = k_listed < n ? k_listed : n;

  std::vector<std::uint32_t> order(n);
  for (std::size_t v = 0; v < n; ++v) order[v] = static_cast<std::uint32_t>(v);
  const std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> parent(n, kNone);
  std::vector<std::uint32_t> queue;
  queue.reserve(n);
  for (int r = 0; r < runs; ++r) {
    // the first k_drawn places of a partial Fisher-Yates shuffle
    for (std::size_t i = 0; i < k_drawn; ++i) {
      std::size_t j = i + static_cast<std::size_t>(rng() % (n - i));
      std::swap(order[i], order[j]);
    }
    std::string name = std::string(argv[3]) + "." + std::to_string(r) + ".txt";
    Out file(name.c_str());
    for (std::size_t i = 0; i + 1 < k_drawn; ++i) {
      std::uint32_t s = order[i];
      for (std::uint32_t v : queue) parent[v] = kNone;
      queue.clear();
      parent[s] = s;
      queue.push_back(s);
      for (std::size_t head = 0; head < queue.size(); ++head) {
        std::uint32_t v = queue[head];
        for (std::uint32_t k = g.first[v]; k < g.first[v + 1]; ++k) {
          std::uint32_t u = g.adj[k];
          if (parent[u] == kNone) {
            parent[u] = v;
            queue.push_back(u);
          }
        }
      }
      file.put(">source is ");
      file.put(g.ids[s]);
      file.put('\n');
      for (std::size_t j = i; j < k_drawn; ++j) {
        std::uint32_t v = order[j];
        file.put(g.ids[v]);
        if (parent[v] != kNone) {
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
  return 0;
}
