// The weighted graph builder: the second reading that links the two nodes
// of every weighted line, and its two linear look-ups.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graph.h"
#include "pairs_parser.h"
#include "split.h"
#include "support.h"

using testsupport::ExpectGraphConsistent;
using testsupport::regex_quote;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

typedef std::vector<std::pair<std::string, float> > Links;
typedef std::vector<std::pair<std::string, std::string> > Pairs;

struct Built {
  TempDir dir;
  Graph g;
  CPairs_Parser parser;
  explicit Built(const std::string& content) {
    write_file(dir.file("w.tab"), content);
    parser.generate_weighted_undirected_graph_without_self_pairing(dir.file("w.tab"), g);
  }
  const Node& node(const std::string& id) const {
    for (const Node& n : g.vNodes) {
      if (id == n.pId) return n;
    }
    ADD_FAILURE() << "no node " << id;
    return g.vNodes.at(0);
  }
  // The neighbour ids of id with their weights, in list order.
  Links links(const std::string& id) const {
    const Node& n = node(id);
    Links l;
    EXPECT_EQ(n.vpNeighbours.size(), n.vnWeights.size());
    for (std::size_t j = 0; j < n.vpNeighbours.size(); ++j) {
      l.emplace_back(n.vpNeighbours[j]->pId, n.vnWeights[j]);
    }
    return l;
  }
};

float weight_of(const std::string& text) {
  Built b("a\tb\t" + text + "\n");
  return b.links("a").at(0).second;
}

}  // namespace

TEST(WeightedBuilder, FirstWeightedLineOfAPairFixesItsWeightBothWays) {
  Built b("a\tb\t2.5\nb\ta\t7\na\tb\t9\n");
  ExpectGraphConsistent(b.g);
  EXPECT_EQ(b.links("a"), (Links{{"b", 2.5f}}));
  EXPECT_EQ(b.links("b"), (Links{{"a", 2.5f}}));
}

TEST(WeightedBuilder, TwoFieldLineMakesNodesAndTableEntriesButNoLink) {
  Built b("a\tb\n");
  ASSERT_EQ(b.g.vNodes.size(), 2u);
  EXPECT_EQ(b.g.vNodes[0].iNodeNum, 0);
  EXPECT_STREQ(b.g.vNodes[1].pId, "b");
  EXPECT_EQ(b.g.pairs_in, (Pairs{{"a", "b"}}));
  EXPECT_EQ(b.g.mliiEdges, (std::multimap<int, int>{{0, 1}}));
  EXPECT_TRUE(b.links("a").empty());
  EXPECT_TRUE(b.links("b").empty());
}

// a   b - c   (a - b only on a two-field line)
TEST(WeightedBuilder, OnlyWeightedLinesLink) {
  Built b("a\tb\nb\tc\t1\n");
  ExpectGraphConsistent(b.g);
  EXPECT_TRUE(b.links("a").empty());
  EXPECT_EQ(b.links("b"), (Links{{"c", 1.0f}}));
  EXPECT_EQ(b.links("c"), (Links{{"b", 1.0f}}));
  EXPECT_EQ(b.g.pairs_in, (Pairs{{"a", "b"}, {"b", "c"}}));
}

TEST(WeightedBuilder, LaterWeightedLineLinksAPairFirstSeenWithoutWeight) {
  Built b("a\tb\na\tb\t3\n");
  EXPECT_EQ(b.links("a"), (Links{{"b", 3.0f}}));
  EXPECT_EQ(b.links("b"), (Links{{"a", 3.0f}}));
}

TEST(WeightedBuilder, SelfPairMakesNoNode) {
  Built b("a\ta\t5\n");
  EXPECT_TRUE(b.g.vNodes.empty());
  EXPECT_TRUE(b.g.pairs_in.empty());
}

// Neighbours by first appearance: a meets c first, then b, although b has
// the smaller node number (a 0, b 1, c 2).
TEST(WeightedBuilder, NeighboursStandInOrderOfFirstAppearance) {
  Built b("c\ta\t1\na\tb\t2\n");
  EXPECT_EQ(b.links("a"), (Links{{"c", 1.0f}, {"b", 2.0f}}));
  EXPECT_EQ(b.node("b").iNodeNum, 1);
}

TEST(WeightedBuilder, WeightTextsGoThroughAtofRoundedToFloat) {
  const struct {
    std::string text;
    float weight;
  } cases[] = {
      {"", 0.0f},
      {"x", 0.0f},
      {"3.5e2", 350.0f},
      {" 2", 2.0f},
      {"2,5", 2.0f},
      {"2\r", 2.0f},
      {"1\t9", 1.0f},
      {"0.1", 0.1f},
      {"1e-50", 0.0f},
      {"+4", 4.0f},
      {"0x10", 16.0f},
      {"  \t", 0.0f},
      {"123456789", 123456792.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(weight_of(c.text), c.weight) << "weight text [" << c.text << "]";
  }
}

TEST(WeightedBuilder, NegativeZeroIsNoNegativeWeight) {
  float w = weight_of("-0");
  EXPECT_EQ(w, 0.0f);
  EXPECT_TRUE(std::signbit(w));
  // Below the smallest float, a tiny negative weight rounds to -0 as well.
  EXPECT_EQ(weight_of("-1e-60"), 0.0f);
}

TEST(WeightedBuilder, CommentLinesLinkNothing) {
  Built b("a\tb\t1\n#b\tc\t1\n>c\ta\t1\n");
  EXPECT_EQ(b.g.vNodes.size(), 2u);
  EXPECT_EQ(b.links("a"), (Links{{"b", 1.0f}}));
}

TEST(WeightedBuilder, DumpShowsTheWeights) {
  Built b("a\tb\t0.25\nb\tc\t3\n");
  testsupport::CoutRecorder out;
  b.g.print_graph_in_adj_list();
  EXPECT_EQ(out.text(),
            "a\tneighbours 1 b(0.25)\t\n"
            "b\tneighbours 2 a(0.25)\tc(3)\t\n"
            "c\tneighbours 1 b(3)\t\n");
}

// A weight below zero, or one that reads as not a number (an edge that no
// search would ever take), stops the build on both roads with the file and
// the line that gave it.
TEST(WeightedBuilderDeathTest, RefusedWeightIsReportedWithFileAndLine) {
  TempDir dir;
  const std::string path = dir.file("refused.tab");
  const std::string negative = "negative weight", nan = "weight is not a number";
  const struct {
    std::string content;
    int line;
    const std::string& what;
  } cases[] = {
      {"a\tb\t1\nb\tc\t-1\n", 2, negative},
      // A later line of a pair that already has its weight.
      {"#c\na\tb\t1\nb\ta\t-0.5\n", 3, negative},
      {"a\tb\t-2e3\r\n", 1, negative},
      // a --nan-- b, b - c - d, a --5-- d: the NaN edge would be left unused.
      {"a\tb\tnan\nb\tc\t1\nc\td\t1\na\td\t5\n", 1, nan},
      {"a\tb\t1\nb\tc\t-nan\n", 2, nan},
      {"#c\na\tb\t1\nb\ta\tNaN(7)\n", 3, nan},
      {"a\tb\t nan\r\n", 1, nan},
  };
  for (const auto& c : cases) {
    write_file(path, c.content);
    for (bool literal : {false, true}) {
      EXPECT_EXIT(
          {
            Graph g;
            CPairs_Parser parser;
            parser.isLiteralBuild = literal;
            parser.generate_weighted_undirected_graph_without_self_pairing(path, g);
          },
          testing::ExitedWithCode(1),
          "^" +
              regex_quote(c.what + " on line " + std::to_string(c.line) + " of \"" + path + "\"") +
              "\n$")
          << c.content << (literal ? " (reference road)" : "");
    }
  }
}

TEST(WeightedBuilder, NegativeTextOnLinesTheReadingSkipsIsNoWeight) {
  // Two fields, a self pair and a comment line are not read for weights.
  Built b("a\tb\n-1\tx\na\ta\t-1\n#a\tb\t-1\na\tb\t4\tz\t-1\n");
  EXPECT_EQ(b.links("a"), (Links{{"b", 4.0f}}));
}

TEST(WeightedBuilderDeathTest, OverlongLineEndsBothReadings) {
  TempDir dir;
  const std::string path = dir.file("long.tab");
  write_file(path, "a\tb\t1\n" + std::string(1024, 'w') + "\n");
  EXPECT_EXIT(
      {
        Graph g;
        CPairs_Parser parser;
        parser.generate_weighted_undirected_graph_without_self_pairing(path, g);
      },
      testing::ExitedWithCode(1),
      "^" + regex_quote("line 2 of \"" + path + "\" is longer than 1023 bytes") + "\n$");
}

TEST(WeightedBuilderDeathTest, SecondReadingOfAnUnopenableFileEndsTheProcess) {
  TempDir dir;
  const std::string path = dir.file("gone.tab");
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        std::vector<Node> nodes;
        parser.set_neighboursAndWeights_in_nodes(path, nodes);
      },
      testing::ExitedWithCode(1),
      "^" + regex_quote("can not open input file \"" + path + "\"") + "\n$");
}

TEST(WeightedBuilder, LinesNamingNoNodeAreSkipped) {
  // The file changed between the readings: the nodes know only a and b.
  TempDir dir;
  write_file(dir.file("w.tab"), "a\tq\t1\nb\ta\t2\n");
  char a[] = "a", b[] = "b";
  std::vector<Node> nodes = {Node(a, 0), Node(b, 1)};
  CPairs_Parser parser;
  parser.set_neighboursAndWeights_in_nodes(dir.file("w.tab"), nodes);
  ASSERT_EQ(nodes[0].vpNeighbours.size(), 1u);
  EXPECT_EQ(nodes[0].vpNeighbours[0], &nodes[1]);
  EXPECT_EQ(nodes[0].vnWeights, std::vector<float>{2.0f});
  EXPECT_EQ(nodes[1].vpNeighbours, std::vector<Node*>{&nodes[0]});
}

// ---------------------------------------------------------------------------
// Networks that can be read only once
// ---------------------------------------------------------------------------

namespace {

// a --2-- b --1.5-- c, a --9-- c, with a two-field line (c, d) and a repeat
// of b - c that must not change its weight.
const char kOnceOnly[] = "a\tb\t2\nb\tc\t1.5\nc\td\na\tc\t9\nc\tb\t4\n";

// Every node's neighbours as "id(weight)" in list order, node after node.
std::vector<std::string> weighted_lists(const Graph& g) {
  std::vector<std::string> lists;
  for (const Node& n : g.vNodes) {
    std::string list = std::string(n.pId) + ":";
    for (std::size_t j = 0; j < n.vpNeighbours.size(); ++j) {
      list +=
          " " + std::string(n.vpNeighbours[j]->pId) + "(" + std::to_string(n.vnWeights.at(j)) + ")";
    }
    lists.push_back(list);
  }
  return lists;
}

}  // namespace

// A pipe can be read once: what the builder needs a second time must come
// from the first reading.
TEST(WeightedBuilder, NetworkThroughAPipeGivesTheGraphOfTheFile) {
  Built from_file(kOnceOnly);
  for (bool literal : {false, true}) {
    SCOPED_TRACE(literal ? "reference road" : "fast road");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string text = kOnceOnly;
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    Graph g;
    CPairs_Parser parser;
    parser.isLiteralBuild = literal;
    parser.generate_weighted_undirected_graph_without_self_pairing(
        "/dev/fd/" + std::to_string(fds[0]), g);
    close(fds[0]);
    ExpectGraphConsistent(g);
    EXPECT_EQ(weighted_lists(g), weighted_lists(from_file.g));
    EXPECT_EQ(weighted_lists(g),
              (std::vector<std::string>{"a: b(2.000000) c(9.000000)", "b: a(2.000000) c(1.500000)",
                                        "c: b(1.500000) a(9.000000)", "d:"}));
    EXPECT_EQ(g.pairs_in, from_file.g.pairs_in);
    EXPECT_EQ(g.mliiEdges, from_file.g.mliiEdges);
  }
}

// The program on the same network given as a file, through standard input
// and through a named FIFO: the same two output files. A FIFO that is opened
// a second time waits for a writer that never comes, hence the time limit.
TEST(WeightedBuilder, ProgramReadsStandardInputAndFifoLikeTheFile) {
  TempDir dir;
  write_file(dir.file("w.tab"), kOnceOnly);
  write_file(dir.file("nodes.tab"), "a\nb\nc\nd\n");
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const std::string exe = testsupport::sh_quote(WEIGHTEDPATHS_EXE);
  const std::string outputs = " -n nodes.tab -o p.txt -m m.txt";
  const struct {
    const char* name;
    std::string command;
  } roads[] = {
      {"file", "exec timeout 10 " + exe + " -i w.tab" + outputs},
      {"standard input", "cat w.tab | timeout 10 " + exe + " -i /dev/stdin" + outputs},
      {"fifo", "cat w.tab > fifo & exec timeout 10 " + exe + " -i fifo" + outputs},
  };
  std::string want_paths;
  std::string want_matrix;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    std::remove(dir.file("p.txt").c_str());
    std::remove(dir.file("m.txt").c_str());
    const testsupport::RunResult r =
        testsupport::run_program("/bin/sh", {"-c", road.command}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string paths = testsupport::read_file(dir.file("p.txt"));
    const std::string matrix = testsupport::read_file(dir.file("m.txt"));
    if (want_paths.empty()) {
      want_paths = paths;
      want_matrix = matrix;
      EXPECT_NE(paths.find("target is c nD=3.5\nc<-b<-a\n"), std::string::npos) << paths;
    }
    EXPECT_EQ(paths, want_paths);
    EXPECT_EQ(matrix, want_matrix);
  }
}

TEST(WeightedBuilder, ProgramRefusesANotANumberWeightBeforeWritingAnything) {
  TempDir dir;
  write_file(dir.file("w.tab"), "a\tb\tnan\nb\tc\t1\nc\td\t1\na\td\t5\n");
  write_file(dir.file("nodes.tab"), "a\nb\nc\nd\n");
  const testsupport::RunResult r = testsupport::run_program(
      WEIGHTEDPATHS_EXE, {"-i", "w.tab", "-n", "nodes.tab", "-o", "p.txt", "-m", "m.txt"},
      dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "weight is not a number on line 1 of \"w.tab\"\n");
  EXPECT_FALSE(testsupport::file_exists(dir.file("p.txt")));
  EXPECT_FALSE(testsupport::file_exists(dir.file("m.txt")));
}

// ---------------------------------------------------------------------------
// Linear look-ups
// ---------------------------------------------------------------------------

TEST(LinearLookups, NodeNumberByIdIsTheFirstWholeMatch) {
  char a[] = "a", ab[] = "ab", empty[] = "", cr[] = "a\r";
  std::vector<Node> nodes = {Node(ab, 7), Node(a, 8), Node(empty, 9), Node(a, 10), Node(cr, 11)};
  const struct {
    std::string id;
    int index;
  } cases[] = {{"a", 1}, {"ab", 0}, {"", 2}, {"a\r", 4}, {"b", -1}, {"A", -1}, {"abc", -1}};
  for (auto c : cases) EXPECT_EQ(_get_NodeNum_by_id(c.id, nodes), c.index) << c.id;
  std::vector<Node> none;
  std::string id = "a";
  EXPECT_EQ(_get_NodeNum_by_id(id, none), -1);
}

TEST(LinearLookups, IsThereComparesIdTexts) {
  char a[] = "a", a2[] = "a", b[] = "b", ab[] = "ab";
  Node na(a), other_a(a2), nb(b), nab(ab);
  std::vector<Node*> list = {&nab, &other_a};
  EXPECT_EQ(_is_there(na, list), 1);  // another node with the same id
  EXPECT_EQ(_is_there(nb, list), 0);
  std::vector<Node*> empty;
  EXPECT_EQ(_is_there(na, empty), 0);
}

// ---------------------------------------------------------------------------
// The second reading against the literal road
// ---------------------------------------------------------------------------

namespace {

// The second reading in its literal form: two scans of the node vector per
// line and a scan of each neighbour list.
void literal_second_reading(const std::string& path, std::vector<Node>& nodes) {
  read_tab_file(path, [&](const std::vector<std::string>& f, long) {
    if (f.size() < 3 || f[0] == f[1]) return;
    std::string id1 = f[0], id2 = f[1];
    int a = _get_NodeNum_by_id(id1, nodes);
    int b = _get_NodeNum_by_id(id2, nodes);
    if (a < 0 || b < 0) return;
    float w = static_cast<float>(std::atof(f[2].c_str()));
    if (_is_there(nodes[b], nodes[a].vpNeighbours) == 0) {
      nodes[a].vpNeighbours.push_back(&nodes[b]);
      nodes[a].vnWeights.push_back(w);
    }
    if (_is_there(nodes[a], nodes[b].vpNeighbours) == 0) {
      nodes[b].vpNeighbours.push_back(&nodes[a]);
      nodes[b].vnWeights.push_back(w);
    }
  });
}

std::string random_weight() {
  static const char* const texts[] = {"",  "x",  "3.5e2", " 2",  "2,5", "2\r",
                                      "0", "-0", "0.1",   "1e6", "7\tz"};
  if (std::rand() % 2) return texts[std::rand() % 11];
  return std::to_string(std::rand() % 1000) + "." + std::to_string(std::rand() % 1000);
}

}  // namespace

TEST(WeightedBuilderEquivalence, FastReadingEqualsLiteralRoadOnSeededRandomFiles) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::srand(seed);
    // Every fifth file is large enough to be read in several blocks.
    const bool large = seed % 5 == 0;
    const int universe = large ? 300 : 2 + std::rand() % 40;
    const int lines = large ? 7000 : std::rand() % 250;
    // Some ids are longer than a string or a slot of the id table holds.
    auto id = [&] {
      const int r = std::rand() % universe;
      return (r % 7 == 0 ? "a node id longer than 16 bytes " : "v") + std::to_string(r);
    };
    std::vector<std::pair<std::string, std::string> > seen;
    std::string content;
    for (int i = 0; i < lines; ++i) {
      const int kind = std::rand() % 10;
      std::string x = id(), y = id();
      if (kind == 0 && !seen.empty()) {  // a repeat, reversed half the time
        auto p = seen[std::rand() % seen.size()];
        x = p.first;
        y = p.second;
        if (std::rand() % 2) std::swap(x, y);
      }
      if (kind == 1) y = x;
      seen.emplace_back(x, y);
      if (kind == 2) {
        content += x + "\t" + y + "\n";  // two fields: nodes, no link
      } else if (kind == 3) {
        content += "#" + x + "\t" + y + "\t1\n";
      } else {
        content += x + "\t" + y + "\t" + random_weight() + "\n";
      }
    }
    TempDir dir;
    const std::string path = dir.file("r.tab");
    write_file(path, content);

    Graph g;
    CPairs_Parser parser;
    parser.generate_weighted_undirected_graph_without_self_pairing(path, g);
    Graph reference;
    CPairs_Parser reference_parser;
    reference_parser.isLiteralBuild = true;
    reference_parser.generate_weighted_undirected_graph_without_self_pairing(path, reference);

    CPairs_Parser literal_parser;
    std::vector<Node> want;
    literal_parser.set_pairs_frm_one_fasta_fl_wo_self_pairs(path);
    literal_parser.set_uniq_elements();
    literal_parser.set_ordered_ids();
    literal_parser.generate_nodes_without_neighbours(want);
    literal_second_reading(path, want);

    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectGraphConsistent(g);
    ExpectGraphConsistent(reference);
    EXPECT_EQ(weighted_lists(g), weighted_lists(reference));
    EXPECT_EQ(g.pairs_in, reference.pairs_in);
    EXPECT_EQ(g.st_nr_ids, reference.st_nr_ids);
    EXPECT_EQ(g.v_ordered_ids, reference.v_ordered_ids);
    EXPECT_EQ(g.m_id2pos, reference.m_id2pos);
    EXPECT_EQ(g.mliiEdges, reference.mliiEdges);
    EXPECT_EQ(parser.mlmap_pos2pos_edges, reference_parser.mlmap_pos2pos_edges);
    ASSERT_EQ(g.vNodes.size(), want.size());
    ASSERT_EQ(reference.vNodes.size(), want.size());
    for (std::size_t k = 0; k < 2 * want.size(); ++k) {
      // The fast road's nodes, then the reference road's.
      const std::size_t i = k % want.size();
      const Node& got = k < want.size() ? g.vNodes[i] : reference.vNodes[i];
      EXPECT_STREQ(got.pId, want[i].pId);
      std::vector<int> got_nb, want_nb;
      for (const Node* n : got.vpNeighbours) got_nb.push_back(n->iNodeNum);
      for (const Node* n : want[i].vpNeighbours) want_nb.push_back(n->iNodeNum);
      EXPECT_EQ(got_nb, want_nb) << "node " << want[i].pId;
      ASSERT_EQ(got.vnWeights.size(), want[i].vnWeights.size());
      // Bit for bit, so that -0 and 0 count as different.
      if (!got.vnWeights.empty()) {
        EXPECT_EQ(0, std::memcmp(got.vnWeights.data(), want[i].vnWeights.data(),
                                 got.vnWeights.size() * sizeof(float)))
            << "weights of " << want[i].pId << (k < want.size() ? "" : " (reference road)");
      }
    }
  }
}
