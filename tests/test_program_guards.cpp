// What every program guarantees on its command line and at its end: option
// values that are numbers are bounded like names, and standard output that
// cannot be written makes the run fail.
#include <gtest/gtest.h>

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
      {"allpaths", ALLPATHS_EXE,
       {"-i", "pairs.tab", "-n", "nodes.tab", "-o", "out.txt"},
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "out.txt"}},
      {"randompaths", RANDOMPATHS_EXE,
       {"-i", "pairs.tab", "-r", "nodes.tab", "-o", "run", "-n", "1"},
       {"-i", "missing.tab", "-r", "nodes.tab", "-o", "run", "-n", "1"}},
      {"weightedpaths", WEIGHTEDPATHS_EXE,
       {"-i", "pairs.tab", "-n", "nodes.tab", "-o", "paths.txt", "-m", "matrix.txt", "-d"},
       {"-i", "missing.tab", "-n", "nodes.tab", "-o", "paths.txt", "-m", "matrix.txt", "-d"}},
      {"nullmodel", NULLMODEL_EXE,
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

    RunResult full =
        testsupport::run_program_with_stdout(p.exe, p.args, dir.path(), "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "can not write standard output\n");

    // Also when the run ends inside a reader, which ends it with status 1.
    RunResult missing = testsupport::run_program_with_stdout(
        p.exe, p.args_missing_input, dir.path(), "/dev/full");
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
    const std::vector<std::string>& rest =
        exe == ALLPATHS_EXE ? ap : exe == RANDOMPATHS_EXE ? rp : exe == WEIGHTEDPATHS_EXE ? wp : nm;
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
    EXPECT_EQ(folder_entries(dir.path()),
              (std::vector<std::string>{"nodes.tab", "pairs.tab"}));

    // One character less is a number like any other.
    std::vector<std::string> shorter = rest;
    std::string value = c.args.back();
    value.erase(value.size() - 1024, 1);
    shorter.insert(shorter.end(), c.args.begin(), c.args.end() - 1);
    shorter.push_back(value);
    EXPECT_EQ(testsupport::run_program(c.exe, shorter, dir.path()).status, 0);
  }
}
