// End-to-end tests of the allpaths program: the all-paths file byte for
// byte, the standard output, the option handling and the failure statuses.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "support.h"

using testsupport::file_exists;
using testsupport::folder_entries;
using testsupport::lines_of;
using testsupport::read_file;
using testsupport::run_program;
using testsupport::run_program_merged;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::TestNetwork;
using testsupport::write_file;

namespace {

const char kMultiple[] = "\n---------multiple-------------\n";
/// The echoes of StandardRun's options.
const char kStandardEchoes[] =
    "option i, optarg is p.tab\n"
    "case n, optarg is n.tab\n"
    "option -d\n0\n";

/// A folder holding a pairwise tab file p.tab and a node tab file n.tab, in
/// which allpaths runs.
class Workspace {
public:
  Workspace(const std::string& pairs, const std::string& nodes) {
    write_file(dir_.file("p.tab"), pairs);
    write_file(dir_.file("n.tab"), nodes);
  }

  RunResult Run(const std::vector<std::string>& args) const {
    return run_program(ALLPATHS_EXE, args, dir_.path());
  }
  /// Run with standard error merged into standard output.
  RunResult RunMerged(const std::vector<std::string>& args) const {
    return run_program_merged(ALLPATHS_EXE, args, dir_.path());
  }
  /// -i p.tab -n n.tab -o out.txt --debug=0
  RunResult StandardRun() const {
    return Run({"-i", "p.tab", "-n", "n.tab", "-o", "out.txt", "--debug=0"});
  }
  std::string Read(const std::string& name) const { return read_file(dir_.file(name)); }
  bool Exists(const std::string& name) const { return file_exists(dir_.file(name)); }
  std::string File(const std::string& name) const { return dir_.file(name); }
  void Write(const std::string& name, const std::string& content) const {
    write_file(dir_.file(name), content);
  }
  /// The names in the folder, sorted, without "." and "..".
  std::vector<std::string> Entries() const { return folder_entries(dir_.path()); }

private:
  TempDir dir_;
};

/// What follows the "multiple" banner on standard output.
std::string AfterBanner(const std::string& out) {
  std::string::size_type at = out.find(kMultiple);
  if (at == std::string::npos) return "<no banner in:\n" + out + ">";
  return out.substr(at + sizeof(kMultiple) - 1);
}

// Path  A - B - C : every pair connected, one path each.
const char kPathABC[] = "A\tB\nB\tC\n";
// A and C listed on kPathABC: the all-paths file, and standard output after
// the banner.
const char kFileAC[] = ">source is A\ntarget is A\nA\ntarget is C\nC<-B<-A\n\n";
const char kCountsAC[] =
    "\n>source is A\n"
    "target is A\nvpvpReturnPaths.size()=1\n"
    "target is C\nvpvpReturnPaths.size()=1\n";

// Twelve nodes a..l; k (node 10) and l (node 11) are joined by two shortest
// paths, through a and through b:
//
//     j - i - h - g - f - e - d - c - a - l
//                                     |   |
//                                     k - b      (k - a, k - b, b - l)
const char kTwelveNodes[] =
    "k\ta\na\tl\nk\tb\nb\tl\nc\ta\nd\tc\ne\td\nf\te\ng\tf\nh\tg\ni\th\nj\ti\n";
// Eleven nodes a..k (the twelve without l): no node 11.
const char kElevenNodes[] = "k\ta\nk\tb\nc\ta\nd\tc\ne\td\nf\te\ng\tf\nh\tg\ni\th\nj\ti\n";

// ---------------------------------------------------------------------------
// The all-paths file
// ---------------------------------------------------------------------------

struct FileCase {
  const char* name;
  const char* pairs;
  const char* nodes;
  const char* file;    ///< the whole all-paths file
  const char* counts;  ///< standard output after the banner
};

class AllPathsFile : public testing::TestWithParam<FileCase> {};

TEST_P(AllPathsFile, HoldsEveryShortestPathOfEverySelectedPair) {
  const FileCase& c = GetParam();
  Workspace ws(c.pairs, c.nodes);
  RunResult r = ws.StandardRun();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ws.Read("out.txt"), c.file);
  EXPECT_EQ(r.out, std::string(kStandardEchoes) + kMultiple + c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    SmallNetworks, AllPathsFile,
    testing::Values(
        // A, B and C listed: blocks for A and B, none with C as source.
        FileCase{"SelectionABC", kPathABC, "A\nB\nC\n",
                 ">source is A\n"
                 "target is A\nA\n"
                 "target is B\nB<-A\n"
                 "target is C\nC<-B<-A\n"
                 "\n"
                 ">source is B\n"
                 "target is B\nB\n"
                 "target is C\nC<-B\n"
                 "\n",
                 "\n>source is A\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"
                 "target is B\nvpvpReturnPaths.size()=1\n"
                 "target is C\nvpvpReturnPaths.size()=1\n"
                 "\n>source is B\n"
                 "target is B\nvpvpReturnPaths.size()=1\n"
                 "target is C\nvpvpReturnPaths.size()=1\n"},
        // A - B and X - Y: X is in another component than A.
        FileCase{"TargetInOtherComponent", "A\tB\nX\tY\n", "A\nX\n",
                 ">source is A\n"
                 "target is A\nA\n"
                 "target is X\n"
                 "\n",
                 "\n>source is A\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"
                 "target is X\nvpvpReturnPaths.size()=0\n"},
        // Square A - B - D - C - A: two paths of two edges from A to D, in
        // the order of D's neighbour list (B before C).
        FileCase{"TwoPathsThroughBAndC", "A\tB\nB\tD\nA\tC\nC\tD\n", "A\nD\n",
                 ">source is A\n"
                 "target is A\nA\n"
                 "target is D\nD<-B<-A\nD<-C<-A\n"
                 "\n",
                 "\n>source is A\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"
                 "target is D\nvpvpReturnPaths.size()=2\n"},
        // A listed twice: one block (the second A is the last selected).
        FileCase{"NodeListedTwice", kPathABC, "A\nA\n",
                 ">source is A\n"
                 "target is A\nA\n"
                 "target is A\nA\n"
                 "\n",
                 "\n>source is A\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"},
        // "A\r", "C " and "D" name no node; only B and C are selected.
        FileCase{"UnmatchedIdsAreSkipped", kPathABC, "A\r\nB\nD\nC \nC\n",
                 ">source is B\n"
                 "target is B\nB\n"
                 "target is C\nC<-B\n"
                 "\n",
                 "\n>source is B\n"
                 "target is B\nvpvpReturnPaths.size()=1\n"
                 "target is C\nvpvpReturnPaths.size()=1\n"},
        // Ids with a CR (a node tab file with CR LF line ends) select
        // nothing: no block, an empty file.
        FileCase{"CrCarryingIdsSelectNothing", kPathABC, "A\r\nB\r\nC\r\n", "", ""},
        // One selected node is no source: an empty file.
        FileCase{"SingleSelectedNode", kPathABC, "# one node\nB\n", "", ""},
        // Ids that stand only in a self pair are no nodes.
        FileCase{"SelfPairIdIsNoNode", "A\tB\nS\tS\n", "S\nA\nB\n",
                 ">source is A\n"
                 "target is A\nA\n"
                 "target is B\nB<-A\n"
                 "\n",
                 "\n>source is A\n"
                 "target is A\nvpvpReturnPaths.size()=1\n"
                 "target is B\nvpvpReturnPaths.size()=1\n"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(AllpathsCheckBlock, TwelveNodeGraphGetsTraceAndAllPathsFromNode10To11) {
  Workspace ws(kTwelveNodes, "a\nl\n");
  RunResult r = ws.StandardRun();
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = AfterBanner(r.out);
  // The traced route depends on the queue shuffle: either shortest path.
  std::string::size_type eol = after.find('\n');
  ASSERT_NE(eol, std::string::npos);
  std::string trace = after.substr(0, eol);
  EXPECT_TRUE(trace == "l<-a<-k<-" || trace == "l<-b<-k<-") << trace;
  EXPECT_EQ(after.substr(eol + 1),
            "\n"
            "vpvpReturnPaths.size()=2\n"
            "l<-a<-k\n"
            "l<-b<-k\n"
            "\n>source is a\n"
            "target is a\nvpvpReturnPaths.size()=1\n"
            "target is l\nvpvpReturnPaths.size()=1\n");
  EXPECT_EQ(ws.Read("out.txt"), ">source is a\ntarget is a\na\ntarget is l\nl<-a\n\n");
}

TEST(AllpathsCheckBlock, UnreachedNode11GivesItsIdAloneAndNoPath) {
  // The eleven nodes plus the separate pair l - m: node 11 is l.
  Workspace ws(std::string(kElevenNodes) + "l\tm\n", "");
  RunResult r = ws.StandardRun();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(AfterBanner(r.out), "l<-\n\nvpvpReturnPaths.size()=0\n");
  EXPECT_EQ(ws.Read("out.txt"), "");
}

TEST(AllpathsCheckBlock, GraphOfFewerThanTwelveNodesWritesNothingForIt) {
  Workspace ws(kElevenNodes, "a\nc\n");
  RunResult r = ws.StandardRun();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(AfterBanner(r.out),
            "\n>source is a\n"
            "target is a\nvpvpReturnPaths.size()=1\n"
            "target is c\nvpvpReturnPaths.size()=1\n");
  EXPECT_EQ(ws.Read("out.txt"), ">source is a\ntarget is a\na\ntarget is c\nc<-a\n\n");
}

TEST(AllpathsCheckBlock, EmptyNetworkRunsWithoutBlocks) {
  Workspace ws("# nothing\n", "A\nB\n");
  RunResult r = ws.StandardRun();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kStandardEchoes) + kMultiple);
  EXPECT_TRUE(ws.Exists("out.txt"));
  EXPECT_EQ(ws.Read("out.txt"), "");
}

// ---------------------------------------------------------------------------
// Standard output and options
// ---------------------------------------------------------------------------

struct DebugCase {
  const char* name;
  std::vector<std::string> debug_args;  ///< after -i p.tab -n n.tab -o out.txt
  const char* echo;                     ///< echo of debug_args
  bool dump;
};

class AllpathsDebug : public testing::TestWithParam<DebugCase> {};

TEST_P(AllpathsDebug, LevelDecidesOnlyTheGraphDump) {
  const DebugCase& c = GetParam();
  Workspace ws(kPathABC, "A\nC\n");
  std::vector<std::string> args = {"-i", "p.tab", "-n", "n.tab", "-o", "out.txt"};
  args.insert(args.end(), c.debug_args.begin(), c.debug_args.end());
  RunResult r = ws.Run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string echoes =
      std::string("option i, optarg is p.tab\ncase n, optarg is n.tab\n") + c.echo;
  ASSERT_EQ(r.out.compare(0, echoes.size(), echoes), 0) << r.out;
  std::string rest = r.out.substr(echoes.size());
  const std::string dump_start = "The graph is \n\t----graph 0x";
  if (c.dump) {
    EXPECT_EQ(rest.compare(0, dump_start.size(), dump_start), 0) << rest;
    EXPECT_NE(rest.find("B\tneighbours 2 A(1)\tC(1)\t\n"), std::string::npos) << rest;
    EXPECT_NE(rest.find("\npairwise edges:\nA\tB\nB\tC\n"), std::string::npos) << rest;
  } else {
    EXPECT_EQ(rest.compare(0, std::strlen(kMultiple), kMultiple), 0) << rest;
  }
  // The check block and the source loop do not follow the level.
  EXPECT_EQ(AfterBanner(r.out), kCountsAC);
  EXPECT_EQ(ws.Read("out.txt"), kFileAC);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AllpathsDebug,
    testing::Values(
        DebugCase{"DefaultIsOn", {}, "", true},
        DebugCase{"Zero", {"--debug=0"}, "option -d\n0\n", false},
        DebugCase{"NotANumber", {"--debug=abc"}, "option -d\nabc\n", false},
        DebugCase{"EmptyValue", {"--debug="}, "option -d\n\n", false},
        DebugCase{"Two", {"--debug=2"}, "option -d\n2\n", true},
        DebugCase{"NumberThenText", {"--debug=3x"}, "option -d\n3x\n", true},
        DebugCase{
            "ZeroThenOnAgain", {"--debug=0", "--debug=1"}, "option -d\n0\noption -d\n1\n", true},
        // Without a value, debugging is switched on and the echo is empty.
        DebugCase{"LongWithoutValue", {"--debug"}, "option -d\n\n", true},
        DebugCase{"ShortOptionAfterZero", {"--debug=0", "-d"}, "option -d\n0\noption -d\n\n", true},
        // -d takes no value: the next word is no option and is ignored.
        DebugCase{"ShortIgnoresNextWord", {"-d", "0"}, "option -d\n\n", true}),
    [](const testing::TestParamInfo<DebugCase>& info) { return std::string(info.param.name); });

TEST(AllpathsOptions, LongFormsPrefixesRepeatsAndStrayWordsWork) {
  Workspace ws(kPathABC, "B\nC\n");
  ws.Write("other.tab", "A\n");
  RunResult r = ws.Run({"stray", "--node_tab_in=other.tab", "--in=p.tab", "--verbose",
                        "--node=n.tab", "--brief", "--out=o.txt", "--deb=0", "--bogus", "word"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "case n, optarg is other.tab\n"
            "option i, optarg is p.tab\n"
            "case n, optarg is n.tab\n"
            "option -d\n0\n" +
                std::string(kMultiple) +
                "\n>source is B\n"
                "target is B\nvpvpReturnPaths.size()=1\n"
                "target is C\nvpvpReturnPaths.size()=1\n");
  // The unknown option is reported by the option parser, nothing else.
  EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("bogus"), std::string::npos) << r.err;
  EXPECT_EQ(ws.Read("o.txt"), ">source is B\ntarget is B\nB\ntarget is C\nC<-B\n\n");
}

TEST(AllpathsOptions, WithoutOutputNameWritesNoFile) {
  const std::vector<std::string> base = {"-i", "p.tab", "-n", "n.tab", "--debug=0"};
  struct Case {
    const char* what;
    std::vector<std::string> more;
  } cases[] = {
      {"no output option", {}},
      // The optional value is taken only after "="; out.txt is a stray word.
      {"long output option without a value", {"--output_path_fiel", "out.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws(kPathABC, "A\nC\n");
    std::vector<std::string> args = base;
    args.insert(args.end(), c.more.begin(), c.more.end());
    RunResult r = ws.Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(AfterBanner(r.out), kCountsAC);
    EXPECT_EQ(ws.Entries(), (std::vector<std::string>{"n.tab", "p.tab"}));
  }
}

// The echoes end with a flush: a message that the option parser writes
// straight to standard error after them comes after them.
TEST(AllpathsOptions, EchoesAreFlushedAsTheyAreWritten) {
  struct Case {
    std::vector<std::string> args;
    const char* echo;
  } cases[] = {
      {{"-i", "p.tab"}, "option i, optarg is p.tab\n"},
      {{"-n", "n.tab"}, "case n, optarg is n.tab\n"},
      {{"--debug=0"}, "option -d\n0\n"},
      {{"-d"}, "option -d\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    Workspace ws(kPathABC, "A\nC\n");
    std::vector<std::string> args = c.args;
    args.push_back("--bogus");
    RunResult r = ws.RunMerged(args);
    EXPECT_EQ(r.out.compare(0, std::strlen(c.echo), c.echo), 0) << r.out;
    EXPECT_NE(r.out.find("bogus"), std::string::npos) << r.out;
  }
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Every input that cannot be opened stops the run with the reader's message;
// the node tab file is read first, and the output file is opened only after
// both inputs.
TEST(AllpathsFailures, UnopenableInputStopsBeforeTheOutputFileIsTouched) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* out;
    const char* err;
  } cases[] = {
      // The pairwise file does not exist either; its name would show if it
      // were read.
      {"no node tab name",
       {"-i", "absent.tab", "-o", "out.txt"},
       "option i, optarg is absent.tab\n",
       "can not open input file \"\"\n"},
      // The optional value is taken only after "="; n.tab is a stray word.
      {"node tab option without a value",
       {"--node_tab_in", "n.tab", "-i", "p.tab", "-o", "out.txt"},
       "case n, optarg is \noption i, optarg is p.tab\n",
       "can not open input file \"\"\n"},
      {"missing pairwise file",
       {"-n", "n.tab", "-i", "absent.tab", "-o", "out.txt"},
       "case n, optarg is n.tab\noption i, optarg is absent.tab\n",
       "can not open input file \"absent.tab\"\n"},
      {"no pairwise name",
       {"-n", "n.tab", "-o", "out.txt"},
       "case n, optarg is n.tab\n",
       "can not open input file \"\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws(kPathABC, "A\nC\n");
    ws.Write("out.txt", "earlier result\n");
    RunResult r = ws.Run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(ws.Read("out.txt"), "earlier result\n");
  }
}

TEST(AllpathsFailures, InputThatCannotBeReadWholeLeavesOutputFileUntouched) {
  const std::string long_line = std::string(1024, 'x') + "\n";
  struct Case {
    const char* what;
    std::string pairs;
    std::string nodes;
  } cases[] = {
      {"node tab file", kPathABC, "A\n" + long_line + "C\n"},
      {"pairwise tab file", std::string(kPathABC) + long_line, "A\nC\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws(c.pairs, c.nodes);
    ws.Write("out.txt", "earlier result\n");
    RunResult r = ws.StandardRun();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.out, kStandardEchoes);
    EXPECT_EQ(ws.Read("out.txt"), "earlier result\n");
  }
}

TEST(AllpathsFailures, NamedOutputFileThatCannotBeWrittenEndsWithStatus1) {
  const char* names[] = {"no_such_folder/out.txt", "/dev/full"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Workspace ws(kPathABC, "A\nC\n");
    RunResult r = ws.Run({"-i", "p.tab", "-n", "n.tab", "-o", name, "--debug=0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(std::string("\"") + name + "\""), std::string::npos) << r.err;
  }
}

TEST(AllpathsFailures, OverlongOptionValueIsRefusedBeforeAnyFileIsTouched) {
  const std::string too_long(1024, 'x');
  struct Case {
    std::vector<std::string> args;
    const char* option;
  } cases[] = {
      {{"-i", too_long, "-n", "n.tab", "-o", "out.txt"}, "in_pairwise_tab"},
      {{"--in_pairwise_tab=" + too_long, "-n", "n.tab"}, "in_pairwise_tab"},
      {{"-n", too_long, "-i", "p.tab", "-o", "out.txt"}, "node_tab_in"},
      {{"--node_tab_in=" + too_long, "-i", "p.tab"}, "node_tab_in"},
      {{"-o", too_long, "-n", "absent.tab", "-i", "absent.tab"}, "output_path_fiel"},
      {{"--output_path_fiel=" + too_long, "-n", "absent.tab"}, "output_path_fiel"},
      // Refused before the echoes of the options before it, too.
      {{"-n", "n.tab", "-d", "0", "-i", too_long}, "in_pairwise_tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0].substr(0, 20));
    Workspace ws(kPathABC, "A\nC\n");
    ws.Write("out.txt", "earlier result\n");
    RunResult r = ws.Run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    EXPECT_EQ(ws.Read("out.txt"), "earlier result\n");
  }
}

TEST(AllpathsFailures, OptionValueOf1023CharactersIsKept) {
  Workspace ws(kPathABC, "A\nC\n");
  std::string name;
  while (name.size() + 2 + 7 <= 1023) name += "./";
  name += "out.txt";
  ASSERT_EQ(name.size(), 1023u);
  RunResult r = ws.Run({"-i", "p.tab", "-n", "n.tab", "-o", name, "--debug=0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ws.Read("out.txt"), kFileAC);
}

// ---------------------------------------------------------------------------
// Against a reference run of the library with the literal selection
// ---------------------------------------------------------------------------

/// A random network and node list.
struct RandomCase {
  std::string pairs;
  std::string nodes;
};

RandomCase MakeRandomCase(unsigned seed) {
  std::mt19937 gen(seed);
  // Awkward ids: empty, CR and blank endings, digits (10 before 9), bytes
  // from 128 up (after all ASCII).
  std::vector<std::string> pool = {"", "a", "a\r", "A", "b ", "9", "10", "Z", "\xc3\xa9", "\xff"};
  int extra = std::uniform_int_distribution<int>(0, 30)(gen);
  for (int i = 0; i < extra; ++i) pool.push_back("v" + std::to_string(i));
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  RandomCase c;
  int lines = std::uniform_int_distribution<int>(0, 3 * static_cast<int>(pool.size()))(gen);
  for (int k = 0; k < lines; ++k) {
    c.pairs += pool[pick(gen)] + "\t" + pool[pick(gen)] + "\n";
  }
  int listed = std::uniform_int_distribution<int>(0, 8)(gen);
  for (int k = 0; k < listed; ++k) {
    c.nodes += (k % 4 == 3 ? std::string("absent") : pool[pick(gen)]) + "\n";
  }
  return c;
}

/// The ids of path joined by "<-".
std::string Joined(const std::vector<Node*>& path) {
  std::string s;
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (k) s += "<-";
    s += path[k]->pId;
  }
  return s;
}

/// The all-paths file and the standard output after the check block's trace
/// line, made with the library directly and the selection done as a scan of
/// every node for every listed id.
std::pair<std::string, std::string> ReferenceRun(const std::string& pairs_file,
                                                 const std::string& nodes_file) {
  Graph g;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  node_parser.set_vsIds_frm_fl(nodes_file);
  pairs_parser.generate_undirected_graph_without_self_pairing(pairs_file, g);
  std::vector<Node*> selected;
  for (const std::string& id : node_parser.vsIds) {
    for (Node& n : g.vNodes) {
      if (id == n.pId) selected.push_back(&n);
    }
  }
  std::vector<std::vector<Node*>*> paths;
  std::string file, out;
  if (g.vNodes.size() >= 12) {
    dijkstra.dijkstra_noweight(&g, &g.vNodes[10]);
    dijkstra.find_all_shortest_paths(&g.vNodes[11], paths);
    out += "\nvpvpReturnPaths.size()=" + std::to_string(paths.size()) + "\n";
    for (auto* p : paths) out += Joined(*p) + "\n";
  }
  for (std::size_t i = 0; i + 1 < selected.size(); ++i) {
    out += std::string("\n>source is ") + selected[i]->pId + "\n";
    file += std::string(">source is ") + selected[i]->pId + "\n";
    dijkstra.dijkstra_noweight(&g, selected[i]);
    for (std::size_t j = i; j < selected.size(); ++j) {
      out += std::string("target is ") + selected[j]->pId + "\n";
      file += std::string("target is ") + selected[j]->pId + "\n";
      release_paths(paths);
      dijkstra.find_all_shortest_paths(selected[j], paths);
      out += "vpvpReturnPaths.size()=" + std::to_string(paths.size()) + "\n";
      for (auto* p : paths) file += Joined(*p) + "\n";
    }
    file += "\n";
  }
  release_paths(paths);
  return std::make_pair(file, out);
}

/// The check block's trace line names a shortest path from node 11 back to
/// node 10 (or node 11 alone when node 10 does not reach it), every id
/// followed by "<-".
void ExpectTraceIsShortestPath(const TestNetwork& net, const std::string& line) {
  const std::vector<std::string> ids(net.ids.begin(), net.ids.end());
  ASSERT_GE(line.size(), 2u);
  ASSERT_EQ(line.substr(line.size() - 2), "<-") << line;
  SCOPED_TRACE(line);
  testsupport::ExpectShortestPath(
      net, testsupport::ids_of_path_line(line.substr(0, line.size() - 2)), ids[11], ids[10]);
}

TEST(AllpathsReference, OrderedSelectionMatchesFullScanOnRandomNetworks) {
  int with_check_block = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCase c = MakeRandomCase(seed);
    const TestNetwork net = testsupport::network_of(c.pairs);
    Workspace ws(c.pairs, c.nodes);
    RunResult r = ws.StandardRun();
    ASSERT_EQ(r.status, 0) << r.err;
    std::pair<std::string, std::string> expected = ReferenceRun(ws.File("p.tab"), ws.File("n.tab"));
    EXPECT_EQ(ws.Read("out.txt"), expected.first);
    std::string after = AfterBanner(r.out);
    if (net.ids.size() >= 12) {
      ++with_check_block;
      std::string::size_type eol = after.find('\n');
      ASSERT_NE(eol, std::string::npos);
      ExpectTraceIsShortestPath(net, after.substr(0, eol));
      after = after.substr(eol + 1);
    }
    EXPECT_EQ(after, expected.second);
  }
  // The generator must reach both sides of the twelve-node limit.
  EXPECT_GT(with_check_block, 10);
  EXPECT_LT(with_check_block, 50);
}

// Networks with many equally short paths, where the order of the paths in
// the file is the whole question: a chain of eight diamonds (256 paths end
// to end) and a 5 x 5 grid (70 paths corner to corner), with ids that do
// not follow the structure, so that neighbour lists are in no walk's order.
TEST(AllpathsReference, PathRichNetworksGiveTheReferenceFileInItsOrder) {
  std::string chain;
  for (int i = 0; i < 8; ++i) {
    const std::string d = "d" + std::to_string(i), e = "d" + std::to_string(i + 1);
    const std::string a = "x" + std::to_string(7 * i % 8), b = "y" + std::to_string(5 * i % 8);
    chain += d + "\t" + a + "\n" + b + "\t" + d + "\n" + a + "\t" + e + "\n" + e + "\t" + b + "\n";
  }
  std::string grid;
  auto cell = [](int r, int c) { return "g" + std::to_string((r * 5 + c) * 7 % 25); };
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (c + 1 < 5) grid += cell(r, c) + "\t" + cell(r, c + 1) + "\n";
      if (r + 1 < 5) grid += cell(r + 1, c) + "\t" + cell(r, c) + "\n";
    }
  }
  const std::pair<std::string, std::string> cases[] = {
      {chain, "d0\nd3\nd8\nx5\n"},
      {grid, cell(0, 0) + "\n" + cell(2, 3) + "\n" + cell(4, 4) + "\n"},
  };
  for (const auto& c : cases) {
    Workspace ws(c.first, c.second);
    RunResult r = ws.StandardRun();
    ASSERT_EQ(r.status, 0) << r.err;
    std::pair<std::string, std::string> expected = ReferenceRun(ws.File("p.tab"), ws.File("n.tab"));
    EXPECT_EQ(ws.Read("out.txt"), expected.first);
    // After the check block's trace line, standard output is fixed too.
    std::string after = AfterBanner(r.out);
    after = after.substr(after.find('\n') + 1);
    EXPECT_EQ(after, expected.second);
  }
}

/// The indented block that follows the line `heading` in README.md, its
/// four-blank indent taken off; an empty line inside the block stays one.
std::string ReadmeBlock(const std::string& heading) {
  const std::string readme = read_file(EXAMPLES_DIR "/../README.md");
  std::string::size_type at = readme.find("\n" + heading + "\n");
  if (at == std::string::npos) return "(no " + heading + " in README.md)";
  at = readme.find('\n', at + 1) + 1;
  std::string block;
  // Lines indented by four blanks, and empty lines between them.
  while (at < readme.size()) {
    std::string::size_type eol = readme.find('\n', at);
    if (eol == std::string::npos) eol = readme.size();
    const std::string line = readme.substr(at, eol - at);
    if (line.empty() && !block.empty()) {
      block += "\n";
    } else if (line.compare(0, 4, "    ") == 0) {
      block += line.substr(4) + "\n";
    } else if (!line.empty()) {
      break;
    }
    at = eol + 1;
  }
  // The empty line that ends the block's last paragraph belongs to the file.
  return block;
}

TEST(AllpathsExample, BundledNetworkGivesTheDocumentedResult) {
  TempDir dir;
  RunResult r = run_program(ALLPATHS_EXE,
                            {"-i", EXAMPLES_DIR "/network.tab", "-n", EXAMPLES_DIR "/nodes.tab",
                             "-o", "out.txt", "--debug=0"},
                            dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = AfterBanner(r.out);
  // Nodes 10 and 11 of the example are PI and RHO, two hops apart twice.
  std::string::size_type eol = after.find('\n');
  ASSERT_NE(eol, std::string::npos);
  std::string trace = after.substr(0, eol);
  EXPECT_TRUE(trace == "RHO<-OMICRON<-PI<-" || trace == "RHO<-XI<-PI<-") << trace;
  EXPECT_EQ(after.substr(eol + 1),
            "\n"
            "vpvpReturnPaths.size()=2\n"
            "RHO<-OMICRON<-PI\n"
            "RHO<-XI<-PI\n"
            "\n>source is ALPHA\n"
            "target is ALPHA\nvpvpReturnPaths.size()=1\n"
            "target is MU\nvpvpReturnPaths.size()=4\n"
            "target is PI\nvpvpReturnPaths.size()=4\n"
            "target is SIGMA\nvpvpReturnPaths.size()=0\n"
            "\n>source is MU\n"
            "target is MU\nvpvpReturnPaths.size()=1\n"
            "target is PI\nvpvpReturnPaths.size()=1\n"
            "target is SIGMA\nvpvpReturnPaths.size()=0\n"
            "\n>source is PI\n"
            "target is PI\nvpvpReturnPaths.size()=1\n"
            "target is SIGMA\nvpvpReturnPaths.size()=0\n");
  // The file is the one that examples/paths.txt holds and the README shows
  // (indented by four blanks under its name), which the demo checks too.
  const std::string file = read_file(dir.file("out.txt"));
  EXPECT_EQ(file, read_file(EXAMPLES_DIR "/paths.txt"));
  EXPECT_EQ(file, ReadmeBlock("`build/demo/paths.txt`:"));
  EXPECT_NE(file.find("PI<-NU<-MU<-LAMBDA<-HUB<-DELTA<-GAMMA<-ALPHA\n"), std::string::npos);
}

}  // namespace
