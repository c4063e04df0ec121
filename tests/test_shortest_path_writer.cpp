// The breadth-first distances and the one-path-at-a-time writer of all
// shortest paths, against their reference: Dijkstra::dijkstra_noweight for
// the distances and Dijkstra::find_all_shortest_paths for the paths, which
// must come out identical in content and order, over both views (a
// BreadthFirst search and a graph after a Dijkstra search).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "breadth_first.h"
#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "shortest_path_writer.h"
#include "support.h"

namespace {

typedef std::vector<int> NumberPath;
typedef std::vector<std::pair<int, int> > EdgeList;

// Nodes with the given ids, node number = position; every edge (a, b) puts b
// at the end of a's list and, when two_way, a at the end of b's.
void build(Graph& g, const std::vector<std::string>& ids, const EdgeList& edges,
           bool two_way = true) {
  g.vNodes.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::string id = ids[i];
    g.vNodes.push_back(Node(&id[0], static_cast<int>(i)));
  }
  for (const std::pair<int, int>& e : edges) {
    Node& a = g.vNodes[e.first];
    Node& b = g.vNodes[e.second];
    a.vpNeighbours.push_back(&b);
    a.vnWeights.push_back(1.0f);
    if (two_way) {
      b.vpNeighbours.push_back(&a);
      b.vnWeights.push_back(1.0f);
    }
  }
}

std::vector<std::string> numbered_ids(int n, const char* prefix = "v") {
  std::vector<std::string> ids;
  for (int i = 0; i < n; ++i) ids.push_back(prefix + std::to_string(i));
  return ids;
}

int number_of(const Graph& g, const Node* v) { return static_cast<int>(v - g.vNodes.data()); }

// The reference: find_all_shortest_paths after dijkstra_noweight has run on
// g, as node numbers.
std::vector<NumberPath> reference_paths(Dijkstra& d, const Graph& g, int target) {
  std::vector<std::vector<Node*>*> list;
  d.find_all_shortest_paths(const_cast<Node*>(&g.vNodes[target]), list);
  std::vector<NumberPath> paths;
  for (const std::vector<Node*>* p : list) {
    NumberPath q;
    for (const Node* v : *p) q.push_back(number_of(g, v));
    paths.push_back(q);
  }
  release_paths(list);
  return paths;
}

std::vector<NumberPath> written_paths(ShortestPathWriter& w) {
  std::vector<NumberPath> paths;
  const std::size_t calls = w.for_each_path([&](const int* path, std::size_t length) {
    paths.push_back(NumberPath(path, path + length));
  });
  EXPECT_EQ(calls, paths.size());
  return paths;
}

std::string ids_of(const Graph& g, const std::vector<NumberPath>& paths) {
  std::string s;
  for (const NumberPath& p : paths) {
    for (std::size_t k = 0; k < p.size(); ++k)
      s += (k ? "," : "") + std::string(g.vNodes[p[k]].pId);
    s += "\n";
  }
  return s;
}

// Runs both searches from source on g and checks, for every target, the
// distances and the paths of both views against the reference. Targets with
// more than max_paths paths are compared by their count only.
void ExpectSameAsReference(Graph& g, int source, ShortestPathWriter& w,
                           std::size_t max_paths = 20000) {
  SCOPED_TRACE("source " + std::string(g.vNodes[source].pId));
  Dijkstra d;
  std::srand(42);
  d.dijkstra_noweight(&g, &g.vNodes[source]);
  BreadthFirst bfs(g);
  bfs.search(source);
  ASSERT_EQ(bfs.size(), g.vNodes.size());
  for (std::size_t i = 0; i < g.vNodes.size(); ++i) {
    ASSERT_EQ(static_cast<float>(bfs.distance(static_cast<int>(i))), g.vNodes[i].nD)
        << "distance of " << g.vNodes[i].pId;
  }
  for (int t = 0; t < static_cast<int>(g.vNodes.size()); ++t) {
    SCOPED_TRACE("target " + std::string(g.vNodes[t].pId));
    const std::size_t count = w.select(bfs, t);
    if (count > max_paths) continue;
    const std::vector<NumberPath> expected = reference_paths(d, g, t);
    ASSERT_EQ(count, expected.size());
    ASSERT_EQ(ids_of(g, written_paths(w)), ids_of(g, expected)) << "compact view";
    ASSERT_EQ(w.select(g, t), expected.size());
    ASSERT_EQ(ids_of(g, written_paths(w)), ids_of(g, expected)) << "node view";
  }
}

// Each of the k diamonds d_i - a_i - d_{i+1}, d_i - b_i - d_{i+1} doubles the
// routes from d_0 to d_k. Ids are drawn so that the neighbour lists (in id
// order, as the reader leaves them) put a_i before or after b_i, and the
// chain's own nodes before or after them, differently at every diamond.
//   d0 < a0 > d1 < a1 > d2 ...
//        b0        b1
std::string diamond_chain(int k, std::mt19937* rng) {
  std::vector<std::string> names;
  for (int i = 0; i < 3 * k + 1; ++i) names.push_back("n" + std::to_string(1000 + i));
  if (rng != nullptr) std::shuffle(names.begin(), names.end(), *rng);
  auto d = [&](int i) { return names[i]; };
  auto a = [&](int i) { return names[k + 1 + 2 * i]; };
  auto b = [&](int i) { return names[k + 2 + 2 * i]; };
  std::string text;
  for (int i = 0; i < k; ++i) {
    text += d(i) + "\t" + a(i) + "\n" + d(i) + "\t" + b(i) + "\n";
    text += a(i) + "\t" + d(i + 1) + "\n" + b(i) + "\t" + d(i + 1) + "\n";
  }
  return text;
}

enum class Kind {
  kSparse,  // about three neighbours per node: several components
  kDense,   // about seven: many equally short routes
  kLayers,  // layers joined to the next one: every route a shortest one
  kOneWay,  // one-way and repeated entries: routes that end nowhere
};

void random_graph(Graph& g, Kind kind, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  EdgeList edges;
  bool two_way = true;
  int n = 0;
  if (kind == Kind::kLayers) {
    const int layers = 2 + static_cast<int>(rng() % 7);
    const int width = 1 + static_cast<int>(rng() % 4);
    n = layers * width;
    const double p = 0.3 + 0.6 * unit(rng);
    for (int l = 0; l + 1 < layers; ++l) {
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < width; ++y) {
          if (unit(rng) < p) edges.push_back({l * width + x, (l + 1) * width + y});
        }
      }
    }
    for (int i = 0; i < n; ++i) {  // a few shortcuts and edges within layers
      if (unit(rng) < 0.1) edges.push_back({i, static_cast<int>(rng() % n)});
    }
  } else {
    n = 2 + static_cast<int>(rng() % 45);
    const double degree = kind == Kind::kDense ? 7.0 : 3.0;
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        if (unit(rng) < degree / n) edges.push_back({a, b});
      }
    }
    if (kind == Kind::kOneWay) {
      two_way = false;
      const std::size_t m = edges.size();
      for (std::size_t e = 0; e < m; ++e) {
        if (rng() % 3 != 0) edges.push_back({edges[e].second, edges[e].first});
        if (rng() % 5 == 0) edges.push_back(edges[e]);
      }
    }
  }
  edges.erase(std::remove_if(edges.begin(), edges.end(),
                             [](const std::pair<int, int>& e) { return e.first == e.second; }),
              edges.end());
  std::shuffle(edges.begin(), edges.end(), rng);
  build(g, numbered_ids(n), edges, two_way);
  if (kind != Kind::kOneWay) {
    // Shortcuts can repeat an edge; the reader never does.
    for (Node& v : g.vNodes) {
      std::vector<Node*> seen;
      for (Node* u : v.vpNeighbours) {
        if (std::find(seen.begin(), seen.end(), u) == seen.end()) seen.push_back(u);
      }
      v.vpNeighbours = seen;
      v.vnWeights.assign(seen.size(), 1.0f);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Equivalence with the reference
// ---------------------------------------------------------------------------

TEST(ShortestPathWriter, MatchesReferenceOnSeededRandomGraphs) {
  const Kind kinds[] = {Kind::kSparse, Kind::kDense, Kind::kLayers, Kind::kOneWay};
  // One writer for every graph: what it keeps from call to call must not
  // leak into the next graph, smaller or larger.
  ShortestPathWriter w;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    const Kind kind = kinds[seed % 4];
    Graph g;
    random_graph(g, kind, rng);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kind " +
                 std::to_string(static_cast<int>(kind)) + ", " + std::to_string(g.vNodes.size()) +
                 " nodes");
    for (int s = 0; s < static_cast<int>(g.vNodes.size());
         s += 1 + static_cast<int>(g.vNodes.size()) / 4) {
      ExpectSameAsReference(g, s, w);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(ShortestPathWriter, MatchesReferenceOnDiamondChains) {
  ShortestPathWriter w;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    const int k = 1 + static_cast<int>(seed % 10);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(k) + " diamonds");
    Graph g;
    testsupport::read_pairs_text(diamond_chain(k, seed == 1 ? nullptr : &rng), g);
    // Both ends of the chain and a node inside it as sources.
    for (const char* id : {"n1000", "n1001"}) {
      ExpectSameAsReference(g, number_of(g, testsupport::find_node(g, id)), w);
      if (HasFatalFailure()) return;
    }
  }
}

// ---------------------------------------------------------------------------
// Named cases
// ---------------------------------------------------------------------------

// The writer's own results, whatever the reference does, over both views.
TEST(ShortestPathWriter, WritesTheListOrderOfNamedCases) {
  struct Case {
    const char* name;
    std::string edges;
    const char* source;
    const char* target;
    std::string lines;  // what write gives
  } cases[] = {
      {"square: both routes in neighbour order", "s\tb\ns\tc\nb\td\nc\td\n", "s", "d",
       "d<-b<-s\nd<-c<-s\n"},
      // Two diamonds joined at b. Branches queue behind the paths of their
      // pass, so this is not the order of a depth-first walk.
      //      a1      c1
      //   s <  > b <  > t
      //      a2      c2
      {"layered graph", "s\ta1\ns\ta2\na1\tb\na2\tb\nb\tc1\nb\tc2\nc1\tt\nc2\tt\n", "s", "t",
       "t<-c1<-b<-a1<-s\nt<-c2<-b<-a1<-s\nt<-c1<-b<-a2<-s\nt<-c2<-b<-a2<-s\n"},
      {"source as its own target", "s\tb\ns\tc\nb\td\nc\td\n", "s", "s", "s\n"},
      {"target in another component", "s\tb\ns\tc\nb\td\nc\td\nx\ty\n", "s", "x", ""},
      {"neighbour", "s\tb\ns\tc\nb\td\nc\td\n", "s", "c", "c<-s\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g;
    testsupport::read_pairs_text(c.edges, g);
    const int source = number_of(g, testsupport::find_node(g, c.source));
    const int target = number_of(g, testsupport::find_node(g, c.target));
    const std::size_t lines =
        static_cast<std::size_t>(std::count(c.lines.begin(), c.lines.end(), '\n'));

    BreadthFirst bfs(g);
    bfs.search(source);
    ShortestPathWriter w;
    EXPECT_EQ(w.select(bfs, target), lines);
    EXPECT_EQ(w.count(), lines);
    testsupport::CoutRecorder recorder;
    EXPECT_EQ(w.write(std::cout, g), lines);
    // Every line ends with an end of line: newline and flush.
    EXPECT_EQ(recorder.text(), c.lines);
    EXPECT_EQ(recorder.flushes(), testsupport::newline_ends(c.lines));

    Dijkstra d;
    std::srand(42);
    d.dijkstra_noweight(&g, &g.vNodes[source]);
    EXPECT_EQ(w.select(g, target), lines);
    std::ostringstream os;
    EXPECT_EQ(w.write(os, g), lines);
    EXPECT_EQ(os.str(), c.lines);
  }
}

// A route that meets a node with no neighbour one step nearer is dropped,
// as by the reference: here c lost its link back to s after the search.
TEST(ShortestPathWriter, DropsRoutesThatFindNoNearerNeighbour) {
  Graph g;
  testsupport::read_pairs_text("s\tb\ns\tc\nb\td\nc\td\n", g);
  Node* c = testsupport::find_node(g, "c");
  Node* s = testsupport::find_node(g, "s");
  Dijkstra d;
  d.dijkstra_noweight(&g, s);
  c->vpNeighbours.erase(std::remove(c->vpNeighbours.begin(), c->vpNeighbours.end(), s),
                        c->vpNeighbours.end());
  ShortestPathWriter w;
  EXPECT_EQ(w.select(g, number_of(g, testsupport::find_node(g, "d"))), 1u);
  std::ostringstream os;
  EXPECT_EQ(w.write(os, g), 1u);
  EXPECT_EQ(os.str(), "d<-b<-s\n");
  // With no route left at all, nothing is written.
  Node* b = testsupport::find_node(g, "b");
  b->vpNeighbours.erase(std::remove(b->vpNeighbours.begin(), b->vpNeighbours.end(), s),
                        b->vpNeighbours.end());
  EXPECT_EQ(w.select(g, number_of(g, testsupport::find_node(g, "d"))), 0u);
  EXPECT_EQ(w.write(os, g), 0u);
}

// A second search on the object leaves nothing of the first: it resets the
// distances that the first one set.
TEST(BreadthFirst, SearchesAgainFromAnotherSourceWithoutOldDistances) {
  Graph g;
  // Two components: 0-1-2-3 and 4-5.
  build(g, numbered_ids(6), {{0, 1}, {1, 2}, {2, 3}, {4, 5}});
  BreadthFirst bfs(g);
  EXPECT_EQ(bfs.distance(0), BreadthFirst::kUnreached);
  EXPECT_EQ(bfs.source(), -1);
  bfs.search(0);
  EXPECT_EQ(bfs.reached(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(bfs.distance(3), 3);
  EXPECT_EQ(bfs.distance(4), BreadthFirst::kUnreached);
  bfs.search(5);
  EXPECT_EQ(bfs.source(), 5);
  const std::vector<int> expected{BreadthFirst::kUnreached,
                                  BreadthFirst::kUnreached,
                                  BreadthFirst::kUnreached,
                                  BreadthFirst::kUnreached,
                                  1,
                                  0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bfs.distance(i), expected[i]) << "node " << i;
}

// ---------------------------------------------------------------------------
// Growth: how much work, and no path held
// ---------------------------------------------------------------------------

// A chain of 5000 edges has one route, which branches nowhere: the work grows
// with its length, not with the 2^4999 branching patterns it could have.
TEST(ShortestPathWriter, LongChainTakesWorkInProportionToItsLength) {
  const int n = 5001;
  EdgeList edges;
  for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
  Graph g;
  build(g, numbered_ids(n), edges);
  BreadthFirst bfs(g);
  bfs.search(0);
  ShortestPathWriter w;
  ASSERT_EQ(w.select(bfs, n - 1), 1u);
  std::size_t calls = 0;
  EXPECT_EQ(w.for_each_path([&](const int* path, std::size_t length) {
    ++calls;
    ASSERT_EQ(length, static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) ASSERT_EQ(path[k], n - 1 - k);
  }),
            1u);
  EXPECT_EQ(calls, 1u);
  EXPECT_LE(w.work(), 4u * n);
}

// A ladder of rails u_0 .. u_L and v_0 .. v_L with rungs u_i - v_i, from u_0
// to v_L: every node of the v rail can step down along the rail or across a
// rung, so paths branch at every level, yet only the L + 1 routes that cross
// once exist.
//   u0 - u1 - u2 - ... - uL
//   |    |    |          |
//   v0 - v1 - v2 - ... - vL
TEST(ShortestPathWriter, LadderTakesWorkInProportionToItsPaths) {
  // Smallest first: growth out of bounds fails on a ladder that still ends.
  for (int rungs : {5, 20, 40, 400}) {
    SCOPED_TRACE(std::to_string(rungs) + " rungs");
    const int L = rungs - 1;
    std::vector<std::string> ids;
    for (int i = 0; i <= L; ++i) ids.push_back("u" + std::to_string(1000 + i));
    for (int i = 0; i <= L; ++i) ids.push_back("v" + std::to_string(1000 + i));
    EdgeList edges;
    for (int i = 0; i <= L; ++i) {
      if (i < L) edges.push_back({i, i + 1});
      if (i < L) edges.push_back({L + 1 + i, L + 2 + i});
      edges.push_back({i, L + 1 + i});
    }
    Graph g;
    build(g, ids, edges);
    ShortestPathWriter w;
    if (rungs <= 40) {
      ExpectSameAsReference(g, 0, w);
    }
    BreadthFirst bfs(g);
    bfs.search(0);
    const std::size_t paths = static_cast<std::size_t>(L) + 1;
    const std::size_t length = static_cast<std::size_t>(L) + 2;
    ASSERT_EQ(w.select(bfs, 2 * L + 1), paths);
    std::size_t calls = 0;
    w.for_each_path([&](const int*, std::size_t n) {
      ++calls;
      EXPECT_EQ(n, length);
    });
    EXPECT_EQ(calls, paths);
    ASSERT_LE(w.work(), 8u * paths * length);
  }
}

// 2^16 routes through a chain of 16 diamonds, every one written once (the
// order is compared with the reference up to 10 diamonds above): a route is
// known by the diamonds it crosses through b_i, 16 bits.
TEST(ShortestPathWriter, LongDiamondChainWritesEveryRouteOnce) {
  Graph g;
  testsupport::read_pairs_text(diamond_chain(16, nullptr), g);
  const int source = number_of(g, testsupport::find_node(g, "n1000"));
  const int target = number_of(g, testsupport::find_node(g, "n1016"));
  BreadthFirst bfs(g);
  bfs.search(source);
  ShortestPathWriter w;
  ASSERT_EQ(w.select(bfs, target), 65536u);
  // Node ids n1000 + i: d_i at i = 0..16, a_i at 17 + 2i, b_i at 18 + 2i.
  std::vector<int> b_diamond(g.vNodes.size(), -1);
  for (std::size_t v = 0; v < g.vNodes.size(); ++v) {
    const int i = std::atoi(g.vNodes[v].pId + 1) - 1000;
    if (i >= 17 && (i - 17) % 2 == 1) b_diamond[v] = (i - 18) / 2;
  }
  std::vector<char> seen(65536, 0);
  std::size_t calls = 0;
  std::size_t invalid = 0;
  std::size_t repeated = 0;
  w.for_each_path([&](const int* path, std::size_t length) {
    ++calls;
    const NumberPath p(path, path + length);
    unsigned route = 0;
    for (int v : p) {
      if (b_diamond[v] >= 0) route |= 1u << b_diamond[v];
    }
    repeated += seen[route];
    seen[route] = 1;
    for (std::size_t k = 0; k + 1 < length; ++k) {
      const std::vector<Node*>& nb = g.vNodes[p[k]].vpNeighbours;
      if (std::find(nb.begin(), nb.end(), &g.vNodes[p[k + 1]]) == nb.end() ||
          bfs.distance(p[k + 1]) + 1 != bfs.distance(p[k])) {
        ++invalid;
      }
    }
    if (p.front() != target || p.back() != source || length != 33) ++invalid;
  });
  EXPECT_EQ(calls, 65536u);
  EXPECT_EQ(invalid, 0u);
  EXPECT_EQ(repeated, 0u);
  EXPECT_LE(w.work(), 4u * 65536u * 33u);
}
