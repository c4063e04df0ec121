// The unweighted graph builder: merging of pairs, byte-wise numbering, the
// neighbour lists and the tables handed to the graph.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "first_seen_table.h"
#include "graph.h"
#include "pairs_parser.h"
#include "split.h"
#include "support.h"
#include "util.h"

using testsupport::entries_of;
using testsupport::ExpectGraphConsistent;
using testsupport::neighbour_ids;
using testsupport::read_pairs_text;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

typedef std::vector<std::pair<std::string, std::string> > Pairs;
typedef std::vector<std::pair<int, int> > Entries;

std::vector<std::string> node_ids(const Graph& g) {
  std::vector<std::string> ids;
  for (const Node& n : g.vNodes) ids.push_back(n.pId);
  return ids;
}

int number_of(const Graph& g, const std::string& id) {
  for (const Node& n : g.vNodes) {
    if (id == n.pId) return n.iNodeNum;
  }
  return -1;
}

}  // namespace

// Path a - b - c: the worked example of the dump.
TEST(GraphBuilder, PathOfThreeGetsNumbersNeighboursAndTables) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("a\tb\nb\tc\n", g, parser);
  ExpectGraphConsistent(g);
  EXPECT_EQ(node_ids(g), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[0]), std::vector<std::string>{"b"});
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[2]), std::vector<std::string>{"b"});
  for (const Node& n : g.vNodes) {
    EXPECT_EQ(n.vnWeights, std::vector<float>(n.vpNeighbours.size(), 1.0f));
    EXPECT_EQ(n.nD, 999999.0f);
    EXPECT_EQ(n.pPredecessor, nullptr);
  }
  EXPECT_EQ(g.pairs_in, (Pairs{{"a", "b"}, {"b", "c"}}));
  EXPECT_EQ(g.st_nr_ids, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(g.v_ordered_ids, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(g.m_id2pos, (std::map<std::string, int>{{"a", 0}, {"b", 1}, {"c", 2}}));
  EXPECT_EQ(entries_of(g.mliiEdges), (Entries{{0, 1}, {1, 2}}));
  EXPECT_FALSE(g.is_directed);
  // The parser keeps its own tables, and its adjacency in both directions.
  EXPECT_EQ(parser.pairs_in, g.pairs_in);
  EXPECT_EQ(entries_of(parser.mlmap_pos2pos_edges), (Entries{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
  ASSERT_EQ(parser.int2NodePtr_lookup_table.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(parser.int2NodePtr_lookup_table[i], &g.vNodes[i]);
  EXPECT_TRUE(g.mlmap_pos2pos_edges.empty());
  EXPECT_TRUE(g.int2NodePtr_lookup_table.empty());
}

// One edge given three times, once reversed, with a self pair among them.
TEST(GraphBuilder, RepeatedAndReversedPairsMergeIntoOneEdge) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("a\tb\nb\ta\na\ta\na\tb\n", g, parser);
  ExpectGraphConsistent(g);
  EXPECT_EQ(g.pairs_in, (Pairs{{"a", "b"}}));
  EXPECT_EQ(entries_of(g.mliiEdges), (Entries{{0, 1}}));
  EXPECT_EQ(neighbour_ids(g.vNodes[0]), std::vector<std::string>{"b"});
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), std::vector<std::string>{"a"});
}

TEST(GraphBuilder, SelfPairsMakeNoNodes) {
  Graph only_self;
  CPairs_Parser p1;
  read_pairs_text("a\ta\n", only_self, p1);
  EXPECT_TRUE(only_self.vNodes.empty());
  EXPECT_TRUE(only_self.pairs_in.empty());
  EXPECT_TRUE(only_self.st_nr_ids.empty());

  Graph g;
  CPairs_Parser p2;
  read_pairs_text("a\ta\nz\tz\na\tb\n", g, p2);
  EXPECT_EQ(node_ids(g), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[0]), std::vector<std::string>{"b"});
}

TEST(GraphBuilder, IdsAreNumberedInUnsignedByteOrder) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("9\t10\nA\ta\n9\tA\n", g, parser);
  EXPECT_EQ(number_of(g, "9"), 1);
  EXPECT_EQ(number_of(g, "10"), 0);
  EXPECT_EQ(number_of(g, "A"), 2);
  EXPECT_EQ(number_of(g, "a"), 3);

  // Empty id first, a prefix before the longer id, CR after the same id, a
  // blank before letters, bytes from 128 up after every ASCII byte.
  Graph h;
  CPairs_Parser p2;
  read_pairs_text("\xc3\xa9\tz\nab\ta\na\r\t a\n\tz\n\x7f\t\x80\n", h, p2);
  ExpectGraphConsistent(h);
  EXPECT_EQ(node_ids(h), (std::vector<std::string>{"", " a", "a", "a\r", "ab", "z", "\x7f", "\x80",
                                                   "\xc3\xa9"}));
}

// Star around m, leaves listed in scrambled order and direction.
//      k   z
//       \ /
//   b -- m -- 0
TEST(GraphBuilder, NeighbourListsRunInByteOrder) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("m\tz\nb\tm\nm\t0\nk\tm\n", g, parser);
  ExpectGraphConsistent(g);
  EXPECT_EQ(neighbour_ids(g.vNodes[number_of(g, "m")]),
            (std::vector<std::string>{"0", "b", "k", "z"}));
  EXPECT_EQ(g.vNodes[number_of(g, "m")].vnWeights, std::vector<float>(4, 1.0f));
}

TEST(GraphBuilder, EmptyIdAndCrMakeNodesOfTheirOwn) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("a\t\na\r\ta\n", g, parser);
  EXPECT_EQ(node_ids(g), (std::vector<std::string>{"", "a", "a\r"}));
  EXPECT_EQ(neighbour_ids(g.vNodes[1]), (std::vector<std::string>{"", "a\r"}));
}

TEST(GraphBuilder, EdgeKeyIsTheSmallerNumberWhateverTheLineOrder) {
  Graph g;
  CPairs_Parser parser;
  read_pairs_text("b\ta\n", g, parser);
  EXPECT_EQ(entries_of(g.mliiEdges), (Entries{{0, 1}}));
  EXPECT_EQ(g.pairs_in, (Pairs{{"a", "b"}}));
}

TEST(GraphBuilder, FileWithoutPairsGivesAnEmptyGraph) {
  for (const std::string& content :
       {std::string(), std::string("#a\tb\n>x\n"), std::string("lonely\n\n")}) {
    Graph g;
    CPairs_Parser parser;
    read_pairs_text(content, g, parser);
    EXPECT_TRUE(g.vNodes.empty());
    EXPECT_TRUE(g.pairs_in.empty());
    EXPECT_TRUE(g.st_nr_ids.empty());
    EXPECT_TRUE(g.v_ordered_ids.empty());
    EXPECT_TRUE(g.m_id2pos.empty());
    EXPECT_TRUE(g.mliiEdges.empty());
  }
}

TEST(GraphBuilder, SecondBuildWithTheSameParserStartsFromEmptyTables) {
  CPairs_Parser parser;
  Graph first;
  read_pairs_text("a\tb\n", first, parser);
  Graph second;
  read_pairs_text("c\td\nd\te\n", second, parser);
  EXPECT_EQ(parser.ordered_ids, (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(second.v_ordered_ids, parser.ordered_ids);
  EXPECT_EQ(entries_of(second.mliiEdges), (Entries{{0, 1}, {1, 2}}));
  ExpectGraphConsistent(second);
}

TEST(GraphBuilderDeathTest, UnopenableFileEndsTheBuild) {
  TempDir dir;
  const std::string path = dir.file("none.tab");
  EXPECT_EXIT(
      {
        Graph g;
        CPairs_Parser parser;
        parser.generate_undirected_graph_without_self_pairing(path, g);
      },
      testing::ExitedWithCode(1),
      "^" + testsupport::regex_quote("can not open input file \"" + path + "\"") + "\n$");
}

// A 12 GB file (sparse: the rest of it reads as NUL bytes and costs no
// disk) of one pair and then one endless line. The reader may take only
// what the data needs as it comes, so the verdict is the overlong line, as
// for a file of any size, and not a failed allocation.
TEST(GraphBuilder, HugeFileEndsOnItsOverlongLineWithoutReservingBySize) {
  TempDir dir;
  write_file(dir.file("s.tab"), "a\tb\n");
  ASSERT_EQ(truncate(dir.file("s.tab").c_str(), 12LL << 30), 0);
  write_file(dir.file("abc.tab"), "a\nb\nc\n");
  const testsupport::RunResult r =
      testsupport::run_program(ALLPATHS_EXE, {"-i", "s.tab", "-n", "abc.tab"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "line 2 of \"s.tab\" is longer than 1023 bytes\n");
}

// The id table of the fast reading: ids of up to 8 bytes live in their
// slot, longer ones are found by hash and compared by their bytes, so ids
// that differ only in length, in a NUL after their end or in their last
// byte past the eighth must all get numbers of their own, kept through
// every regrowth of the table.
TEST(FirstSeenIds, NumbersIdsInOrderOfFirstSightThroughRegrowth) {
  const std::string cases[] = {std::string(),
                               std::string("a"),
                               std::string("a\0", 2),
                               std::string("\0", 1),
                               std::string("abcdefgh"),
                               std::string("abcdefgh\0", 9),
                               std::string("abcdefghi"),
                               std::string("abcdefghj"),
                               std::string("a node id longer than 16 bytes"),
                               std::string("a node id longer than 16 bytez")};
  std::vector<std::string> ids(std::begin(cases), std::end(cases));
  for (int i = 0; i < 3000; ++i) ids.push_back("n" + std::to_string(i));
  FirstSeenIds table;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ASSERT_EQ(table.intern(ids[i]), static_cast<int>(i)) << "id " << i;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(table.intern(ids[i], FirstSeenIds::hash(ids[i])), static_cast<int>(i));
    EXPECT_EQ(table.keys()[i], ids[i]);
  }
  EXPECT_EQ(table.keys().size(), ids.size());
}

TEST(GraphBuilderDeathTest, UnfinishedConstructorEndsTheProcess) {
  // The child's standard output lands in the capture of this process.
  testing::internal::CaptureStdout();
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        std::vector<Node> nodes;
        parser.generate_nodes_with_neighbours(nodes);
      },
      testing::ExitedWithCode(1), "^$");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "You have called un unfinished constructor.\n");
}

// ---------------------------------------------------------------------------
// Step operations one by one
// ---------------------------------------------------------------------------

TEST(GraphBuilderSteps, StepsFromRawPairsGiveTheBuildsTables) {
  CPairs_Parser p;
  p.pairs_in = {{"c", "a"}, {"b", "c"}, {"a", "c"}, {"b", "b"}};
  p.set_uniq_elements();
  EXPECT_EQ(p.set_ids, (std::set<std::string>{"a", "b", "c"}));
  p.set_ordered_ids();
  EXPECT_EQ(p.ordered_ids, (std::vector<std::string>{"a", "b", "c"}));
  p.set_as_undirected_pairs();
  EXPECT_EQ(p.pairs_in, (Pairs{{"a", "c"}, {"b", "b"}, {"b", "c"}}));
  p.rm_self_pairings();
  EXPECT_EQ(p.pairs_in, (Pairs{{"a", "c"}, {"b", "c"}}));
  p.set_map_id2pos();
  EXPECT_EQ(p.m_id2pos, (std::map<std::string, int>{{"a", 0}, {"b", 1}, {"c", 2}}));
  p.set_mlmap_pos2pos_edges();
  EXPECT_EQ(entries_of(p.mlmap_pos2pos_edges), (Entries{{0, 2}, {1, 2}, {2, 0}, {2, 1}}));
  p.set_mliiEdges();
  EXPECT_EQ(entries_of(p.mliiEdges), (Entries{{0, 2}, {1, 2}}));
  std::vector<Node> nodes(1);  // emptied by the next step
  p.generate_nodes_without_neighbours(nodes);
  ASSERT_EQ(nodes.size(), 3u);
  p.set_neighbours_in_nodes(nodes);
  EXPECT_EQ(neighbour_ids(nodes[2]), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(nodes[2].vnWeights, (std::vector<float>{1.0f, 1.0f}));
}

// The adjacency keeps, per key, the order in which the pairs give entries,
// also when pairs_in is not sorted (as a caller may leave it).
TEST(GraphBuilderSteps, AdjacencyKeepsInsertionOrderWithinAKey) {
  CPairs_Parser p;
  p.ordered_ids = {"a", "b", "c", "d"};
  p.set_map_id2pos();
  p.pairs_in = {{"d", "b"}, {"b", "a"}, {"c", "b"}, {"b", "d"}};
  p.set_mlmap_pos2pos_edges();
  EXPECT_EQ(entries_of(p.mlmap_pos2pos_edges),
            (Entries{{0, 1}, {1, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {3, 1}}));
  p.set_mliiEdges();
  EXPECT_EQ(entries_of(p.mliiEdges), (Entries{{0, 1}, {1, 3}, {1, 2}, {1, 3}}));
  p.is_directed = true;
  p.set_mlmap_pos2pos_edges();
  EXPECT_EQ(entries_of(p.mlmap_pos2pos_edges), (Entries{{1, 0}, {1, 3}, {2, 1}, {3, 1}}));
}

TEST(GraphBuilderSteps, LookupTableFollowsNodeNumbersNotPositions) {
  CPairs_Parser p;
  char x[] = "x", y[] = "y";
  std::vector<Node> nodes = {Node(y, 1), Node(x, 0)};
  p.int2NodePtr_lookup_table.assign(5, nullptr);
  p._set_int2NodePtr_lookup_table(nodes);
  ASSERT_EQ(p.int2NodePtr_lookup_table.size(), 2u);
  EXPECT_EQ(p.int2NodePtr_lookup_table[0], &nodes[1]);
  EXPECT_EQ(p.int2NodePtr_lookup_table[1], &nodes[0]);
}

TEST(GraphBuilderSteps, GraphFormOfNodeGenerationFillsVNodes) {
  CPairs_Parser p;
  p.ordered_ids = {"p", "q"};
  Graph g;
  p.generate_nodes_without_neighbours(g);
  EXPECT_EQ(node_ids(g), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(g.vNodes[1].iNodeNum, 1);
  EXPECT_TRUE(g.vNodes[1].vpNeighbours.empty());
  EXPECT_TRUE(g.vNodes[1].vnWeights.empty());
}

TEST(GraphBuilderSteps, SmallToBigPairOrdersBytesUnsigned) {
  EXPECT_EQ(small2big_pair("b", "a"), std::make_pair(std::string("a"), std::string("b")));
  EXPECT_EQ(small2big_pair("a", "b"), std::make_pair(std::string("a"), std::string("b")));
  EXPECT_EQ(small2big_pair("\x80", "z"), std::make_pair(std::string("z"), std::string("\x80")));
  EXPECT_EQ(small2big_pair("ab", "a"), std::make_pair(std::string("a"), std::string("ab")));
  EXPECT_EQ(small2big_pair("", "a"), std::make_pair(std::string(""), std::string("a")));
}

// ---------------------------------------------------------------------------
// The build against the literal road
// ---------------------------------------------------------------------------

namespace {

// The build exactly as the step list reads: a set per id, a set of pairs,
// a tree lookup per id, one multimap insertion per entry.
struct LiteralBuild {
  Pairs pairs;
  std::set<std::string> ids;
  std::vector<std::string> ordered;
  std::map<std::string, int> id2pos;
  std::multimap<int, int> adjacency;
  std::multimap<int, int> edges;
  std::vector<std::vector<int> > neighbours;

  explicit LiteralBuild(const std::string& path) {
    Pairs read;
    read_tab_file(path, [&](const std::vector<std::string>& f, long) {
      if (f.size() >= 2 && f[0] != f[1]) read.emplace_back(f[0], f[1]);
    });
    for (const auto& p : read) {
      ids.insert(p.first);
      ids.insert(p.second);
    }
    ordered.assign(ids.begin(), ids.end());
    std::set<std::pair<std::string, std::string> > merged;
    for (const auto& p : read) merged.insert(small2big_pair(p.first, p.second));
    pairs.assign(merged.begin(), merged.end());
    for (std::size_t i = 0; i < ordered.size(); ++i) id2pos[ordered[i]] = static_cast<int>(i);
    for (const auto& p : pairs) {
      int a = id2pos[p.first], b = id2pos[p.second];
      adjacency.insert(std::make_pair(a, b));
      adjacency.insert(std::make_pair(b, a));
      edges.insert(std::make_pair(std::min(a, b), std::max(a, b)));
    }
    neighbours.resize(ordered.size());
    for (const auto& e : adjacency) neighbours[e.first].push_back(e.second);
  }
};

std::string random_id(int universe) {
  // Short ids with bytes from the whole range, the empty id and CR included,
  // ids around 8 bytes that share their start, which the build orders by
  // more than their first 8 bytes, and ids too long to be kept in a string
  // or a slot of the id table by themselves.
  static const char* const extra[] = {"",
                                      "\r",
                                      "a\r",
                                      " a",
                                      "\xff",
                                      "\x80x",
                                      "A",
                                      "a",
                                      "abcdefgh",
                                      "abcdefg",
                                      "abcdefghi",
                                      "abcdefgh\r",
                                      "abcdefghZ",
                                      "\xff\xfe\x01",
                                      "\xff\xfe\x01x",
                                      "abcdefgi",
                                      "a node id longer than 16 bytes",
                                      "a node id longer than 16 bytes\r",
                                      "a node id longer than 16 bytez"};
  const int kExtra = sizeof extra / sizeof extra[0];
  int r = std::rand() % (universe + kExtra);
  if (r < kExtra) return extra[r];
  return "n" + std::to_string(r - kExtra);
}

}  // namespace

/// Every table of parser and of g, and every node, as the literal build
/// made them.
void ExpectBuildEquals(const LiteralBuild& want, const CPairs_Parser& parser, const Graph& g) {
  ExpectGraphConsistent(g);
  EXPECT_EQ(parser.pairs_in, want.pairs);
  EXPECT_EQ(parser.set_ids, want.ids);
  EXPECT_EQ(parser.ordered_ids, want.ordered);
  EXPECT_EQ(parser.m_id2pos, want.id2pos);
  EXPECT_EQ(entries_of(parser.mlmap_pos2pos_edges), entries_of(want.adjacency));
  EXPECT_EQ(entries_of(parser.mliiEdges), entries_of(want.edges));
  EXPECT_EQ(g.pairs_in, want.pairs);
  EXPECT_EQ(g.st_nr_ids, want.ids);
  EXPECT_EQ(g.v_ordered_ids, want.ordered);
  EXPECT_EQ(g.m_id2pos, want.id2pos);
  EXPECT_EQ(entries_of(g.mliiEdges), entries_of(want.edges));
  ASSERT_EQ(g.vNodes.size(), want.ordered.size());
  for (std::size_t i = 0; i < g.vNodes.size(); ++i) {
    EXPECT_EQ(want.ordered[i], g.vNodes[i].pId);
    std::vector<int> got;
    for (const Node* n : g.vNodes[i].vpNeighbours) got.push_back(n->iNodeNum);
    EXPECT_EQ(got, want.neighbours[i]) << "node " << i;
  }
}

TEST(GraphBuilderEquivalence, BuildEqualsLiteralRoadOnSeededRandomFiles) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::srand(seed);
    // Every fifth file is large enough to be read in several blocks.
    const bool large = seed % 5 == 0;
    const int universe = large ? 3000 : 1 + std::rand() % 60;
    const int lines = large ? 12000 : std::rand() % 300;
    std::string content;
    std::string first = random_id(universe);
    for (int i = 0; i < lines; ++i) {
      switch (std::rand() % 12) {
        case 10:  // the first id of the line before, as files list a node's pairs
        case 11:
          content += first + "\t" + random_id(universe) + "\n";
          break;
        case 0:
          content += "#comment\tline\n";
          break;
        case 1:
          content += random_id(universe) + "\n";
          break;   // one field
        case 2: {  // self pair
          std::string id = random_id(universe);
          content += id + "\t" + id + "\n";
          break;
        }
        default:
          first = random_id(universe);
          content += first + "\t" + random_id(universe);
          content += (std::rand() % 3 == 0) ? "\t1.5\n" : "\n";
      }
    }
    TempDir dir;
    write_file(dir.file("r.tab"), content);
    LiteralBuild want(dir.file("r.tab"));
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The fast road (the default), then the reference road of the build.
    for (bool literal : {false, true}) {
      SCOPED_TRACE(literal ? "reference road" : "fast road");
      Graph g;
      CPairs_Parser parser;
      parser.isLiteralBuild = literal;
      parser.generate_undirected_graph_without_self_pairing(dir.file("r.tab"), g);
      ExpectBuildEquals(want, parser, g);
    }

    // The step operations one by one give the same tables as the build.
    CPairs_Parser steps;
    steps.set_pairs_frm_one_fasta_fl_wo_self_pairs(dir.file("r.tab"));
    steps.set_uniq_elements();
    steps.set_ordered_ids();
    steps.set_as_undirected_pairs();
    steps.rm_self_pairings();
    steps.set_map_id2pos();
    steps.set_mlmap_pos2pos_edges();
    steps.set_mliiEdges();
    EXPECT_EQ(steps.pairs_in, want.pairs);
    EXPECT_EQ(steps.set_ids, want.ids);
    EXPECT_EQ(steps.ordered_ids, want.ordered);
    EXPECT_EQ(entries_of(steps.mlmap_pos2pos_edges), entries_of(want.adjacency));
    EXPECT_EQ(entries_of(steps.mliiEdges), entries_of(want.edges));
  }
}
