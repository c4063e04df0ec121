// End-to-end tests of the nullmodel program: options and help, refusals,
// the output file and its default name, and the degrees of the null network.
//
// The program seeds its draws with the clock, so these tests check
// properties that hold for every draw; the one outcome that needs a
// particular draw (the permutation giving up) is met by waiting for a second
// whose seed gives up, found with the library's own generator.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graph.h"
#include "ms02_run.h"
#include "node.h"
#include "pairs_parser.h"
#include "permutator.h"
#include "support.h"

namespace {

using testsupport::file_exists;
using testsupport::folder_entries;
using testsupport::lines_of;
using testsupport::read_file;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::write_file;

RunResult nullmodel(const std::vector<std::string>& args, const TempDir& dir) {
  return testsupport::run_program(NULLMODEL_EXE, args, dir.path());
}

const char kHelp[] =
    "myoption:\n"
    "\tverbos\t0\n"
    "\tnum_of_ms02_nulls\t1\n"
    "\tdebug\t0\n";

const char kHeader[] = ">ms02 output\n";

const char kRefusedFormat[] = "Warning. Only pairwise output format is currently implemented.\n";

//   a - b - c - d - a, with the chord a - c: its only null network is
// itself, so the repair passes may give up on it; for runs that refuse
// before the network is drawn.
const char kSquare[] = "a\tb\nb\tc\nc\td\nd\ta\na\tc\n";

//   a - b   c - d   e - f: every node stands in one slot, so no draw can make
// a self pair or a repeated pair and every run writes its null network.
const char kMatching[] = "a\tb\nc\td\ne\tf\n";

// ---------------------------------------------------------------------------
// Help
// ---------------------------------------------------------------------------

TEST(NullmodelHelp, NoArgumentsPrintsHelpAndFailsWithoutTouchingFiles) {
  TempDir dir;
  RunResult r = nullmodel({}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kHelp);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(folder_entries(dir.path()).empty());
}

TEST(NullmodelHelp, HelpShowsTheOptionsGivenWithoutAnInputFile) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"-o", "x.tab"}, std::string(kHelp) + "\toutput_pairwise_tab\tx.tab\n"},
      {{"-d", "1"},
       "option -d :1\n\n---------------------------\n"
       "myoption:\n\tverbos\t0\n\tnum_of_ms02_nulls\t1\n\tdebug\t1\n"},
      {{"--verbose", "-n", "5"}, "myoption:\n\tverbos\t1\n\tnum_of_ms02_nulls\t5\n\tdebug\t0\n"},
      {{"--verbose", "--brief", "--separate_output"}, kHelp},
      {{"-i", ""}, kHelp},
      {{"--num_of_ms02_nulls=x7"}, "myoption:\n\tverbos\t0\n\tnum_of_ms02_nulls\t0\n\tdebug\t0\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    RunResult r = nullmodel(c.args, dir);
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(folder_entries(dir.path()).empty());
  }
}

// ---------------------------------------------------------------------------
// Refusals
// ---------------------------------------------------------------------------

TEST(NullmodelRefusals, OtherOutputFormatIsRefusedBeforeAnyFileIsTouched) {
  // The input does not exist: reading it would show on standard error.
  TempDir dir;
  write_file(dir.file("kept.tab"), "old\n");
  RunResult r = nullmodel({"-i", "missing.tab", "-o", "kept.tab", "-f", "tab"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string(" case f, optarg is tab\n") + kRefusedFormat);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir.file("kept.tab")), "old\n");
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"kept.tab"}));
}

TEST(NullmodelRefusals, OptionTEndsTheRunSilentlyBeforeAnyFileIsTouched) {
  TempDir dir;
  write_file(dir.file("net.tab"), kSquare);
  write_file(dir.file("kept.tab"), "old\n");
  RunResult r = nullmodel({"-i", "net.tab", "-o", "kept.tab", "-t", "x"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir.file("kept.tab")), "old\n");
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"kept.tab", "net.tab"}));
}

TEST(NullmodelRefusals, PairwiseFormatSpellingsAreAccepted) {
  for (const char* format : {"Pairwise", "pair", "pairs"}) {
    SCOPED_TRACE(format);
    TempDir dir;
    write_file(dir.file("net.tab"), "b\ta\n");
    RunResult r = nullmodel({"-f", format, "-i", "net.tab"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(std::string(" case f, optarg is ") + format + "\nlongfile=net.tab\n", 0),
              0u);
    EXPECT_EQ(read_file(dir.file("_ms02.net.tab")), ">ms02 output\na\tb\n");
  }
}

TEST(NullmodelRefusals, OverlongOptionValueIsRefusedBeforeAnythingIsRead) {
  const std::string longest(1023, 'c'), too_long(1024, 'x');
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  for (const char* option : {"-i", "-o", "-c", "-f"}) {
    SCOPED_TRACE(option);
    RunResult r = nullmodel({"-i", "net.tab", option, too_long}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines_of(r.err).size(), 1u);
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"net.tab"}));
  }
  RunResult r = nullmodel({"-i", "net.tab", "-o", "out.tab", "-c", too_long}, dir);
  EXPECT_NE(r.err.find("name2category_tab_in"), std::string::npos) << r.err;

  // Refused before the echoes of the options given before it, too.
  r = nullmodel({"-d", "1", "-f", "pairwise", "-i", "net.tab", "-o", too_long}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("output_pairwise_tab"), std::string::npos) << r.err;

  // 1023 characters still fit the field.
  r = nullmodel({"-i", "net.tab", "-c", longest}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(file_exists(dir.file("_ms02.net.tab")));
}

TEST(NullmodelRefusals, UnknownOptionIsReportedAndTheRunGoesOn) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"--bogus", "-i", "net.tab", "stray"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("bogus"), std::string::npos);
  EXPECT_TRUE(file_exists(dir.file("_ms02.net.tab")));
}

// ---------------------------------------------------------------------------
// Long options given without "=value"
// ---------------------------------------------------------------------------

TEST(NullmodelBareOptions, BareOutputNameFallsBackToTheDefaultName) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"-o", "first.tab", "--output_pairwise_tab", "--name2category_tab_in",
                           "--num_of_ms02_nulls", "-i", "net.tab"},
                          dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"_ms02.net.tab", "net.tab"}));
}

TEST(NullmodelBareOptions, BareOutputFormatIsEmptyAndRefused) {
  TempDir dir;
  write_file(dir.file("net.tab"), kSquare);
  RunResult r = nullmodel({"-i", "net.tab", "--output_format"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string(" case f, optarg is \n") + kRefusedFormat);
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"net.tab"}));
}

TEST(NullmodelBareOptions, BareDebugSwitchesDebuggingOn) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"--debug", "-i", "net.tab"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("option -d :\n\n---------------------------\nlongfile=net.tab\n", 0), 0u);
  EXPECT_NE(r.out.find("outfile_suffix = _ms02.net.tab\n"), std::string::npos);

  r = nullmodel({"--debug=0", "-i", "net.tab"}, dir);
  EXPECT_EQ(r.out.rfind("option -d :0\nlongfile=net.tab\n", 0), 0u);
  EXPECT_EQ(r.out.find("outfile_suffix"), std::string::npos);
}

// ---------------------------------------------------------------------------
// A normal run
// ---------------------------------------------------------------------------

TEST(NullmodelRun, DefaultOutputLandsInTheWorkingFolderWhateverN) {
  TempDir dir;
  mkdir(dir.file("dir").c_str(), 0700);
  write_file(dir.file("dir/net.tab"), kMatching);
  RunResult r = nullmodel({"-i", "dir/net.tab", "-n", "5"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"_ms02.net.tab", "dir"}));
  EXPECT_EQ(folder_entries(dir.file("dir")), (std::vector<std::string>{"net.tab"}));
  std::vector<std::string> lines = lines_of(read_file(dir.file("_ms02.net.tab")));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], ">ms02 output");
}

TEST(NullmodelRun, InputWithoutPairsGivesHeaderOnlyFile) {
  for (const char* text : {"# a comment\n>another\n", "a\ta\nb\tb\n", ""}) {
    SCOPED_TRACE(text);
    TempDir dir;
    write_file(dir.file("net.tab"), text);
    RunResult r = nullmodel({"-i", "net.tab", "-o", "out.tab"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(dir.file("out.tab")), kHeader);
  }
}

TEST(NullmodelRun, SinglePairIsWrittenSmallerIdFirst) {
  TempDir dir;
  write_file(dir.file("net.tab"), "b\ta\n");
  RunResult r = nullmodel({"-i", "net.tab", "-o", "out.tab"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read_file(dir.file("out.tab")), ">ms02 output\na\tb\n");
}

TEST(NullmodelRun, StandardOutputComesInTheDocumentedOrder) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"-i", "net.tab"}, dir);
  ASSERT_EQ(r.status, 0);
  const std::string& out = r.out;
  EXPECT_EQ(out.rfind("longfile=net.tab\nenter util::set_shortfile_name()\n", 0), 0u);
  // The short-name trace leaves its line open for the permutation's header.
  const std::size_t perm = out.find(
      "set_shortfile_name()::tokens are:[net.tab]"
      "\tCPermutator::generate_MS02_null_pairs_without_self_pairs_1\n");
  const std::size_t swap = out.find("before: ");
  const std::size_t nodes = out.find("iKey_from =0 a : ");
  const std::size_t dump = out.find("\n\t----graph ");
  ASSERT_NE(perm, std::string::npos);
  ASSERT_NE(swap, std::string::npos);
  ASSERT_NE(nodes, std::string::npos);
  ASSERT_NE(dump, std::string::npos);
  EXPECT_LT(perm, swap);
  EXPECT_LT(swap, nodes);
  EXPECT_LT(nodes, dump);
  EXPECT_EQ(out.find("\n\t----graph ", dump + 1), std::string::npos);
  EXPECT_NE(out.find("a\tneighbours 1 ", dump), std::string::npos);
}

TEST(NullmodelRun, DebugAddsNameLinesAndTheGraphAsRead) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"-d", "2", "-i", "net.tab", "-o", "o.tab"}, dir);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("option -d :2\n\n---------------------------\nlongfile=net.tab\n", 0), 0u);
  const std::size_t names = r.out.find(
      "set_shortfile_name()::tokens are:[net.tab]\n"
      "longfile is net.tab\n"
      "set_shortfile_name( longfile, file_name )\n"
      "filename is now:\"net.tab\"\n"
      "outfile_suffix = o.tab\n"
      "\n\t----graph ");
  ASSERT_NE(names, std::string::npos);
  const std::size_t first_dump_end = r.out.find("\tCPermutator::", names);
  EXPECT_NE(r.out.find("pairwise edges:\na\tb\nc\td\ne\tf\n", names), std::string::npos);
  EXPECT_LT(r.out.find("pairwise edges:\n", names), first_dump_end);
}

/// Degrees over id pairs, a self pair counting twice.
std::map<std::string, int> degrees_of_lines(const std::vector<std::string>& lines) {
  std::map<std::string, int> d;
  for (const std::string& l : lines) {
    const std::size_t tab = l.find('\t');
    ++d[l.substr(0, tab)];
    ++d[l.substr(tab + 1)];
  }
  return d;
}

TEST(NullmodelRun, NullNetworkOfAFewHundredNodesKeepsEveryDegree) {
  // 300 nodes, ring plus random chords, generated with a fixed seed.
  std::srand(2024);
  std::set<std::pair<int, int> > edges;
  for (int i = 0; i < 300; ++i)
    edges.insert({std::min(i, (i + 1) % 300), std::max(i, (i + 1) % 300)});
  while (edges.size() < 700) {
    int a = std::rand() % 300, b = std::rand() % 300;
    if (a != b) edges.insert({std::min(a, b), std::max(a, b)});
  }
  std::string text = "# ring with chords\n";
  for (const auto& e : edges) {
    text += "p" + std::to_string(e.first) + "\tp" + std::to_string(e.second) + "\n";
  }
  TempDir dir;
  write_file(dir.file("net.tab"), text);
  // About one draw in forty leaves a pair that the repair passes cannot
  // mend; the run then refuses to write. The draw is seeded with the clock
  // in seconds, so a later second draws anew.
  RunResult r;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (attempt > 0) usleep(1100 * 1000);
    r = nullmodel({"-i", "net.tab", "-o", "null.tab"}, dir);
    if (r.status == 0) break;
    EXPECT_EQ(r.err.rfind("the null network still holds ", 0), 0u) << r.err;
    EXPECT_FALSE(file_exists(dir.file("null.tab")));
  }
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::string> lines = lines_of(read_file(dir.file("null.tab")));
  ASSERT_EQ(lines.size(), 701u);
  EXPECT_EQ(lines[0], ">ms02 output");
  lines.erase(lines.begin());
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));

  Graph in;
  testsupport::read_pairs_file(dir.file("net.tab"), in);
  const std::map<std::string, int> in_degree = testsupport::degrees_by_id(in);
  EXPECT_EQ(degrees_of_lines(lines), in_degree);

  // Read back, a pair left self or repeated by the permutation's pass limit
  // would be dropped or merged by the reader; the degrees then are those of
  // the distinct non-self pairs.
  std::map<std::string, int> expected = in_degree;
  std::set<std::string> seen;
  for (const std::string& l : lines) {
    const std::size_t tab = l.find('\t');
    const std::string a = l.substr(0, tab), b = l.substr(tab + 1);
    if (a == b || !seen.insert(l).second) {
      expected[a] -= 1;
      expected[b] -= 1;
    }
  }
  Graph back;
  testsupport::read_pairs_file(dir.file("null.tab"), back);
  testsupport::ExpectGraphConsistent(back);
  const std::map<std::string, int> back_degree = testsupport::degrees_by_id(back);
  for (auto it = expected.begin(); it != expected.end();) {
    it = it->second == 0 ? expected.erase(it) : std::next(it);
  }
  EXPECT_EQ(back_degree, expected);
  if (seen.size() == lines.size()) {
    EXPECT_EQ(back_degree, in_degree);
  }
}

// ---------------------------------------------------------------------------
// Failures reported with status 1
// ---------------------------------------------------------------------------

TEST(NullmodelFailures, UnopenableOrUnreadableInputCreatesNoOutput) {
  TempDir dir;
  write_file(dir.file("kept.tab"), "old\n");
  RunResult r = nullmodel({"-i", "missing.tab"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "can not open input file \"missing.tab\"\n");
  EXPECT_FALSE(file_exists(dir.file("_ms02.missing.tab")));

  write_file(dir.file("long.tab"), "a\tb\n" + std::string(2000, 'x') + "\tc\n");
  r = nullmodel({"-i", "long.tab", "-o", "kept.tab"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.err.empty());
  EXPECT_EQ(read_file(dir.file("kept.tab")), "old\n");
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"kept.tab", "long.tab"}));
}

TEST(NullmodelFailures, NamedOutputThatCannotBeCreatedOrWrittenFails) {
  TempDir dir;
  write_file(dir.file("net.tab"), kMatching);
  RunResult r = nullmodel({"-i", "net.tab", "-o", "nodir/out.tab"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "can not open output file \"nodir/out.tab\"\n");

  // The default name is a name too: here a folder stands in its way.
  mkdir(dir.file("_ms02.net.tab").c_str(), 0700);
  r = nullmodel({"-i", "net.tab"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "can not open output file \"_ms02.net.tab\"\n");

  if (file_exists("/dev/full")) {
    r = nullmodel({"-i", "net.tab", "-o", "/dev/full"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "can not write output file \"/dev/full\"\n");
  }
}

TEST(NullmodelFailures, GivingUpOnSelfPairsFailsAndKeepsTheOldOutput) {
  // A star often ends with one hub-hub slot that the 2E passes cannot move
  // (about one seed in five for 15 to 40 leaves). With stars of 26 sizes
  // some star gives up in nearly every second; the library's generator, run
  // in the same second as the program, tells which.
  TempDir dir;
  std::vector<std::multimap<int, int> > stars;
  for (int leaves = 15; leaves <= 40; ++leaves) {
    std::string text;
    for (int i = 0; i < leaves; ++i) text += "hub\tleaf" + std::to_string(10 + i) + "\n";
    write_file(dir.file("star" + std::to_string(leaves) + ".tab"), text);
    Graph g;
    testsupport::read_pairs_file(dir.file("star" + std::to_string(leaves) + ".tab"), g);
    stars.push_back(g.return_mliiEdges());
  }

  for (int attempt = 0; attempt < 30; ++attempt) {
    // An attempt that left its second may have written both files.
    write_file(dir.file("kept.tab"), "old\n");
    for (int leaves = 15; leaves <= 40; ++leaves) {
      std::remove(dir.file("_ms02.star" + std::to_string(leaves) + ".tab").c_str());
    }
    const std::time_t second = std::time(nullptr);
    int leaves = 0, result = 0;
    for (std::size_t i = 0; i < stars.size() && result == 0; ++i) {
      std::multimap<int, int> edges = stars[i], out;
      CPermutator p;
      testing::internal::CaptureStdout();
      result = p.generate_MS02_null_pairs_without_self_pairs_1(edges, out);
      testing::internal::GetCapturedStdout();
      leaves = 15 + static_cast<int>(i);
    }
    const std::string input = "star" + std::to_string(leaves) + ".tab";
    RunResult named, unnamed;
    if (result != 0) {
      named = nullmodel({"-i", input, "-o", "kept.tab"}, dir);
      unnamed = nullmodel({"-i", input}, dir);
    }
    if (result == 0 || std::time(nullptr) != second) {
      while (std::time(nullptr) == second) usleep(5000);
      continue;
    }
    SCOPED_TRACE(input);
    EXPECT_EQ(result, 2 * leaves);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "could not remove the self pairs of the null network in " +
                             std::to_string(2 * leaves) + " passes\n");
    EXPECT_EQ(read_file(dir.file("kept.tab")), "old\n");
    EXPECT_EQ(named.out.find("iKey_from"), std::string::npos);
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, named.err);
    EXPECT_FALSE(file_exists(dir.file("_ms02." + input)));
    return;
  }
  FAIL() << "no second gave a star whose permutation gives up";
}

// ---------------------------------------------------------------------------
// A null network that still holds self pairs or repeated pairs
// ---------------------------------------------------------------------------

TEST(NullmodelLeftovers, CountsSelfPairsAndRepeatedPairsInEitherOrientation) {
  struct Case {
    std::multimap<int, int> edges;
    std::size_t self_pairs, repeated_pairs;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{{0, 1}, {1, 2}, {2, 0}}, 0, 0},  // a triangle
      {{{0, 0}, {1, 2}}, 1, 0},          // a self pair
      {{{0, 1}, {1, 0}}, 0, 1},          // one pair, both orientations
      {{{0, 1}, {0, 1}, {1, 0}}, 0, 2},  // three listings, two of them repeats
      {{{3, 3}, {3, 3}, {1, 2}}, 2, 1},  // a repeated self pair
  };
  for (const Case& c : cases) {
    const nullmodel::LeftoverPairs left = nullmodel::count_leftover_pairs(c.edges);
    EXPECT_EQ(left.self_pairs, c.self_pairs);
    EXPECT_EQ(left.repeated_pairs, c.repeated_pairs);
  }
}

// A near-star: HUB joined to every leaf, plus one edge between two leaves.
// Its degrees allow only the network itself, and the repeated-pair repair
// often ends with a self pair (HUB, HUB) or a repeated pair. The program
// draws by the clock, so every size is run once: each input draws
// differently, and about every second run of these sizes ends that way.
// Whatever the draw, the run either writes a sound null network or fails
// without touching its output.
TEST(NullmodelLeftovers, NeverWritesASelfPairOrARepeatedPair) {
  TempDir dir;
  int failed = 0;
  for (int leaves = 20; leaves < 50; ++leaves) {
    SCOPED_TRACE(std::to_string(leaves) + " leaves");
    std::string text;
    for (int i = 0; i < leaves; ++i) text += "HUB\tL" + std::to_string(i) + "\n";
    text += "L1\tL2\n";
    const std::string input = "star" + std::to_string(leaves) + ".tab";
    write_file(dir.file(input), text);
    // Every other run writes to a file that exists, the others to the
    // default name.
    const bool named = leaves % 2 == 0;
    if (named) write_file(dir.file("kept.tab"), "old\n");
    RunResult r =
        named ? nullmodel({"-i", input, "-o", "kept.tab"}, dir) : nullmodel({"-i", input}, dir);
    const std::string out_name = named ? "kept.tab" : "_ms02." + input;
    if (r.status != 0) {
      ++failed;
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
      if (named) {
        EXPECT_EQ(read_file(dir.file(out_name)), "old\n");
      } else {
        EXPECT_FALSE(file_exists(dir.file(out_name)));
      }
      continue;
    }
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = lines_of(read_file(dir.file(out_name)));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(leaves + 2));
    EXPECT_EQ(lines[0], ">ms02 output");
    std::set<std::string> seen;
    for (std::size_t k = 1; k < lines.size(); ++k) {
      const std::size_t tab = lines[k].find('\t');
      EXPECT_NE(lines[k].substr(0, tab), lines[k].substr(tab + 1)) << "self pair";
      EXPECT_TRUE(seen.insert(lines[k]).second) << "repeated pair " << lines[k];
    }
    Graph in;
    testsupport::read_pairs_file(dir.file(input), in);
    lines.erase(lines.begin());
    EXPECT_EQ(degrees_of_lines(lines), testsupport::degrees_by_id(in));
  }
  std::cout << failed << " of 30 runs found no sound null network" << std::endl;
}

TEST(NullmodelLeftovers, ReportsWhatIsLeftAndWritesNoFile) {
  // The report as the run writes it, taken from a run that failed: every
  // near-star size is tried until one ends with pairs left.
  TempDir dir;
  for (int attempt = 0; attempt < 60; ++attempt) {
    const int leaves = 20 + attempt % 30;
    std::string text;
    for (int i = 0; i < leaves; ++i) text += "HUB\tL" + std::to_string(i) + "\n";
    text += "L1\tL2\n";
    write_file(dir.file("star.tab"), text);
    RunResult r = nullmodel({"-i", "star.tab"}, dir);
    if (r.err.find("still holds") == std::string::npos) {
      std::remove(dir.file("_ms02.star.tab").c_str());
      continue;
    }
    EXPECT_EQ(r.status, 1);
    const std::string limit = std::to_string(2 * (leaves + 1));
    EXPECT_TRUE(testing::internal::RE::FullMatch(
        r.err, testing::internal::RE("the null network still holds [0-9]+ self pairs? and "
                                     "[0-9]+ repeated pairs? after its repair passes \\(at most " +
                                     limit + " of each kind\\); no output file written\n")))
        << r.err;
    EXPECT_FALSE(file_exists(dir.file("_ms02.star.tab")));
    // The traces of the run still come on standard output.
    EXPECT_NE(r.out.find("longfile=star.tab"), std::string::npos);
    return;
  }
  FAIL() << "no near-star run ended with pairs left";
}

}  // namespace
