// End-to-end tests of the weightedpaths program, and of its steps: the
// path-list release, the distance cap report and the output-name check.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support.h"

#include "wdijk_driver.h"

using testsupport::file_exists;
using testsupport::lines_of;
using testsupport::read_file;
using testsupport::run_program;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

const char kPaths[] = "paths.txt";
const char kMatrix[] = "matrix.txt";

/// One run in a fresh folder: writes the two inputs as pairs.tab and
/// nodes.tab, runs weightedpaths on them with the two output names plus
/// `extra`, and keeps what the run wrote.
struct WeightedRun {
  TempDir dir;
  RunResult result;
  std::string paths;
  std::string matrix;

  WeightedRun(const std::string& pairs, const std::string& nodes,
              const std::vector<std::string>& extra = {}) {
    write_file(dir.file("pairs.tab"), pairs);
    write_file(dir.file("nodes.tab"), nodes);
    std::vector<std::string> args = {"-i", "pairs.tab", "-n", "nodes.tab",
                                     "-o", kPaths,      "-m", kMatrix};
    args.insert(args.end(), extra.begin(), extra.end());
    result = run_program(WEIGHTEDPATHS_EXE, args, dir.path());
    paths = read_file(dir.file(kPaths));
    matrix = read_file(dir.file(kMatrix));
  }
};

// A chain with distinct sums, so every shortest path is unique:
//
//   a --2-- b --1.5-- c
const char kChain[] = "a\tb\t2\nb\tc\t1.5\n";

const char kChainPaths[] =
    ">source is a\n"
    "target is a nD=0\n"
    "a\n"
    "target is b nD=2\n"
    "b<-a\n"
    "target is c nD=3.5\n"
    "c<-b<-a\n"
    "\n"
    ">source is b\n"
    "target is b nD=0\n"
    "b\n"
    "target is c nD=1.5\n"
    "c<-b\n"
    "\n"
    ">source is c\n"
    "target is c nD=0\n"
    "c\n"
    "\n";

const char kChainMatrix[] =
    "\tc\tb\ta\n"
    "c\t0\t\n"
    "b\t1.5\t0\t\n"
    "a\t3.5\t2\t0\t\n";

/// Runs weightedpaths in dir on the chain, written there as pairs.tab, and
/// the node file nodes.tab listing a, b, c, with exactly the arguments args.
RunResult run_on_chain(const TempDir& dir, const std::vector<std::string>& args) {
  write_file(dir.file("pairs.tab"), kChain);
  write_file(dir.file("nodes.tab"), "a\nb\nc\n");
  return run_program(WEIGHTEDPATHS_EXE, args, dir.path());
}

}  // namespace

// ---------------------------------------------------------------------------
// The two output files
// ---------------------------------------------------------------------------

TEST(WeightedPaths, ChainGivesItsPathBlocksAndLowerTriangleByteForByte) {
  WeightedRun run(kChain, "a\nb\nc\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(run.result.out, "") << "standard output stays empty without debug";
  EXPECT_EQ(run.paths, kChainPaths);
  EXPECT_EQ(lines_of(run.paths).size(), 18u);
  EXPECT_EQ(run.matrix, kChainMatrix);
}

// The weight of a-b decides the only distance of the selection a, b:
//
//   a --w-- b
TEST(WeightedPaths, WeightTextIsReadAsItsNumericPrefix) {
  struct Case {
    const char* pairs;
    const char* shown;  // nD of b from a, as both files write it
  };
  const Case cases[] = {
      {"a\tb\t\n", "0"},   // empty weight field
      {"a\tb\tx\n", "0"},  // no number at all
      {"a\tb\t3.5e2\n", "350"},
      {"a\tb\t 2\n", "2"},              // leading blank skipped
      {"a\tb\t2,5\n", "2"},             // the comma ends the number
      {"a\tb\t2\r\n", "2"},             // CR after the number
      {"a\tb\t1\t9\n", "1"},            // fourth field ignored
      {"a\tb\t-0\n", "0"},              // minus zero is not negative
      {"a\tb\t1234.567\n", "1234.57"},  // six significant digits
      {"a\tb\t0.000012345678\n", "1.23457e-05"},
      {"a\tb\t2.5\nb\ta\t7\n", "2.5"},  // the pair's first weighted line wins
      {"a\tb\nb\ta\t3\n", "3"},         // a two-field line fixes no weight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pairs file: " << testing::PrintToString(c.pairs));
    WeightedRun run(c.pairs, "a\nb\n");
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.err, "");
    const std::string shown = c.shown;
    EXPECT_EQ(run.paths, ">source is a\ntarget is a nD=0\na\ntarget is b nD=" + shown +
                             "\nb<-a\n\n>source is b\ntarget is b nD=0\nb\n\n");
    EXPECT_EQ(run.matrix, "\tb\ta\nb\t0\t\na\t" + shown + "\t0\t\n");
  }
}

// Lines of two fields make nodes but link nothing, so a, whose only pair is
// such a line, is a lone node:
//
//   a  .  b --1-- c      (a-b on a two-field line)
TEST(WeightedPaths, NodeOfTwoFieldLinesOnlyIsUnreached) {
  WeightedRun run("a\tb\nb\tc\t1\n", "a\nb\nc\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.paths,
            ">source is a\n"
            "target is a nD=0\na\n"
            "target is b nD=999999\nb\n"
            "target is c nD=999999\nc\n"
            "\n"
            ">source is b\n"
            "target is b nD=0\nb\n"
            "target is c nD=1\nc<-b\n"
            "\n"
            ">source is c\n"
            "target is c nD=0\nc\n"
            "\n");
  EXPECT_EQ(run.matrix,
            "\tc\tb\ta\n"
            "c\t0\t\n"
            "b\t1\t0\t\n"
            "a\t999999\t999999\t0\t\n");
}

// Two components; the node tab file lists c before a and names an id that
// is not in the graph, so the order is the file's and the unknown id is
// skipped:
//
//   a --1-- b     c --1-- d
TEST(WeightedPaths, OtherComponentIsUnreachedInFileOrder) {
  WeightedRun run("a\tb\t1\nc\td\t1\n", "c\nnot_there\na\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(run.paths,
            ">source is c\n"
            "target is c nD=0\nc\n"
            "target is a nD=999999\na\n"
            "\n"
            ">source is a\n"
            "target is a nD=0\na\n"
            "\n");
  EXPECT_EQ(run.matrix, "\ta\tc\na\t0\t\nc\t999999\t0\t\n");
}

//   a --2-- b      listed as a, b, a
TEST(WeightedPaths, NodeListedTwiceIsSelectedTwiceAtDistanceZero) {
  WeightedRun run("a\tb\t2\n", "a\nb\na\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.paths,
            ">source is a\n"
            "target is a nD=0\na\n"
            "target is b nD=2\nb<-a\n"
            "target is a nD=0\na\n"
            "\n"
            ">source is b\n"
            "target is b nD=0\nb\n"
            "target is a nD=2\na<-b\n"
            "\n"
            ">source is a\n"
            "target is a nD=0\na\n"
            "\n");
  EXPECT_EQ(run.matrix,
            "\ta\tb\ta\n"
            "a\t0\t\n"
            "b\t2\t0\t\n"
            "a\t0\t2\t0\t\n");
}

// Ids that sort close together byte-wise (prefixes, case, bytes above 127,
// a trailing blank or CR) must each select exactly their own node.
TEST(WeightedPaths, SelectionMatchesIdsByteForByte) {
  const std::string pairs =
      "a\tab\n"
      "A\ta b\n"
      "\xc3\xa9\tz\n"
      "b\r\ta\n";
  const std::string nodes =
      "ab\n"
      "a \n"  // not an id: trailing blank
      "b\n"   // not an id: the graph's b carries a CR
      "\xc3\xa9\n"
      "a\n"
      "b\r\n"
      "A\n"
      "aa\n"  // not an id
      "z\n"
      "\xc3\n";  // not an id: a prefix of a multibyte id
  WeightedRun run(pairs, nodes);
  EXPECT_EQ(run.result.status, 0);
  const std::vector<std::string> lines = lines_of(run.matrix);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "\tz\tA\tb\r\ta\t\xc3\xa9\tab");
}

TEST(WeightedPaths, NothingSelectedGivesEmptyPathFileAndBareMatrixHeader) {
  const char* const node_files[] = {
      "",  // no ids at all
      "# only a comment\n",
      "x\ny\n",      // ids that are not in the graph
      "a\r\nb\r\n",  // CR line ends keep the CR in the id
  };
  for (const char* nodes : node_files) {
    SCOPED_TRACE(testing::Message() << "node file: " << testing::PrintToString(nodes));
    WeightedRun run(kChain, nodes);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.out, "");
    EXPECT_TRUE(file_exists(run.dir.file(kPaths)));
    EXPECT_EQ(run.paths, "");
    EXPECT_EQ(run.matrix, "\n");
  }
}

// ---------------------------------------------------------------------------
// Command line
// ---------------------------------------------------------------------------

TEST(WeightedPaths, DebugOptionSwitchesDebugOnWhateverItsValue) {
  struct Case {
    std::vector<std::string> args;
    std::string echo;
  };
  const Case cases[] = {
      {{"--debug=0"}, "option -d :0\n"},
      {{"--debug=yes"}, "option -d :yes\n"},
      {{"--debug"}, "option -d :\n"},
      {{"-d"}, "option -d :\n"},
      {{"-d", "--debug=2"}, "option -d :\noption -d :2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "options: " << testing::PrintToString(c.args));
    WeightedRun run(kChain, "a\nb\nc\n", c.args);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.result.out.substr(0, c.echo.size()), c.echo);
    EXPECT_NE(run.result.out.find("The w-graph is "), std::string::npos);
    EXPECT_EQ(run.paths, kChainPaths) << "debug changes no output file";
    EXPECT_EQ(run.matrix, kChainMatrix);
  }
}

TEST(WeightedPaths, DebugTracesSearchesAndDumpsSquareMatrixWithMinusOneFill) {
  WeightedRun run(kChain, "a\nb\nc\n", {"--debug"});
  ASSERT_EQ(run.result.status, 0);
  const std::string& out = run.result.out;
  const std::string trace =
      "\n>(main)source is a\n"
      "(main)target is a\n"
      "(main)target is b\n"
      "(main)target is c\n"
      "\n>(main)source is b\n"
      "(main)target is b\n"
      "(main)target is c\n"
      "\n>(main)source is c\n"
      "(main)target is c\n";
  // The cells below the diagonal receive no distance and show the fill -1.
  const std::string dump =
      "\ta\tb\tc\n"
      "a\t0\t2\t3.5\t\n"
      "b\t-1\t0\t1.5\t\n"
      "c\t-1\t-1\t0\t\n";
  const std::size_t graph_at = out.find("The w-graph is ");
  const std::size_t trace_at = out.find(trace);
  ASSERT_NE(graph_at, std::string::npos);
  ASSERT_NE(trace_at, std::string::npos) << out;
  EXPECT_LT(graph_at, trace_at);
  ASSERT_GE(out.size(), dump.size());
  EXPECT_EQ(out.substr(out.size() - dump.size()), dump) << "the dump ends the output";
  EXPECT_EQ(trace_at + trace.size(), out.size() - dump.size());
}

TEST(WeightedPaths, DebugDumpOfEmptySelectionIsOneEndOfLine) {
  WeightedRun run(kChain, "x\n", {"-d"});
  ASSERT_EQ(run.result.status, 0);
  const std::string& out = run.result.out;
  const std::string tail = "b\tc\n\n";  // the dump's last pair line, then the empty header
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.find(">(main)source is"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_EQ(run.matrix, "\n");
}

TEST(WeightedPaths, LaterOptionValueWinsAndStrayArgumentsAreIgnored) {
  TempDir dir;
  RunResult r = run_on_chain(dir, {"-o", "first.txt", "stray", "--output_path_file=second.txt",
                                   "--in_pairwise_tab", "pairs.tab", "-n", "nodes.tab",
                                   "--output_distance_matrix", "m.txt", "--no_such_option", "-m"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("no_such_option"), std::string::npos) << "reported by the parser";
  EXPECT_EQ(lines_of(r.err).size(), 2u) << "the value missing after the last -m too: " << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(file_exists(dir.file("first.txt")));
  EXPECT_EQ(read_file(dir.file("second.txt")), kChainPaths);
  EXPECT_EQ(read_file(dir.file("m.txt")), kChainMatrix);
}

TEST(WeightedPaths, UnnamedOutputFilesAreQuietlyNotWritten) {
  TempDir dir;
  RunResult r = run_on_chain(dir, {"-i", "pairs.tab", "-n", "nodes.tab", "-m", "m.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir.file("m.txt")), kChainMatrix);
}

TEST(WeightedPaths, OptionValueOverFieldSizeIsRefusedBeforeAnyFileIsTouched) {
  const std::string too_long(1024, 'x');
  struct Case {
    std::vector<std::string> args;
    const char* option;
  };
  const Case cases[] = {
      {{"-i", too_long}, "in_pairwise_tab"},
      {{"--node_tab_in=" + too_long}, "node_tab_in"},
      {{"--output_path_file", too_long}, "output_path_file"},
      {{"-m", too_long}, "output_distance_matrix"},
      // Refused before the echo of an earlier debug option is written.
      {{"-d", "--in_pairwise_tab", too_long}, "in_pairwise_tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TempDir dir;
    write_file(dir.file("old.txt"), "old content\n");
    // The named inputs do not exist: reading them would report that instead.
    std::vector<std::string> args = {"-i", "missing.tab", "-n", "missing.tab",
                                     "-o", "old.txt",     "-m", "new.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_program(WEIGHTEDPATHS_EXE, args, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("can not"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file(dir.file("old.txt")), "old content\n");
    EXPECT_FALSE(file_exists(dir.file("new.txt")));
  }
}

TEST(WeightedPaths, OptionValueOfExactlyFieldSizeMinusOneIsTaken) {
  TempDir dir;
  // "./" repeated keeps the name valid at any length.
  std::string name;
  while (name.size() + 2 + 5 <= 1023) name += "./";
  name += std::string(1023 - name.size() - 4, 'p') + ".txt";
  ASSERT_EQ(name.size(), 1023u);
  RunResult r = run_on_chain(dir, {"-i", "pairs.tab", "-n", "nodes.tab", "-o", name});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir.file(name)), kChainPaths);
}

// Two outputs in one file would leave the matrix over a lost path file. Any
// two names of one file are refused before anything is written.
TEST(WeightedPaths, TwoOutputsInOneFileAreRefusedAndTheFileIsKept) {
  TempDir dir;
  write_file(dir.file("out.txt"), "kept\n");
  ASSERT_EQ(link(dir.file("out.txt").c_str(), dir.file("link.txt").c_str()), 0);
  const std::vector<std::pair<std::string, std::string> > names = {
      {"out.txt", "out.txt"},
      {"out.txt", "./out.txt"},
      {"link.txt", "out.txt"},
      {"new.txt", "./new.txt"},  // not there yet
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.first + " " + n.second);
    RunResult r = run_on_chain(
        dir, {"-d", "-i", "pairs.tab", "-n", "nodes.tab", "-o", n.first, "-m", n.second});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "options \"output_path_file\" and \"output_distance_matrix\" name one file (\"" +
                  n.first + "\" and \"" + n.second + "\"); give each output its own file\n");
    EXPECT_EQ(r.out, "option -d :\n") << "nothing is read or searched";
    EXPECT_EQ(read_file(dir.file("out.txt")), "kept\n");
    EXPECT_FALSE(file_exists(dir.file("new.txt")));
  }
}

// ---------------------------------------------------------------------------
// The distance cap
// ---------------------------------------------------------------------------

// A distance of 999999 or more is written as unreached; the run says so on
// standard error when the pair is joined by edges, and keeps both files.
//
//   a --w-- b --1-- c      x --1-- y (another component)
TEST(WeightedPaths, DistancesCutOffByTheCapAreWrittenAsUnreachedAndReported) {
  const char kPathsCut[] =
      ">source is a\ntarget is a nD=0\na\ntarget is b nD=999999\nb\n"
      "target is c nD=999999\nc\ntarget is x nD=999999\nx\n\n"
      ">source is b\ntarget is b nD=0\nb\ntarget is c nD=1\nc<-b\n"
      "target is x nD=999999\nx\n\n"
      ">source is c\ntarget is c nD=0\nc\ntarget is x nD=999999\nx\n\n"
      ">source is x\ntarget is x nD=0\nx\n\n";
  const char kMatrixCut[] =
      "\tx\tc\tb\ta\n"
      "x\t0\t\n"
      "c\t999999\t0\t\n"
      "b\t999999\t1\t0\t\n"
      "a\t999999\t999999\t999999\t0\t\n";
  for (const char* w : {"2000000", "999999", "inf", "1e39", "3.4e38"}) {
    SCOPED_TRACE(w);
    WeightedRun run(std::string("a\tb\t") + w + "\nb\tc\t1\nx\ty\t1\n", "a\nb\nc\nx\n");
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.paths, kPathsCut);
    EXPECT_EQ(run.matrix, kMatrixCut);
    // a-b and a-c; the pairs with x lie in another component.
    EXPECT_EQ(run.result.err,
              "2 source-target pairs joined by edges were written as unreached "
              "(nD=999999), their distances reaching 999999; scale the weights down\n");
    EXPECT_EQ(run.result.out, "");
  }
  // Summed past the cap over two edges, one pair.
  WeightedRun sum("a\tb\t600000\nb\tc\t600000\n", "a\nc\n");
  EXPECT_EQ(sum.result.status, 0);
  EXPECT_EQ(sum.result.err,
            "1 source-target pair joined by edges was written as unreached "
            "(nD=999999), its distance reaching 999999; scale the weights down\n");
  // Just below the cap, and truly unreached nodes, say nothing.
  WeightedRun below("a\tb\t999998\nx\ty\t1\n", "a\nb\nx\n");
  EXPECT_EQ(below.result.status, 0);
  EXPECT_EQ(below.result.err, "");
  EXPECT_NE(below.paths.find("target is b nD=999998\nb<-a\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Running out of memory
// ---------------------------------------------------------------------------

// 200,000 listings of one id ask for a 160 GB distance matrix. The run
// fails with one line and status 1, and the outputs, not yet opened, keep
// what they held.
TEST(WeightedPaths, DistanceMatrixTooLargeForMemoryFailsCleanly) {
  if (testsupport::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer's allocator ends the process itself";
  }
  TempDir dir;
  write_file(dir.file("pairs.tab"), kChain);
  std::string nodes;
  for (int k = 0; k < 200000; ++k) nodes += "b\n";
  write_file(dir.file("nodes.tab"), nodes);
  write_file(dir.file(kPaths), "old paths\n");
  write_file(dir.file(kMatrix), "old matrix\n");
  RunResult r = testsupport::run_program_with_memory_limit(
      WEIGHTEDPATHS_EXE, {"-i", "pairs.tab", "-n", "nodes.tab", "-o", kPaths, "-m", kMatrix},
      dir.path(), 2UL * 1024 * 1024);
  EXPECT_EQ(r.status, 1) << "a signal leaves status -1";
  EXPECT_EQ(r.err, "not enough memory to allocate the distance matrix\n");
  EXPECT_EQ(read_file(dir.file(kPaths)), "old paths\n");
  EXPECT_EQ(read_file(dir.file(kMatrix)), "old matrix\n");
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

TEST(WeightedPaths, NegativeWeightIsRefusedBeforeAnyOutputFileIsCreated) {
  struct Case {
    const char* pairs;
    const char* err;
  };
  const Case cases[] = {
      {"a\tb\t1\nb\tc\t-1\n", "negative weight on line 2 of \"pairs.tab\"\n"},
      // A pair whose weight is already fixed is refused on its later line too.
      {"# header\na\tb\t1\nb\ta\t-0.5\n", "negative weight on line 3 of \"pairs.tab\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    WeightedRun run(c.pairs, "a\nb\n");
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.result.err, c.err);
    EXPECT_EQ(run.result.out, "");
    EXPECT_FALSE(file_exists(run.dir.file(kPaths)));
    EXPECT_FALSE(file_exists(run.dir.file(kMatrix)));
  }
}

TEST(WeightedPaths, InputThatCannotBeReadWholeLeavesExistingOutputsUntouched) {
  const std::string long_line = "a\t" + std::string(1100, 'b') + "\t1\n";
  struct Case {
    const char* name;
    std::string pairs;  // empty: no pairs.tab; "/": pairs.tab is a folder
    std::string nodes;  // empty: no nodes.tab
    std::string err;
  };
  const Case cases[] = {
      {"node tab file missing", "", "", "can not open input file \"nodes.tab\"\n"},
      {"pairs file missing", "", "a\n", "can not open input file \"pairs.tab\"\n"},
      {"long pairs line", std::string(kChain) + long_line, "a\n",
       "line 3 of \"pairs.tab\" is longer than 1023 bytes\n"},
      {"long node line", kChain, "a\n" + std::string(1024, 'n') + "\n",
       "line 2 of \"nodes.tab\" is longer than 1023 bytes\n"},
      {"pairs file is a folder", "/", "a\n", "can not read input file \"pairs.tab\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.pairs == "/") {
      ASSERT_EQ(mkdir(dir.file("pairs.tab").c_str(), 0700), 0);
    } else if (!c.pairs.empty()) {
      write_file(dir.file("pairs.tab"), c.pairs);
    }
    if (!c.nodes.empty()) write_file(dir.file("nodes.tab"), c.nodes);
    write_file(dir.file(kPaths), "old paths\n");
    write_file(dir.file(kMatrix), "old matrix\n");
    RunResult r = run_program(WEIGHTEDPATHS_EXE,
                              {"-i", "pairs.tab", "-n", "nodes.tab", "-o", kPaths, "-m", kMatrix},
                              dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file(dir.file(kPaths)), "old paths\n");
    EXPECT_EQ(read_file(dir.file(kMatrix)), "old matrix\n");
  }
}

TEST(WeightedPaths, MissingInputNamesAreReportedAsEmptyNames) {
  TempDir dir;
  RunResult r = run_program(WEIGHTEDPATHS_EXE, {"-o", kPaths}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "can not open input file \"\"\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(file_exists(dir.file(kPaths)));
}

TEST(WeightedPaths, OutputFileThatCannotBeCreatedOrWrittenEndsWithStatusOne) {
  struct Case {
    const char* paths;
    const char* matrix;
    const char* err;
    bool paths_written;  // a failing matrix file leaves the path file complete
  };
  const Case cases[] = {
      {"no_such_folder/p.txt", "m.txt", "can not open output file \"no_such_folder/p.txt\"\n",
       false},
      {"p.txt", "no_such_folder/m.txt", "can not open output file \"no_such_folder/m.txt\"\n",
       true},
      {"/dev/full", "m.txt", "can not write output file \"/dev/full\"\n", false},
      {"p.txt", "/dev/full", "can not write output file \"/dev/full\"\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TempDir dir;
    RunResult r =
        run_on_chain(dir, {"-i", "pairs.tab", "-n", "nodes.tab", "-o", c.paths, "-m", c.matrix});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    if (c.paths_written) {
      EXPECT_EQ(read_file(dir.file("p.txt")), kChainPaths);
    } else {
      EXPECT_FALSE(file_exists(dir.file("m.txt"))) << "no matrix file after a failed path file";
    }
  }
}

// ---------------------------------------------------------------------------
// Paths on random graphs with ties
// ---------------------------------------------------------------------------

namespace {

struct RandomNetwork {
  int n = 0;
  std::map<std::pair<int, int>, int> weights;  // (smaller, larger) -> weight
  std::string pairs_file;
  std::vector<int> listed;  // -1: an id not in the graph
  std::string nodes_file;
};

std::string id_of(int v) { return "v" + std::to_string(v); }

// Small whole weights make many equally short routes; whole sums stay exact
// in single precision, so a path's weights must add up to nD exactly.
RandomNetwork make_network(unsigned seed) {
  std::mt19937 gen(seed);
  RandomNetwork net;
  net.n = 6 + static_cast<int>(gen() % 10);
  for (int a = 0; a < net.n; ++a) {
    for (int b = a + 1; b < net.n; ++b) {
      if (gen() % 100 < 30) {
        int w = 1 + static_cast<int>(gen() % 3);
        net.weights[{a, b}] = w;
        // Either orientation, and sometimes a later line repeating the pair.
        if (gen() % 2)
          net.pairs_file += id_of(a) + "\t" + id_of(b) + "\t" + std::to_string(w) + "\n";
        else
          net.pairs_file += id_of(b) + "\t" + id_of(a) + "\t" + std::to_string(w) + "\n";
      }
    }
  }
  for (const auto& e : net.weights) {
    if (gen() % 4 == 0) {
      net.pairs_file += id_of(e.first.first) + "\t" + id_of(e.first.second) + "\t7\n";
    }
  }
  // Every node stands in some line, so that it is a node of the graph.
  for (int v = 0; v < net.n; ++v) net.pairs_file += id_of(v) + "\tisolated\n";
  const int k = 2 + static_cast<int>(gen() % 6);
  for (int i = 0; i < k; ++i) {
    int v = static_cast<int>(gen() % (net.n + 1)) - 1;
    net.listed.push_back(v);
    net.nodes_file += (v < 0 ? std::string("unknown") : id_of(v)) + "\n";
  }
  return net;
}

}  // namespace

TEST(WeightedPaths, EveryPathIsAShortestPathWhoseWeightsSumToItsDistance) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const RandomNetwork net = make_network(seed);
    const int n = net.n;

    // Reference distances: Floyd-Warshall over the whole weights.
    const double inf = 1e18;
    std::vector<std::vector<double> > d(n, std::vector<double>(n, inf));
    for (int v = 0; v < n; ++v) d[v][v] = 0;
    for (const auto& e : net.weights) {
      d[e.first.first][e.first.second] = e.second;
      d[e.first.second][e.first.first] = e.second;
    }
    for (int m = 0; m < n; ++m)
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
          if (d[a][m] + d[m][b] < d[a][b]) d[a][b] = d[a][m] + d[m][b];

    std::vector<int> sel;
    for (int v : net.listed)
      if (v >= 0) sel.push_back(v);
    const std::size_t K = sel.size();
    auto shown = [&](int a, int b) {
      return d[a][b] >= inf ? std::string("999999") : std::to_string(static_cast<int>(d[a][b]));
    };

    WeightedRun run(net.pairs_file, net.nodes_file);
    ASSERT_EQ(run.result.status, 0) << run.result.err;

    const std::vector<std::string> lines = lines_of(run.paths);
    std::size_t at = 0;
    for (std::size_t i = 0; i < K; ++i) {
      const int s = sel[i];
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(lines[at++], ">source is " + id_of(s));
      for (std::size_t j = i; j < K; ++j) {
        const int t = sel[j];
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at++], "target is " + id_of(t) + " nD=" + shown(s, t));
        const std::string& p = lines[at++];
        const std::vector<std::string> ids = testsupport::ids_of_path_line(p);
        SCOPED_TRACE("path " + p);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), id_of(t));
        if (s == t || d[s][t] >= inf) {
          EXPECT_EQ(ids.size(), 1u);
          continue;
        }
        EXPECT_EQ(ids.back(), id_of(s));
        int sum = 0;
        for (std::size_t k = 0; k + 1 < ids.size(); ++k) {
          const int a = std::stoi(ids[k].substr(1));
          const int b = std::stoi(ids[k + 1].substr(1));
          auto e = net.weights.find({std::min(a, b), std::max(a, b)});
          ASSERT_NE(e, net.weights.end()) << ids[k] << "-" << ids[k + 1] << " is no edge";
          sum += e->second;
        }
        EXPECT_EQ(sum, d[s][t]);
      }
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(lines[at++], "");
    }
    EXPECT_EQ(at, lines.size());

    std::string matrix;
    for (std::size_t c = 0; c < K; ++c) matrix += "\t" + id_of(sel[K - 1 - c]);
    matrix += "\n";
    for (std::size_t k = 0; k < K; ++k) {
      const int r = sel[K - 1 - k];
      matrix += id_of(r) + "\t";
      for (std::size_t c = 0; c <= k; ++c) matrix += shown(r, sel[K - 1 - c]) + "\t";
      matrix += "\n";
    }
    EXPECT_EQ(run.matrix, matrix);
  }
}

// ---------------------------------------------------------------------------
// Path-list release
// ---------------------------------------------------------------------------

TEST(ClearReturnPaths, FreesEveryPathAndEmptiesTheList) {
  // The nodes are only pointed at; the leak check of the sanitizer build
  // fails the test if a path is not freed.
  Node a(const_cast<char*>("a"), 0);
  Node b(const_cast<char*>("b"), 1);
  std::vector<std::vector<Node*>*> list;
  list.push_back(new std::vector<Node*>{&a});
  list.push_back(nullptr);
  list.push_back(new std::vector<Node*>{&b, &a});
  list.push_back(new std::vector<Node*>());
  _clear_vpvpReturnPaths(list);
  EXPECT_TRUE(list.empty());
  EXPECT_STREQ(a.pId, "a") << "the nodes themselves are left alone";

  _clear_vpvpReturnPaths(list);
  EXPECT_TRUE(list.empty());
}
