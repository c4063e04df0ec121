// The near-shortest enumeration after a weighted search, its trace on
// standard output, the search dump and the small free helpers beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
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

void read_weighted(Graph& g, const std::string& text) {
  TempDir dir;
  testsupport::write_file(dir.file("g.tab"), text);
  CPairs_Parser parser;
  parser.generate_weighted_undirected_graph_without_self_pairing(dir.file("g.tab"), g);
  testsupport::ExpectGraphConsistent(g);
}

Node* node(Graph& g, const char* id) {
  for (Node& v : g.vNodes) {
    if (std::strcmp(v.pId, id) == 0) return &v;
  }
  ADD_FAILURE() << "no node " << id;
  return nullptr;
}

std::vector<std::string> ids(const PathList& list) {
  std::vector<std::string> r;
  for (Path* p : list) {
    std::string s;
    for (Node* v : *p) s += std::string(s.empty() ? "" : ",") + v->pId;
    r.push_back(s);
  }
  return r;
}

void release(PathList& list) {
  for (Path* p : list) delete p;
  list.clear();
}

// A weighted graph searched from s, and one enumeration with its trace.
struct Enumeration {
  int result = -1;
  std::string trace;
  std::vector<std::string> paths;
};

Enumeration enumerate(const std::string& edges, const char* target, float threshold) {
  Graph g;
  read_weighted(g, edges);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_weight(&g, node(g, "s"));
  PathList list;
  Enumeration e;
  testing::internal::CaptureStdout();
  e.result = d.find_all_shortest_paths_w(node(g, target), list, threshold);
  e.trace = testing::internal::GetCapturedStdout();
  e.paths = ids(list);
  release(list);
  return e;
}

// Two routes of weight 2 from s to t.
//     a
//   s   t     every edge 1
//     b
const char* const kTwoRouteSquare = "s\ta\t1\ns\tb\t1\na\tt\t1\nb\tt\t1\n";

// t is at 2 through a; the route through b weighs 5.
//   s -1- a -1- t
//   s -2- b -3- t
const char* const kFiltered = "s\ta\t1\na\tt\t1\ns\tb\t2\nb\tt\t3\n";

}  // namespace

TEST(NearShortest, UnreachedTargetLeavesTheListAndSaysBye) {
  Enumeration e = enumerate("s\ta\t1\nx\ty\t1\n", "x", 0);
  EXPECT_EQ(e.result, 0);
  EXPECT_TRUE(e.paths.empty());
  EXPECT_EQ(e.trace,
            "(w) pV->pId=x vpvpReturnPaths.size()=0\n"
            "Target is x.  There is no path. Bye \n");
}

TEST(NearShortest, SourceAsTargetGivesTheSourceAlone) {
  Enumeration e = enumerate(kTwoRouteSquare, "s", 0);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"s"});
  EXPECT_EQ(e.trace, "(w) pV->pId=s vpvpReturnPaths.size()=0\n");
}

TEST(NearShortest, SinglePathIsFollowedToTheSourceWithoutFilter) {
  Enumeration e = enumerate("s\ta\t1\na\tt\t1\n", "t", 0);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,a,s"});
}

// Both routes weigh exactly 2, which is not below 2 + 0: the list ends empty.
TEST(NearShortest, ThresholdZeroOnTheSquareKeepsNoRoute) {
  Enumeration e = enumerate(kTwoRouteSquare, "t", 0);
  EXPECT_EQ(e.result, 1);
  EXPECT_TRUE(e.paths.empty());
  EXPECT_EQ(e.trace,
            "(w) pV->pId=t vpvpReturnPaths.size()=0\n"
            "(w) vpvpReturnPaths.size()=1\n"
            "(w) next:a\n"
            "(w) next:b\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=2\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-a<-\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-b<-\n"
            "vnSumPathWeights[i]=1 ( pV->nD + threshold )=2\n"
            "vnSumPathWeights[i]=1 ( pV->nD + threshold )=2\n"
            "(w) vpvpReturnPaths.size()=2\n"
            "(w) before update isConverged\n"
            "(w) isConverged=0\n"
            "(w) next:s\n"
            "(in w) after finding dpNextNodes\n"
            "(w) next:s\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=2\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =3\n"
            "t<-a<-s<-\n"
            "(w)pvCurrentPath->size() =3\n"
            "t<-b<-s<-\n"
            "(w) vpvpReturnPaths.size()=0\n"
            "(w) before update isConverged\n"
            "(w) isConverged=1\n");
}

TEST(NearShortest, ThresholdHalfOnTheSquareKeepsBothRoutesInNeighbourOrder) {
  Enumeration e = enumerate(kTwoRouteSquare, "t", 0.5f);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, (std::vector<std::string>{"t,a,s", "t,b,s"}));
  std::vector<std::string> lines = testsupport::lines_of(e.trace);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 5], "vnSumPathWeights[i]=2 ( pV->nD + threshold )=2.5");
  EXPECT_EQ(lines[lines.size() - 4], "vnSumPathWeights[i]=2 ( pV->nD + threshold )=2.5");
  EXPECT_EQ(lines.back(), "(w) isConverged=1");
}

// Pass 1 keeps only t,a (t,b weighs 3, not below 2 + 1); the single kept path
// does not end at distance 0, so a second pass runs without any filter.
TEST(NearShortest, FilteredExampleEndsWithTheOneLightRoute) {
  Enumeration e = enumerate(kFiltered, "t", 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,a,s"});
  EXPECT_EQ(e.trace,
            "(w) pV->pId=t vpvpReturnPaths.size()=0\n"
            "(w) vpvpReturnPaths.size()=1\n"
            "(w) next:a\n"
            "(w) next:b\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=2\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-a<-\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-b<-\n"
            "vnSumPathWeights[i]=1 ( pV->nD + threshold )=3\n"
            "(w) vpvpReturnPaths.size()=1\n"
            "(w) before update isConverged\n"
            "(w) isConverged=0\n"
            "(w) next:s\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=1\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =3\n"
            "t<-a<-s<-\n"
            "(w) isConverged=1\n");
}

// x hangs off t: the path t,x ends above distance 0 with every neighbour on
// it. It is dropped from the pass, so the passes end with t,s.
//   s -1- t -0.5- x
TEST(NearShortest, DeadEndAboveDistanceZeroIsDroppedAndThePassesEnd) {
  Enumeration e = enumerate("s\tt\t1\nt\tx\t0.5\n", "t", 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,s"});
  EXPECT_EQ(e.trace,
            "(w) pV->pId=t vpvpReturnPaths.size()=0\n"
            "(w) vpvpReturnPaths.size()=1\n"
            "(w) next:s\n"
            "(w) next:x\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=2\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-s<-\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-x<-\n"
            "vnSumPathWeights[i]=1 ( pV->nD + threshold )=2\n"
            "vnSumPathWeights[i]=0.5 ( pV->nD + threshold )=2\n"
            "(w) vpvpReturnPaths.size()=2\n"
            "(w) before update isConverged\n"
            "(w) isConverged=0\n"
            "(in w) after finding dpNextNodes\n"
            "(in w) after finding dpNextNodes\n"
            "(w) vpvpNewPaths.size()=1\n"
            "(w) before check vnSumPathWeights\n"
            "(w)pvCurrentPath->size() =2\n"
            "t<-s<-\n"
            "(w) isConverged=1\n");
}

// z is at distance 0 through a zero-weight edge, so t,z and t,s both end at
// distance 0 and are never extended, yet end at different nodes: a pass that
// changes nothing ends the enumeration instead of repeating forever.
//   s -0- z -1- t -1- s
TEST(NearShortest, PassThatChangesNothingEndsTheEnumeration) {
  Enumeration e = enumerate("s\tz\t0\nz\tt\t1\ns\tt\t1\n", "t", 0.5f);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, (std::vector<std::string>{"t,z", "t,s"}));
  std::vector<std::string> lines = testsupport::lines_of(e.trace);
  EXPECT_EQ(lines.back(), "(w) isConverged=0");
}

TEST(NearShortest, NaNThresholdFindsNoCandidateAndEnds) {
  Enumeration e = enumerate(kTwoRouteSquare, "t", std::nanf(""));
  EXPECT_EQ(e.result, 1);
  EXPECT_TRUE(e.paths.empty());
}

TEST(NearShortest, PrintInputDumpsSourceGraphAndEveryNodeState) {
  Graph g;
  read_weighted(g, "s\ta\t1\na\tb\t2.5\nx\ty\t1\n");
  std::srand(42);
  Dijkstra d;
  testing::internal::CaptureStdout();
  d.print_input();  // before any search: nothing to dump
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  d.dijkstra_weight(&g, node(g, "s"));
  testing::internal::CaptureStdout();
  g.print();
  const std::string graph_dump = testing::internal::GetCapturedStdout();
  std::ostringstream null_form;
  null_form << static_cast<const void*>(nullptr);
  const std::string none = null_form.str();

  testing::internal::CaptureStdout();
  d.print_input();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nThe source node is s\n"
            "\n#######\nThe graph is \n" +
                graph_dump +
                "\n the status\n"
                "Id  a distance 1  predecessor s\n"
                "Id  b distance 3.5  predecessor a\n"
                "Id  s distance 0  predecessor " + none + "\n"
                "Id  x distance 999999  predecessor " + none + "\n"
                "Id  y distance 999999  predecessor " + none + "\n"
                "--------end of Dijkstra::print_input()\n");
}

TEST(NearShortestHelpers, FindWeightBetweenNodes) {
  Graph g;
  read_weighted(g, "a\tb\t2.5\nb\tc\t0\n");
  EXPECT_EQ(_find_weight_bw_nodes(node(g, "a"), node(g, "b")), 2.5f);
  EXPECT_EQ(_find_weight_bw_nodes(node(g, "c"), node(g, "b")), 0.0f);
  EXPECT_EQ(_find_weight_bw_nodes(node(g, "a"), node(g, "c")), 999999.0f);
}

TEST(NearShortestHelpers, IsThereComparesIdTexts) {
  char a[] = "a", b[] = "b";
  Node na(a, 0), nb(b, 1), other_a(a, 7);
  std::vector<Node*> list{&nb, &na};
  EXPECT_EQ(_is_there(&other_a, &list), 1);
  std::vector<Node*> only_b{&nb};
  EXPECT_EQ(_is_there(&na, &only_b), 0);
  std::vector<Node*> empty;
  EXPECT_EQ(_is_there(&na, &empty), 0);
}

TEST(NearShortestHelpers, CheckConvergenceComparesLastIds) {
  char s[] = "s", t[] = "t", a[] = "a";
  Node ns(s, 0), nt(t, 1), na(a, 2), other_s(s, 3);
  PathList empty;
  EXPECT_EQ(_check_convergence(empty), 1);
  Path p1{&nt, &na, &ns}, p2{&nt, &other_s}, p3{&nt, &na};
  PathList same{&p1, &p2};
  EXPECT_EQ(_check_convergence(same), 1);
  PathList differ{&p1, &p3};
  EXPECT_EQ(_check_convergence(differ), 0);
}

TEST(NearShortestHelpers, PrintPathAndPredecessor) {
  char s[] = "s", t[] = "t", a[] = "a";
  Node ns(s, 0), nt(t, 1), na(a, 2);
  na.pPredecessor = &ns;
  Path p{&nt, &na, &ns};
  std::ostringstream null_form;
  null_form << static_cast<const void*>(nullptr);
  testing::internal::CaptureStdout();
  _print_path(&p);
  _print_predecessor(&na);
  _print_predecessor(&ns);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "t<-a<-s<-\ns" + null_form.str());
}
