// What every program guarantees on its command line and at its end: option
// values that are numbers are bounded like names, and standard output that
// cannot be written makes the run fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "support.h"

namespace {

using testsupport::file_exists;
using testsupport::folder_entries;
using testsupport::read_file;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::write_file;

// A square with a tail, enough for every program to write something:
//
//   a - b
//   |   |
//   d - c - e
const char kPairs[] = "a\tb\t1\nb\tc\t2\nc\td\t1\nd\ta\t2\nc\te\t1\n";
const char kNodes[] = "a\nc\ne\n";
// For nullmodel: a matching, whose null network can never hold a self pair or
// a repeated pair, so that every run of it succeeds whatever the draw.
const char kMatching[] = "a\tb\nc\td\n";

struct Program {
  const char* name;
  const char* exe;
  /// A normal run on pairs.tab and nodes.tab, writing into the folder.
  std::vector<std::string> args;
  /// The same run on a missing network file.
  std::vector<std::string> args_missing_input;
};

const std::vector<Program>& programs() {
  static const std::vector<Program> list = {
      {"allpaths",
       ALLPATHS_EXE,
       {"-i", "pairs.tab", "-n", "nodes.tab", "-o", "out.txt"},
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "out.txt"}},
      {"randompaths",
       RANDOMPATHS_EXE,
       {"-i", "pairs.tab", "-r", "nodes.tab", "-o", "run", "-n", "1"},
       {"-i", "missing.tab", "-r", "nodes.tab", "-o", "run", "-n", "1"}},
      {"weightedpaths",
       WEIGHTEDPATHS_EXE,
       {"-i", "pairs.tab", "-n", "nodes.tab", "-o", "paths.txt", "-m", "matrix.txt", "-d"},
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "paths.txt", "-m", "matrix.txt", "-d"}},
      {"nullmodel",
       NULLMODEL_EXE,
       {"-i", "pairs.tab", "-o", "null.tab"},
       {"-i", "missing.tab", "-o", "null.tab"}},
  };
  return list;
}

}  // namespace

TEST(ProgramGuards, StandardOutputThatCannotBeWrittenFailsTheRun) {
  if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Program& p : programs()) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    write_file(dir.file("pairs.tab"), p.exe == std::string(NULLMODEL_EXE) ? kMatching : kPairs);
    write_file(dir.file("nodes.tab"), kNodes);

    // The same run with standard output captured works, and writes there.
    RunResult fine = testsupport::run_program(p.exe, p.args, dir.path());
    ASSERT_EQ(fine.status, 0) << fine.err;
    ASSERT_NE(fine.out, "");

    RunResult full = testsupport::run_program_with_stdout(p.exe, p.args, dir.path(), "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "can not write standard output\n");

    // Also when the run ends inside a reader, which ends it with status 1.
    RunResult missing =
        testsupport::run_program_with_stdout(p.exe, p.args_missing_input, dir.path(), "/dev/full");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "can not open input file \"missing.tab\"\ncan not write standard output\n");
  }
}

TEST(ProgramGuards, OverlongNumberValuesAreRefusedBeforeAnyEcho) {
  const std::string too_long = std::string(1023, '0') + "1";
  struct Case {
    const char* exe;
    std::vector<std::string> args;  // the option, then the normal arguments
    const char* option;
  };
  const std::vector<std::string> ap = {"-i", "pairs.tab", "-n", "nodes.tab", "-o", "out.txt"};
  const std::vector<std::string> rp = {"-i", "pairs.tab", "-r", "nodes.tab", "-o", "run"};
  const std::vector<std::string> wp = {"-i", "pairs.tab", "-n", "nodes.tab",
                                       "-o", "paths.txt", "-m", "matrix.txt"};
  const std::vector<std::string> nm = {"-i", "pairs.tab", "-o", "null.tab"};
  const Case cases[] = {
      {ALLPATHS_EXE, {"--debug=" + too_long}, "debug"},
      {RANDOMPATHS_EXE, {"-n", too_long}, "num of runs"},
      {RANDOMPATHS_EXE, {"--debug=" + too_long}, "debug"},
      {WEIGHTEDPATHS_EXE, {"--debug=" + too_long}, "debug"},
      {NULLMODEL_EXE, {"-d", too_long}, "debug"},
      {NULLMODEL_EXE, {"--debug=" + too_long}, "debug"},
      {NULLMODEL_EXE, {"-n", too_long}, "num_of_ms02_nulls"},
      {NULLMODEL_EXE, {"--num_of_ms02_nulls=" + too_long}, "num_of_ms02_nulls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + " " + c.args[0].substr(0, 20));
    const std::string exe = c.exe;
    const std::vector<std::string>& rest = exe == ALLPATHS_EXE        ? ap
                                           : exe == RANDOMPATHS_EXE   ? rp
                                           : exe == WEIGHTEDPATHS_EXE ? wp
                                                                      : nm;
    TempDir dir;
    write_file(dir.file("pairs.tab"), exe == NULLMODEL_EXE ? kMatching : kPairs);
    write_file(dir.file("nodes.tab"), kNodes);
    // The option comes last, so every echo of the others would come first.
    std::vector<std::string> args = rest;
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = testsupport::run_program(c.exe, args, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("the value of option \"") + c.option +
                         "\" is longer than 1023 characters\n");
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"nodes.tab", "pairs.tab"}));

    // One character less is a number like any other.
    std::vector<std::string> shorter = rest;
    std::string value = c.args.back();
    value.erase(value.size() - 1024, 1);
    shorter.insert(shorter.end(), c.args.begin(), c.args.end() - 1);
    shorter.push_back(value);
    EXPECT_EQ(testsupport::run_program(c.exe, shorter, dir.path()).status, 0);
  }
}

namespace {

/// A ring of n nodes r00000 - r00001 - ... - r(n-1) - r00000: its graph
/// dump runs to about 70 bytes a node, more than standard output holds back.
std::string ring_pairs(int n) {
  std::string text;
  char line[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "r%05d\tr%05d\n", i, (i + 1) % n);
    text += line;
  }
  return text;
}

/// out with the address of every graph dump ("----graph 0x...") taken out,
/// since it may differ from run to run.
std::string without_graph_addresses(const std::string& out) {
  const std::string banner = "----graph 0x";
  std::string r;
  std::size_t from = 0;
  for (std::size_t at = out.find(banner); at != std::string::npos; at = out.find(banner, from)) {
    r.append(out, from, at + banner.size() - from);
    from = at + banner.size();
    while (from < out.size() && std::isxdigit(static_cast<unsigned char>(out[from]))) ++from;
  }
  r.append(out, from, std::string::npos);
  return r;
}

}  // namespace

// Standard output is held back in a large buffer, but a log that takes both
// streams still shows them in the order in which they were written: the
// option echoes before the option parser's own complaint, everything written
// before a reader's message before it, and nothing lost at that exit.
TEST(ProgramGuards, OneLogOfBothStreamsKeepsTheirOrderAtAnEarlyEnd) {
  struct Case {
    const char* name;
    const char* exe;
    std::vector<std::string> args;  // ends in an unknown option
    std::string echoes;             // what the options write before it
  };
  const std::vector<Case> cases = {
      {"allpaths",
       ALLPATHS_EXE,
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "out.txt", "--bogus"},
       "option i, optarg is missing.tab\ncase n, optarg is nodes.tab\n"},
      {"randompaths",
       RANDOMPATHS_EXE,
       {"-i", "missing.tab", "-r", "nodes.tab", "-o", "run", "-n", "1", "--bogus"},
       "option i, optarg is missing.tab\ncase n, optarg is nodes.tab\noption -n 1\n"},
      {"weightedpaths",
       WEIGHTEDPATHS_EXE,
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "p.txt", "-m", "m.txt", "-d", "--bogus"},
       "option -d :\n"},
      {"nullmodel",
       NULLMODEL_EXE,
       {"-d", "1", "-i", "missing.tab", "-o", "null.tab", "--bogus"},
       "option -d :1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_file(dir.file("nodes.tab"), kNodes);
    const RunResult apart = testsupport::run_program(c.exe, c.args, dir.path());
    const RunResult merged = testsupport::run_program_merged(c.exe, c.args, dir.path());
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(merged.status, 1);
    ASSERT_EQ(apart.out.compare(0, c.echoes.size(), c.echoes), 0) << apart.out;
    const std::string reader = "can not open input file \"missing.tab\"\n";
    ASSERT_GT(apart.err.size(), reader.size());
    const std::size_t complaint = apart.err.size() - reader.size();
    ASSERT_EQ(apart.err.substr(complaint), reader);
    ASSERT_NE(apart.err.find("bogus"), std::string::npos);
    EXPECT_EQ(merged.out, c.echoes + apart.err.substr(0, complaint) +
                              apart.out.substr(c.echoes.size()) + reader);
  }
}

// The same after more standard output than the buffer holds: a run that
// fails after its graph dump shows the whole dump, then the message.
TEST(ProgramGuards, OneLogOfBothStreamsKeepsTheirOrderAfterALongOutput) {
  struct Case {
    const char* name;
    const char* exe;
    std::vector<std::string> args;
    const char* message;
    /// The output follows a clock-seeded draw, so two runs differ.
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"allpaths",
       ALLPATHS_EXE,
       {"-i", "ring.tab", "-n", "nodes.tab", "-o", "missing/out.txt"},
       "can not open output file \"missing/out.txt\"\n",
       false},
      {"randompaths",
       RANDOMPATHS_EXE,
       {"-i", "ring.tab", "-r", "many.tab", "-o", "run"},
       "the reference lists 40001 ids but the network has only 40000 nodes\n",
       false},
      {"weightedpaths",
       WEIGHTEDPATHS_EXE,
       {"-i", "ring.tab", "-n", "nodes.tab", "-o", "missing/p.txt", "-m", "m.txt", "-d"},
       "can not open output file \"missing/p.txt\"\n",
       false},
      {"nullmodel",
       NULLMODEL_EXE,
       {"-i", "ring.tab", "-o", "missing/null.tab"},
       "can not open output file \"missing/null.tab\"\n",
       true},
  };
  TempDir dir;
  write_file(dir.file("ring.tab"), ring_pairs(40000));
  write_file(dir.file("nodes.tab"), "r00003\nr00500\n");
  write_file(dir.file("many.tab"), ring_pairs(40001));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult apart = testsupport::run_program(c.exe, c.args, dir.path());
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(apart.err, c.message);
    EXPECT_GT(apart.out.size(), 3u << 19) << "too short to fill the buffer";
    const RunResult merged = testsupport::run_program_merged(c.exe, c.args, dir.path());
    EXPECT_EQ(merged.status, 1);
    if (c.drawn) {
      // The message ends the log, and before it stands the whole final
      // dump: its pair list holds every one of the 40,000 edges.
      const std::string message = c.message;
      ASSERT_GT(merged.out.size(), message.size());
      const std::size_t end = merged.out.size() - message.size();
      EXPECT_EQ(merged.out.substr(end), message);
      EXPECT_EQ(merged.out.find(message), end);
      const std::string pairs = "pairwise edges:\n";
      const std::size_t at = merged.out.rfind(pairs);
      ASSERT_NE(at, std::string::npos);
      const std::string tail = merged.out.substr(at + pairs.size(), end - at - pairs.size());
      EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 40000);
      EXPECT_EQ(tail.back(), '\n');
      continue;
    }
    const std::string want = without_graph_addresses(apart.out) + apart.err;
    const std::string got = without_graph_addresses(merged.out);
    EXPECT_TRUE(got == want)
        << "the log parts from both streams apart at byte "
        << std::mismatch(want.begin(), want.end(), got.begin(), got.end()).first - want.begin();
  }
}
