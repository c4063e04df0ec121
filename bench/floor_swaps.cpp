// floor_swaps: a degree-preserving randomisation by double-edge swaps. Picks
// two edges a-b and c-d at random (each read in a random direction) and
// turns them into a-d and c-b unless that makes a self pair or a pair that
// exists already; stops after edges x FACTOR swaps (or 100 times as many
// tries). Writes the edge list to OUT after a comment line.
//
//   floor_swaps PAIRS FACTOR OUT [SEED]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "floor_graph.h"

using floorbench::Graph;
using floorbench::Out;

namespace {

std::uint64_t key(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s PAIRS FACTOR OUT [SEED]\n", argv[0]);
    return 2;
  }
  double factor = std::atof(argv[2]);
  std::mt19937_64 rng(argc > 4 ? std::strtoull(argv[4], nullptr, 10)
                               : static_cast<unsigned long long>(std::time(nullptr)));
  std::string text = floorbench::read_whole(argv[1]);
  Graph g;
  floorbench::build(text, false, g);

  std::vector<std::pair<std::uint32_t, std::uint32_t> > edges;
  edges.reserve(g.edges());
  std::unordered_set<std::uint64_t> present;
  present.reserve(2 * g.edges());
  for (std::uint32_t v = 0; v < g.nodes(); ++v)
    for (std::uint32_t k = g.first[v]; k < g.first[v + 1]; ++k)
      if (v < g.adj[k]) {
        edges.emplace_back(v, g.adj[k]);
        present.insert(key(v, g.adj[k]));
      }

  const unsigned long long wanted =
      static_cast<unsigned long long>(factor * static_cast<double>(edges.size()) + 0.5);
  const unsigned long long max_tries = 100 * wanted + 100;
  unsigned long long done = 0, tries = 0;
  const std::uint64_t m = edges.size();
  while (m >= 2 && done < wanted && tries < max_tries) {
    ++tries;
    std::size_t e1 = static_cast<std::size_t>(rng() % m);
    std::size_t e2 = static_cast<std::size_t>(rng() % m);
    if (e1 == e2) continue;
    auto [a, b] = edges[e1];
    auto [c, d] = edges[e2];
    if (rng() & 1) std::swap(c, d);
    if (a == d || c == b || present.count(key(a, d)) || present.count(key(c, b))) continue;
    present.erase(key(a, b));
    present.erase(key(c, d));
    present.insert(key(a, d));
    present.insert(key(c, b));
    edges[e1] = {a, d};
    edges[e2] = {c, b};
    ++done;
  }

  Out out(argv[3]);
  out.put(">floor swaps\n");
  for (const auto& e : edges) {
    out.put(g.ids[e.first]);
    out.put('\t');
    out.put(g.ids[e.second]);
    out.put('\n');
  }
  std::printf("nodes\t%zu\nedges\t%zu\nswaps\t%llu\ntries\t%llu\n", g.nodes(), g.edges(), done,
              tries);
  return 0;
}
