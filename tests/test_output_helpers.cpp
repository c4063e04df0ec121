// The helpers the programs share for option values and output files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support.h"
#include "util.h"

using testsupport::file_exists;
using testsupport::read_file;
using testsupport::regex_quote;
using testsupport::TempDir;

TEST(CopyOptionValue, CopiesValuesThatFit) {
  char field[1024];
  std::memset(field, 'x', sizeof field);
  const std::string longest(1023, 'v');
  copy_option_value(field, sizeof field, longest.c_str(), "in_pairwise_tab");
  EXPECT_EQ(std::string(field), longest);
  copy_option_value(field, sizeof field, "a b\r", "in_pairwise_tab");
  EXPECT_STREQ(field, "a b\r");
  copy_option_value(field, sizeof field, nullptr, "debug");
  EXPECT_STREQ(field, "");
}

TEST(CopyOptionValueDeathTest, RefusesAValueLongerThanTheField) {
  const std::string too_long(1024, 'v');
  EXPECT_EXIT(
      {
        char field[1024];
        copy_option_value(field, sizeof field, too_long.c_str(), "node_tab_in");
      },
      testing::ExitedWithCode(1),
      "^the value of option \"node_tab_in\" is longer than 1023 characters\n$");
}

TEST(CopyOptionValueDeathTest, BoundIsTheGivenFieldSize) {
  EXPECT_EXIT(
      {
        char field[4] = "ok";
        copy_option_value(field, sizeof field, "abcd", "output_format");
      },
      testing::ExitedWithCode(1),
      "^the value of option \"output_format\" is longer than 3 characters\n$");
}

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
  testsupport::write_file(path, "old content that is longer");
  std::ofstream out;
  open_output_file(out, path);
  ASSERT_TRUE(out.is_open());
  out << "new\r\n";
  close_output_file(out, path);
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
  EXPECT_FALSE(file_exists(path));
}

TEST(CloseOutputFileDeathTest, FailedWriteIsReported) {
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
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
