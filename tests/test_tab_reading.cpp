// The line rules shared by every tab file reader, the field cutter, the two
// pair readers and the node tab reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "node_parser.h"
#include "pairs_parser.h"
#include "split.h"
#include "support.h"

using testsupport::regex_quote;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

typedef std::vector<std::string> Fields;
typedef std::vector<std::pair<std::string, std::string> > Pairs;

struct Line {
  Fields fields;
  long number;
};

std::vector<Line> read_lines(const std::string& content) {
  std::istringstream in(content);
  std::vector<Line> lines;
  read_tab_lines(in, "mem", [&](const Fields& f, long n) { lines.push_back({f, n}); });
  return lines;
}

Pairs pairs_of(const std::string& content, bool keep_self_pairs) {
  TempDir dir;
  write_file(dir.file("p.tab"), content);
  CPairs_Parser parser;
  if (keep_self_pairs) {
    parser.set_pairs_frm_one_fasta_fl(dir.file("p.tab"));
  } else {
    parser.set_pairs_frm_one_fasta_fl_wo_self_pairs(dir.file("p.tab"));
  }
  return parser.pairs_in;
}

std::vector<std::string> ids_of(const std::string& content) {
  TempDir dir;
  write_file(dir.file("n.tab"), content);
  CNode_Parser parser;
  parser.set_vsIds_frm_fl(dir.file("n.tab"));
  return parser.vsIds;
}

}  // namespace

// ---------------------------------------------------------------------------
// split
// ---------------------------------------------------------------------------

TEST(Split, CutsAtEverySeparatorAndKeepsEmptyFields) {
  const struct {
    std::string text;
    Fields fields;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\tb", {"a", "b"}},
      {"a\t", {"a", ""}},
      {"\t", {"", ""}},
      {"\tb", {"", "b"}},
      {"a\t\tb", {"a", "", "b"}},
      {" a \r\t b\r", {" a \r", " b\r"}},
      {std::string("a\0b\tc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    Fields out = {"left", "over", "from", "before"};
    int n = split(out, c.text, '\t');
    EXPECT_EQ(out, c.fields) << "text [" << c.text << "]";
    EXPECT_EQ(n, static_cast<int>(c.fields.size()));
  }
}

TEST(Split, NulTerminatedFormEndsAtTheNul) {
  Fields out = {"x"};
  EXPECT_EQ(split(out, "a,,b,", ','), 4);
  EXPECT_EQ(out, (Fields{"a", "", "b", ""}));
  const char text[] = "p\tq\0r\ts";
  EXPECT_EQ(split(out, text, '\t'), 2);
  EXPECT_EQ(out, (Fields{"p", "q"}));
}

TEST(Split, ReusedVectorGivesTheSameFieldsAsAFreshOne) {
  Fields reused;
  const std::vector<std::string> texts = {"a-very-long-field-beyond-small-size\tb\tc",
                                          "x", "\t\t\t", "short\tand-another-long-one-here"};
  for (const auto& t : texts) {
    Fields fresh;
    split(fresh, t, '\t');
    split(reused, t, '\t');
    EXPECT_EQ(reused, fresh);
  }
}

// ---------------------------------------------------------------------------
// Line rules
// ---------------------------------------------------------------------------

TEST(TabLines, LfEndsALineAndCrStaysInTheLastField) {
  auto lines = read_lines("a\tb\r\nc\td\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].fields, (Fields{"a", "b\r"}));
  EXPECT_EQ(lines[1].fields, (Fields{"c", "d"}));
}

TEST(TabLines, LastLineNeedsNoLfAndAFinalLfOpensNoLine) {
  auto without = read_lines("a\nb");
  ASSERT_EQ(without.size(), 2u);
  EXPECT_EQ(without[1].fields, Fields{"b"});
  EXPECT_EQ(read_lines("a\nb\n").size(), 2u);
  EXPECT_TRUE(read_lines("").empty());
}

TEST(TabLines, EmptyLinesAreLinesOfOneEmptyField) {
  auto lines = read_lines("\n\na\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].fields, Fields{""});
  EXPECT_EQ(lines[1].fields, Fields{""});
  EXPECT_EQ(lines[2].number, 3);
}

TEST(TabLines, CommentOnlyWhenTheFirstByteIsGreaterThanOrHash) {
  auto lines = read_lines(">x\ty\n#x\ty\n #x\ty\n\t#x\na#\tb\n>\n#");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].fields, (Fields{" #x", "y"}));
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[1].fields, (Fields{"", "#x"}));
  EXPECT_EQ(lines[2].fields, (Fields{"a#", "b"}));
  EXPECT_EQ(lines[2].number, 5);
}

TEST(TabLines, NulByteEndsTheLineText) {
  auto lines = read_lines(std::string("a\tb\0\tc\nd\te\n", 11));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].fields, (Fields{"a", "b"}));
  EXPECT_EQ(lines[1].fields, (Fields{"d", "e"}));
  // A NUL as the first byte leaves an empty line, not a comment.
  auto nul_first = read_lines(std::string("\0#\tx\n", 5));
  ASSERT_EQ(nul_first.size(), 1u);
  EXPECT_EQ(nul_first[0].fields, Fields{""});
}

TEST(TabLines, LineOf1023BytesIsReadWhole) {
  const std::string id(1021, 'x');
  for (const std::string& end : {std::string("\n"), std::string()}) {
    auto lines = read_lines("a\t" + id + end + (end.empty() ? "" : "b\tc\n"));
    ASSERT_EQ(lines.size(), end.empty() ? 1u : 2u);
    EXPECT_EQ(lines[0].fields, (Fields{"a", id}));
  }
}

TEST(TabLinesDeathTest, LineOf1024BytesEndsTheProcess) {
  const std::string long_line(1024, 'y');
  const std::string expected =
      "^line 2 of \"mem\" is longer than 1023 bytes\n$";
  // Holds for a pair line, a comment line, a last line without LF, and a
  // line that is long only because of its CR.
  for (const std::string& content :
       {"a\tb\n" + long_line + "\nc\td\n", "a\tb\n#" + long_line + "\n",
        "a\tb\n" + long_line, "a\tb\n" + std::string(1023, 'z') + "\r\n"}) {
    EXPECT_EXIT(read_lines(content), testing::ExitedWithCode(1), expected);
  }
}

TEST(TabLinesDeathTest, OverlongLineInAFileNamesFileAndLine) {
  TempDir dir;
  const std::string path = dir.file("big lines.tab");
  write_file(path, "# header\na\tb\n" + std::string(5000, 'q') + "\n");
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        parser.set_pairs_frm_one_fasta_fl_wo_self_pairs(path);
      },
      testing::ExitedWithCode(1),
      "^" + regex_quote("line 3 of \"" + path + "\" is longer than 1023 bytes") + "\n$");
  EXPECT_EXIT(
      {
        CNode_Parser parser;
        parser.set_vsIds_frm_fl(path);
      },
      testing::ExitedWithCode(1),
      "^" + regex_quote("line 3 of \"" + path + "\" is longer than 1023 bytes") + "\n$");
}

TEST(TabLinesDeathTest, UnopenableFileIsReportedWithStatus1) {
  TempDir dir;
  const std::string path = dir.file("missing.tab");
  const std::string expected =
      "^" + regex_quote("can not open input file \"" + path + "\"") + "\n$";
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        parser.set_pairs_frm_one_fasta_fl(path);
      },
      testing::ExitedWithCode(1), expected);
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        parser.set_pairs_frm_one_fasta_fl_wo_self_pairs(path);
      },
      testing::ExitedWithCode(1), expected);
  EXPECT_EXIT(
      {
        CNode_Parser parser;
        parser.set_vsIds_frm_fl(path);
      },
      testing::ExitedWithCode(1), expected);
}

TEST(TabLinesDeathTest, DirectoryGivenAsTheFileIsAReadError) {
  TempDir dir;
  const std::string expected =
      "^" + regex_quote("can not read input file \"" + dir.path() + "\"") + "\n$";
  EXPECT_EXIT(
      {
        CPairs_Parser parser;
        parser.set_pairs_frm_one_fasta_fl_wo_self_pairs(dir.path());
      },
      testing::ExitedWithCode(1), expected);
  EXPECT_EXIT(
      {
        CNode_Parser parser;
        parser.set_vsIds_frm_fl(dir.path());
      },
      testing::ExitedWithCode(1), expected);
}

// ---------------------------------------------------------------------------
// Pair readers
// ---------------------------------------------------------------------------

TEST(PairReaders, TakeFieldsOneAndTwoInLineOrder) {
  const std::string content =
      "a\tb\t0.5\tx\n"  // later fields are not read here
      "\tb\n"           // empty first id
      "a\t\n"           // empty second id
      "a\t\tb\n"        // the empty field is the second id
      "lonely\n"        // one field: no pair
      "\n"              // empty line: no pair
      "c\td\r\n";       // CR stays in the second id
  const Pairs expected = {{"a", "b"}, {"", "b"}, {"a", ""}, {"a", ""}, {"c", "d\r"}};
  EXPECT_EQ(pairs_of(content, true), expected);
  EXPECT_EQ(pairs_of(content, false), expected);
}

TEST(PairReaders, SelfPairsAreKeptByOneReaderAndSkippedByTheOther) {
  const std::string content = "a\ta\nb\ta\n\t\nA\ta\n";
  EXPECT_EQ(pairs_of(content, true),
            (Pairs{{"a", "a"}, {"b", "a"}, {"", ""}, {"A", "a"}}));
  EXPECT_EQ(pairs_of(content, false), (Pairs{{"b", "a"}, {"A", "a"}}));
}

TEST(PairReaders, RepeatedAndReversedPairsAllArriveInFileOrder) {
  EXPECT_EQ(pairs_of("a\tb\nb\ta\na\tb\n", false),
            (Pairs{{"a", "b"}, {"b", "a"}, {"a", "b"}}));
}

TEST(PairReaders, AppendToWhatTheParserHolds) {
  TempDir dir;
  write_file(dir.file("p.tab"), "x\ty\n");
  CPairs_Parser parser;
  parser.pairs_in.emplace_back("old", "pair");
  parser.set_pairs_frm_one_fasta_fl(dir.file("p.tab"));
  EXPECT_EQ(parser.pairs_in, (Pairs{{"old", "pair"}, {"x", "y"}}));
}

TEST(PairReaders, EmptyFileAndCommentOnlyFileGiveNoPairs) {
  EXPECT_TRUE(pairs_of("", false).empty());
  EXPECT_TRUE(pairs_of(">ms02 output\n# a\tb\n", true).empty());
}

TEST(PairReaders, StreamFormFollowsTheSameRules) {
  std::istringstream in("#c\na\ta\nb\tc\td\n");
  CPairs_Parser parser;
  parser.set_pairs_frm_stream(in, "mem", false);
  EXPECT_EQ(parser.pairs_in, (Pairs{{"b", "c"}}));
}

// ---------------------------------------------------------------------------
// Node tab reader
// ---------------------------------------------------------------------------

TEST(NodeReader, TakesFieldOneOfEveryLineThatIsNoComment) {
  EXPECT_EQ(ids_of("a\tignored\nwhole line\n\n#skip\nb\r\n\r\na\n"),
            (std::vector<std::string>{"a", "whole line", "", "b\r", "\r", "a"}));
}

TEST(NodeReader, EmptyFileGivesNoIds) {
  EXPECT_TRUE(ids_of("").empty());
  EXPECT_TRUE(ids_of(">only\n#comments").empty());
}

TEST(NodeReader, StreamFormAppends) {
  CNode_Parser parser;
  parser.vsIds.push_back("first");
  std::istringstream in("x\n\ty\n");
  parser.set_vsIds_frm_stream(in, "mem");
  EXPECT_EQ(parser.vsIds, (std::vector<std::string>{"first", "x", ""}));
}
