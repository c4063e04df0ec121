// The support library that the programs share: option values, output files,
// the check of standard output and the guard around each step of a run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "output_files.h"
#include "program_options.h"
#include "program_run.h"
#include "support.h"

using testsupport::file_exists;
using testsupport::read_file;
using testsupport::regex_quote;
using testsupport::TempDir;

TEST(CopyOptionValue, CopiesValuesThatFit) {
  char field[1024];
  // Filling the field with 'x' first makes a missing terminator visible: the string read back
  // would run on into the leftover x's instead of ending after the copied value.
  std::memset(field, 'x', sizeof field);
  // 1023 characters plus the terminating null exactly fill the 1024-byte field, so this is the
  // longest value that is accepted.
  const std::string longest(1023, 'v');
  copy_option_value(field, sizeof field, longest.c_str(), "in_pairwise_tab");
  EXPECT_EQ(std::string(field), longest);
  // Spaces and a carriage return are copied byte for byte, with no trimming.
  copy_option_value(field, sizeof field, "a b\r", "in_pairwise_tab");
  EXPECT_STREQ(field, "a b\r");
  // A null value leaves the field as an empty string rather than failing.
  copy_option_value(field, sizeof field, nullptr, "debug");
  EXPECT_STREQ(field, "");
}

TEST(CopyOptionValueDeathTest, RefusesAValueLongerThanTheField) {
  const std::string too_long(1024, 'v');
  // The field is declared inside the death-test body, so the overlong copy happens in the child
  // process, which must end with status 1 and exactly this one line on standard error.
  EXPECT_EXIT(
      {
        char field[1024];
        copy_option_value(field, sizeof field, too_long.c_str(), "node_tab_in");
      },
      testing::ExitedWithCode(1),
      "^the value of option \"node_tab_in\" is longer than 1023 characters\n$");
}

// A 4-byte field gives a limit of 3 characters. "abcd" has 4, so the limit comes from the size
// argument and not from a fixed 1024.
TEST(CopyOptionValueDeathTest, BoundIsTheGivenFieldSize) {
  EXPECT_EXIT(
      {
        char field[4] = "ok";
        copy_option_value(field, sizeof field, "abcd", "output_format");
      },
      testing::ExitedWithCode(1),
      "^the value of option \"output_format\" is longer than 3 characters\n$");
}

// An empty name means no output: the stream stays closed, writes to it are dropped, and closing it
// prints nothing on standard error.
TEST(OpenOutputFile, EmptyNameLeavesTheStreamClosedAndQuiet) {
  testing::internal::CaptureStderr();
  std::ofstream out;
  open_output_file(out, "");
  EXPECT_FALSE(out.is_open());
  out << "lost";
  close_output_file(out, "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(OpenOutputFile, TruncatesAndWritesANamedFile) {
  TempDir dir;
  const std::string path = dir.file("out.txt");
  // The old content is longer than the new text, so a file that was not truncated would still show
  // its old tail after "new\r\n".
  testsupport::write_file(path, "old content that is longer");
  std::ofstream out;
  open_output_file(out, path);
  ASSERT_TRUE(out.is_open());
  out << "new\r\n";
  close_output_file(out, path);
  // Closing leaves the stream closed, and the bytes read back match what was written, "\r\n"
  // included.
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(read_file(path), "new\r\n");
}

TEST(OpenOutputFileDeathTest, NamedFileThatCannotBeCreated) {
  TempDir dir;
  const std::string path = dir.file("no/such/folder/out.txt");
  EXPECT_EXIT(
      {
        std::ofstream out;
        open_output_file(out, path);
      },
      testing::ExitedWithCode(1),
      "^" + regex_quote("can not open output file \"" + path + "\"") + "\n$");
  // The failed open leaves nothing at the path.
  EXPECT_FALSE(file_exists(path));
}

TEST(CloseOutputFileDeathTest, FailedWriteIsReported) {
  struct stat st;
  // /dev/full can be opened, but every write to it fails; where it does not exist the test is
  // skipped.
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
  // The short text can still sit in the stream's buffer when close is called, so the write failure
  // must be caught and reported there. The second case checks that a failure raised by an earlier
  // flush is still reported at close.
  EXPECT_EXIT(
      {
        std::ofstream out;
        open_output_file(out, "/dev/full");
        out << "some text\n";
        close_output_file(out, "/dev/full");
      },
      testing::ExitedWithCode(1), "^can not write output file \"/dev/full\"\n$");
  // Also when the failure happens long before the end.
  EXPECT_EXIT(
      {
        std::ofstream out;
        open_output_file(out, "/dev/full");
        out << std::string(1 << 20, 'x') << std::endl;
        out << "more\n";
        close_output_file(out, "/dev/full");
      },
      testing::ExitedWithCode(1), "^can not write output file \"/dev/full\"\n$");
}

// ---------------------------------------------------------------------------
// Option values that are numbers
// ---------------------------------------------------------------------------

namespace {

// A getopt_long table ended by an all-null entry; both long options take an optional "=value".
const struct option kNumberOptions[] = {{"num", optional_argument, nullptr, 'n'},
                                        {"debug", optional_argument, nullptr, 'd'},
                                        {nullptr, 0, nullptr, 0}};

/// Runs refuse_overlong_option_values over words as a command line whose
/// -n takes a value and whose -d takes none.
void refuse_in(std::vector<std::string> words) {
  // argv[0] is a program name, which option parsing skips.
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  // &w[0] points into the strings in words, which stay alive until the call returns; the trailing
  // null matches the argv that main receives.
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // argc is words.size(), which counts "prog" but not the trailing null.
  refuse_overlong_option_values(static_cast<int>(words.size()), argv.data(), "n:d", kNumberOptions,
                                "nd", kOptionFieldBytes);
}

}  // namespace

TEST(RefuseOverlongOptionValuesDeathTest, NumbersAreBoundedLikeNames) {
  // 1024 digits, one more than the 1023 a 1024-byte field holds: a numeric value is limited by its
  // length, not by what number it is.
  const std::string too_long = std::string(1023, '0') + "1";
  EXPECT_EXIT(refuse_in({"-n", too_long}), testing::ExitedWithCode(1),
              "^the value of option \"num\" is longer than 1023 characters\n$");
  // The "=value" form of a long option is checked as well, and the message names the long option.
  EXPECT_EXIT(refuse_in({"--debug=" + too_long}), testing::ExitedWithCode(1),
              "^the value of option \"debug\" is longer than 1023 characters\n$");
}

TEST(RefuseOverlongOptionValues, KeepsValuesThatFitAndWordsThatAreNoValue) {
  // -d takes no value: the long word after it is no value of it.
  refuse_in({"-n", std::string(1023, '7'), "-d", std::string(2000, 'w'),
             "--debug=" + std::string(1023, '1')});
  // The test passes as long as the call returned instead of exiting.
  SUCCEED();
}

// ---------------------------------------------------------------------------
// Two outputs in one file
// ---------------------------------------------------------------------------

TEST(NamesOneFile, SameTextLinksAndFolderSpellingsNameOneFile) {
  TempDir dir;
  const std::string x = dir.file("x.txt"), y = dir.file("y.txt");
  testsupport::write_file(x, "x");
  testsupport::write_file(y, "y");
  // A hard link gives x a second name for the same file.
  ASSERT_EQ(link(x.c_str(), dir.file("hard.txt").c_str()), 0);
  ASSERT_EQ(symlink(x.c_str(), dir.file("soft.txt").c_str()), 0);
  struct Case {
    std::string a, b;
    bool one;
  };
  // Each case expects true when both names reach one existing file, however they are spelled or
  // linked, or one path that does not exist yet. It expects false for different files, when only
  // one of the two exists, or when either name is empty.
  const Case cases[] = {
      {x, x, true},
      {x, dir.path() + "/./x.txt", true},                     // existing, two spellings
      {x, dir.file("hard.txt"), true},                        // hard link
      {dir.file("soft.txt"), x, true},                        // symbolic link
      {dir.file("new.txt"), dir.path() + "//new.txt", true},  // not there yet
      {"new.txt", "./new.txt", true},
      {x, y, false},
      {dir.file("new.txt"), dir.file("other.txt"), false},
      {dir.file("new.txt"), x, false},  // only one exists
      {"", "", false},                  // no file at all
      {x, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names_one_file(c.a, c.b), c.one) << c.a << " | " << c.b;
  }
}

TEST(RefuseOneFileForTwoOutputsDeathTest, RefusesWithoutTouchingTheFile) {
  TempDir dir;
  const std::string x = dir.file("x.txt");
  testsupport::write_file(x, "kept\n");
  EXPECT_EXIT(refuse_one_file_for_two_outputs(x, "output_path_file", x, "output_distance_matrix"),
              testing::ExitedWithCode(1),
              "^options \"output_path_file\" and \"output_distance_matrix\" name one "
              "file .*\n$");
  // The refusal exits before anything opens the file, so its content is unchanged.
  EXPECT_EQ(read_file(x), "kept\n");
  // Two distinct names pass without a message, and the check does not create the file.
  refuse_one_file_for_two_outputs(x, "a", dir.file("y.txt"), "b");
  EXPECT_FALSE(file_exists(dir.file("y.txt")));
}

// ---------------------------------------------------------------------------
// The guard around a step, and the check of standard output
// ---------------------------------------------------------------------------

TEST(RunStep, RunsTheStep) {
  int ran = 0;
  // A step that returns normally is run exactly once.
  run_step("count", [&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

// The message depends on the exception: std::bad_alloc gives "not enough memory to <step>",
// another std::exception gives "could not <step>: <what()>", and anything else gives "could not
// <step>". The status is 1 in every case.
TEST(RunStepDeathTest, ExceptionsEndTheRunWithOneLineAndStatusOne) {
  EXPECT_EXIT(run_step("allocate the distance matrix", [] { throw std::bad_alloc(); }),
              testing::ExitedWithCode(1), "^not enough memory to allocate the distance matrix\n$");
  // A real allocation that cannot succeed, not only a thrown bad_alloc. The
  // address sanitizer's allocator ends the process itself instead of throwing.
  if (!testsupport::kAddressSanitizer) {
    EXPECT_EXIT(run_step("hold a huge table",
                         [] {
                           std::vector<char> v;
                           // Half of max_size() is not above max_size(), so reserve really tries
                           // the allocation, and the bad_alloc comes from the allocator.
                           v.reserve(v.max_size() / 2);
                         }),
                testing::ExitedWithCode(1), "^not enough memory to hold a huge table\n$");
  }
  EXPECT_EXIT(run_step("read the input files", [] { throw std::length_error("too long"); }),
              testing::ExitedWithCode(1), "^could not read the input files: too long\n$");
  EXPECT_EXIT(run_step("write", [] { throw 7; }), testing::ExitedWithCode(1),
              "^could not write\n$");
}

// After watch_standard_output, a standard output that fails when the process ends adds one line to
// standard error and turns the exit status into 1. A message already written to standard error
// stays in front of it.
TEST(WatchStandardOutputDeathTest, FailedStandardOutputTurnsAnyExitIntoStatusOne) {
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
  // ^ and $ require this line to be the only text on standard error.
  const char kMessage[] = "^can not write standard output\n$";
  // A normal end, with the text written but not yet flushed.
  EXPECT_EXIT(
      {
        if (std::freopen("/dev/full", "w", stdout) == nullptr) std::abort();
        watch_standard_output();
        std::cout << "lost\n";
        std::exit(0);
      },
      testing::ExitedWithCode(1), kMessage);
  // An end inside a reader, after a flushed line.
  EXPECT_EXIT(
      {
        if (std::freopen("/dev/full", "w", stdout) == nullptr) std::abort();
        watch_standard_output();
        std::cout << "lost" << std::endl;
        std::cerr << "can not open input file \"x\"" << std::endl;
        std::exit(1);
      },
      testing::ExitedWithCode(1),
      "^can not open input file \"x\"\ncan not write standard output\n$");
  // Standard output that works changes nothing.
  EXPECT_EXIT(
      {
        watch_standard_output();
        std::cout << "fine" << std::endl;
        std::exit(3);
      },
      testing::ExitedWithCode(3), "^$");
}
