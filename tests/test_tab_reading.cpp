// The line rules shared by every tab file reader, the field cutter, the two
// pair readers and the node tab reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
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

// One line as the reader delivers it: its tab-separated fields and its 1-based line number.
// Comment lines still count toward that number.
struct Line {
  Fields fields;
  long number;
};

// Runs read_tab_lines over an in-memory stream named "mem", the name that appears in its error
// messages, and collects every line it hands back.
std::vector<Line> read_lines(const std::string& content) {
  std::istringstream in(content);
  std::vector<Line> lines;
  read_tab_lines(in, "mem", [&](const Fields& f, long n) { lines.push_back({f, n}); });
  return lines;
}

// Writes content to a temporary file and runs one of the two pair readers. keep_self_pairs selects
// the reader that keeps pairs whose two ids are equal.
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

// Writes content to a temporary file and returns the ids that the node reader collects.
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
  // n tab separators always give n + 1 fields, so the empty string is one empty field. Spaces and
  // CR are kept, and a NUL inside a std::string is treated as data.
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
    // The leftover entries show that split replaces the vector's contents.
    Fields out = {"left", "over", "from", "before"};
    int n = split(out, c.text, '\t');
    EXPECT_EQ(out, c.fields) << "text [" << c.text << "]";
    EXPECT_EQ(n, static_cast<int>(c.fields.size()));
  }
}

// The char-pointer form stops at the first NUL, so "p\tq\0r\ts" is read as "p\tq". A trailing
// comma still yields a final empty field, giving 4 fields for "a,,b,".
TEST(Split, NulTerminatedFormEndsAtTheNul) {
  Fields out = {"x"};
  EXPECT_EQ(split(out, "a,,b,", ','), 4);
  EXPECT_EQ(out, (Fields{"a", "", "b", ""}));
  const char text[] = "p\tq\0r\ts";
  EXPECT_EQ(split(out, text, '\t'), 2);
  EXPECT_EQ(out, (Fields{"p", "q"}));
}

// Long fields followed by short ones check that reused storage leaves no stale text in the next
// result.
TEST(Split, ReusedVectorGivesTheSameFieldsAsAFreshOne) {
  Fields reused;
  const std::vector<std::string> texts = {"a-very-long-field-beyond-small-size\tb\tc", "x",
                                          "\t\t\t", "short\tand-another-long-one-here"};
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
  // Only LF ends a line, so a CRLF file leaves '\r' at the end of the last field.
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

// "b\0\tc" gives "b" because the NUL hides the rest of the line, and the reading carries on at the
// next LF.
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

// 1023 bytes is the limit for line text: "a\t" plus 1021 bytes is 1023. The case is checked both
// with a following line and as a last line without LF.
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
  const std::string expected = "^line 2 of \"mem\" is longer than 1023 bytes\n$";
  // Holds for a pair line, a comment line, a last line without LF, and a
  // line that is long only because of its CR.
  for (const std::string& content :
       {"a\tb\n" + long_line + "\nc\td\n", "a\tb\n#" + long_line + "\n", "a\tb\n" + long_line,
        "a\tb\n" + std::string(1023, 'z') + "\r\n"}) {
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

// Each reader exits with status 1 and an open error when the path does not exist.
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

// A directory passes the open step but fails when read, so the message is a read error rather than
// an open error.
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
// Block reading against a line-by-line reading
// ---------------------------------------------------------------------------

namespace {

// The line rules read the plain way: getline into one 1024-byte buffer per
// line. overlong is the number of the first line over the limit, 0 if none.
struct PlainReading {
  std::vector<Line> lines;
  long overlong = 0;
};

// A getline failure that is not at end of stream, after 1023 bytes were taken, means the line
// overflowed the buffer. Its number is recorded and reading stops, just as the reader under test
// exits there.
PlainReading read_plainly(const std::string& content) {
  std::istringstream in(content);
  PlainReading r;
  char line[1024];
  long number = 0;
  for (;;) {
    in.getline(line, sizeof line);
    if (in.fail()) {
      if (!in.eof() && in.gcount() == 1023) r.overlong = number + 1;
      break;
    }
    ++number;
    if (line[0] == '>' || line[0] == '#') continue;
    Fields f;
    split(f, std::string(line), '\t');  // the string stops at a NUL
    r.lines.push_back({f, number});
  }
  return r;
}

// Drives TabLineReader directly with a chosen block size. next yields the text of each non-comment
// line, and line_number gives that line's number.
std::vector<Line> read_in_blocks(const std::string& content, std::size_t block) {
  std::istringstream in(content);
  TabLineReader reader(in, "mem", block);
  std::vector<Line> lines;
  std::string_view text;
  while (reader.next(text)) {
    Fields f;
    split(f, std::string(text), '\t');
    lines.push_back({f, reader.line_number()});
  }
  return lines;
}

// Lines of every length up to the limit, over bytes that the rules treat
// apart, so that line ends fall on and around every block boundary.
std::string random_tab_content(std::size_t bytes, bool overlong) {
  // The tab appears twice so that fields come often. CR, the comment marks, NUL and a high byte
  // are the bytes that the line rules treat specially.
  static const char alphabet[] = {'a', 'b', '\t', '\t', '\r', '#', '>', ' ', '\0', '\xff'};
  std::string content;
  while (content.size() < bytes) {
    std::size_t length;
    // About a quarter of lines are empty, a quarter are 1000 to 1023 bytes long (at or just under
    // the limit), and the rest are under 40 bytes.
    switch (std::rand() % 4) {
      case 0:
        length = 0;
        break;
      case 1:
        length = 1000 + std::rand() % 24;
        break;  // at the limit
      default:
        length = std::rand() % 40;
    }
    for (std::size_t i = 0; i < length; ++i) content += alphabet[std::rand() % 10];
    content += '\n';
  }
  if (overlong) {
    // rfind from a random offset finds the start of some line, or offset 0, where 1024 to 4023 'q'
    // bytes are inserted so that this line exceeds the limit.
    const std::size_t at = content.rfind('\n', std::rand() % content.size());
    content.insert(at == std::string::npos ? 0 : at + 1,
                   std::string(1024 + std::rand() % 3000, 'q'));
  }
  if (std::rand() % 2) content.pop_back();  // a last line without LF
  return content;
}

// Two readings match only if they have the same lines, with equal fields and equal line numbers.
bool same_lines(const std::vector<Line>& x, const std::vector<Line>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].fields != y[i].fields || x[i].number != y[i].number) return false;
  }
  return true;
}

}  // namespace

// Fixed seeds make every run repeatable. Every fifth seed builds 150000 bytes, so many block
// boundaries fall inside lines.
TEST(TabLineReader, BlocksOfAnySizeGiveTheLinesOfAPlainReading) {
  const std::size_t blocks[] = {0, 1024, 1025, 1500, 4096, kTabReadBlock};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    const std::string content = random_tab_content(seed % 5 == 0 ? 150000 : 9000, false);
    const PlainReading want = read_plainly(content);
    ASSERT_EQ(want.overlong, 0);
    for (std::size_t block : blocks) {
      EXPECT_TRUE(same_lines(read_in_blocks(content, block), want.lines))
          << "seed " << seed << ", block " << block;
    }
  }
}

// The plain reading supplies the number of the overlong line that the block reader must report.
TEST(TabLineReaderDeathTest, OverlongLineIsFoundWhereverItCrossesABlock) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::srand(seed);
    const std::string content = random_tab_content(6000, true);
    const PlainReading want = read_plainly(content);
    ASSERT_GT(want.overlong, 0);
    const std::string expected =
        "^line " + std::to_string(want.overlong) + " of \"mem\" is longer than 1023 bytes\n$";
    for (std::size_t block : {std::size_t(1024), std::size_t(1777)}) {
      EXPECT_EXIT(read_in_blocks(content, block), testing::ExitedWithCode(1), expected)
          << "seed " << seed << ", block " << block;
    }
  }
}

// leading_fields fills at most k views and returns how many it filled, which is fewer when the
// line has fewer fields. got has room for the largest k used, which is 3.
TEST(LeadingFields, GivesAtMostKFieldsAndTheirCount) {
  const struct {
    std::string text;
    int k;
    int count;
    std::vector<std::string> fields;
  } cases[] = {
      {"", 2, 1, {""}},
      {"a", 2, 1, {"a"}},
      {"a\tb", 2, 2, {"a", "b"}},
      {"a\tb\tc\td", 2, 2, {"a", "b"}},
      {"a\tb\tc\td", 3, 3, {"a", "b", "c"}},
      {"a\t", 2, 2, {"a", ""}},
      {"\t\t", 3, 3, {"", "", ""}},
      {"x\ty\r", 3, 2, {"x", "y\r"}},
  };
  for (const auto& c : cases) {
    std::string_view got[3];
    ASSERT_EQ(leading_fields(c.text, '\t', got, c.k), c.count) << c.text;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(std::string(got[i]), c.fields[i]) << c.text;
  }
}

// ---------------------------------------------------------------------------
// Pair readers
// ---------------------------------------------------------------------------

TEST(PairReaders, TakeFieldsOneAndTwoInLineOrder) {
  // Only the first two fields form a pair. A line needs at least one tab, and an empty field still
  // counts as an id.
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
  // Self-pairs are found by exact byte equality: "A" and "a" differ, and the line "\t" is the
  // self-pair of two empty ids.
  const std::string content = "a\ta\nb\ta\n\t\nA\ta\n";
  EXPECT_EQ(pairs_of(content, true), (Pairs{{"a", "a"}, {"b", "a"}, {"", ""}, {"A", "a"}}));
  EXPECT_EQ(pairs_of(content, false), (Pairs{{"b", "a"}, {"A", "a"}}));
}

// Readers neither deduplicate nor reorder pairs.
TEST(PairReaders, RepeatedAndReversedPairsAllArriveInFileOrder) {
  EXPECT_EQ(pairs_of("a\tb\nb\ta\na\tb\n", false), (Pairs{{"a", "b"}, {"b", "a"}, {"a", "b"}}));
}

// Existing pairs stay in front of the newly read ones.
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

// false selects the reading without self-pairs, so "a\ta" is dropped along with the comment.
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
  // The id is the whole first field: a line without a tab gives the whole line, CR is kept, an
  // empty line gives "", and repeated ids are all kept.
  EXPECT_EQ(ids_of("a\tignored\nwhole line\n\n#skip\nb\r\n\r\na\n"),
            (std::vector<std::string>{"a", "whole line", "", "b\r", "\r", "a"}));
}

TEST(NodeReader, EmptyFileGivesNoIds) {
  EXPECT_TRUE(ids_of("").empty());
  EXPECT_TRUE(ids_of(">only\n#comments").empty());
}

// "\ty" gives an empty id, and the earlier "first" entry stays in front.
TEST(NodeReader, StreamFormAppends) {
  CNode_Parser parser;
  parser.vsIds.push_back("first");
  std::istringstream in("x\n\ty\n");
  parser.set_vsIds_frm_stream(in, "mem");
  EXPECT_EQ(parser.vsIds, (std::vector<std::string>{"first", "x", ""}));
}
