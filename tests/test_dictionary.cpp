// The two-column dictionary: loading a dictionary file, lookups with their
// default answer, the key-ordered print, the definitions report, and the
// refusals that end the process.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "mapdictionary.h"
#include "support.h"

namespace {

using testsupport::CoutRecorder;
using testsupport::newline_ends;
using testsupport::TempDir;
using testsupport::write_file;

const char kSizeLine[] = "\nCMapDictionary::_set_nr_defitions:_nr_defitions.size()=";
const char kListPrefix[] = "\nCMapDictionary::_set_nr_defitions:_nr_defitions: ";

/// The report a load writes for the given count and definition list, where
/// each definition is already followed by its blank.
std::string report(int count, const std::string& listed) {
  return kSizeLine + std::to_string(count) + "\n" + kListPrefix + listed + "\n";
}

/// A dictionary file in a fresh folder; name() is a writable C text, as the
/// constructor takes it.
class DictionaryFile {
public:
  explicit DictionaryFile(const std::string& content) : path_(dir_.file("dict.tab")) {
    write_file(path_, content);
  }
  void rewrite(const std::string& content) { write_file(path_, content); }
  char* name() { return &path_[0]; }
  const std::string& path() const { return path_; }

private:
  TempDir dir_;
  std::string path_;
};

/// Loads d and returns what the load wrote to standard output, checking
/// that its two report lines end with a flush and that their leading
/// newlines are bare.
std::string load(CMapDictionary& d) {
  CoutRecorder rec;
  d.set_dictionary_content();
  const std::string text = rec.text();
  EXPECT_EQ(rec.flushes(), (std::vector<std::size_t>{text.find('\n', 1) + 1, text.size()}))
      << testing::PrintToString(text);
  return text;
}

std::string printed(CMapDictionary& d) {
  std::ostringstream os;
  d.print(os);
  return os.str();
}

std::string lookup(CDictionary& d, std::string key) { return d.get_definition(key); }

TEST(MapDictionary, LineRulesDecideWhatEachKeyMeans) {
  struct Case {
    const char* why;
    std::string content;
    std::string key;
    std::string definition;
    int keys;
  };
  const std::vector<Case> cases = {
      {"first line of a key wins", "k\td1\nk\td2\n", "k", "d1", 1},
      {"empty definition answers NA", "k\t\n", "k", "NA", 1},
      {"a key may define itself", "k\tk\n", "k", "k", 1},
      {"fields after the second are ignored", "k\td\t0.5\tx\n", "k", "d", 1},
      {"comment lines are skipped", "#k\tc1\n>k\tc2\nk\td\n", "k", "d", 1},
      {"a blank before # is no comment", " #k\td\n", " #k", "d", 1},
      {"lines without TAB and empty lines give nothing", "a\tx\nnotab\n\nb\ty", "b", "y", 2},
      {"a CR before LF stays in the definition", "k\td\r\n", "k", "d\r", 1},
      {"keys are case-sensitive", "K\tupper\nk\tlower\n", "k", "lower", 2},
      {"the empty key is a key", "\td\n", "", "d", 1},
      {"several keys may share a definition", "a\tx\nb\tx\n", "b", "x", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DictionaryFile f(c.content);
    CMapDictionary d(f.name());
    load(d);
    EXPECT_EQ(d.num_of_keys(), c.keys);
    EXPECT_EQ(lookup(d, c.key), c.definition);
    EXPECT_EQ(d.num_of_keys(), c.keys) << "a stored key must not be added again";
  }
}

TEST(MapDictionary, LookupOfMissingKeyAnswersNAAndEntersTheKey) {
  DictionaryFile f("b\tx\na\ty\n");
  CMapDictionary d(f.name());
  load(d);
  ASSERT_EQ(d.num_of_keys(), 2);

  EXPECT_EQ(lookup(d, "zz"), "NA");
  EXPECT_EQ(d.num_of_keys(), 3);
  EXPECT_EQ(printed(d), "a\ty\nb\tx\nzz\t\n");

  EXPECT_EQ(lookup(d, "zz"), "NA") << "the entered key still has no definition";
  EXPECT_EQ(d.num_of_keys(), 3);
}

TEST(MapDictionary, PrintWritesOneFlushedLinePerKeyInByteOrder) {
  // File order b, a, B; byte order puts the capital first. print() without
  // a stream writes to standard output.
  DictionaryFile f("b\tx\na\ty\nB\tz\n");
  CMapDictionary d(f.name());
  load(d);

  CoutRecorder rec;
  d.print();
  EXPECT_EQ(rec.text(), "B\tz\na\ty\nb\tx\n");
  EXPECT_EQ(rec.flushes(), newline_ends(rec.text())) << "each line ends with a flush";
}

/// Replaces the line form; print() must reach it through the virtual call.
class TaggedDictionary : public CMapDictionary {
public:
  using CMapDictionary::CMapDictionary;
  using CMapDictionary::print;
  void print(std::ostream& os) override { os << "tagged:" << num_of_keys() << "\n"; }
};

TEST(MapDictionary, PrintWithoutStreamDispatchesToDerivedForm) {
  DictionaryFile f("a\tx\nb\ty\n");
  TaggedDictionary d(f.name());
  load(d);
  testing::internal::CaptureStdout();
  d.print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "tagged:2\n");

  CDictionary& base = d;
  std::ostringstream os;
  base.print(os);
  EXPECT_EQ(os.str(), "tagged:2\n");
}

TEST(MapDictionary, LoadReportsDistinctDefinitionsInByteOrder) {
  struct Case {
    const char* why;
    std::string content;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a shared definition counts once", "k1\tx\nk2\tx\nk3\ty\n", report(2, "x y ")},
      {"definitions follow byte order, not key order", "a\ty\nb\tx\nc\tX\n", report(3, "X x y ")},
      {"the empty definition is listed as nothing but its blank", "a\t\nb\tx\n", report(2, " x ")},
      {"a later definition of a key is not listed", "k\tfirst\nk\tsecond\n", report(1, "first ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DictionaryFile f(c.content);
    CMapDictionary d(f.name());
    EXPECT_EQ(load(d), c.expected);
  }
}

TEST(MapDictionary, SecondLoadOfChangedFileAddsOnlyNewKeysAndReportsAgain) {
  DictionaryFile f("a\t1\nb\t2\n");
  CMapDictionary d(f.name());
  EXPECT_EQ(load(d), report(2, "1 2 "));

  f.rewrite("a\tchanged\nc\t3\nd\t1\n");
  EXPECT_EQ(load(d), report(3, "1 2 3 "));
  EXPECT_EQ(d.num_of_keys(), 4);
  EXPECT_EQ(printed(d), "a\t1\nb\t2\nc\t3\nd\t1\n");
}

TEST(MapDictionary, KeyLookedUpBeforeReloadKeepsItsEmptyDefinition) {
  // The lookup enters "c" with an empty definition; the reload finds it
  // present and leaves it so, and the report lists the empty definition.
  DictionaryFile f("a\t1\n");
  CMapDictionary d(f.name());
  load(d);
  EXPECT_EQ(lookup(d, "c"), "NA");

  f.rewrite("c\t3\n");
  EXPECT_EQ(load(d), report(2, " 1 "));
  EXPECT_EQ(lookup(d, "c"), "NA");
  EXPECT_EQ(printed(d), "a\t1\nc\t\n");
}

// The object owns a raw heap copy of the file name; a copy would release it
// twice.
static_assert(!std::is_copy_constructible<CMapDictionary>::value, "");
static_assert(!std::is_copy_assignable<CMapDictionary>::value, "");

TEST(MapDictionary, ConstructorKeepsItsOwnCopyOfTheFileName) {
  DictionaryFile f("k\td\n");
  std::string name = f.path();
  CMapDictionary d(&name[0]);
  name.assign(name.size(), 'x');
  load(d);
  EXPECT_EQ(lookup(d, "k"), "d");
}

TEST(MapDictionary, UnloadedDictionaryIsEmptyAndAnswersNA) {
  // The constructor does not open the file, so a missing one is no fault yet.
  std::string name = "/nonexistent/dict.tab";
  CMapDictionary d(&name[0]);
  EXPECT_EQ(d.num_of_keys(), 0);
  EXPECT_EQ(printed(d), "");
  EXPECT_EQ(lookup(d, "k"), "NA");
  EXPECT_EQ(printed(d), "k\t\n");
}

TEST(MapDictionary, QueryHelpersComputeNothing) {
  DictionaryFile f("a\tx\nb\ty\nc\tx\n");
  CMapDictionary d(f.name());
  load(d);
  lookup(d, "a");

  EXPECT_EQ(d.num_of_uniq_defitions(), 0);
  const std::set<std::string> keys = {"a", "b", "missing"};
  std::map<std::string, std::string>& batch = d.return_batch_query(keys);
  EXPECT_TRUE(batch.empty());
  batch["stale"] = "entry";
  EXPECT_TRUE(d.return_batch_query(keys).empty()) << "each call empties the answer";
  EXPECT_EQ(&d.return_batch_query({}), &batch) << "the answer is the object's own map";

  std::set<std::string>& queried = d.return_uniq_defitions_queried(keys);
  EXPECT_TRUE(queried.empty());
  queried.insert("stale");
  EXPECT_TRUE(d.return_uniq_defitions_queried(keys).empty());
  EXPECT_EQ(&d.return_uniq_defitions_queried({}), &queried);
  EXPECT_EQ(d.num_of_keys(), 3) << "the helpers do not touch the key table";
}

using MapDictionaryDeathTest = testing::Test;

TEST_F(MapDictionaryDeathTest, FileWithoutEntriesIsRefused) {
  struct Case {
    const char* why;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"comment lines only", "# header\n>k\td\n#k\td\n"},
      {"lines without TAB only", "a\nb\n\n"},
      {"lines without TAB, CR line ends", "a\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DictionaryFile f(c.content);
    const std::string expected = "CMapDictionary::set_dictionary_content: no entry in \"" +
                                 f.path() + "\": viPairsIn.size() > 0 failed\n";
    EXPECT_EXIT(
        {
          CMapDictionary d(f.name());
          d.set_dictionary_content();
        },
        testing::ExitedWithCode(1), testing::Eq(expected));
  }
}

// What the reader refuses never reaches the dictionary's own test: its
// message and status end the process.
TEST_F(MapDictionaryDeathTest, FileThatTheReaderRefusesEndsWithItsMessage) {
  TempDir dir;
  std::string missing = dir.file("missing.tab");
  EXPECT_EXIT(
      {
        CMapDictionary d(&missing[0]);
        d.set_dictionary_content();
      },
      testing::ExitedWithCode(1), testing::Eq("can not open input file \"" + missing + "\"\n"));

  DictionaryFile f(std::string(1024, 'k') + "\td\nk\td\n");
  EXPECT_EXIT(
      {
        CMapDictionary d(f.name());
        d.set_dictionary_content();
      },
      testing::ExitedWithCode(1),
      testing::Eq("line 1 of \"" + f.path() + "\" is longer than 1023 bytes\n"));
}

}  // namespace
