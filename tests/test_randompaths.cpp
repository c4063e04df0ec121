// randompaths: run files, standard output, option handling and the refusals,
// end to end; plus the order in which one run draws from the C generator,
// replayed with the library.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "pairs_parser.h"
#include "support.h"
#include "util.h"

using testsupport::file_exists;
using testsupport::ids_of_path_line;
using testsupport::lines_of;
using testsupport::network_of;
using testsupport::read_file;
using testsupport::run_program;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::TestNetwork;
using testsupport::write_file;

namespace {

// Ties everywhere (a to f has three shortest routes) and a second component,
// so some drawn pairs are unreachable from each other.
//
//   a - b - c         x - y
//   |   |   |
//   d - e - f - g
const char* const kGridNet = "a\tb\nb\tc\na\td\nb\te\nc\tf\nd\te\ne\tf\nf\tg\nx\ty\n";

// The path a - b - c: every shortest path is unique, and its graph dump is
// small enough to write out by hand.
const char* const kPathNet = "a\tb\nb\tc\n";

// Graph dump of kPathNet, with ADDR in place of the graph's address.
const char* const kPathDump =
    "\n\t----graph ADDR\t----\n"
    "a\tneighbours 1 b(1)\t\n"
    "b\tneighbours 2 a(1)\tc(1)\t\n"
    "c\tneighbours 1 b(1)\t\n"
    "\nSET_str_t  st_nr_ids :\na b c \n"
    "\nv_ordered_ids :\na b c \n"
    "\n"
    "pairwise edges:\na\tb\nb\tc\n";

std::string reference_of(int k) {
  std::string text;
  // Ids that are no nodes: only their number counts.
  for (int i = 0; i < k; ++i) text += "ref" + std::to_string(i) + "\n";
  return text;
}

// out with the address in every "----graph 0x...<TAB>" replaced by ADDR.
std::string without_addresses(const std::string& out) {
  const std::string banner = "----graph 0x";
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  std::string r;
  std::size_t from = 0;
  for (std::size_t at = out.find(banner); at != std::string::npos; at = out.find(banner, from)) {
    std::size_t end = at + banner.size();
    while (end < out.size() && hex(out[end])) ++end;
    const bool address = end > at + banner.size() && end < out.size() && out[end] == '\t';
    r.append(out, from, at - from);
    r += address ? "----graph ADDR" : banner;
    from = address ? end : at + banner.size();
  }
  r.append(out, from, std::string::npos);
  return r;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos;
       p = text.find(what, p + what.size())) {
    ++n;
  }
  return n;
}

// The .txt files in dir, sorted by name.
std::vector<std::string> txt_files(const std::string& dir) {
  std::vector<std::string> names;
  for (const std::string& n : testsupport::folder_entries(dir)) {
    if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".txt") == 0) {
      names.push_back(n);
    }
  }
  return names;
}

// Checks every property of one run file drawn with K nodes from net and
// returns the drawn list D0 .. D(K-1) as the file shows it (empty for K <= 1).
std::vector<std::string> check_run_file(const std::string& content, const TestNetwork& net, int K,
                                        const std::string& what) {
  SCOPED_TRACE(what);
  std::vector<std::string> drawn;
  if (K <= 1) {
    EXPECT_EQ(content, "");
    return drawn;
  }
  const std::vector<std::string> lines = lines_of(content);
  // K - 1 blocks; block j: source line, K - j path lines, empty line.
  std::size_t expected_lines = 0;
  for (int j = 0; j + 1 < K; ++j) expected_lines += 2 + (K - j);
  EXPECT_EQ(lines.size(), expected_lines);
  EXPECT_EQ(content.back(), '\n');
  if (lines.size() != expected_lines) return drawn;

  // Block 0 names every drawn node: path line k starts at Dk.
  for (int k = 0; k < K; ++k) {
    drawn.push_back(ids_of_path_line(lines[1 + k]).front());
  }
  EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), static_cast<std::size_t>(K))
      << "drawn nodes are not distinct";
  for (const std::string& d : drawn) EXPECT_TRUE(net.ids.count(d)) << d;

  std::size_t at = 0;
  for (int j = 0; j + 1 < K; ++j) {
    const std::string& src = drawn[j];
    EXPECT_EQ(lines[at++], ">source is " + src);
    for (int k = j; k < K; ++k) {
      const std::string& line = lines[at++];
      SCOPED_TRACE("path line \"" + line + "\" of source " + src);
      testsupport::ExpectShortestPath(net, ids_of_path_line(line), drawn[k], src);
    }
    EXPECT_EQ(lines[at++], "");
  }
  return drawn;
}

// The ">source is " lines of standard output, in order.
std::vector<std::string> stdout_sources(const std::string& out) {
  std::vector<std::string> sources;
  for (const std::string& line : lines_of(out)) {
    if (line.rfind(">source is ", 0) == 0) sources.push_back(line.substr(11));
  }
  return sources;
}

// A working folder holding the network net.tab and the reference ref.tab.
struct Workdir {
  TempDir dir;
  Workdir(const std::string& pairs, const std::string& reference) {
    write_file(dir.file("net.tab"), pairs);
    write_file(dir.file("ref.tab"), reference);
  }
  // A reference of K ids.
  Workdir(const std::string& pairs, int K) : Workdir(pairs, reference_of(K)) {}
  // -i net.tab -r ref.tab, then more.
  RunResult run(const std::vector<std::string>& more) const {
    std::vector<std::string> args = {"-i", "net.tab", "-r", "ref.tab"};
    args.insert(args.end(), more.begin(), more.end());
    return run_bare(args);
  }
  // args alone.
  RunResult run_bare(const std::vector<std::string>& args) const {
    return run_program(RANDOMPATHS_EXE, args, dir.path());
  }
};

// --- run files -------------------------------------------------------------

TEST(RandomPathsRunFiles, EveryRunHoldsKDistinctNodesJoinedByShortestPaths) {
  const TestNetwork net = network_of(kGridNet);
  const int N = static_cast<int>(net.ids.size());
  struct Case {
    int K;
    int runs;
  };
  for (Case c : {Case{5, 6}, Case{2, 3}, Case{N, 3}}) {
    SCOPED_TRACE("K=" + std::to_string(c.K) + " runs=" + std::to_string(c.runs));
    Workdir s(kGridNet, c.K);
    RunResult r = s.run({"-o", "grid", "-n", std::to_string(c.runs)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::vector<std::string> expected_files, file_sources;
    for (int run = 0; run < c.runs; ++run) {
      const std::string name = "grid." + std::to_string(run) + ".txt";
      expected_files.push_back(name);
      std::vector<std::string> drawn = check_run_file(read_file(s.dir.file(name)), net, c.K, name);
      if (c.K == N) {
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), net.ids);
      }
      if (!drawn.empty()) drawn.pop_back();
      file_sources.insert(file_sources.end(), drawn.begin(), drawn.end());
    }
    std::sort(expected_files.begin(), expected_files.end());
    EXPECT_EQ(txt_files(s.dir.path()), expected_files);
    // Standard output names the same sources, each followed by one dump,
    // besides the dump of the freshly read graph.
    EXPECT_EQ(stdout_sources(r.out), file_sources);
    EXPECT_EQ(count_of(r.out, "\t----graph "), 1 + file_sources.size());
  }
}

TEST(RandomPathsRunFiles, KOfZeroOrOneGivesEmptyFilesNamedFromTheBareDot) {
  struct Case {
    const char* what;
    const char* reference;
  };
  for (Case c : {Case{"empty reference", ""}, Case{"comment lines only", "# none\n>none\n"},
                 Case{"one id, not a node", "zzz\n"}}) {
    SCOPED_TRACE(c.what);
    Workdir s(kGridNet, 0);
    write_file(s.dir.file("ref.tab"), c.reference);
    // A stale file of the same name is truncated.
    write_file(s.dir.file(".0.txt"), "stale\n");
    RunResult r = s.run({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(txt_files(s.dir.path()), (std::vector<std::string>{".0.txt", ".1.txt"}));
    EXPECT_EQ(read_file(s.dir.file(".0.txt")), "");
    EXPECT_EQ(read_file(s.dir.file(".1.txt")), "");
    EXPECT_TRUE(stdout_sources(r.out).empty());
    EXPECT_EQ(count_of(r.out, "\t----graph "), 1u);
  }
}

TEST(RandomPathsRunFiles, RunsOfZeroOrBelowWriteNothingAndRefuseNothing) {
  // The reference lists more ids than the network has nodes, which would be
  // refused if anything were drawn.
  const std::vector<std::vector<std::string> > cases = {
      {"-n", "0"}, {"-n-3"}, {"-n", "many"}, {"--num of runs=0"}, {"--num of runs"}};
  for (const std::vector<std::string>& runs : cases) {
    SCOPED_TRACE(runs.front());
    Workdir s(kPathNet, 7);
    RunResult r = s.run(runs);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(txt_files(s.dir.path()).empty());
    EXPECT_TRUE(stdout_sources(r.out).empty());
  }
}

TEST(RandomPathsRunFiles, PrefixWithFolderNamesFilesThere) {
  Workdir s(kPathNet, 3);
  ASSERT_EQ(mkdir(s.dir.file("sub").c_str(), 0755), 0);
  RunResult r = s.run({"--output_path_prefix=sub/net", "--num of runs=3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(txt_files(s.dir.path()).empty());
  EXPECT_EQ(txt_files(s.dir.file("sub")),
            (std::vector<std::string>{"net.0.txt", "net.1.txt", "net.2.txt"}));
  const TestNetwork net = network_of(kPathNet);
  for (int run = 0; run < 3; ++run) {
    const std::string name = "sub/net." + std::to_string(run) + ".txt";
    check_run_file(read_file(s.dir.file(name)), net, 3, name);
  }
}

// --- standard output ---------------------------------------------------------

// On the path a - b - c every path is fixed by the draw, so the whole output
// is known once the files show which nodes were drawn.
TEST(RandomPathsStdout, IsEchoesDebugLinesAndOneDumpPerSearch) {
  struct Case {
    std::vector<std::string> args;
    std::string echoes;
    bool debug;
  };
  const std::vector<Case> cases = {
      {{"-i", "net.tab", "-r", "ref.tab"},
       "option i, optarg is net.tab\ncase n, optarg is ref.tab\n",
       true},
      {{"--in_pairwise_tab=net.tab", "--node_tab_reference=ref.tab", "--debug=0", "--verbose"},
       "option i, optarg is net.tab\ncase n, optarg is ref.tab\noption -d\n0\n",
       false},
      {{"-inet.tab", "-rref.tab", "-n2", "--debug=2", "--brief", "-o", "p"},
       "option i, optarg is net.tab\ncase n, optarg is ref.tab\noption -n 2\n"
       "option -d\n2\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echoes);
    Workdir s(kPathNet, 3);
    RunResult r = s.run_bare(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::string expected = c.echoes;
    if (c.debug) {
      expected += "input_pairwise_tab =net.tab\ninput_node_tab=ref.tab\n";
      expected += std::string("The graph is ") + kPathDump;
    }
    const std::string prefix =
        std::find(c.args.begin(), c.args.end(), "-o") != c.args.end() ? "p" : "";
    const TestNetwork net = network_of(kPathNet);
    for (int run = 0; run < 2; ++run) {
      const std::string name = prefix + "." + std::to_string(run) + ".txt";
      std::vector<std::string> drawn = check_run_file(read_file(s.dir.file(name)), net, 3, name);
      ASSERT_EQ(drawn.size(), 3u);
      for (int j = 0; j < 2; ++j) {
        expected += ">source is " + drawn[j] + "\n" + kPathDump;
      }
    }
    EXPECT_EQ(without_addresses(r.out), expected);
  }
}

TEST(RandomPathsStdout, OptionWithoutValueCountsAsEmptyAndBareDebugSwitchesOn) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const std::string debug_lines =
      "input_pairwise_tab =net.tab\ninput_node_tab=ref.tab\n"
      "The graph is " +
      std::string(kPathDump);
  const std::vector<Case> cases = {
      {{"--num of runs"}, "option -n \n" + debug_lines},
      {{"-n0", "--debug=0", "-d"}, "option -n 0\noption -d\n0\noption -d\n\n" + debug_lines},
      {{"-n0", "--debug=0", "--debug"}, "option -n 0\noption -d\n0\noption -d\n\n" + debug_lines},
      {{"-n0", "--debug=0", "--debug=", "--unknown"}, "option -n 0\noption -d\n0\noption -d\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Workdir s(kPathNet, 3);
    RunResult r = s.run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(without_addresses(r.out),
              "option i, optarg is net.tab\ncase n, optarg is ref.tab\n" + c.expected);
    EXPECT_TRUE(txt_files(s.dir.path()).empty());
  }
}

TEST(RandomPathsStdout, ReferenceOptionWithoutValueNamesTheEmptyFile) {
  Workdir s(kPathNet, 3);
  RunResult r = s.run_bare({"-i", "net.tab", "--node_tab_reference"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "option i, optarg is net.tab\ncase n, optarg is \n"
            "input_pairwise_tab =net.tab\ninput_node_tab=\n");
  EXPECT_EQ(r.err, "can not open input file \"\"\n");
}

// The echoes end with a flush: a message that the option parser writes
// straight to standard error after them comes after them.
TEST(RandomPathsStdout, EchoesAreFlushedAsTheyAreWritten) {
  struct Case {
    std::vector<std::string> args;
    const char* echo;
  };
  const std::vector<Case> cases = {
      {{"-i", "net.tab"}, "option i, optarg is net.tab\n"},
      {{"-r", "ref.tab"}, "case n, optarg is ref.tab\n"},
      {{"-n", "0"}, "option -n 0\n"},
      {{"--debug=0"}, "option -d\n0\n"},
      {{"-d"}, "option -d\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    Workdir s(kPathNet, 3);
    std::vector<std::string> args = c.args;
    args.push_back("--bogus");
    RunResult r = testsupport::run_program_merged(RANDOMPATHS_EXE, args, s.dir.path());
    EXPECT_EQ(r.out.compare(0, std::string(c.echo).size(), c.echo), 0) << r.out;
    EXPECT_NE(r.out.find("bogus"), std::string::npos) << r.out;
  }
}

TEST(RandomPathsRunFiles, PrefixOptionWithoutValueGivesBareDotNames) {
  Workdir s(kPathNet, 2);
  RunResult r = s.run({"-o", "first", "--output_path_prefix", "-n1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(txt_files(s.dir.path()), (std::vector<std::string>{".0.txt"}));
}

// --- refusals ----------------------------------------------------------------

TEST(RandomPathsRefusals, ReferenceLongerThanNetworkIsRefusedBeforeAnyRun) {
  Workdir s(kPathNet, 4);
  RunResult r = s.run({"-o", "net"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "the reference lists 4 ids but the network has only 3 nodes\n");
  EXPECT_TRUE(txt_files(s.dir.path()).empty());
  EXPECT_TRUE(stdout_sources(r.out).empty());
}

TEST(RandomPathsRefusals, RunFileThatCannotBeCreatedOrWrittenEndsWithStatusOne) {
  struct Case {
    const char* prefix;
    bool full_disk;  // net.0.txt links to a device on which every write fails
    const char* err;
  };
  const std::vector<Case> cases = {
      {"missing/net", false, "can not open output file \"missing/net.0.txt\"\n"},
      {"net", true, "can not write output file \"net.0.txt\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    Workdir s(kPathNet, 3);
    if (c.full_disk) {
      ASSERT_EQ(symlink("/dev/full", s.dir.file("net.0.txt").c_str()), 0);
    }
    RunResult r = s.run({"-o", c.prefix});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    // The run that failed is the last one.
    EXPECT_FALSE(file_exists(s.dir.file(std::string(c.prefix) + ".1.txt")));
    EXPECT_EQ(stdout_sources(r.out).size(), c.full_disk ? 2u : 0u);
  }
}

TEST(RandomPathsRefusals, ValueOver1023CharactersIsRefusedBeforeAnyFile) {
  // "./" repeated keeps every value a valid name of the same file, so only
  // the length decides.
  auto padded = [](std::size_t length, const std::string& name) {
    std::string pad;
    std::size_t rest = length - name.size();
    for (; rest >= 2; rest -= 2) pad += "./";
    if (rest == 1) pad += "/";
    return pad + name;
  };
  struct Case {
    const char* option;
    std::string form;  // the option as written before its value
    const char* file;  // the file the value names
  };
  const std::vector<Case> cases = {
      {"in_pairwise_tab", "-i", "net.tab"},
      {"in_pairwise_tab", "--in_pairwise_tab=", "net.tab"},
      {"node_tab_reference", "-r", "ref.tab"},
      {"node_tab_reference", "--node_tab_reference=", "ref.tab"},
      {"output_path_prefix", "-o", "out"},
      {"output_path_prefix", "--output_path_prefix=", "out"},
  };
  for (const Case& c : cases) {
    for (std::size_t length : {1023u, 1024u}) {
      SCOPED_TRACE(c.form + " with " + std::to_string(length) + " characters");
      Workdir s(kPathNet, 2);
      const std::string value = padded(length, c.file);
      ASSERT_EQ(value.size(), length);
      RunResult r = s.run({"-o", "out", "-n1", c.form + value});
      if (length == 1023) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(txt_files(s.dir.path()), (std::vector<std::string>{"out.0.txt"}));
      } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(std::string("\"") + c.option + "\""), std::string::npos) << r.err;
        EXPECT_TRUE(txt_files(s.dir.path()).empty());
        // Not even the echo of the earlier -n is written.
        EXPECT_EQ(r.out, "");
      }
    }
  }
}

TEST(RandomPathsRefusals, UnreadableInputEndsBeforeAnyRunFileIsTouched) {
  const std::string long_line = "a\t" + std::string(1100, 'b') + "\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string pairs;
    std::string reference;
  };
  const std::vector<Case> cases = {
      {"missing reference", {"-i", "net.tab", "-r", "none.tab"}, kPathNet, "a\n"},
      {"missing network", {"-i", "none.tab", "-r", "ref.tab"}, kPathNet, "a\n"},
      {"no options at all", {}, kPathNet, "a\n"},
      {"overlong network line",
       {"-i", "net.tab", "-r", "ref.tab"},
       std::string(kPathNet) + long_line,
       "a\n"},
      {"overlong reference line", {"-i", "net.tab", "-r", "ref.tab"}, kPathNet, "a\n" + long_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workdir s(c.pairs, c.reference);
    write_file(s.dir.file(".0.txt"), "old\n");
    RunResult r = s.run_bare(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_EQ(read_file(s.dir.file(".0.txt")), "old\n");
    EXPECT_FALSE(file_exists(s.dir.file(".1.txt")));
  }
}

// --- the order of draws ------------------------------------------------------

// MyRandom and the shuffle rule written out again on raw rand(), so that the
// expectations do not come from the code under test.
int index_below(int n, int r) {
  int i = static_cast<int>(n * (r / 2147483647.0));
  return i < n ? i : n - 1;
}

// The node numbers drawn in each run from a generator seeded with seed: the
// run's reshuffle of the index list it keeps, then K - 1 searches of N - 1
// draws each. Also gives the next value of rand() after the last run.
std::vector<std::vector<unsigned> > expected_draws(unsigned seed, int N, int K, int runs,
                                                   int* next) {
  std::srand(seed);
  std::vector<unsigned> index(N);
  std::iota(index.begin(), index.end(), 0u);
  std::vector<std::vector<unsigned> > draws;
  for (int run = 0; run < runs; ++run) {
    for (int i = 1; i < N; ++i) {
      std::swap(index[i], index[index_below(i + 1, std::rand())]);
    }
    draws.emplace_back(index.begin(), index.begin() + K);
    for (int s = 0; s < (K - 1) * (N - 1); ++s) std::rand();
  }
  if (next) *next = std::rand();
  return draws;
}

TEST(RandomPathsDrawOrder, ReshuffleThenOneQueueShufflePerSearch) {
  TempDir dir;
  write_file(dir.file("net.tab"), kGridNet);
  Graph g;
  CPairs_Parser parser;
  parser.generate_undirected_graph_without_self_pairing(dir.file("net.tab"), g);
  const int N = static_cast<int>(g.vNodes.size());
  const int K = 4, runs = 3;
  ASSERT_EQ(N, 9);

  int expected_next = 0;
  const std::vector<std::vector<unsigned> > expected =
      expected_draws(42, N, K, runs, &expected_next);

  // What the program does, run after run, with the library.
  std::srand(42);
  std::vector<unsigned> index(N);
  std::iota(index.begin(), index.end(), 0u);
  Dijkstra dijkstra;
  std::vector<std::vector<unsigned> > drawn;
  for (int run = 0; run < runs; ++run) {
    shuffle_with_MyRandom(index.begin(), index.end());
    std::vector<Node*> nodes;
    for (int i = 0; i < K; ++i) nodes.push_back(&g.vNodes[index[i]]);
    drawn.emplace_back();
    for (Node* n : nodes) drawn.back().push_back(static_cast<unsigned>(n->iNodeNum));
    for (int j = 0; j + 1 < K; ++j) dijkstra.dijkstra_noweight(&g, nodes[j]);
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(std::rand(), expected_next);
  // Had the list been reset before each run, every run would draw alike.
  EXPECT_NE(expected[1], expected[0]);
}

// The program seeds with the clock, so its seed is one of the seconds the
// run took; the draws it wrote must be those of that seed.
TEST(RandomPathsDrawOrder, ProgramDrawsAsItsClockSeedDictates) {
  const TestNetwork net = network_of(kGridNet);
  const std::vector<std::string> ids(net.ids.begin(), net.ids.end());
  const int N = static_cast<int>(ids.size()), K = 4, runs = 5;
  Workdir s(kGridNet, K);
  const std::time_t before = std::time(nullptr);
  RunResult r = s.run({"-n", std::to_string(runs), "--debug=0"});
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::vector<std::string> > seen;
  for (int run = 0; run < runs; ++run) {
    const std::string name = "." + std::to_string(run) + ".txt";
    seen.push_back(check_run_file(read_file(s.dir.file(name)), net, K, name));
  }
  bool matched = false;
  for (std::time_t t = before; t <= after && !matched; ++t) {
    std::vector<std::vector<std::string> > expected;
    const auto draws = expected_draws(static_cast<unsigned>(t), N, K, runs, nullptr);
    for (const auto& draw : draws) {
      expected.emplace_back();
      for (unsigned n : draw) expected.back().push_back(ids[n]);
    }
    matched = expected == seen;
  }
  EXPECT_TRUE(matched) << "no seed from " << before << " to " << after
                       << " gives the drawn nodes of the run files";
}

// --- the graph dump after every search ----------------------------------------

// The program writes the dump of the graph as read after every search, so a
// search must change nothing that the dump shows: not the neighbour lists
// or their order, not the weights, not the id tables or the pairs.
TEST(RandomPathsDump, ASearchChangesNothingInTheGraphDump) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    // A sparse random network over few ids: several components, leaves,
    // repeated and self pairs in the file.
    const int nodes = 2 + std::rand() % 40;
    std::string pairs;
    for (int e = std::rand() % 80; e > 0; --e) {
      pairs += "v" + std::to_string(std::rand() % nodes) + "\t" + "v" +
               std::to_string(std::rand() % nodes) + "\n";
    }
    Graph g;
    testsupport::read_pairs_text(pairs, g);
    auto dump = [&g] {
      testsupport::CoutRecorder rec;
      g.print();
      return rec.text();
    };
    const std::string before = dump();
    Dijkstra dijkstra;
    for (std::size_t k = 0; k < g.vNodes.size(); k += 3) {
      dijkstra.dijkstra_noweight(&g, &g.vNodes[k]);
      ASSERT_EQ(dump(), before) << "after the search from " << g.vNodes[k].pId;
    }
  }
}

// On a network whose dump is larger than what standard output holds back,
// every dump of a run is byte for byte what Graph::print writes for the
// graph read from the same file.
TEST(RandomPathsDump, EveryDumpIsThatOfTheGraphAsRead) {
  std::string pairs;
  for (int i = 0; i < 22000; ++i) {
    pairs += "n" + std::to_string(i) + "\tn" + std::to_string((i * 7 + 1) % 22000) + "\n";
  }
  Workdir s(pairs, 3);
  Graph g;
  testsupport::read_pairs_file(s.dir.file("net.tab"), g);
  std::string dump;
  {
    testsupport::CoutRecorder rec;
    g.print();
    dump = without_addresses(rec.text());
  }
  ASSERT_GT(dump.size(), 1u << 20);

  RunResult r = s.run({"-n", "1", "-o", "p"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected =
      "option i, optarg is net.tab\ncase n, optarg is ref.tab\noption -n 1\n"
      "input_pairwise_tab =net.tab\ninput_node_tab=ref.tab\nThe graph is " +
      dump;
  const std::vector<std::string> drawn =
      check_run_file(read_file(s.dir.file("p.0.txt")), network_of(pairs), 3, "p.0.txt");
  ASSERT_EQ(drawn.size(), 3u);
  for (int j = 0; j < 2; ++j) expected += ">source is " + drawn[j] + "\n" + dump;
  EXPECT_TRUE(without_addresses(r.out) == expected) << "the output differs";
}

}  // namespace
