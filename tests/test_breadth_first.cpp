// The breadth-first distances against their reference,
// Dijkstra::dijkstra_noweight: the full search for every node, the bounded
// search for every node that the enumeration of its targets reads, each
// way of stepping from level to level, and the paths that the writer gives
// after a bounded search against Dijkstra::find_all_shortest_paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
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

typedef std::vector<std::pair<int, int> > EdgeList;

// Nodes "v0", "v1", ... (node number = position); every edge (a, b) puts b
// on a's list and, when two_way, a on b's. Lists in ascending node number,
// as the builders leave them, or in the order of the edges.
void build(Graph& g, int n, const EdgeList& edges, bool two_way, bool sorted) {
  g.vNodes.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string id = "v" + std::to_string(i);
    g.vNodes.push_back(Node(&id[0], i));
  }
  for (const std::pair<int, int>& e : edges) {
    g.vNodes[e.first].vpNeighbours.push_back(&g.vNodes[e.second]);
    if (two_way) g.vNodes[e.second].vpNeighbours.push_back(&g.vNodes[e.first]);
  }
  for (Node& v : g.vNodes) {
    if (sorted) std::sort(v.vpNeighbours.begin(), v.vpNeighbours.end());
    v.vnWeights.assign(v.vpNeighbours.size(), 1.0f);
  }
}

enum class Shape {
  kSparse,  // about 1.5 neighbours per node: many components
  kDense,   // about 8: many equally short routes
  kHubs,    // preferential attachment: a few hubs, short distances
  kChains,  // long chains with a few shortcuts: long distances
  kOneWay,  // lists that are not symmetric, with repeated entries
};

const char* name_of(Shape shape) {
  switch (shape) {
    case Shape::kSparse:
      return "sparse";
    case Shape::kDense:
      return "dense";
    case Shape::kHubs:
      return "hubs";
    case Shape::kChains:
      return "chains";
    case Shape::kOneWay:
      return "one-way";
  }
  return "";
}

/// Preferential attachment on nodes 0 to n - 1: every new node links to 3
/// earlier ones (repeats allowed), each picked with a chance that grows with
/// its degree.
void add_hub_edges(int n, std::mt19937& rng, EdgeList& edges) {
  std::vector<int> ends{0};
  for (int v = 1; v < n; ++v) {
    for (int k = 0; k < 3; ++k) {
      const int u = ends[rng() % ends.size()];
      edges.push_back({u, v});
      ends.push_back(u);
      ends.push_back(v);
    }
  }
}

void random_graph(Graph& g, Shape shape, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = 2 + static_cast<int>(rng() % 300);
  auto node = [&]() { return static_cast<int>(rng() % n); };
  EdgeList edges;
  bool two_way = true;
  switch (shape) {
    case Shape::kSparse:
    case Shape::kDense: {
      const double degree = shape == Shape::kDense ? 8.0 : 1.5;
      for (std::size_t k = 0; k < static_cast<std::size_t>(degree * n / 2); ++k) {
        edges.push_back({node(), node()});
      }
      break;
    }
    case Shape::kHubs: {
      add_hub_edges(n, rng, edges);
      break;
    }
    case Shape::kChains: {
      for (int v = 1; v < n; ++v) {
        if (unit(rng) < 0.97) edges.push_back({v - 1, v});
      }
      for (int k = 0; k < n / 40; ++k) edges.push_back({node(), node()});
      break;
    }
    case Shape::kOneWay: {
      two_way = false;
      for (std::size_t k = 0; k < static_cast<std::size_t>(2 * n); ++k) {
        const std::pair<int, int> e{node(), node()};
        edges.push_back(e);
        if (rng() % 2 == 0) edges.push_back({e.second, e.first});
        if (rng() % 7 == 0) edges.push_back(e);
      }
      break;
    }
  }
  // No self pairs, and outside kOneWay no repeated pairs, as the reader
  // leaves them.
  std::vector<std::pair<int, int> > kept;
  for (std::pair<int, int> e : edges) {
    if (e.first == e.second) continue;
    if (two_way) {
      if (e.first > e.second) std::swap(e.first, e.second);
      if (std::find(kept.begin(), kept.end(), e) != kept.end()) continue;
    }
    kept.push_back(e);
  }
  std::shuffle(kept.begin(), kept.end(), rng);
  // Node numbers that follow nothing of the structure.
  std::vector<int> renumber(n);
  for (int i = 0; i < n; ++i) renumber[i] = i;
  std::shuffle(renumber.begin(), renumber.end(), rng);
  for (std::pair<int, int>& e : kept) e = {renumber[e.first], renumber[e.second]};
  build(g, n, kept, two_way, rng() % 2 == 0);
}

const BreadthFirst::Direction kDirections[] = {BreadthFirst::Direction::kChosen,
                                               BreadthFirst::Direction::kTopDown,
                                               BreadthFirst::Direction::kBottomUp};

// The paths that find_all_shortest_paths gives, as one text.
std::string reference_paths(Dijkstra& d, Graph& g, int target) {
  std::vector<std::vector<Node*>*> list;
  d.find_all_shortest_paths(&g.vNodes[target], list);
  std::string text;
  for (const std::string& line : testsupport::path_ids(list)) text += line + "\n";
  release_paths(list);
  return text;
}

std::string written_paths(ShortestPathWriter& w, const Graph& g) {
  std::string text;
  w.for_each_path([&](const int* path, std::size_t length) {
    for (std::size_t k = 0; k < length; ++k) {
      if (k > 0) text += ",";
      text += g.vNodes[path[k]].pId;
    }
    text += "\n";
  });
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Equivalence with the reference
// ---------------------------------------------------------------------------

TEST(BreadthFirst, MatchesReferenceDistancesAndPathsOnSeededRandomGraphs) {
  const Shape shapes[] = {Shape::kSparse, Shape::kDense, Shape::kHubs, Shape::kChains,
                          Shape::kOneWay};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const Shape shape = shapes[seed % 5];
    Graph g;
    random_graph(g, shape, rng);
    const int n = static_cast<int>(g.vNodes.size());
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + name_of(shape) + ", " + std::to_string(n) +
                 " nodes");
    BreadthFirst bfs(g);
    ShortestPathWriter w;
    Dijkstra d;
    for (int round = 0; round < 3; ++round) {
      const int source = static_cast<int>(rng() % n);
      std::vector<int> targets;
      const int count = 1 + static_cast<int>(rng() % 6);
      for (int k = 0; k < count; ++k) targets.push_back(static_cast<int>(rng() % n));
      if (rng() % 4 == 0) targets.push_back(source);
      if (rng() % 4 == 0) targets.push_back(targets.front());  // listed twice
      SCOPED_TRACE("source v" + std::to_string(source));

      std::srand(42);
      d.dijkstra_noweight(&g, &g.vNodes[source]);
      std::vector<int> expected(n);
      for (int i = 0; i < n; ++i) expected[i] = static_cast<int>(g.vNodes[i].nD);
      int farthest = 0;
      for (int t : targets) {
        if (expected[t] != BreadthFirst::kUnreached) farthest = std::max(farthest, expected[t]);
      }

      for (BreadthFirst::Direction direction : kDirections) {
        SCOPED_TRACE("direction " + std::to_string(static_cast<int>(direction)));
        bfs.set_direction(direction);
        bfs.search(source);
        for (int i = 0; i < n; ++i) {
          ASSERT_EQ(bfs.distance(i), expected[i]) << "full search, node v" << i;
        }
        ASSERT_EQ(bfs.reached().size(), static_cast<std::size_t>(std::count_if(
                                            expected.begin(), expected.end(),
                                            [](int x) { return x != BreadthFirst::kUnreached; })));

        bfs.search(source, targets);
        for (int i = 0; i < n; ++i) {
          bool isNeeded = expected[i] + 1 < farthest ||
                          std::find(targets.begin(), targets.end(), i) != targets.end();
          for (int t : targets) {
            if (expected[t] != farthest || expected[i] + 1 != farthest) continue;
            for (const Node* v : g.vNodes[t].vpNeighbours) isNeeded = isNeeded || v == &g.vNodes[i];
          }
          if (isNeeded || bfs.distance(i) != BreadthFirst::kUnreached) {
            ASSERT_EQ(bfs.distance(i), expected[i]) << "bounded search, node v" << i;
          }
        }
        // reached() lists every labelled node once, in order of distance.
        std::vector<int> reached = bfs.reached();
        for (std::size_t k = 1; k < reached.size(); ++k) {
          ASSERT_LE(bfs.distance(reached[k - 1]), bfs.distance(reached[k]));
        }
        std::sort(reached.begin(), reached.end());
        ASSERT_TRUE(std::adjacent_find(reached.begin(), reached.end()) == reached.end());
        for (int i = 0; i < n; ++i) {
          const bool isListed = std::binary_search(reached.begin(), reached.end(), i);
          ASSERT_EQ(isListed, bfs.distance(i) != BreadthFirst::kUnreached) << "node v" << i;
        }

        for (int t : targets) {
          SCOPED_TRACE("target v" + std::to_string(t));
          const std::string paths = reference_paths(d, g, t);
          ASSERT_EQ(w.select(bfs, t),
                    static_cast<std::size_t>(std::count(paths.begin(), paths.end(), '\n')));
          ASSERT_EQ(written_paths(w, g), paths);
        }
      }
    }
  }
}

// On a network of short distances, the chosen direction turns bottom-up for
// the large middle levels of a full search, and the bounded search labels
// far fewer nodes than the full one.
TEST(BreadthFirst, HubNetworkSearchGoesBottomUpAndBoundedSearchStopsEarly) {
  std::mt19937 rng(7);
  const int n = 20000;
  EdgeList edges;
  add_hub_edges(n, rng, edges);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  Graph g;
  build(g, n, edges, true, true);
  BreadthFirst bfs(g);
  const int source = n - 1;
  bfs.search(source);
  EXPECT_GT(bfs.bottom_up_levels(), 0u);
  EXPECT_EQ(bfs.reached().size(), static_cast<std::size_t>(n));
  std::vector<int> distance(n);
  for (int i = 0; i < n; ++i) distance[i] = bfs.distance(i);
  // Three targets, the farthest at least three levels out.
  std::vector<int> targets{n - 2, n - 3, n - 4};
  bfs.search(source, targets);
  for (int t : targets) EXPECT_EQ(bfs.distance(t), distance[t]);
  EXPECT_LT(bfs.reached().size(), static_cast<std::size_t>(n) / 4);
}

// ---------------------------------------------------------------------------
// Named cases of the bounded search
// ---------------------------------------------------------------------------

// A chain 0 - 1 - 2 - 3 - 4 - 5 and an edge 6 - 7: what each target set
// leaves labelled.
TEST(BreadthFirst, BoundedSearchLabelsWhatItsTargetsNeed) {
  const int U = BreadthFirst::kUnreached;
  struct Case {
    const char* name;
    int source;
    std::vector<int> targets;
    std::vector<int> distances;
  } cases[] = {
      {"the source alone", 0, {0}, {0, U, U, U, U, U, U, U}},
      {"a neighbour", 0, {1}, {0, 1, U, U, U, U, U, U}},
      // Two levels beyond the last whole one: the target and its neighbour
      // one level nearer, nothing else.
      {"two steps", 0, {2}, {0, 1, 2, U, U, U, U, U}},
      {"the far end", 0, {5, 1}, {0, 1, 2, 3, 4, 5, U, U}},
      // Node 1, as near as 3, is on no target's list.
      {"from the middle", 2, {4}, {U, U, 0, 1, 2, U, U, U}},
      // Another component: the source's whole component, the target
      // unreached.
      {"another component", 2, {6, 3}, {2, 1, 0, 1, 2, 3, U, U}},
      {"no targets: the full search", 7, {}, {U, U, U, U, U, U, 1, 0}},
  };
  Graph g;
  build(g, 8, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}}, true, true);
  BreadthFirst bfs(g);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (BreadthFirst::Direction direction : kDirections) {
      bfs.set_direction(direction);
      bfs.search(c.source, c.targets);
      std::vector<int> got;
      for (int i = 0; i < 8; ++i) got.push_back(bfs.distance(i));
      EXPECT_EQ(got, c.distances) << "direction " << static_cast<int>(direction);
      EXPECT_EQ(bfs.source(), c.source);
    }
  }
}

// A cycle listed one way round: the bottom-up steps and the bounded search
// must follow the lists as the top-down steps do, so from 0 node 2 is two
// steps away (one step the other way round), and from 1 node 0 is.
//   0 -> 1 -> 2 -> 0
TEST(BreadthFirst, OneWayListsAreFollowedTheirOwnWayInEveryDirection) {
  Graph g;
  build(g, 3, {{0, 1}, {1, 2}, {2, 0}}, false, true);
  BreadthFirst bfs(g);
  for (BreadthFirst::Direction direction : kDirections) {
    SCOPED_TRACE("direction " + std::to_string(static_cast<int>(direction)));
    bfs.set_direction(direction);
    bfs.search(0);
    EXPECT_EQ(bfs.distance(1), 1);
    EXPECT_EQ(bfs.distance(2), 2);
    bfs.search(0, {2});
    EXPECT_EQ(bfs.distance(2), 2);
    bfs.search(1, {0});
    EXPECT_EQ(bfs.distance(0), 2);
  }
}
