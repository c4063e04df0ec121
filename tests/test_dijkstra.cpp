// The single-source searches, extract_min and relax on their own, the
// trace-back of recorded routes and the enumeration of all shortest paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "support.h"

using testsupport::find_node;
using testsupport::path_ids;

namespace {

typedef std::vector<Node*> Path;
typedef std::vector<Path*> PathList;

// A graph read from pairwise tab text (none: an empty graph to fill by hand)
// and the search object of a test.
struct Searched {
  Searched() = default;
  explicit Searched(const std::string& text, bool weighted = false) : weighted(weighted) {
    testsupport::read_pairs_text(text, g, weighted);
  }
  Node* operator[](const char* id) { return find_node(g, id); }
  // Seeds the C generator, then searches from source with a fresh d, weighted
  // when the graph was read so.
  int search(const char* source, unsigned seed = 42, bool literal = false) {
    d = Dijkstra();
    d.isLiteralQueue = literal;
    std::srand(seed);
    Node* s = (*this)[source];
    return weighted ? d.dijkstra_weight(&g, s) : d.dijkstra_noweight(&g, s);
  }
  Graph g;
  Dijkstra d;
  bool weighted = false;
};

std::string ids(Path& p) { return path_ids({&p}).front(); }

// Position of v in the settled order of the last search.
int settled_at(const Dijkstra& d, const Node* v) {
  for (std::size_t i = 0; i < d.vpS.size(); ++i) {
    if (d.vpS[i] == v) return static_cast<int>(i);
  }
  return -1;
}

// s-b, s-c, b-d, c-d: two equally short routes to d.
//   s - b
//   |   |
//   c - d
const char* const kSquare = "s\tb\ns\tc\nb\td\nc\td\n";

// Two diamonds joined at b: four shortest routes from s to t.
//      a1      c1
//   s <  > b <  > t
//      a2      c2
const char* const kLayered = "s\ta1\ns\ta2\na1\tb\na2\tb\nb\tc1\nb\tc2\nc1\tt\nc2\tt\n";

struct Mechanism {
  const char* name;
  bool isLiteral;
};
const Mechanism kBoth[] = {{"FastQueue", false}, {"LiteralQueue", true}};

}  // namespace

// ---------------------------------------------------------------------------
// Searches, each run with either queue
// ---------------------------------------------------------------------------

class DijkstraSearch : public ::testing::TestWithParam<Mechanism> {
protected:
  bool literal() const { return GetParam().isLiteral; }
};

INSTANTIATE_TEST_SUITE_P(EitherQueue, DijkstraSearch, ::testing::ValuesIn(kBoth),
                         [](const ::testing::TestParamInfo<Mechanism>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(DijkstraSearch, PathOfThreeGivesHopCountsAndPredecessors) {
  Searched net("a\tb\nb\tc\n");
  EXPECT_EQ(net.search("a", 42, literal()), 1);
  EXPECT_EQ(net["a"]->nD, 0.0f);
  EXPECT_EQ(net["b"]->nD, 1.0f);
  EXPECT_EQ(net["c"]->nD, 2.0f);
  EXPECT_EQ(net["a"]->pPredecessor, nullptr);
  EXPECT_EQ(net["b"]->pPredecessor, net["a"]);
  EXPECT_EQ(net["c"]->pPredecessor, net["b"]);
  EXPECT_EQ(net.d.pSource, net["a"]);
  EXPECT_EQ(net.d.pGraph, &net.g);
  EXPECT_TRUE(net.d.vpQ.empty());
  ASSERT_EQ(net.d.vpS.size(), 3u);
  EXPECT_EQ(net.d.vpS[0], net["a"]);
}

// The predecessor of d is whichever of b and c the shuffled queue put first;
// over many seeds both occur and the distances never change.
TEST_P(DijkstraSearch, SquareRecordsEitherPredecessorByQueueOrder) {
  Searched net(kSquare);
  Node* s = net["s"];
  Node* b = net["b"];
  Node* c = net["c"];
  Node* dd = net["d"];
  int via_b = 0, via_c = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    net.search("s", seed, literal());
    ASSERT_EQ(s->nD, 0.0f);
    ASSERT_EQ(b->nD, 1.0f);
    ASSERT_EQ(c->nD, 1.0f);
    ASSERT_EQ(dd->nD, 2.0f);
    Node* first = settled_at(net.d, b) < settled_at(net.d, c) ? b : c;
    ASSERT_EQ(dd->pPredecessor, first);
    (first == b ? via_b : via_c)++;
  }
  EXPECT_GT(via_b, 0);
  EXPECT_GT(via_c, 0);
}

TEST_P(DijkstraSearch, WeightedCasesGiveFixedDistancesAndPredecessors) {
  struct Case {
    const char* name;
    const char* edges;
    const char* target;
    float nD;
    const char* predecessor;  // "" for none
  } cases[] = {
      {"short detour beats the direct edge", "s\ta\t1\ns\tb\t10\na\tb\t1\n", "b", 2, "a"},
      {"the cheaper of two equal-hop routes", "s\ta\t1\ns\tc\t1\na\tb\t1\nc\tb\t5\n", "b", 2, "a"},
      {"zero weight", "s\ta\t0\n", "a", 0, "s"},
      {"zero weight leaves the source alone", "s\ta\t0\n", "s", 0, ""},
      {"a fractional weight gives a fractional distance", "s\ta\t0.5\na\tt\t1\n", "t", 1.5f, "a"},
      {"weight 999999 is no route", "s\ta\t999999\n", "a", _dMAX, ""},
      {"a sum of 999999 is no route", "s\ta\t1\na\tb\t999998\n", "b", _dMAX, ""},
      {"a route before the long edge is kept", "s\ta\t1\na\tb\t999999\n", "a", 1, "s"},
      // 0.04 + 999998.9375 is below 999999 in double precision but rounds to
      // 999999 in single precision.
      {"a float sum that rounds to 999999", "s\ta\t0.04\na\tb\t999998.9375\n", "b", _dMAX, ""},
      {"just below 999999 is reached", "s\ta\t0.5\na\tb\t999998.4375\n", "b", 999998.9375f, "a"},
      {"NaN weight never lowers", "s\ta\tnan\n", "a", _dMAX, ""},
      {"infinite weight never lowers", "s\ta\tinf\n", "a", _dMAX, ""},
      {"NaN edge beside a real route", "s\ta\tnan\ns\tb\t1\nb\ta\t2\n", "a", 3, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader refuses a NaN weight, so a NaN edge is read with the weight
    // 7777 and given its NaN afterwards.
    std::string edges = c.edges;
    for (std::size_t at; (at = edges.find("nan")) != std::string::npos;) {
      edges.replace(at, 3, "7777");
    }
    Searched net(edges, true);
    for (Node& v : net.g.vNodes) {
      for (float& w : v.vnWeights) {
        if (w == 7777.0f) w = std::nanf("");
      }
    }
    for (unsigned seed = 1; seed <= 20; ++seed) {
      net.search("s", seed, literal());
      Node* t = net[c.target];
      ASSERT_EQ(t->nD, c.nD) << "seed " << seed;
      ASSERT_EQ(t->pPredecessor, *c.predecessor ? net[c.predecessor] : nullptr) << "seed " << seed;
      ASSERT_EQ(net.d.vpS.size(), net.g.vNodes.size());
    }
  }
}

// Unreached nodes come last, still at 999999 and without predecessor.
TEST_P(DijkstraSearch, SourceWithoutNeighboursLeavesEveryOtherNodeUnreached) {
  // x-s is a pair without weight, so s is a node that links nothing.
  Searched net("x\ts\na\tb\t1\nb\tc\t2\n", true);
  Node* s = net["s"];
  ASSERT_TRUE(s->vpNeighbours.empty());
  net.search("s", 42, literal());
  ASSERT_EQ(net.d.vpS.size(), net.g.vNodes.size());
  EXPECT_EQ(net.d.vpS[0], s);
  for (Node& v : net.g.vNodes) {
    if (&v == s) continue;
    EXPECT_EQ(v.nD, _dMAX) << v.pId;
    EXPECT_EQ(v.pPredecessor, nullptr) << v.pId;
  }
}

TEST_P(DijkstraSearch, OneNodeGraphDrawsNothing) {
  Searched net;
  char id[] = "solo";
  net.g.vNodes.push_back(Node(id, 0));
  std::srand(42);
  const int next = std::rand();
  net.search("solo", 42, literal());
  EXPECT_EQ(std::rand(), next);
  EXPECT_EQ(net.g.vNodes[0].nD, 0.0f);
  EXPECT_EQ(net.g.vNodes[0].pPredecessor, nullptr);
  ASSERT_EQ(net.d.vpS.size(), 1u);
  EXPECT_TRUE(net.d.vpQ.empty());
}

TEST_P(DijkstraSearch, SearchOfNNodesDrawsNMinusOneNumbers) {
  Searched net(kLayered);  // 7 nodes
  std::vector<int> r;
  std::srand(42);
  for (int i = 0; i < 7; ++i) r.push_back(std::rand());
  net.search("s", 42, literal());
  EXPECT_EQ(std::rand(), r[6]);
}

TEST_P(DijkstraSearch, SecondSearchKeepsNothingOfTheFirst) {
  // a-b-c and a separate pair x-y.
  Searched net("a\tb\nb\tc\nx\ty\n");
  net.search("a", 42, literal());
  net.d.dijkstra_noweight(&net.g, net["x"]);
  for (const char* id : {"a", "b", "c"}) {
    EXPECT_EQ(net[id]->nD, _dMAX) << id;
    EXPECT_EQ(net[id]->pPredecessor, nullptr) << id;
  }
  EXPECT_EQ(net["x"]->nD, 0.0f);
  EXPECT_EQ(net["y"]->nD, 1.0f);
  EXPECT_EQ(net["y"]->pPredecessor, net["x"]);
  EXPECT_EQ(net.d.vpS.size(), 5u);
}

// ---------------------------------------------------------------------------
// extract_min and relax on their own
// ---------------------------------------------------------------------------

class QueueSteps : public ::testing::Test {
protected:
  QueueSteps() {
    char x[] = "x", y[] = "y", z[] = "z";
    g.vNodes.push_back(Node(x, 0));
    g.vNodes.push_back(Node(y, 1));
    g.vNodes.push_back(Node(z, 2));
  }
  Node* at(int i) { return &g.vNodes[i]; }
  Graph g;
  Dijkstra d;
};

TEST_F(QueueSteps, ExtractMinOnEmptyQueueGivesNull) {
  std::vector<Node*> q;
  EXPECT_EQ(d.extract_min(q), nullptr);
  EXPECT_TRUE(q.empty());
}

TEST_F(QueueSteps, ExtractMinTakesTheFirstOfTheSmallestAndKeepsTheOrder) {
  at(0)->nD = 3;
  at(1)->nD = 1;
  at(2)->nD = 1;
  std::vector<Node*> q{at(0), at(1), at(2)};
  EXPECT_EQ(d.extract_min(q), at(1));
  EXPECT_EQ(q, (std::vector<Node*>{at(0), at(2)}));
  EXPECT_EQ(d.extract_min(q), at(2));
  EXPECT_EQ(d.extract_min(q), at(0));
  EXPECT_TRUE(q.empty());
}

TEST_F(QueueSteps, ExtractMinOfAllUnreachedTakesTheFirst) {
  std::vector<Node*> q{at(2), at(0), at(1)};
  EXPECT_EQ(d.extract_min(q), at(2));
  EXPECT_EQ(q, (std::vector<Node*>{at(0), at(1)}));
}

TEST_F(QueueSteps, RelaxLowersOnlyOnAStrictlyBetterOffer) {
  Node* u = at(0);
  Node* v = at(1);
  Node* w = at(2);
  u->nD = 1;
  w->nD = 2;
  v->nD = 3;
  v->pPredecessor = w;
  EXPECT_EQ(d.relax(u, v, 2.0f), 1);  // equal offer
  EXPECT_EQ(v->nD, 3.0f);
  EXPECT_EQ(v->pPredecessor, w);
  d.relax(u, v, std::nanf(""));
  d.relax(u, v, INFINITY);
  EXPECT_EQ(v->nD, 3.0f);
  EXPECT_EQ(v->pPredecessor, w);
  d.relax(u, v, 1.5f);
  EXPECT_EQ(v->nD, 2.5f);
  EXPECT_EQ(v->pPredecessor, u);
}

TEST_F(QueueSteps, RelaxStoresExactlyTheSingleSumItCompared) {
  Node* u = at(0);
  Node* v = at(1);
  u->nD = 0.1f;
  v->nD = _dMAX;
  d.relax(u, v, 0.2f);
  EXPECT_EQ(v->nD, 0.1f + 0.2f);
  EXPECT_EQ(v->pPredecessor, u);
  // One that rounds up to 999999 in single precision is no offer at all.
  u->nD = 0.04f;
  v->nD = _dMAX;
  v->pPredecessor = nullptr;
  d.relax(u, v, 999998.9375f);
  EXPECT_EQ(v->nD, _dMAX);
  EXPECT_EQ(v->pPredecessor, nullptr);
}

// ---------------------------------------------------------------------------
// trace_back and multiple_trace_back
// ---------------------------------------------------------------------------

TEST(TraceBack, FollowsTheRecordedRouteOfTheSquare) {
  Searched net(kSquare);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    net.search("s", seed);
    Path path(3, net["b"]);  // trace_back empties it first
    EXPECT_EQ(net.d.trace_back(net["d"], path), 0);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], net["d"]);
    EXPECT_EQ(path[1], net["d"]->pPredecessor);
    EXPECT_EQ(path[2], net["s"]);
  }
}

TEST(TraceBack, SourceAndUnreachedNodeGiveThemselvesAlone) {
  Searched net(std::string(kSquare) + "x\ty\n");
  net.search("s");
  Path path;
  EXPECT_EQ(net.d.trace_back(net["s"], path), 1);
  EXPECT_EQ(ids(path), "s");
  EXPECT_EQ(net.d.trace_back(net["x"], path), 1);
  EXPECT_EQ(ids(path), "x");
}

// Predecessor links that run in a cycle never reach pSource: the walk stops
// after as many nodes as the graph has, without pSource.
TEST(TraceBack, CycleOfPredecessorsEndsAfterAtMostNNodes) {
  Searched net(kSquare);
  net.search("s");
  net["b"]->pPredecessor = net["d"];
  net["d"]->pPredecessor = net["b"];
  Path path;
  EXPECT_EQ(net.d.trace_back(net["d"], path), 0);
  EXPECT_EQ(path.size(), net.g.vNodes.size());
  EXPECT_EQ(ids(path), "d,b,d,b");
}

// Another object searched the graph last: its links end at its own source.
TEST(TraceBack, LinksOfAnotherSearchEndAtThatSearchesSource) {
  Searched net("a\tb\nb\tc\nc\td\n");
  net.search("a");
  Dijkstra second;
  second.dijkstra_noweight(&net.g, net["c"]);
  Path path;
  EXPECT_EQ(net.d.trace_back(net["d"], path), 0);
  EXPECT_EQ(ids(path), "d,c");
}

TEST(TraceBack, MultipleTraceBackAppendsOnePathPerTargetInOrder) {
  Searched net(std::string(kSquare) + "x\ty\n");
  net.search("s");
  PathList list{new Path{net["y"]}};
  std::vector<Node*> targets{net["s"], net["d"], net["x"]};
  const std::vector<Node*> before = targets;
  EXPECT_EQ(net.d.multiple_trace_back(targets, list), 1);
  EXPECT_EQ(targets, before);
  Path recorded;
  net.d.trace_back(net["d"], recorded);
  EXPECT_EQ(path_ids(list), (std::vector<std::string>{"y", "s", ids(recorded), "x"}));

  EXPECT_EQ(net.d.multiple_trace_back(std::vector<Node*>(), list), 1);
  EXPECT_EQ(list.size(), 4u);
  release_paths(list);
}

TEST(TraceBack, MultipleTraceBackGivesARepeatedTargetTwoSeparatePaths) {
  Searched net(kSquare);
  net.search("s");
  PathList list;
  net.d.multiple_trace_back({net["d"], net["d"]}, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0], list[1]);
  EXPECT_EQ(*list[0], *list[1]);
  release_paths(list);
}

// ---------------------------------------------------------------------------
// find_all_shortest_paths
// ---------------------------------------------------------------------------

// Every case holds for any state of rand() before the search.
TEST(AllShortestPaths, GivesEveryRouteSteppingDownByOneInAFixedOrder) {
  struct Case {
    const char* name;
    std::string edges;
    bool weighted;
    const char* target;
    std::vector<const char*> left_in_list;  // one-node paths there on entry
    int result;
    std::vector<std::string> paths;  // the whole list afterwards
  } cases[] = {
      {"square: both routes in neighbour order", kSquare, false, "d", {}, 1, {"d,b,s", "d,c,s"}},
      // Branches split off in a pass queue up behind all paths of that pass,
      // so the order is not that of a depth-first walk.
      {"layered graph: breadth order",
       kLayered,
       false,
       "t",
       {},
       1,
       {"t,c1,b,a1,s", "t,c2,b,a1,s", "t,c1,b,a2,s", "t,c2,b,a2,s"}},
      {"source as target gives the source alone", kSquare, false, "s", {}, 1, {"s"}},
      {"unreached target appends nothing", std::string(kSquare) + "x\ty\n", false, "x", {}, 0, {}},
      {"paths already in the list are left alone",
       kSquare,
       false,
       "d",
       {"d"},
       1,
       {"d", "d,b,s", "d,c,s"}},
      // After a weighted search the distances need not be whole: no route
      // steps down by exactly 1 all the way, so every route is dropped.
      {"fractional distances drop every route", "s\ta\t0.5\na\tt\t1\n", true, "t", {}, 1, {}},
  };
  std::vector<unsigned> seeds{42};
  for (unsigned seed = 1; seed <= 20; ++seed) seeds.push_back(seed);
  for (const Case& c : cases) {
    Searched net(c.edges, c.weighted);
    for (unsigned seed : seeds) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      net.search("s", seed);
      PathList list;
      for (const char* id : c.left_in_list) list.push_back(new Path{net[id]});
      const PathList on_entry = list;
      EXPECT_EQ(net.d.find_all_shortest_paths(net[c.target], list), c.result);
      EXPECT_EQ(path_ids(list), c.paths);
      ASSERT_GE(list.size(), on_entry.size());
      EXPECT_TRUE(std::equal(on_entry.begin(), on_entry.end(), list.begin()));
      release_paths(list);
    }
  }
}

// c lost its link to s after the search: the route through c finds no
// neighbour one step nearer and is dropped, the route through b stays.
TEST(AllShortestPaths, RouteWithoutANearerNeighbourIsDropped) {
  Searched net(kSquare);
  net.search("s");
  std::vector<Node*>& cn = net["c"]->vpNeighbours;
  cn.erase(std::remove(cn.begin(), cn.end(), net["s"]), cn.end());
  PathList list;
  EXPECT_EQ(net.d.find_all_shortest_paths(net["d"], list), 1);
  EXPECT_EQ(path_ids(list), std::vector<std::string>{"d,b,s"});
  release_paths(list);
}

// A chain of four squares joined corner to corner: 2^4 shortest routes,
// each a real route of nD edges, none twice.
TEST(AllShortestPaths, ChainOfSquaresGivesEveryRouteOnce) {
  std::string text;
  for (int k = 0; k < 4; ++k) {
    std::string a = "n" + std::to_string(k), b = "n" + std::to_string(k + 1);
    std::string u = "u" + std::to_string(k), l = "l" + std::to_string(k);
    text += a + "\t" + u + "\n" + a + "\t" + l + "\n" + u + "\t" + b + "\n" + l + "\t" + b + "\n";
  }
  Searched net(text);
  net.search("n0");
  PathList list;
  net.d.find_all_shortest_paths(net["n4"], list);
  ASSERT_EQ(list.size(), 16u);
  const std::vector<std::string> routes = path_ids(list);
  EXPECT_EQ(std::set<std::string>(routes.begin(), routes.end()).size(), 16u);
  for (Path* p : list) {
    ASSERT_EQ(p->size(), 9u);
    EXPECT_EQ(p->front(), net["n4"]);
    EXPECT_EQ(p->back(), net["n0"]);
    for (std::size_t i = 1; i < p->size(); ++i) {
      const std::vector<Node*>& nb = (*p)[i - 1]->vpNeighbours;
      EXPECT_NE(std::find(nb.begin(), nb.end(), (*p)[i]), nb.end());
      EXPECT_EQ((*p)[i]->nD, (*p)[i - 1]->nD - 1);
    }
  }
  release_paths(list);
}
