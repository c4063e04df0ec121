// Single-source search: the fast queue (named RankedHeap below: a level
// sweep for unit weights, radix buckets of (distance, rank) offers for
// weights) against the literal queue on a 5,000-node network, and the fast
// queue alone on 100,000 and 1,000,000 nodes. Weights are whole numbers 1 to
// 10 (many equal distances), and in the Decimals runs numbers in [0.1, 10)
// with 3 decimals, as in the weighted networks that the programs read. At 5,000 nodes about 80 us
// of a fast search are the n - 1 draws of rand() that the queue shuffle must make. The networks
// grow by preferential attachment: every new node links to 3 distinct earlier nodes, drawn with a
// probability that grows with their degree, so degrees are skewed as in the interaction networks
// the programs read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"

namespace {

const int kLinksPerNode = 3;

enum class Weights { kUnit, kWhole, kDecimals };

std::unique_ptr<Graph> make_network(int n, Weights kind) {
  std::unique_ptr<Graph> g(new Graph());
  g->vNodes.reserve(n);
  char id[16];
  for (int i = 0; i < n; ++i) {
    std::snprintf(id, sizeof id, "n%07d", i);
    g->vNodes.push_back(Node(id, i));
  }
  std::mt19937 rng(20240601u + n);
  std::uniform_int_distribution<int> whole(1, 10);
  std::uniform_int_distribution<int> thousandths(100, 9999);
  // Every edge end once: a uniform pick from it is a pick by degree.
  std::vector<int> ends;
  ends.reserve(2 * kLinksPerNode * static_cast<std::size_t>(n));
  auto link = [&](int a, int b) {
    const float w = kind == Weights::kWhole      ? static_cast<float>(whole(rng))
                    : kind == Weights::kDecimals ? static_cast<float>(thousandths(rng) / 1000.0)
                                                 : 1.0f;
    Node& u = g->vNodes[a];
    Node& v = g->vNodes[b];
    u.vpNeighbours.push_back(&v);
    u.vnWeights.push_back(w);
    v.vpNeighbours.push_back(&u);
    v.vnWeights.push_back(w);
    ends.push_back(a);
    ends.push_back(b);
  };
  const int seed_nodes = kLinksPerNode + 1;
  for (int a = 0; a < seed_nodes && a < n; ++a) {
    for (int b = a + 1; b < seed_nodes && b < n; ++b) link(a, b);
  }
  for (int v = seed_nodes; v < n; ++v) {
    int chosen[kLinksPerNode];
    int count = 0;
    while (count < kLinksPerNode) {
      std::uniform_int_distribution<std::size_t> pick(0, ends.size() - 1);
      const int u = ends[pick(rng)];
      bool known = false;
      for (int k = 0; k < count; ++k) known = known || chosen[k] == u;
      if (!known) chosen[count++] = u;
    }
    for (int k = 0; k < count; ++k) link(chosen[k], v);
  }
  return g;
}

// One network per size and kind, built outside the timed loops.
Graph& network(int n, Weights kind) {
  static std::map<std::pair<int, Weights>, std::unique_ptr<Graph> > cache;
  std::unique_ptr<Graph>& g = cache[std::make_pair(n, kind)];
  if (!g) g = make_network(n, kind);
  return *g;
}

void run_searches(benchmark::State& state, Weights kind, bool isLiteral) {
  const int n = static_cast<int>(state.range(0));
  const bool isWeighted = kind != Weights::kUnit;
  Graph& g = network(n, kind);
  Dijkstra d;
  d.isLiteralQueue = isLiteral;
  std::srand(1);
  std::size_t source = 0;
  for (auto _ : state) {
    Node* s = &g.vNodes[source];
    if (isWeighted) {
      d.dijkstra_weight(&g, s);
    } else {
      d.dijkstra_noweight(&g, s);
    }
    benchmark::DoNotOptimize(d.vpS.data());
    source = (source + 7919) % g.vNodes.size();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["edges"] = static_cast<double>(kLinksPerNode) * n;
}

void BM_RankedHeap_Unweighted(benchmark::State& state) {
  run_searches(state, Weights::kUnit, false);
}
void BM_LiteralQueue_Unweighted(benchmark::State& state) {
  run_searches(state, Weights::kUnit, true);
}
void BM_RankedHeap_Weighted(benchmark::State& state) {
  run_searches(state, Weights::kWhole, false);
}
void BM_LiteralQueue_Weighted(benchmark::State& state) {
  run_searches(state, Weights::kWhole, true);
}
void BM_RankedHeap_WeightedDecimals(benchmark::State& state) {
  run_searches(state, Weights::kDecimals, false);
}
void BM_LiteralQueue_WeightedDecimals(benchmark::State& state) {
  run_searches(state, Weights::kDecimals, true);
}

}  // namespace

BENCHMARK(BM_RankedHeap_Unweighted)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralQueue_Unweighted)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedHeap_Weighted)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralQueue_Weighted)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedHeap_Unweighted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedHeap_Weighted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedHeap_WeightedDecimals)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralQueue_WeightedDecimals)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedHeap_WeightedDecimals)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
