// Graph::reassign_neighbours_by_mliiEdges: a read graph takes a new edge
// multimap and rebuilds its pairs, adjacency and neighbour lists from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graph.h"
#include "node.h"
#include "pairs_parser.h"
#include "permutator.h"
#include "support.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testsupport::entries_of;
using testsupport::ExpectGraphConsistent;
using testsupport::neighbour_ids;
using testsupport::read_pairs_text;

typedef std::multimap<int, int> Edges;
typedef std::vector<std::pair<std::string, std::string> > Pairs;

/// Rewires g with m, returning the trace.
std::string rewire(Graph& g, Edges m) {
  CaptureStdout();
  EXPECT_EQ(g.reassign_neighbours_by_mliiEdges(m), 0);
  return GetCapturedStdout();
}

/// The pairs of the ring v0 - v1 - ... - v29 - v0.
std::string ring_of_30() {
  std::string ring;
  for (int i = 0; i < 30; ++i) {
    ring += "v" + std::to_string(i) + "\tv" + std::to_string((i + 1) % 30) + "\n";
  }
  return ring;
}

/// Up to 79 random entries over the node numbers 0 .. 29, repeated and
/// self pairs included, drawn from the given seed.
Edges random_multimap(unsigned seed) {
  std::srand(seed);
  Edges m;
  const int entries = std::rand() % 80;
  for (int i = 0; i < entries; ++i) m.insert({std::rand() % 30, std::rand() % 30});
  return m;
}

TEST(Rewiring, SingleReversedEdgeTraceAndResult) {
  //   a --- b, given as (1, 0)
  Graph g;
  read_pairs_text("a\tb\n", g);
  std::string trace = rewire(g, Edges{{1, 0}});
  EXPECT_EQ(trace,
            "before: b\ta\n"
            "after:  a\tb\n"
            "0 : 1\n"
            "1 : 0\n"
            "iKey_from =0 a : b\n"
            "\n"
            "iKey_from =1 b : a\n"
            "\n");
  EXPECT_EQ(g.pairs_in, (Pairs{{"a", "b"}}));
  EXPECT_EQ(g.mliiEdges, (Edges{{1, 0}}));
  EXPECT_EQ(neighbour_ids(g.vNodes[0]), (std::vector<std::string>{"b"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"a"}));
  ASSERT_EQ(g.int2NodePtr_lookup_table.size(), 2u);
  EXPECT_EQ(g.int2NodePtr_lookup_table[1], &g.vNodes[1]);
  ExpectGraphConsistent(g);
}

TEST(Rewiring, EmptyEdgeSetLeavesNodesWithoutNeighboursButKeepsWeights) {
  //   a --- b --- c  becomes three lone nodes
  Graph g;
  read_pairs_text("a\tb\nb\tc\n", g);
  g.m_id2pos["a"] = 0;
  std::string trace = rewire(g, Edges{});
  EXPECT_EQ(trace, "iKey_from =0 \niKey_from =1 \niKey_from =2 \n");
  for (const Node& n : g.vNodes) EXPECT_TRUE(n.vpNeighbours.empty());
  EXPECT_EQ(g.vNodes[1].vnWeights.size(), 2u);
  EXPECT_TRUE(g.pairs_in.empty());
  EXPECT_TRUE(g.mliiEdges.empty());
  EXPECT_TRUE(g.mlmap_pos2pos_edges.empty());
  EXPECT_TRUE(g.m_id2pos.empty());
  EXPECT_EQ(g.v_ordered_ids, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Rewiring, RepeatedAndSelfPairsAreKeptAsGiven) {
  //   n0 - n1 - n2 - n3 - n4 - n5  becomes  n0 - n1, n2 = n5 (twice), n3 loop
  Graph g;
  read_pairs_text("n0\tn1\nn1\tn2\nn2\tn3\nn3\tn4\nn4\tn5\n", g);
  rewire(g, Edges{{5, 2}, {2, 5}, {3, 3}, {0, 1}});
  EXPECT_EQ(g.pairs_in, (Pairs{{"n0", "n1"}, {"n2", "n5"}, {"n2", "n5"}, {"n3", "n3"}}));
  EXPECT_EQ(neighbour_ids(g.vNodes[2]), (std::vector<std::string>{"n5", "n5"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[5]), (std::vector<std::string>{"n2", "n2"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[3]), (std::vector<std::string>{"n3", "n3"}));
  EXPECT_TRUE(g.vNodes[4].vpNeighbours.empty());
  // Degrees changed, so weight lists no longer match the neighbour lists.
  EXPECT_EQ(g.vNodes[4].vnWeights.size(), 2u);
  EXPECT_EQ(g.vNodes[3].vnWeights.size(), 2u);
}

TEST(Rewiring, NeighboursFollowTheEdgeWalkNotIdOrder) {
  //   a, b, c with the edges (2,0) (0,1) (1,2) (0,2): a = c twice
  Graph g;
  read_pairs_text("a\tb\nb\tc\na\tc\n", g);
  Edges m;
  m.insert({2, 0});
  m.insert({0, 1});
  m.insert({1, 2});
  m.insert({0, 2});
  std::string trace = rewire(g, m);
  EXPECT_EQ(neighbour_ids(g.vNodes[0]), (std::vector<std::string>{"b", "c", "c"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[2]), (std::vector<std::string>{"a", "b", "a"}));
  const std::string adjacency = "0 : 1\n0 : 2\n0 : 2\n1 : 0\n1 : 2\n2 : 0\n2 : 1\n2 : 0\n";
  const std::string nodes =
      "iKey_from =0 a : b\na : c\na : c\n\n"
      "iKey_from =1 b : a\nb : c\n\n"
      "iKey_from =2 c : a\nc : b\nc : a\n\n";
  ASSERT_GE(trace.size(), adjacency.size() + nodes.size());
  EXPECT_EQ(trace.substr(trace.size() - adjacency.size() - nodes.size()), adjacency + nodes);
  // Two swap lines per edge come first, in multimap order.
  EXPECT_EQ(trace.substr(0, 32), "before: a\tb\nafter:  a\tb\nbefore: ");
}

TEST(Rewiring, DirectedGraphKeepsOrientationAndOneDirection) {
  Graph g;
  read_pairs_text("a\tb\n", g);
  g.is_directed = true;
  std::string trace = rewire(g, Edges{{1, 0}});
  EXPECT_EQ(trace, "1 : 0\niKey_from =0 \niKey_from =1 b : a\n\n");
  EXPECT_EQ(g.pairs_in, (Pairs{{"b", "a"}}));
  EXPECT_TRUE(g.vNodes[0].vpNeighbours.empty());
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"a"}));
}

TEST(Rewiring, EntriesNamingNoNodeAreLeftOut) {
  Graph g;
  read_pairs_text("a\tb\n", g);
  rewire(g, Edges{{0, 1}, {0, 7}, {-1, 1}});
  EXPECT_EQ(g.mliiEdges, (Edges{{0, 1}}));
  EXPECT_EQ(g.pairs_in, (Pairs{{"a", "b"}}));
  ExpectGraphConsistent(g);
}

TEST(Rewiring, OwnEdgeMultimapCanBePassed) {
  Graph g;
  read_pairs_text("a\tb\nb\tc\n", g);
  CaptureStdout();
  g.reassign_neighbours_by_mliiEdges(g.mliiEdges);
  GetCapturedStdout();
  EXPECT_EQ(g.mliiEdges, (Edges{{0, 1}, {1, 2}}));
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"a", "c"}));
}

TEST(Rewiring, NullNetworkKeepsDegreesAndParallelWeights) {
  // A ring of 40 nodes with a chord from every fourth node.
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "v" + std::to_string(i) + "\tv" + std::to_string((i + 1) % 40) + "\n";
    if (i % 4 == 0) {
      text += "v" + std::to_string(i) + "\tv" + std::to_string((i + 17) % 40) + "\n";
    }
  }
  Graph g;
  read_pairs_text(text, g);
  const std::map<std::string, int> degree = testsupport::degrees_by_id(g);

  Edges edges = g.return_mliiEdges(), null_edges;
  CPermutator p;
  CaptureStdout();
  int result = p.generate_MS02_null_pairs_without_self_pairs_1(edges, null_edges);
  g.reassign_neighbours_by_mliiEdges(null_edges);
  GetCapturedStdout();
  ASSERT_EQ(result, 0);

  EXPECT_EQ(testsupport::degrees_by_id(g), degree);
  for (const Node& n : g.vNodes) {
    EXPECT_EQ(n.vnWeights.size(), n.vpNeighbours.size()) << n.pId;
  }
  for (std::size_t i = 0; i < g.pairs_in.size(); ++i) {
    EXPECT_LE(g.pairs_in[i].first, g.pairs_in[i].second);
    if (i > 0) {
      EXPECT_LE(g.pairs_in[i - 1], g.pairs_in[i]);
    }
  }
  ExpectGraphConsistent(g);
}

TEST(Rewiring, EveryTraceLineEndsWithAFlush) {
  //   a - b - c rewired to the edge c - a and a loop at b
  Graph g;
  read_pairs_text("a\tb\nb\tc\n", g);
  Edges m = {{2, 0}, {1, 1}};
  testsupport::CoutRecorder rec;
  g.reassign_neighbours_by_mliiEdges(m);
  ASSERT_FALSE(rec.text().empty());
  EXPECT_EQ(rec.flushes(), testsupport::newline_ends(rec.text())) << rec.text();
}

TEST(Rewiring, AdjacencyEqualsOneInsertPerEntryOnRandomMultimaps) {
  // The adjacency is built in bulk; it must equal the multimap that one
  // insert per entry (a, b), then (b, a), gives, repeated and self pairs
  // included, and every neighbour list must follow it.
  const std::string ring = ring_of_30();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Edges m = random_multimap(seed);
    for (bool directed : {false, true}) {
      Graph g;
      read_pairs_text(ring, g);
      g.is_directed = directed;
      rewire(g, m);
      Edges literal;
      for (const auto& e : m) {
        literal.insert(e);
        if (!directed) literal.insert({e.second, e.first});
      }
      ASSERT_EQ(entries_of(g.mlmap_pos2pos_edges), entries_of(literal));
      for (const Node& n : g.vNodes) {
        std::vector<std::string> want;
        auto range = literal.equal_range(n.iNodeNum);
        for (auto it = range.first; it != range.second; ++it) {
          want.push_back(g.v_ordered_ids[it->second]);
        }
        EXPECT_EQ(neighbour_ids(n), want) << n.pId;
      }
    }
  }
}

TEST(Rewiring, PairsEqualTheSortedIdPairsOnRandomMultimaps) {
  // The pairs are sorted by node numbers when those follow the id order;
  // they must equal the id pairs, smaller id first when undirected, sorted
  // as strings. Reversed ids take the string sort and must agree as well.
  const std::string ring = ring_of_30();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Edges m = random_multimap(seed);
    for (bool directed : {false, true}) {
      for (bool reversedIds : {false, true}) {
        Graph g;
        read_pairs_text(ring, g);
        g.is_directed = directed;
        // The reader numbers nodes in id order, which the first case needs.
        ASSERT_TRUE(std::is_sorted(g.v_ordered_ids.begin(), g.v_ordered_ids.end()));
        if (reversedIds) std::reverse(g.v_ordered_ids.begin(), g.v_ordered_ids.end());
        const std::string trace = rewire(g, m);
        Pairs literal;
        std::string swaps;
        for (const auto& e : m) {
          std::string a = g.v_ordered_ids[e.first];
          std::string b = g.v_ordered_ids[e.second];
          if (!directed) {
            swaps += "before: " + a + "\t" + b + "\n";
            if (b < a) a.swap(b);
            swaps += "after:  " + a + "\t" + b + "\n";
          }
          literal.emplace_back(a, b);
        }
        std::sort(literal.begin(), literal.end());
        EXPECT_EQ(g.pairs_in, literal) << directed << reversedIds;
        EXPECT_EQ(trace.compare(0, swaps.size(), swaps), 0) << trace;
      }
    }
  }
}

}  // namespace
