// The string utilities (reverse, itoa, trim, Tokenize, set_shortfile_name)
// with their fixed traces, and the small templates beside them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support.h"
#include "util.h"

using testsupport::CoutRecorder;
using testsupport::newline_ends;

namespace {

typedef std::vector<std::string> Tokens;

// Prefills the buffer with '#' so that any byte itoa leaves unwritten stays visible, then returns
// the text up to the NUL that itoa writes.
std::string itoa_text(int n) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  itoa(n, buf);
  return buf;
}

}  // namespace

// Covers the empty string and both odd and even lengths; the 'Z' placed after the terminator shows
// whether reverse writes past the end.
TEST(Reverse, ReversesInPlaceBeforeTheTerminator) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"abcd", "dcba"}, {"a\r\n", "\n\ra"}};
  for (const auto& c : cases) {
    std::vector<char> buf(c.first.begin(), c.first.end());
    buf.push_back('\0');
    buf.push_back('Z');
    reverse(buf.data());
    EXPECT_EQ(std::string(buf.data()), c.second);
    EXPECT_EQ(buf.back(), 'Z');  // nothing written past the terminator
  }
}

// INT_MIN is included because its magnitude does not fit in an int, and INT_MIN + 1 is its nearest
// neighbour.
TEST(Itoa, ShortestDecimalFormOfEveryInt) {
  const std::pair<int, std::string> cases[] = {
      {0, "0"},
      {-5, "-5"},
      {7, "7"},
      {10, "10"},
      {-100, "-100"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
      {INT_MIN + 1, "-2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(itoa_text(c.first), c.second);
}

// "-2147483648" is 11 characters, so its NUL lands at index 11 and index 12 must still hold the
// '#' fill; 12 bytes is therefore the space a caller must provide.
TEST(Itoa, WritesAtMostTwelveBytes) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  itoa(INT_MIN, buf);
  EXPECT_EQ(buf[11], '\0');
  EXPECT_EQ(buf[12], '#');
}

// The expected result is the index of the last kept character, or -1 when nothing is left: "x"
// gives 0, "ab" gives 1 and " a b" gives 3. CR is not cut, so "ab\r \n" stops at the '\r' and
// gives 2.
TEST(Trim, CutsTrailingBlanksTabsAndLineFeedsOnly) {
  const struct {
    std::string text;
    std::string left;
    int result;
  } cases[] = {
      {"ab \t\n", "ab", 1}, {"ab\r", "ab\r", 2}, {"ab\r \n", "ab\r", 2}, {"", "", -1},
      {"   ", "", -1},      {"\n\t ", "", -1},   {" a b ", " a b", 3},   {"x", "x", 0},
  };
  for (const auto& c : cases) {
    std::vector<char> buf(c.text.begin(), c.text.end());
    buf.push_back('\0');
    EXPECT_EQ(trim(buf.data()), c.result) << "[" << c.text << "]";
    EXPECT_EQ(std::string(buf.data()), c.left);
  }
}

// Each run starts with a "kept" token, which shows that Tokenize appends rather than clears.
// Leading, trailing and doubled delimiters make no empty tokens, and a backslash is ordinary data.
// CoutRecorder captures the trace so that it does not reach the test output.
TEST(Tokenize, CutsAtRunsOfDelimitersAndAppends) {
  const struct {
    std::string text;
    std::string delimiters;
    Tokens tokens;
  } cases[] = {
      {"//a//b/", "/", {"a", "b"}},
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"", "/", {}},
      {"///", "/", {}},
      {"x.tab", "/", {"x.tab"}},
      {"a\\b/c", "/", {"a\\b", "c"}},
  };
  for (const auto& c : cases) {
    CoutRecorder out;
    Tokens tokens = {"kept"};
    Tokenize(c.text, tokens, c.delimiters);
    Tokens expected = {"kept"};
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(tokens, expected) << c.text;
  }
}

// The trace gives the starting positions, then one line per token with the following pos and
// lastPos, then a closing line. For "//a//b/", lastPos=2 is the first non-slash and pos=3 is the
// slash after 'a'. The flush count must equal the count of line ends, so every newline flushes and
// nothing else does.
TEST(Tokenize, TracesEveryTokenAsAnEndOfLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"",
       "lastPos=4294967295 pos=4294967295 npos=4294967295str.size()0\n"
       "leaving Tokenize()\n"},
      {"//a//b/",
       "lastPos=2 pos=3 npos=4294967295str.size()7\n"
       "a pos=6 lastPos=5\n"
       "b pos=4294967295 lastPos=4294967295\n"
       "leaving Tokenize()\n"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the input being traced.
    SCOPED_TRACE("[" + c.first + "]");
    CoutRecorder out;
    Tokens tokens;
    Tokenize(c.first, tokens, "/");
    EXPECT_EQ(out.text(), c.second);
    EXPECT_EQ(out.flushes(), newline_ends(out.text()));
  }
}

// The full trace has three parts: the entry line, Tokenize's own lines for the three components,
// and the token count and list. The short name is the last token, and longname is left unchanged.
TEST(SetShortfileName, TraceOfDirSubXTab) {
  CoutRecorder out;
  std::string longname = "dir/sub/x.tab";
  std::string shortname = "old";
  set_shortfile_name(longname, shortname);
  EXPECT_EQ(shortname, "x.tab");
  EXPECT_EQ(longname, "dir/sub/x.tab");
  EXPECT_EQ(out.text(),
            "enter util::set_shortfile_name()\n"
            "lastPos=0 pos=3 npos=4294967295str.size()13\n"
            "dir pos=7 lastPos=4\n"
            "sub pos=4294967295 lastPos=8\n"
            "x.tab pos=4294967295 lastPos=4294967295\n"
            "leaving Tokenize()\n"
            "set()::vs.size()=3\n"
            "set_shortfile_name()::tokens are:[dir][sub][x.tab]");
  // Seven ends of line; the token line stays open and unflushed.
  EXPECT_EQ(out.flushes(), newline_ends(out.text()));
}

// A trailing slash is dropped, doubled slashes collapse, a backslash does not separate, and
// leading spaces and CR stay in the short name.
TEST(SetShortfileName, ShortNameIsTheLastComponent) {
  const std::pair<std::string, std::string> cases[] = {
      {"x.tab", "x.tab"},       {"dir/", "dir"}, {"/abs/p.tab", "p.tab"}, {"a//b", "b"},
      {"a\\b.tab", "a\\b.tab"}, {"./x", "x"},    {"dir/ x\r", " x\r"},
  };
  for (const auto& c : cases) {
    CoutRecorder out;
    std::string longname = c.first, shortname;
    set_shortfile_name(longname, shortname);
    EXPECT_EQ(shortname, c.second) << c.first;
  }
}

// With no components the short name is cleared rather than left as "previous". Only the tail of
// the trace is compared, because the Tokenize lines differ from one input to the next.
TEST(SetShortfileName, NameWithoutComponentsGivesAnEmptyShortName) {
  for (const std::string& name : {std::string(), std::string("/"), std::string("///")}) {
    CoutRecorder out;
    std::string longname = name, shortname = "previous";
    set_shortfile_name(longname, shortname);
    EXPECT_EQ(shortname, "") << "[" << name << "]";
    const std::string tail = "set()::vs.size()=0\nset_shortfile_name()::tokens are:";
    ASSERT_GE(out.text().size(), tail.size());
    EXPECT_EQ(out.text().substr(out.text().size() - tail.size()), tail);
  }
}

// ---------------------------------------------------------------------------
// Small templates and id pairs
// ---------------------------------------------------------------------------

TEST(EvenNum, LargestEvenIntNotAbove) {
  // even_num rounds down toward negative infinity, so -3 gives -4 and -1 gives -2. INT_MIN is
  // already even, so it maps to itself without overflow.
  const std::pair<int, int> cases[] = {{7, 6},
                                       {6, 6},
                                       {0, 0},
                                       {-3, -4},
                                       {-4, -4},
                                       {1, 0},
                                       {-1, -2},
                                       {INT_MAX, INT_MAX - 1},
                                       {INT_MIN, INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(even_num(c.first), c.second) << c.first;
}

// A pair is inserted only where its key is absent. "k" keeps "before", "a" keeps "1" rather than
// "3", and the existing "old" entry stays.
TEST(VectorToMap, FirstPairOfAKeyWinsAndTheMapIsNotEmptied) {
  std::map<std::string, std::string> m = {{"old", "kept"}, {"k", "before"}};
  std::vector<std::pair<std::string, std::string> > v = {
      {"a", "1"}, {"k", "2"}, {"a", "3"}, {"b", "4"}};
  vector_to_map(v, m);
  EXPECT_EQ(m, (std::map<std::string, std::string>{
                   {"old", "kept"}, {"k", "before"}, {"a", "1"}, {"b", "4"}}));
}

// small2big_swap leaves the smaller string first and prints both the before and after orders. The
// 0x80 byte sorts after 'z', so c and d are exchanged.
TEST(SmallToBigSwap, OrdersTwoIdsAndTracesBeforeAndAfter) {
  CoutRecorder out;
  std::string a = "b", b = "a";
  small2big_swap(a, b);
  EXPECT_EQ(a, "a");
  EXPECT_EQ(b, "b");
  std::string c = "\x80", d = "z\r";
  small2big_swap(c, d);
  EXPECT_EQ(c, "z\r");
  EXPECT_EQ(out.text(),
            "before: b\ta\nafter:  a\tb\n"
            "before: \x80\tz\r\nafter:  z\r\t\x80\n");
  EXPECT_EQ(out.flushes(), newline_ends(out.text()));
}
