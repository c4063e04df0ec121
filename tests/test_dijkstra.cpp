// The single-source searches, extract_min and relax on their own, the
// trace-back of recorded routes and the enumeration of all shortest paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "pairs_parser.h"
#include "support.h"

using testsupport::TempDir;

namespace {

typedef std::vector<Node*> Path;
typedef std::vector<Path*> PathList;

// Builds g (freshly constructed) from pairwise tab text through the real
// readers; weighted when the lines carry a third field.
void read_graph(Graph& g, const std::string& text, bool weighted = false) {
  TempDir dir;
  testsupport::write_file(dir.file("g.tab"), text);
  CPairs_Parser parser;
  if (weighted) {
    parser.generate_weighted_undirected_graph_without_self_pairing(dir.file("g.tab"), g);
  } else {
    parser.generate_undirected_graph_without_self_pairing(dir.file("g.tab"), g);
  }
  testsupport::ExpectGraphConsistent(g);
}

Node* node(Graph& g, const char* id) {
  for (Node& v : g.vNodes) {
    if (std::strcmp(v.pId, id) == 0) return &v;
  }
  ADD_FAILURE() << "no node " << id;
  return nullptr;
}

std::string ids(const Path& p) {
  std::string s;
  for (Node* v : p) s += std::string(s.empty() ? "" : ",") + v->pId;
  return s;
}

std::vector<std::string> ids(const PathList& list) {
  std::vector<std::string> r;
  for (Path* p : list) r.push_back(ids(*p));
  return r;
}

void release(PathList& list) {
  for (Path* p : list) delete p;
  list.clear();
}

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
const char* const kLayered =
    "s\ta1\ns\ta2\na1\tb\na2\tb\nb\tc1\nb\tc2\nc1\tt\nc2\tt\n";

struct Mechanism {
  const char* name;
  bool isLiteral;
};
const Mechanism kBoth[] = {{"fast queue", false}, {"literal queue", true}};

}  // namespace

// ---------------------------------------------------------------------------
// Searches
// ---------------------------------------------------------------------------

TEST(DijkstraSearch, PathOfThreeGivesHopCountsAndPredecessors) {
  Graph g;
  read_graph(g, "a\tb\nb\tc\n");
  for (const Mechanism& m : kBoth) {
    SCOPED_TRACE(m.name);
    std::srand(42);
    Dijkstra d;
    d.isLiteralQueue = m.isLiteral;
    EXPECT_EQ(d.dijkstra_noweight(&g, node(g, "a")), 1);
    EXPECT_EQ(node(g, "a")->nD, 0.0f);
    EXPECT_EQ(node(g, "b")->nD, 1.0f);
    EXPECT_EQ(node(g, "c")->nD, 2.0f);
    EXPECT_EQ(node(g, "a")->pPredecessor, nullptr);
    EXPECT_EQ(node(g, "b")->pPredecessor, node(g, "a"));
    EXPECT_EQ(node(g, "c")->pPredecessor, node(g, "b"));
    EXPECT_EQ(d.pSource, node(g, "a"));
    EXPECT_EQ(d.pGraph, &g);
    EXPECT_TRUE(d.vpQ.empty());
    ASSERT_EQ(d.vpS.size(), 3u);
    EXPECT_EQ(d.vpS[0], node(g, "a"));
  }
}

// The predecessor of d is whichever of b and c the shuffled queue put first;
// over many seeds both occur and the distances never change.
TEST(DijkstraSearch, SquareRecordsEitherPredecessorByQueueOrder) {
  Graph g;
  read_graph(g, kSquare);
  Node* s = node(g, "s");
  Node* b = node(g, "b");
  Node* c = node(g, "c");
  Node* dd = node(g, "d");
  int via_b = 0, via_c = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    Dijkstra d;
    d.dijkstra_noweight(&g, s);
    ASSERT_EQ(s->nD, 0.0f);
    ASSERT_EQ(b->nD, 1.0f);
    ASSERT_EQ(c->nD, 1.0f);
    ASSERT_EQ(dd->nD, 2.0f);
    Node* first = settled_at(d, b) < settled_at(d, c) ? b : c;
    ASSERT_EQ(dd->pPredecessor, first);
    (first == b ? via_b : via_c)++;
  }
  EXPECT_GT(via_b, 0);
  EXPECT_GT(via_c, 0);
}

TEST(DijkstraSearch, WeightedCasesGiveFixedDistancesAndPredecessors) {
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
    Graph g;
    read_graph(g, c.edges, true);
    for (const Mechanism& m : kBoth) {
      SCOPED_TRACE(std::string(c.name) + ", " + m.name);
      for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        Dijkstra d;
        d.isLiteralQueue = m.isLiteral;
        d.dijkstra_weight(&g, node(g, "s"));
        Node* t = node(g, c.target);
        ASSERT_EQ(t->nD, c.nD) << "seed " << seed;
        if (*c.predecessor) {
          ASSERT_EQ(t->pPredecessor, node(g, c.predecessor)) << "seed " << seed;
        } else {
          ASSERT_EQ(t->pPredecessor, nullptr) << "seed " << seed;
        }
        ASSERT_EQ(d.vpS.size(), g.vNodes.size());
      }
    }
  }
}

// Unreached nodes come last, still at 999999 and without predecessor.
TEST(DijkstraSearch, SourceWithoutNeighboursLeavesEveryOtherNodeUnreached) {
  // x-s is a pair without weight, so s is a node that links nothing.
  Graph g;
  read_graph(g, "x\ts\na\tb\t1\nb\tc\t2\n", true);
  Node* s = node(g, "s");
  ASSERT_TRUE(s->vpNeighbours.empty());
  for (const Mechanism& m : kBoth) {
    SCOPED_TRACE(m.name);
    std::srand(42);
    Dijkstra d;
    d.isLiteralQueue = m.isLiteral;
    d.dijkstra_weight(&g, s);
    ASSERT_EQ(d.vpS.size(), g.vNodes.size());
    EXPECT_EQ(d.vpS[0], s);
    for (Node& v : g.vNodes) {
      if (&v == s) continue;
      EXPECT_EQ(v.nD, _dMAX) << v.pId;
      EXPECT_EQ(v.pPredecessor, nullptr) << v.pId;
    }
  }
}

TEST(DijkstraSearch, OneNodeGraphDrawsNothing) {
  for (const Mechanism& m : kBoth) {
    SCOPED_TRACE(m.name);
    Graph g;
    char id[] = "solo";
    g.vNodes.push_back(Node(id, 0));
    std::srand(42);
    const int next = std::rand();
    std::srand(42);
    Dijkstra d;
    d.isLiteralQueue = m.isLiteral;
    d.dijkstra_noweight(&g, &g.vNodes[0]);
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(g.vNodes[0].nD, 0.0f);
    EXPECT_EQ(g.vNodes[0].pPredecessor, nullptr);
    ASSERT_EQ(d.vpS.size(), 1u);
    EXPECT_TRUE(d.vpQ.empty());
  }
}

TEST(DijkstraSearch, SearchOfNNodesDrawsNMinusOneNumbers) {
  Graph g;
  read_graph(g, kLayered);  // 7 nodes
  std::vector<int> r;
  std::srand(42);
  for (int i = 0; i < 7; ++i) r.push_back(std::rand());
  for (const Mechanism& m : kBoth) {
    SCOPED_TRACE(m.name);
    std::srand(42);
    Dijkstra d;
    d.isLiteralQueue = m.isLiteral;
    d.dijkstra_noweight(&g, node(g, "s"));
    EXPECT_EQ(std::rand(), r[6]);
  }
}

TEST(DijkstraSearch, SecondSearchKeepsNothingOfTheFirst) {
  // a-b-c and a separate pair x-y.
  Graph g;
  read_graph(g, "a\tb\nb\tc\nx\ty\n");
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "a"));
  d.dijkstra_noweight(&g, node(g, "x"));
  for (const char* id : {"a", "b", "c"}) {
    EXPECT_EQ(node(g, id)->nD, _dMAX) << id;
    EXPECT_EQ(node(g, id)->pPredecessor, nullptr) << id;
  }
  EXPECT_EQ(node(g, "x")->nD, 0.0f);
  EXPECT_EQ(node(g, "y")->nD, 1.0f);
  EXPECT_EQ(node(g, "y")->pPredecessor, node(g, "x"));
  EXPECT_EQ(d.vpS.size(), 5u);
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
  Graph g;
  read_graph(g, kSquare);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    Dijkstra d;
    d.dijkstra_noweight(&g, node(g, "s"));
    Path path(3, node(g, "b"));  // trace_back empties it first
    EXPECT_EQ(d.trace_back(node(g, "d"), path), 0);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], node(g, "d"));
    EXPECT_EQ(path[1], node(g, "d")->pPredecessor);
    EXPECT_EQ(path[2], node(g, "s"));
  }
}

TEST(TraceBack, SourceAndUnreachedNodeGiveThemselvesAlone) {
  Graph g;
  read_graph(g, std::string(kSquare) + "x\ty\n");
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  Path path;
  EXPECT_EQ(d.trace_back(node(g, "s"), path), 1);
  EXPECT_EQ(ids(path), "s");
  EXPECT_EQ(d.trace_back(node(g, "x"), path), 1);
  EXPECT_EQ(ids(path), "x");
}

// Predecessor links that run in a cycle never reach pSource: the walk stops
// after as many nodes as the graph has, without pSource.
TEST(TraceBack, CycleOfPredecessorsEndsAfterAtMostNNodes) {
  Graph g;
  read_graph(g, kSquare);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  node(g, "b")->pPredecessor = node(g, "d");
  node(g, "d")->pPredecessor = node(g, "b");
  Path path;
  EXPECT_EQ(d.trace_back(node(g, "d"), path), 0);
  EXPECT_EQ(path.size(), g.vNodes.size());
  EXPECT_EQ(ids(path), "d,b,d,b");
}

// Another object searched the graph last: its links end at its own source.
TEST(TraceBack, LinksOfAnotherSearchEndAtThatSearchesSource) {
  Graph g;
  read_graph(g, "a\tb\nb\tc\nc\td\n");
  std::srand(42);
  Dijkstra first, second;
  first.dijkstra_noweight(&g, node(g, "a"));
  second.dijkstra_noweight(&g, node(g, "c"));
  Path path;
  EXPECT_EQ(first.trace_back(node(g, "d"), path), 0);
  EXPECT_EQ(ids(path), "d,c");
}

TEST(TraceBack, MultipleTraceBackAppendsOnePathPerTargetInOrder) {
  Graph g;
  read_graph(g, std::string(kSquare) + "x\ty\n");
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  PathList list{new Path{node(g, "y")}};
  std::vector<Node*> targets{node(g, "s"), node(g, "d"), node(g, "x")};
  const std::vector<Node*> before = targets;
  EXPECT_EQ(d.multiple_trace_back(targets, list), 1);
  EXPECT_EQ(targets, before);
  Path recorded;
  d.trace_back(node(g, "d"), recorded);
  EXPECT_EQ(ids(list), (std::vector<std::string>{"y", "s", ids(recorded), "x"}));

  EXPECT_EQ(d.multiple_trace_back(std::vector<Node*>(), list), 1);
  EXPECT_EQ(list.size(), 4u);
  release(list);
}

TEST(TraceBack, MultipleTraceBackGivesARepeatedTargetTwoSeparatePaths) {
  Graph g;
  read_graph(g, kSquare);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  PathList list;
  d.multiple_trace_back({node(g, "d"), node(g, "d")}, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0], list[1]);
  EXPECT_EQ(*list[0], *list[1]);
  release(list);
}

// ---------------------------------------------------------------------------
// find_all_shortest_paths
// ---------------------------------------------------------------------------

TEST(AllShortestPaths, SquareGivesBothRoutesInNeighbourOrderEveryRun) {
  Graph g;
  read_graph(g, kSquare);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    Dijkstra d;
    d.dijkstra_noweight(&g, node(g, "s"));
    PathList list;
    EXPECT_EQ(d.find_all_shortest_paths(node(g, "d"), list), 1);
    EXPECT_EQ(ids(list), (std::vector<std::string>{"d,b,s", "d,c,s"}));
    release(list);
  }
}

// Branches split off in a pass queue up behind all paths of that pass, so
// the order is not that of a depth-first walk.
TEST(AllShortestPaths, LayeredGraphGivesTheFixedBreadthOrder) {
  Graph g;
  read_graph(g, kLayered);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    Dijkstra d;
    d.dijkstra_noweight(&g, node(g, "s"));
    PathList list;
    EXPECT_EQ(d.find_all_shortest_paths(node(g, "t"), list), 1);
    EXPECT_EQ(ids(list), (std::vector<std::string>{"t,c1,b,a1,s", "t,c2,b,a1,s",
                                                   "t,c1,b,a2,s", "t,c2,b,a2,s"}));
    release(list);
  }
}

TEST(AllShortestPaths, SourceAsTargetGivesTheSourceAlone) {
  Graph g;
  read_graph(g, kSquare);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  PathList list;
  EXPECT_EQ(d.find_all_shortest_paths(node(g, "s"), list), 1);
  EXPECT_EQ(ids(list), std::vector<std::string>{"s"});
  release(list);
}

TEST(AllShortestPaths, UnreachedTargetAppendsNothing) {
  Graph g;
  read_graph(g, std::string(kSquare) + "x\ty\n");
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  PathList list;
  EXPECT_EQ(d.find_all_shortest_paths(node(g, "x"), list), 0);
  EXPECT_TRUE(list.empty());
}

TEST(AllShortestPaths, PathsAlreadyInTheListAreLeftAlone) {
  Graph g;
  read_graph(g, kSquare);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  Path* old = new Path{node(g, "d")};
  PathList list{old};
  EXPECT_EQ(d.find_all_shortest_paths(node(g, "d"), list), 1);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], old);
  EXPECT_EQ(ids(list), (std::vector<std::string>{"d", "d,b,s", "d,c,s"}));
  release(list);
}

// c lost its link to s after the search: the route through c finds no
// neighbour one step nearer and is dropped, the route through b stays.
TEST(AllShortestPaths, RouteWithoutANearerNeighbourIsDropped) {
  Graph g;
  read_graph(g, kSquare);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "s"));
  std::vector<Node*>& cn = node(g, "c")->vpNeighbours;
  cn.erase(std::remove(cn.begin(), cn.end(), node(g, "s")), cn.end());
  PathList list;
  EXPECT_EQ(d.find_all_shortest_paths(node(g, "d"), list), 1);
  EXPECT_EQ(ids(list), std::vector<std::string>{"d,b,s"});
  release(list);
}

// After a weighted search the distances need not be whole: no route steps
// down by exactly 1 all the way, so every route is dropped.
TEST(AllShortestPaths, FractionalDistancesDropEveryRoute) {
  Graph g;
  read_graph(g, "s\ta\t0.5\na\tt\t1\n", true);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_weight(&g, node(g, "s"));
  ASSERT_EQ(node(g, "t")->nD, 1.5f);
  PathList list;
  EXPECT_EQ(d.find_all_shortest_paths(node(g, "t"), list), 1);
  EXPECT_TRUE(list.empty());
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
  Graph g;
  read_graph(g, text);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_noweight(&g, node(g, "n0"));
  PathList list;
  d.find_all_shortest_paths(node(g, "n4"), list);
  ASSERT_EQ(list.size(), 16u);
  std::set<std::string> distinct;
  for (Path* p : list) {
    distinct.insert(ids(*p));
    ASSERT_EQ(p->size(), 9u);
    EXPECT_EQ(p->front(), node(g, "n4"));
    EXPECT_EQ(p->back(), node(g, "n0"));
    for (std::size_t i = 1; i < p->size(); ++i) {
      const std::vector<Node*>& nb = (*p)[i - 1]->vpNeighbours;
      EXPECT_NE(std::find(nb.begin(), nb.end(), (*p)[i]), nb.end());
      EXPECT_EQ((*p)[i]->nD, (*p)[i - 1]->nD - 1);
    }
  }
  EXPECT_EQ(distinct.size(), 16u);
  release(list);
}
