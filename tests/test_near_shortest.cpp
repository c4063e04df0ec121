// The near-shortest enumeration after a weighted search, its trace on
// standard output, the search dump and the small free helpers beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "support.h"

using testsupport::CoutRecorder;
using testsupport::find_node;
using testsupport::newline_ends;
using testsupport::path_ids;

namespace {

typedef std::vector<Node*> Path;
typedef std::vector<Path*> PathList;

std::string null_pointer_text() {
  std::ostringstream os;
  os << static_cast<const void*>(nullptr);
  return os.str();
}

// One enumeration with its trace, after a weighted search from s.
struct Enumeration {
  int result = -1;
  std::string trace;
  std::vector<std::string> paths;
};

/// Searches the weighted graph of edges from s (rand() seeded with 42), then
/// enumerates the paths to target on a list that holds, on entry, one path
/// per id of left_in_list. Checks that every trace line is an end of line,
/// flushed where it ends.
Enumeration enumerate(const std::string& edges, const char* target, float threshold,
                      const std::vector<const char*>& left_in_list = {}) {
  Graph g;
  testsupport::read_pairs_text(edges, g, true);
  std::srand(42);
  Dijkstra d;
  d.dijkstra_weight(&g, find_node(g, "s"));
  PathList list;
  for (const char* id : left_in_list) list.push_back(new Path{find_node(g, id)});
  Enumeration e;
  {
    CoutRecorder rec;
    e.result = d.find_all_shortest_paths_w(find_node(g, target), list, threshold);
    e.trace = rec.text();
    EXPECT_EQ(rec.flushes(), newline_ends(e.trace)) << "every trace line ends with a flush";
  }
  e.paths = path_ids(list);
  release_paths(list);
  return e;
}

// The opening of an enumeration to t when t is reached and is not the source.
const std::string kOpenAtT =
    "(w) pV->pId=t vpvpReturnPaths.size()=0\n"
    "(w) vpvpReturnPaths.size()=1\n";

/// The trace of one pass up to the weighing: the candidates found at the end
/// of each path in turn, then every path the pass made, written as "t<-a<-".
std::string pass(const std::vector<std::vector<const char*> >& next_per_path,
                 const std::vector<std::string>& made) {
  std::string r;
  for (const std::vector<const char*>& next : next_per_path) {
    for (const char* id : next) r += "(w) next:" + std::string(id) + "\n";
    r += "(in w) after finding dpNextNodes\n";
  }
  r += "(w) vpvpNewPaths.size()=" + std::to_string(made.size()) +
       "\n(w) before check vnSumPathWeights\n";
  for (const std::string& p : made) {
    std::size_t nodes = 0;
    for (std::size_t at = p.find("<-"); at != std::string::npos; at = p.find("<-", at + 2)) ++nodes;
    r += "(w)pvCurrentPath->size() =" + std::to_string(nodes) + "\n" + p + "\n";
  }
  return r;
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

// The first pass to t in both graphs above: t's candidates a and b split it.
const std::string kSplitAtT = kOpenAtT + pass({{"a", "b"}}, {"t<-a<-", "t<-b<-"});

// The last pass when the one path t,a is left: it reaches s and converges.
const std::string kLonePathReachesS = pass({{"s"}}, {"t<-a<-s<-"}) + "(w) isConverged=1\n";

std::string kept_line(const std::string& weight, const std::string& limit) {
  return "vnSumPathWeights[i]=" + weight + " ( pV->nD + threshold )=" + limit + "\n";
}

std::string filter_end(int kept, int converged) {
  return "(w) vpvpReturnPaths.size()=" + std::to_string(kept) +
         "\n(w) before update isConverged\n(w) isConverged=" + std::to_string(converged) + "\n";
}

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
  // t,a weighs 1 and t,a,s weighs 2, neither below 2 + 0, yet a lone path is
  // never weighed against the limit.
  //   s -1- a -1- t
  Enumeration e = enumerate("s\ta\t1\na\tt\t1\n", "t", 0);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,a,s"});
  EXPECT_EQ(e.trace,
            kOpenAtT + pass({{"a"}}, {"t<-a<-"}) + "(w) isConverged=0\n" + kLonePathReachesS);
}

// Both routes weigh exactly 2: not below 2 + 0, so the list ends empty; below
// 2 + 0.5, so both stay, in the order of t's neighbours.
TEST(NearShortest, ThresholdDecidesWhichRoutesOfTheSquareStay) {
  struct Case {
    float threshold;
    std::string limit;  // pV->nD + threshold as the trace writes it
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {0.0f, "2", {}},
      {0.5f, "2.5", {"t,a,s", "t,b,s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Enumeration e = enumerate(kTwoRouteSquare, "t", c.threshold);
    EXPECT_EQ(e.result, 1);
    EXPECT_EQ(e.paths, c.paths);
    const int kept = static_cast<int>(c.paths.size());
    std::string second_pass_kept;
    for (int k = 0; k < kept; ++k) second_pass_kept += kept_line("2", c.limit);
    EXPECT_EQ(e.trace, kSplitAtT + kept_line("1", c.limit) + kept_line("1", c.limit) +
                           filter_end(2, 0) + pass({{"s"}, {"s"}}, {"t<-a<-s<-", "t<-b<-s<-"}) +
                           second_pass_kept + filter_end(kept, 1));
  }
}

// Pass 1 keeps only t,a (t,b weighs 3, not below 2 + 1); the single kept path
// does not end at distance 0, so a second pass runs without any filter.
TEST(NearShortest, FilteredExampleEndsWithTheOneLightRoute) {
  Enumeration e = enumerate(kFiltered, "t", 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,a,s"});
  EXPECT_EQ(e.trace, kSplitAtT + kept_line("1", "3") + filter_end(1, 0) + kLonePathReachesS);
}

// x hangs off t: the path t,x ends above distance 0 with every neighbour on
// it. It is dropped from the pass, so the passes end with t,s.
//   s -1- t -0.5- x
TEST(NearShortest, DeadEndAboveDistanceZeroIsDroppedAndThePassesEnd) {
  Enumeration e = enumerate("s\tt\t1\nt\tx\t0.5\n", "t", 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, std::vector<std::string>{"t,s"});
  EXPECT_EQ(e.trace, kOpenAtT + pass({{"s", "x"}}, {"t<-s<-", "t<-x<-"}) + kept_line("1", "2") +
                         kept_line("0.5", "2") + filter_end(2, 0) + pass({{}, {}}, {"t<-s<-"}) +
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

// A path that the caller left in the list is extended and weighed like the
// enumeration's own: here a,s (weight 1) stays beside t,a,s (weight 2).
//   s -1- a -1- t
TEST(NearShortest, PathsLeftInTheListTakePartInEveryPass) {
  Enumeration e = enumerate("s\ta\t1\na\tt\t1\n", "t", 0.5f, {"a"});
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.paths, (std::vector<std::string>{"a,s", "t,a,s"}));
  const std::string start =
      "(w) pV->pId=t vpvpReturnPaths.size()=1\n"
      "(w) vpvpReturnPaths.size()=2\n";
  EXPECT_EQ(e.trace.substr(0, start.size()), start);
}

namespace {

// The passes of the enumeration written out plainly, with dead ends above
// distance 0 dropped but without the stop at a pass that changes nothing;
// a bound on the number of passes stands in for that stop.
struct Reference {
  int result = 1;
  bool ended = true;
  std::string trace;
  std::vector<std::string> paths;
};

float reference_weight(const Path& p) {
  float sum = 0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    float w = 999999.0f;
    for (std::size_t j = 0; j < p[k - 1]->vpNeighbours.size(); ++j) {
      if (p[k - 1]->vpNeighbours[j] == p[k]) {
        w = p[k - 1]->vnWeights[j];
        break;
      }
    }
    sum = sum + w;
  }
  return sum;
}

Reference reference_enumeration(Node* pV, float threshold, int max_passes) {
  Reference r;
  std::ostringstream out;
  out << "(w) pV->pId=" << pV->pId << " vpvpReturnPaths.size()=0\n";
  if (pV->nD == 999999.0f) {
    out << "Target is " << pV->pId << ".  There is no path. Bye \n";
    r.result = 0;
    r.trace = out.str();
    return r;
  }
  PathList ret{new Path{pV}};
  if (pV->nD != 0) {
    out << "(w) vpvpReturnPaths.size()=1\n";
    const double limit = static_cast<double>(pV->nD) + threshold;
    for (int pass = 0, converged = 0; !converged; ++pass) {
      if (pass == max_passes) {
        r.ended = false;
        break;
      }
      PathList fresh;
      std::vector<bool> dropped(ret.size(), false);
      for (std::size_t i = 0; i < ret.size(); ++i) {
        Path* cur = ret[i];
        Node* u = cur->back();
        std::deque<Node*> next;
        for (std::size_t j = 0; u->nD > 0 && j < u->vpNeighbours.size(); ++j) {
          Node* v = u->vpNeighbours[j];
          if (std::find(cur->begin(), cur->end(), v) == cur->end() &&
              static_cast<double>(u->nD) + threshold >= v->nD) {
            next.push_back(v);
            out << "(w) next:" << v->pId << "\n";
          }
        }
        out << "(in w) after finding dpNextNodes\n";
        if (next.empty()) {
          dropped[i] = u->nD > 0;
          continue;
        }
        for (std::size_t c = 1; c < next.size(); ++c) {
          fresh.push_back(new Path(*cur));
          fresh.back()->push_back(next[c]);
        }
        cur->push_back(next.front());
      }
      PathList all;
      for (std::size_t i = 0; i < ret.size(); ++i) {
        if (dropped[i])
          delete ret[i];
        else
          all.push_back(ret[i]);
      }
      all.insert(all.end(), fresh.begin(), fresh.end());
      out << "(w) vpvpNewPaths.size()=" << all.size() << "\n(w) before check vnSumPathWeights\n";
      std::vector<float> weights;
      for (Path* p : all) {
        out << "(w)pvCurrentPath->size() =" << p->size() << "\n";
        for (Node* v : *p) out << v->pId << "<-";
        out << "\n";
        weights.push_back(reference_weight(*p));
      }
      converged = 1;
      ret.clear();
      if (all.size() < 2) {
        ret = all;
        if (ret.size() == 1 && ret[0]->back()->nD != 0) converged = 0;
      } else {
        for (std::size_t i = 0; i < all.size(); ++i) {
          if (weights[i] < limit) {
            ret.push_back(all[i]);
            out << "vnSumPathWeights[i]=" << weights[i]
                << " ( pV->nD + threshold )=" << static_cast<float>(limit) << "\n";
          } else {
            delete all[i];
          }
        }
        out << "(w) vpvpReturnPaths.size()=" << ret.size() << "\n(w) before update isConverged\n";
        for (Path* p : ret) {
          if (p->back() != ret.front()->back() || p->back()->nD != 0) converged = 0;
        }
      }
      out << "(w) isConverged=" << converged << "\n";
    }
  }
  r.trace = out.str();
  r.paths = path_ids(ret);
  release_paths(ret);
  return r;
}

}  // namespace

// On small random graphs with zero weights and ties, the enumeration matches
// the plain passes byte for byte wherever those end; where they would repeat
// a pass that changes nothing for ever, it stops after the first such pass
// with the paths that the repetition would keep.
TEST(NearShortest, StopAtUnchangedPassAltersNoEnumerationThatEnds) {
  const float thresholds[] = {0.0f, 0.5f, 1.0f, 1.5f};
  int ended = 0, stopped = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 gen(seed);
    const int n = 4 + static_cast<int>(gen() % 4);
    std::string edges;
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        if (gen() % 100 < 45) {
          edges += (a == 0 ? std::string("s") : "v" + std::to_string(a)) + "\tv" +
                   std::to_string(b) + "\t" + std::to_string(gen() % 3) + "\n";
        }
      }
    }
    if (edges.empty()) continue;
    Graph g;
    testsupport::read_pairs_text(edges, g, true);
    Node* s = nullptr;
    for (Node& v : g.vNodes) {
      if (std::string(v.pId) == "s") s = &v;
    }
    if (s == nullptr) continue;
    std::srand(seed);
    Dijkstra d;
    d.dijkstra_weight(&g, s);
    for (Node& t : g.vNodes) {
      for (float threshold : thresholds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", target " << t.pId << ", threshold "
                                        << threshold << "\n"
                                        << edges);
        const Reference ref = reference_enumeration(&t, threshold, 2 * n + 4);
        PathList list;
        int result;
        std::string trace;
        {
          CoutRecorder rec;
          result = d.find_all_shortest_paths_w(&t, list, threshold);
          trace = rec.text();
        }
        EXPECT_EQ(result, ref.result);
        EXPECT_EQ(path_ids(list), ref.paths);
        release_paths(list);
        if (ref.ended) {
          ++ended;
          EXPECT_EQ(trace, ref.trace);
        } else {
          ++stopped;
          EXPECT_EQ(ref.trace.compare(0, trace.size(), trace), 0) << trace;
          EXPECT_EQ(testsupport::lines_of(trace).back(), "(w) isConverged=0");
        }
      }
    }
  }
  EXPECT_GT(ended, 0);
  EXPECT_GT(stopped, 0) << "the graphs should include zero-weight ties at the source";
}

TEST(NearShortest, PrintInputDumpsSourceGraphAndEveryNodeState) {
  Graph g;
  testsupport::read_pairs_text("s\ta\t1\na\tb\t2.5\nx\ty\t1\n", g, true);
  std::srand(42);
  Dijkstra d;
  testing::internal::CaptureStdout();
  d.print_input();  // before any search: nothing to dump
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  d.dijkstra_weight(&g, find_node(g, "s"));
  std::string graph_dump;
  std::vector<std::size_t> graph_flushes;
  {
    CoutRecorder rec;
    g.print();
    graph_dump = rec.text();
    graph_flushes = rec.flushes();
  }
  const std::string none = null_pointer_text();
  const std::string head = "\nThe source node is s\n\n#######\nThe graph is \n";
  const std::string status =
      "\n the status\n"
      "Id  a distance 1  predecessor s\n"
      "Id  b distance 3.5  predecessor a\n"
      "Id  s distance 0  predecessor " +
      none +
      "\n"
      "Id  x distance 999999  predecessor " +
      none +
      "\n"
      "Id  y distance 999999  predecessor " +
      none +
      "\n"
      "--------end of Dijkstra::print_input()\n";

  CoutRecorder rec;
  d.print_input();
  EXPECT_EQ(rec.text(), head + graph_dump + status);
  // The newlines inside the first two texts are bare; each text ends with a
  // flush, and so does every line of the status.
  std::vector<std::size_t> flushes = {22, head.size()};
  for (std::size_t f : graph_flushes) flushes.push_back(head.size() + f);
  for (std::size_t f : newline_ends(status)) {
    if (f > 1) flushes.push_back(head.size() + graph_dump.size() + f);
  }
  EXPECT_EQ(rec.flushes(), flushes);
}

TEST(NearShortestHelpers, FindWeightBetweenNodes) {
  Graph g;
  testsupport::read_pairs_text("a\tb\t2.5\nb\tc\t0\n", g, true);
  EXPECT_EQ(_find_weight_bw_nodes(find_node(g, "a"), find_node(g, "b")), 2.5f);
  EXPECT_EQ(_find_weight_bw_nodes(find_node(g, "c"), find_node(g, "b")), 0.0f);
  EXPECT_EQ(_find_weight_bw_nodes(find_node(g, "a"), find_node(g, "c")), 999999.0f);
}

TEST(NearShortestHelpers, IsThereComparesIdTexts) {
  char a[] = "a", b[] = "b";
  Node na(a, 0), nb(b, 1), other_a(a, 7), no_id, other_no_id;
  std::vector<Node*> list{&nb, &na};
  EXPECT_EQ(_is_there(&other_a, &list), 1);
  std::vector<Node*> only_b{&nb};
  EXPECT_EQ(_is_there(&na, &only_b), 0);
  std::vector<Node*> empty;
  EXPECT_EQ(_is_there(&na, &empty), 0);
  // Both overloads give the same answer, nodes without id included.
  std::vector<Node*> with_no_id{&nb, &no_id};
  for (Node* n : {&na, &nb, &other_no_id}) {
    SCOPED_TRACE(n->pId ? n->pId : "(no id)");
    EXPECT_EQ(_is_there(n, &with_no_id), _is_there(*n, with_no_id));
  }
  EXPECT_EQ(_is_there(&other_no_id, &with_no_id), 1);
  EXPECT_EQ(_is_there(&no_id, &only_b), 0);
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

TEST(NearShortestHelpers, PrintPathEndsTheLinePrintPredecessorDoesNot) {
  char s[] = "s", t[] = "t", a[] = "a";
  Node ns(s, 0), nt(t, 1), na(a, 2);
  na.pPredecessor = &ns;
  Path p{&nt, &na, &ns};
  CoutRecorder rec;
  _print_path(&p);
  _print_predecessor(&na);
  _print_predecessor(&ns);
  EXPECT_EQ(rec.text(), "t<-a<-s<-\ns" + null_pointer_text());
  EXPECT_EQ(rec.flushes(), std::vector<std::size_t>{10});
}
