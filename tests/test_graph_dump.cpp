// The text forms of a graph: the dump, the adjacency lines, the pair list
// and PRINT_ELEMENTS, byte for byte and with their flushes.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graph.h"
#include "pairs_parser.h"
#include "support.h"
#include "util.h"

using testsupport::CoutRecorder;
using testsupport::newline_ends;
using testsupport::read_pairs_text;

namespace {

// The dump with the graph's address replaced by ADDR.
std::string masked(const std::string& dump, const Graph& g) {
  std::ostringstream address;
  address << static_cast<const void*>(&g);
  std::string text = dump;
  const std::string::size_type at = text.find(address.str());
  if (at != std::string::npos) text.replace(at, address.str().size(), "ADDR");
  return text;
}

// The offsets just after the lines (counted from 0) that must end with a
// flush.
std::vector<std::size_t> ends_of_lines(const std::string& text,
                                       const std::vector<std::size_t>& lines) {
  const std::vector<std::size_t> ends = newline_ends(text);
  std::vector<std::size_t> picked;
  for (std::size_t l : lines) picked.push_back(ends.at(l));
  return picked;
}

}  // namespace

// Path a - b - c, read without weights.
TEST(GraphDump, WorkedExampleLineByLine) {
  Graph g;
  read_pairs_text("a\tb\nb\tc\n", g);
  CoutRecorder out;
  EXPECT_EQ(g.print(), 0);
  const std::string expected =
      "\n"
      "\t----graph ADDR\t----\n"
      "a\tneighbours 1 b(1)\t\n"
      "b\tneighbours 2 a(1)\tc(1)\t\n"
      "c\tneighbours 1 b(1)\t\n"
      "\n"
      "SET_str_t  st_nr_ids :\n"
      "a b c \n"
      "\n"
      "v_ordered_ids :\n"
      "a b c \n"
      "\n"
      "pairwise edges:\n"
      "a\tb\n"
      "b\tc\n";
  EXPECT_EQ(masked(out.text(), g), expected);
  // Ends of line: the three adjacency lines, both element lines and the
  // empty line after them; every other newline comes without a flush.
  EXPECT_EQ(out.flushes(), ends_of_lines(out.text(), {2, 3, 4, 7, 10, 11}));
}

TEST(GraphDump, AddressIsWrittenAsAPointer) {
  Graph g;
  CoutRecorder out;
  g.print();
  const std::string banner = testsupport::lines_of(out.text()).at(1);
  EXPECT_TRUE(std::regex_match(banner, std::regex("\t----graph 0x[0-9a-f]+\t----"))) << banner;
}

TEST(GraphDump, EmptyGraphHasBannerEmptyListsAndNoPairPart) {
  Graph g;
  CoutRecorder out;
  g.print();
  EXPECT_EQ(masked(out.text(), g),
            "\n\t----graph ADDR\t----\n"
            "\nSET_str_t  st_nr_ids :\n\n"
            "\nv_ordered_ids :\n\n"
            "\n");
  EXPECT_EQ(out.flushes(), ends_of_lines(out.text(), {4, 7, 8}));
}

TEST(GraphDump, IdsAreWrittenAsTheirBytes) {
  Graph g;
  read_pairs_text("a\r\t\n\xc3\xa9\ta\r\n", g);
  CoutRecorder out;
  g.print_graph_in_adj_list();
  EXPECT_EQ(out.text(),
            "\tneighbours 1 a\r(1)\t\n"
            "a\r\tneighbours 2 (1)\t\xc3\xa9(1)\t\n"
            "\xc3\xa9\tneighbours 1 a\r(1)\t\n");
}

// Three nodes with no edge between a and c, b's weights removed and c
// without neighbours.
TEST(GraphDump, AdjacencyLineVariants) {
  char a[] = "a", b[] = "b", c[] = "c";
  Graph g;
  g.vNodes = {Node(a, 0), Node(b, 1), Node(c, 2)};
  g.vNodes[0].vpNeighbours = {&g.vNodes[1]};
  g.vNodes[0].vnWeights = {0.25f, 7.0f};  // longer than the neighbour list
  g.vNodes[1].vpNeighbours = {&g.vNodes[0], &g.vNodes[2]};
  g.vNodes[2].vnWeights = {1000000.0f};
  CoutRecorder out;
  EXPECT_EQ(g.print_graph_in_adj_list(), 0);
  EXPECT_EQ(out.text(),
            "a\tneighbours 1 b(0.25)\t\n"
            "b\tneighbours 2 a\tc\t\n"
            "c\tneighbours 0 \n");
  EXPECT_EQ(out.flushes(), newline_ends(out.text()));
}

TEST(GraphDump, FloatWeightsUseTheDefaultForm) {
  char a[] = "a", b[] = "b";
  Graph g;
  g.vNodes = {Node(a, 0), Node(b, 1)};
  const std::vector<float> weights = {1.0f, 2.5f, 1000000.0f, 1234.567f, 0.0001f, 999999.0f};
  g.vNodes[0].vpNeighbours.assign(weights.size(), &g.vNodes[1]);
  g.vNodes[0].vnWeights = weights;
  CoutRecorder out;
  g.print_graph_in_adj_list();
  EXPECT_EQ(testsupport::lines_of(out.text()).at(0),
            "a\tneighbours 6 b(1)\tb(2.5)\tb(1e+06)\tb(1234.57)\tb(0.0001)\tb(999999)\t");
}

TEST(GraphDump, RepeatedAndChangingWeightsAreEachWrittenAsTheirOwnValue) {
  // The dump reuses the text of the last weight; runs of equal weights,
  // changes back and forth, -0 next to 0 and a NaN must each still show as
  // the stream writes that very value, across node boundaries too.
  char a[] = "a", b[] = "b";
  Graph g;
  g.vNodes = {Node(a, 0), Node(b, 1)};
  const std::vector<float> wa = {1.0f, 1.0f, 2.5f, 1.0f, 0.0f, -0.0f, 0.0f};
  const std::vector<float> wb = {0.0f, 3.0f, 3.0f, std::nanf(""), 1.0f};
  g.vNodes[0].vpNeighbours.assign(wa.size(), &g.vNodes[1]);
  g.vNodes[0].vnWeights = wa;
  g.vNodes[1].vpNeighbours.assign(wb.size(), &g.vNodes[0]);
  g.vNodes[1].vnWeights = wb;
  std::ostringstream expected;
  for (const Node& n : g.vNodes) {
    expected << n.pId << '\t' << "neighbours " << n.vpNeighbours.size() << ' ';
    for (std::size_t j = 0; j < n.vpNeighbours.size(); ++j) {
      expected << n.vpNeighbours[j]->pId << '(' << n.vnWeights[j] << ")\t";
    }
    expected << '\n';
  }
  CoutRecorder out;
  g.print_graph_in_adj_list();
  EXPECT_EQ(out.text(), expected.str());
}

TEST(GraphDump, DegreeNoteGoesToStandardOutputWhateverTheStream) {
  Graph g;
  read_pairs_text("a\tb\n", g);
  std::ostringstream os;
  CoutRecorder out;
  g.print_graph_in_adj_list(os);
  EXPECT_EQ(os.str(), "a\tb(1)\t\nb\ta(1)\t\n");
  EXPECT_EQ(out.text(), "neighbours 1 neighbours 1 ");
}

TEST(GraphDump, PairListWithAndWithoutHeader) {
  Graph g;
  g.pairs_in = {{"b", "a"}, {"", "x\r"}};
  std::ostringstream plain, headed;
  EXPECT_EQ(g.print_pairs_in(plain), 0);
  EXPECT_EQ(plain.str(), "b\ta\n\tx\r\n");
  EXPECT_EQ(g.print_pairs_in(headed, ">ms02 output\n"), 0);
  EXPECT_EQ(headed.str(), ">ms02 output\nb\ta\n\tx\r\n");
  // Newlines alone: the pair lines do not flush.
  CoutRecorder out;
  g.print_pairs_in(std::cout);
  EXPECT_TRUE(out.flushes().empty());
}

TEST(GraphDump, EmptyPairListWritesNothingOrTheHeaderAlone) {
  Graph g;
  std::ostringstream plain, headed;
  g.print_pairs_in(plain);
  EXPECT_EQ(plain.str(), "");
  g.print_pairs_in(headed, "head");
  EXPECT_EQ(headed.str(), "head");
}

TEST(GraphDump, NodesWithoutNeighboursAndNoPairsPrintDegreeZero) {
  // As after a rewiring to an empty edge set.
  Graph g;
  read_pairs_text("a\tb\n", g);
  g.clear_neighbours();
  g.clear_pairs_in();
  CoutRecorder out;
  g.print();
  EXPECT_EQ(masked(out.text(), g),
            "\n\t----graph ADDR\t----\n"
            "a\tneighbours 0 \n"
            "b\tneighbours 0 \n"
            "\nSET_str_t  st_nr_ids :\na b \n"
            "\nv_ordered_ids :\na b \n"
            "\n");
}

// ---------------------------------------------------------------------------
// PRINT_ELEMENTS
// ---------------------------------------------------------------------------

TEST(PrintElements, PrefixElementsWithBlanksThenEndOfLine) {
  CoutRecorder out;
  PRINT_ELEMENTS(std::vector<int>{3, -1, 0}, "ints: ");
  PRINT_ELEMENTS(std::set<std::string>{"b", "a", ""}, "\nset:\n");
  PRINT_ELEMENTS(std::list<int>{}, "empty:");
  PRINT_ELEMENTS(std::vector<std::string>{"x y", "z"}, "");
  EXPECT_EQ(out.text(), "ints: 3 -1 0 \n\nset:\n a b \nempty:\nx y z \n");
  // Only the newline after the elements flushes.
  const std::vector<std::size_t> ends = newline_ends(out.text());
  EXPECT_EQ(out.flushes(), (std::vector<std::size_t>{ends[0], ends[3], ends[4], ends[5]}));
}
