// The ranked heap must take the same node at every step as the literal
// queue: from the same state of rand() both searches must leave identical
// distances (bit for bit), predecessors, settled order and generator state.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"

namespace {

enum class Kind {
  kUnweighted,   // hop counts: ties everywhere
  kSmallInts,    // weights 1..3: many equal distances
  kZeros,        // mostly 0 and 1: equal distances along zero edges
  kNearMax,      // sums at, just under and over 999999
  kOdd,          // NaN, infinity, -0, tiny and huge weights
  kAsymmetric,   // one-way and repeated neighbour entries
};

const char* name_of(Kind k) {
  switch (k) {
    case Kind::kUnweighted: return "unweighted";
    case Kind::kSmallInts: return "small integer weights";
    case Kind::kZeros: return "zero weights";
    case Kind::kNearMax: return "weights near 999999";
    case Kind::kOdd: return "odd weights";
    case Kind::kAsymmetric: return "asymmetric lists";
  }
  return "?";
}

void PrintTo(Kind k, std::ostream* os) { *os << name_of(k); }

float draw_weight(Kind kind, std::mt19937& rng) {
  auto pick = [&](std::initializer_list<float> values) {
    std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
    return *(values.begin() + d(rng));
  };
  switch (kind) {
    case Kind::kUnweighted: return 1.0f;
    case Kind::kSmallInts: return pick({1, 2, 3});
    case Kind::kZeros: return pick({0, 0, 0, 1, 0.5f});
    case Kind::kNearMax:
      return pick({1, 2, 499999.5f, 499999.0f, 999998.0f, 999998.9375f, 999999.0f, 1e6f, 0.04f});
    case Kind::kOdd:
      return pick({1, -0.0f, 1e-30f, 3.4e38f, NAN, INFINITY, 0.1f, 0.2f, 0.3f});
    case Kind::kAsymmetric: return pick({0, 1, 2, 2.5f});
  }
  return 1.0f;
}

// Nodes "v0", "v1", ...; each possible pair is an edge with probability p,
// both directions with the same weight (one direction only, or a repeated
// entry, for the asymmetric kind).
void make_graph(Graph& g, Kind kind, std::mt19937& rng) {
  std::uniform_int_distribution<int> size(1, 40);
  const int n = (rng() % 10 == 0) ? 150 : size(rng);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double p = unit(rng) * 4.0 / n;
  g.vNodes.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string id = "v" + std::to_string(i);
    g.vNodes.push_back(Node(&id[0], i));
  }
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (unit(rng) >= p) continue;
      const float w = draw_weight(kind, rng);
      Node& u = g.vNodes[a];
      Node& v = g.vNodes[b];
      const bool one_way = kind == Kind::kAsymmetric && rng() % 3 == 0;
      u.vpNeighbours.push_back(&v);
      u.vnWeights.push_back(w);
      if (!one_way) {
        v.vpNeighbours.push_back(&u);
        v.vnWeights.push_back(w);
      }
      if (kind == Kind::kAsymmetric && rng() % 4 == 0) {
        v.vpNeighbours.push_back(&u);
        v.vnWeights.push_back(draw_weight(kind, rng));
      }
    }
  }
}

struct Outcome {
  std::vector<std::uint32_t> nD_bits;
  std::vector<int> predecessor;  // node index, -1 for none
  std::vector<int> settled;      // node indices in extraction order
  int next_draw = 0;
  bool queue_empty = false;
};

Outcome run(Graph& g, int source, bool isWeighted, bool isLiteral, unsigned draw_seed) {
  std::srand(draw_seed);
  Dijkstra d;
  d.isLiteralQueue = isLiteral;
  if (isWeighted) {
    d.dijkstra_weight(&g, &g.vNodes[source]);
  } else {
    d.dijkstra_noweight(&g, &g.vNodes[source]);
  }
  Outcome o;
  for (Node& v : g.vNodes) {
    std::uint32_t bits;
    std::memcpy(&bits, &v.nD, sizeof bits);
    o.nD_bits.push_back(bits);
    o.predecessor.push_back(v.pPredecessor ? v.pPredecessor->iNodeNum : -1);
  }
  for (Node* v : d.vpS) o.settled.push_back(v->iNodeNum);
  o.next_draw = std::rand();
  o.queue_empty = d.vpQ.empty();
  return o;
}

void expect_same_search(Kind kind, unsigned graph_seed) {
  std::mt19937 rng(graph_seed);
  Graph g;
  make_graph(g, kind, rng);
  const int n = static_cast<int>(g.vNodes.size());
  for (int k = 0; k < 3; ++k) {
    const int source = static_cast<int>(rng() % n);
    const unsigned draw_seed = graph_seed * 7919u + k;
    SCOPED_TRACE(std::string(name_of(kind)) + ", graph seed " + std::to_string(graph_seed) +
                 ", " + std::to_string(n) + " nodes, source v" + std::to_string(source) +
                 ", srand(" + std::to_string(draw_seed) + ")");
    for (bool isWeighted : {false, true}) {
      if (!isWeighted && kind != Kind::kUnweighted && kind != Kind::kAsymmetric) continue;
      Outcome literal = run(g, source, isWeighted, true, draw_seed);
      Outcome fast = run(g, source, isWeighted, false, draw_seed);
      ASSERT_EQ(fast.settled, literal.settled);
      ASSERT_EQ(fast.nD_bits, literal.nD_bits);
      ASSERT_EQ(fast.predecessor, literal.predecessor);
      ASSERT_EQ(fast.next_draw, literal.next_draw);
      ASSERT_TRUE(fast.queue_empty);
      ASSERT_TRUE(literal.queue_empty);
      ASSERT_EQ(static_cast<int>(fast.settled.size()), n);
    }
  }
}

class SearchEquivalence : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(SearchEquivalence, RankedHeapTakesTheSameNodesAsTheLiteralQueue) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    expect_same_search(GetParam(), seed);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SearchEquivalence,
                         ::testing::Values(Kind::kUnweighted, Kind::kSmallInts, Kind::kZeros,
                                           Kind::kNearMax, Kind::kOdd, Kind::kAsymmetric),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string s = name_of(info.param);
                           for (char& c : s) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return s;
                         });

// A source outside the graph's nodes is in no queue: every node stays
// unreached and is taken in queue order by both mechanisms.
TEST(SearchEquivalenceEdge, SourceOutsideTheGraphLeavesEveryNodeUnreached) {
  std::mt19937 rng(5);
  Graph g;
  make_graph(g, Kind::kSmallInts, rng);
  char id[] = "outside";
  Node outside(id, -1);
  std::vector<std::vector<int> > orders;
  for (bool isLiteral : {true, false}) {
    std::srand(42);
    Dijkstra d;
    d.isLiteralQueue = isLiteral;
    d.dijkstra_weight(&g, &outside);
    std::vector<int> order;
    for (Node* v : d.vpS) order.push_back(v->iNodeNum);
    orders.push_back(order);
    for (Node& v : g.vNodes) EXPECT_EQ(v.nD, _dMAX);
    EXPECT_EQ(outside.nD, 0.0f);
  }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_EQ(orders[0].size(), g.vNodes.size());
}
