// The fast queue must take the same node at every step as the literal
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
  kLargeSparse,  // over 1024 nodes, few edges: thin levels, many components
};

const char* name_of(Kind k) {
  switch (k) {
    case Kind::kUnweighted:
      return "unweighted";
    case Kind::kSmallInts:
      return "small integer weights";
    case Kind::kZeros:
      return "zero weights";
    case Kind::kNearMax:
      return "weights near 999999";
    case Kind::kOdd:
      return "odd weights";
    case Kind::kAsymmetric:
      return "asymmetric lists";
    case Kind::kLargeSparse:
      return "large sparse";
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
    case Kind::kUnweighted:
      return 1.0f;
    case Kind::kSmallInts:
      return pick({1, 2, 3});
    case Kind::kZeros:
      return pick({0, 0, 0, 1, 0.5f});
    case Kind::kNearMax:
      return pick({1, 2, 499999.5f, 499999.0f, 999998.0f, 999998.9375f, 999999.0f, 1e6f, 0.04f});
    case Kind::kOdd:
      return pick({1, -0.0f, 1e-30f, 3.4e38f, NAN, INFINITY, 0.1f, 0.2f, 0.3f});
    case Kind::kAsymmetric:
      return pick({0, 1, 2, 2.5f});
    case Kind::kLargeSparse:
      return pick({1, 2, 3});
  }
  return 1.0f;
}

// Nodes "v0", "v1", ...; each possible pair is an edge with probability p,
// both directions with the same weight (one direction only, or a repeated
// entry, for the asymmetric kind). A size of 0 draws the size.
void make_graph(Graph& g, Kind kind, std::mt19937& rng, int size_wanted = 0) {
  std::uniform_int_distribution<int> size(1, 40);
  std::uniform_int_distribution<int> large(1100, 2000);
  const int n = size_wanted > 0              ? size_wanted
                : kind == Kind::kLargeSparse ? large(rng)
                : (rng() % 10 == 0)          ? 150
                                             : size(rng);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double p = unit(rng) * (kind == Kind::kLargeSparse ? 2.5 : 4.0) / n;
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

Outcome run(Dijkstra& d, Graph& g, int source, bool isWeighted, unsigned draw_seed) {
  std::srand(draw_seed);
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

// fast is one object for many graphs of many sizes, as in the programs,
// which run every search with one object.
void expect_same_search(Dijkstra& fast, Kind kind, unsigned graph_seed) {
  std::mt19937 rng(graph_seed);
  Graph g;
  make_graph(g, kind, rng);
  const int n = static_cast<int>(g.vNodes.size());
  for (int k = 0; k < 3; ++k) {
    const int source = static_cast<int>(rng() % n);
    const unsigned draw_seed = graph_seed * 7919u + k;
    SCOPED_TRACE(std::string(name_of(kind)) + ", graph seed " + std::to_string(graph_seed) + ", " +
                 std::to_string(n) + " nodes, source v" + std::to_string(source) + ", srand(" +
                 std::to_string(draw_seed) + ")");
    for (bool isWeighted : {false, true}) {
      if (!isWeighted && kind != Kind::kUnweighted && kind != Kind::kAsymmetric &&
          kind != Kind::kLargeSparse) {
        continue;
      }
      Dijkstra literal_queue;
      literal_queue.isLiteralQueue = true;
      Outcome literal = run(literal_queue, g, source, isWeighted, draw_seed);
      Outcome quick = run(fast, g, source, isWeighted, draw_seed);
      ASSERT_EQ(quick.settled, literal.settled);
      ASSERT_EQ(quick.nD_bits, literal.nD_bits);
      ASSERT_EQ(quick.predecessor, literal.predecessor);
      ASSERT_EQ(quick.next_draw, literal.next_draw);
      ASSERT_TRUE(quick.queue_empty);
      ASSERT_TRUE(literal.queue_empty);
      ASSERT_EQ(static_cast<int>(quick.settled.size()), n);
    }
  }
}

class SearchEquivalence : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(SearchEquivalence, FastQueueTakesTheSameNodesAsTheLiteralQueue) {
  // The literal queue costs O(n^2) per search: fewer of the large graphs.
  const unsigned seeds = GetParam() == Kind::kLargeSparse ? 12 : 300;
  Dijkstra fast;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    expect_same_search(fast, GetParam(), seed);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SearchEquivalence,
                         ::testing::Values(Kind::kUnweighted, Kind::kSmallInts, Kind::kZeros,
                                           Kind::kNearMax, Kind::kOdd, Kind::kAsymmetric,
                                           Kind::kLargeSparse),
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
  for (bool isWeighted : {false, true}) {
    SCOPED_TRACE(isWeighted ? "weighted" : "unweighted");
    std::vector<std::vector<int> > orders;
    for (bool isLiteral : {true, false}) {
      std::srand(42);
      Dijkstra d;
      d.isLiteralQueue = isLiteral;
      if (isWeighted) {
        d.dijkstra_weight(&g, &outside);
      } else {
        d.dijkstra_noweight(&g, &outside);
      }
      std::vector<int> order;
      for (Node* v : d.vpS) order.push_back(v->iNodeNum);
      orders.push_back(order);
      for (Node& v : g.vNodes) EXPECT_EQ(v.nD, _dMAX);
      EXPECT_EQ(outside.nD, 0.0f);
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(orders[0].size(), g.vNodes.size());
  }
}

// Neighbour entries may point at nodes of another graph (a copied graph's
// nodes still point into the original). Such a node is in no queue, so it
// takes every lower offer at once, also the 999999 + w of unreached nodes;
// both mechanisms must leave it the same distance and predecessor.
TEST(SearchEquivalenceEdge, NodesOfAnotherGraphTakeTheSameOffers) {
  const float kStart[] = {0.5f, 3.0f, 999999.0f, 1e6f, 1000001.0f, 2e6f, INFINITY, NAN};
  const int kOutside = sizeof kStart / sizeof kStart[0];
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 rng(seed);
    Graph g;
    make_graph(g, seed % 2 ? Kind::kUnweighted : Kind::kSmallInts, rng);
    const int n = static_cast<int>(g.vNodes.size());
    std::vector<Node> others;
    for (int i = 0; i < kOutside; ++i) {
      std::string id = "o" + std::to_string(i);
      others.push_back(Node(&id[0], i));
    }
    std::uniform_int_distribution<int> any(0, n - 1);
    for (int e = 0; e < 2 * kOutside; ++e) {
      Node& u = g.vNodes[any(rng)];
      u.vpNeighbours.push_back(&others[e % kOutside]);
      u.vnWeights.push_back(static_cast<float>(rng() % 3));
    }
    const int source = any(rng);
    for (bool isWeighted : {false, true}) {
      SCOPED_TRACE("graph seed " + std::to_string(seed) + (isWeighted ? ", weighted" : ""));
      std::vector<std::uint32_t> outside_bits[2];
      std::vector<int> outside_predecessor[2];
      Outcome outcome[2];
      for (int isLiteral = 0; isLiteral < 2; ++isLiteral) {
        for (int i = 0; i < kOutside; ++i) {
          others[i].nD = kStart[i];
          others[i].pPredecessor = nullptr;
        }
        Dijkstra d;
        d.isLiteralQueue = isLiteral == 1;
        outcome[isLiteral] = run(d, g, source, isWeighted, seed);
        for (Node& o : others) {
          std::uint32_t bits;
          std::memcpy(&bits, &o.nD, sizeof bits);
          outside_bits[isLiteral].push_back(bits);
          outside_predecessor[isLiteral].push_back(o.pPredecessor ? o.pPredecessor->iNodeNum : -1);
        }
      }
      ASSERT_EQ(outcome[0].settled, outcome[1].settled);
      ASSERT_EQ(outcome[0].nD_bits, outcome[1].nD_bits);
      ASSERT_EQ(outcome[0].predecessor, outcome[1].predecessor);
      ASSERT_EQ(outcome[0].next_draw, outcome[1].next_draw);
      ASSERT_EQ(outside_bits[0], outside_bits[1]);
      ASSERT_EQ(outside_predecessor[0], outside_predecessor[1]);
    }
  }
}

// The weighted search reads the neighbour lists into an arc array of its own.
// One object reused across searches must see every change made to the graph
// in between, also changes that keep every count and size: edges moved with
// the same degrees, weights changed in place, another graph of the same size,
// the nodes rebuilt in place.
TEST(SearchEquivalenceEdge, ReusedObjectSeesTheGraphAsChangedBetweenSearches) {
  enum class Change { kNone, kRewiredSameDegrees, kWeightsChanged, kOtherGraph, kNodesRebuilt };
  const Change kChanges[] = {Change::kNone, Change::kRewiredSameDegrees, Change::kWeightsChanged,
                             Change::kOtherGraph, Change::kNodesRebuilt};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    for (Change change : kChanges) {
      SCOPED_TRACE("graph seed " + std::to_string(seed) + ", change " +
                   std::to_string(static_cast<int>(change)));
      std::mt19937 rng(seed);
      Graph first;
      make_graph(first, Kind::kSmallInts, rng);
      Graph second;
      Graph* g = &first;
      const int n = static_cast<int>(first.vNodes.size());
      Dijkstra fast;
      run(fast, first, static_cast<int>(rng() % n), true, seed);

      switch (change) {
        case Change::kNone:
          break;
        case Change::kRewiredSameDegrees:
          // Every entry points one node further on: all degrees and list
          // sizes stay, the edges do not.
          for (Node& v : first.vNodes) {
            for (Node*& w : v.vpNeighbours) w = &first.vNodes[(w->iNodeNum + 1) % n];
          }
          break;
        case Change::kWeightsChanged:
          for (Node& v : first.vNodes) {
            for (float& w : v.vnWeights) w = static_cast<float>(rng() % 4);
          }
          break;
        case Change::kOtherGraph: {
          // Same node count; a different graph object and edge set.
          std::mt19937 other(seed + 1000);
          make_graph(second, Kind::kZeros, other, n);
          g = &second;
          break;
        }
        case Change::kNodesRebuilt: {
          // Same node count and degrees, nodes destroyed and made anew in
          // place, edges shifted.
          std::vector<std::vector<int> > lists(n);
          std::vector<std::vector<float> > weights(n);
          for (int i = 0; i < n; ++i) {
            for (Node* w : first.vNodes[i].vpNeighbours) lists[i].push_back((w->iNodeNum + 2) % n);
            weights[i] = first.vNodes[i].vnWeights;
          }
          first.vNodes.clear();
          for (int i = 0; i < n; ++i) {
            std::string id = "v" + std::to_string(i);
            first.vNodes.push_back(Node(&id[0], i));
          }
          for (int i = 0; i < n; ++i) {
            for (int j : lists[i]) first.vNodes[i].vpNeighbours.push_back(&first.vNodes[j]);
            first.vNodes[i].vnWeights = weights[i];
          }
          break;
        }
      }

      const int gn = static_cast<int>(g->vNodes.size());
      const int source = static_cast<int>(rng() % gn);
      Dijkstra literal_queue;
      literal_queue.isLiteralQueue = true;
      Outcome literal = run(literal_queue, *g, source, true, seed * 31u);
      Outcome quick = run(fast, *g, source, true, seed * 31u);
      ASSERT_EQ(quick.settled, literal.settled);
      ASSERT_EQ(quick.nD_bits, literal.nD_bits);
      ASSERT_EQ(quick.predecessor, literal.predecessor);
      ASSERT_EQ(quick.next_draw, literal.next_draw);
    }
  }
}
