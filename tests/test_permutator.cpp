// The MS02 generator: traces, result values, degree keeping, and its
// reseeding with the clock.
//
// The generator seeds rand() with the current second itself, so a test can
// know its draws only by running it within one second and seeding a replay
// with that second; elsewhere the tests check properties that hold for every
// seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "permutator.h"
#include "repeated_pair_repair.h"
#include "support.h"
#include "util.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

typedef std::multimap<int, int> Edges;

struct GeneratorRun {
  int result = -1;
  std::string trace;
  std::time_t second = 0;
  int next_rand = 0;  ///< the rand() value right after the call
};

/// Runs the generator on in into out, retrying until the call started and
/// ended within the same second, so that `second` is its seed.
GeneratorRun run_in_one_second(CPermutator& p, Edges& in, Edges& out) {
  const Edges out_before = out;
  for (int attempt = 0;; ++attempt) {
    out = out_before;
    GeneratorRun r;
    r.second = std::time(nullptr);
    CaptureStdout();
    r.result = p.generate_MS02_null_pairs_without_self_pairs_1(in, out);
    r.next_rand = std::rand();
    r.trace = GetCapturedStdout();
    if (std::time(nullptr) == r.second || attempt == 5) return r;
  }
}

std::map<int, int> degrees(const Edges& m) {
  std::map<int, int> d;
  for (const auto& e : m) {
    ++d[e.first];
    ++d[e.second];
  }
  return d;
}

/// A simple random graph in node numbers, smaller number as key, as the
/// reader gives it.
Edges random_simple_graph(unsigned seed, int nodes, int edges) {
  std::srand(seed);
  std::map<std::pair<int, int>, bool> seen;
  Edges m;
  while (static_cast<int>(m.size()) < edges) {
    int a = std::rand() % nodes, b = std::rand() % nodes;
    if (a == b) continue;
    if (b < a) std::swap(a, b);
    if (seen[{a, b}]) continue;
    seen[{a, b}] = true;
    m.insert({a, b});
  }
  return m;
}

const char kHead[] =
    "\tCPermutator::generate_MS02_null_pairs_without_self_pairs_1\n"
    "\tvector<int> implementation\n"
    "\tCall srand() before using this routine!\n";

TEST(MS02Generator, EmptyInputEmptiesOutAndWritesEveryTrace) {
  CPermutator p;
  Edges in, out = {{4, 5}};
  GeneratorRun r = run_in_one_second(p, in, out);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(p.iMaxRounds, 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(r.trace, std::string(kHead) +
                         "util::mlmapii_to_vector() viOut: \n"
                         "CPermutator, shuffled viIn : \n"
                         "\n"
                         "viIn  \n"
                         "viSelfPairsFirstPositions \n"
                         "\nfind_positions_of_first_redundant_pairs()::viIn: \n"
                         "find_positions_of_first_redundant_pairs()::viRedundantPairPositions: \n"
                         "\n"
                         "\n");
}

TEST(MS02Generator, SingleEdgeMakesExactlyOneDrawThatMayTurnItAround) {
  //   3 --- 7
  CPermutator p;
  Edges in = {{3, 7}}, out;
  GeneratorRun r = run_in_one_second(p, in, out);
  std::srand(static_cast<unsigned>(r.second));
  const int d = MyRandom()(2);
  const int after_one_draw = std::rand();
  const int x = d == 0 ? 7 : 3, y = d == 0 ? 3 : 7;
  const std::string slot = std::to_string(x) + " " + std::to_string(y) + " ";

  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(p.iMaxRounds, 2);
  EXPECT_EQ(out, (Edges{{x, y}}));
  EXPECT_EQ(r.next_rand, after_one_draw) << "more than one draw was made";
  EXPECT_EQ(r.trace, std::string(kHead) +
                         "util::mlmapii_to_vector() viOut: 3 7 \n"
                         "CPermutator, shuffled viIn : " +
                         slot +
                         "\n"
                         "\n"
                         "viIn  " +
                         slot +
                         "\n"
                         "viSelfPairsFirstPositions \n"
                         "\nfind_positions_of_first_redundant_pairs()::viIn: " +
                         slot +
                         "\n"
                         "find_positions_of_first_redundant_pairs()::viRedundantPairPositions: \n"
                         "\n" +
                         std::to_string(x) + ":" + std::to_string(y) + "\t\n");
}

TEST(MS02Generator, UnrepairableSelfPairGivesPassCountAndLeavesOutAlone) {
  // {(0,0)}: no swap position is two away from the pair, so both passes
  // leave it in place.
  CPermutator p;
  Edges in = {{0, 0}}, out = {{8, 9}};
  GeneratorRun r = run_in_one_second(p, in, out);
  EXPECT_EQ(r.result, 2);
  EXPECT_EQ(p.iMaxRounds, 2);
  EXPECT_EQ(out, (Edges{{8, 9}}));
  EXPECT_EQ(in, (Edges{{0, 0}}));
  std::size_t listings = 0;
  for (std::size_t at = r.trace.find("viSelfPairsFirstPositions 0 \n"); at != std::string::npos;
       at = r.trace.find("viSelfPairsFirstPositions 0 \n", at + 1)) {
    ++listings;
  }
  EXPECT_EQ(listings, 3u);  // before the first pass and after each of two
  EXPECT_EQ(r.trace.find("find_positions_of_first_redundant_pairs"), std::string::npos);
  EXPECT_EQ(r.trace.substr(r.trace.size() - 29), "viSelfPairsFirstPositions 0 \n");
}

TEST(MS02Generator, KeepsEveryDegreeAndLeavesInputUntouched) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("graph seed " + std::to_string(seed));
    CPermutator p;
    Edges in = random_simple_graph(seed, 60, 150);
    const Edges in_copy = in;
    Edges out;
    GeneratorRun r = run_in_one_second(p, in, out);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(p.iMaxRounds, 300);
    EXPECT_EQ(in, in_copy);
    EXPECT_EQ(out.size(), in.size());
    EXPECT_EQ(degrees(out), degrees(in));
  }
}

TEST(MS02Generator, TraceShowsShuffledListAndFinalEdges) {
  CPermutator p;
  Edges in = random_simple_graph(7, 20, 30);
  Edges out;
  GeneratorRun r = run_in_one_second(p, in, out);
  ASSERT_EQ(r.result, 0);
  std::istringstream lines(r.trace);
  std::string line, flat, shuffled, last;
  for (int i = 0; i < 3; ++i) std::getline(lines, line);
  std::getline(lines, flat);
  std::getline(lines, shuffled);
  while (std::getline(lines, line)) last = line;

  const std::string flat_prefix = "util::mlmapii_to_vector() viOut: ";
  const std::string shuffled_prefix = "CPermutator, shuffled viIn : ";
  ASSERT_EQ(flat.compare(0, flat_prefix.size(), flat_prefix), 0);
  ASSERT_EQ(shuffled.compare(0, shuffled_prefix.size(), shuffled_prefix), 0);
  std::multiset<int> a, b;
  std::istringstream fa(flat.substr(flat_prefix.size()));
  std::istringstream fb(shuffled.substr(shuffled_prefix.size()));
  for (int x; fa >> x;) a.insert(x);
  for (int x; fb >> x;) b.insert(x);
  EXPECT_EQ(a.size(), 60u);
  EXPECT_EQ(a, b);

  std::string expected_last;
  for (const auto& e : out) {
    expected_last += std::to_string(e.first) + ":" + std::to_string(e.second) + "\t";
  }
  EXPECT_EQ(last, expected_last);
}

TEST(MS02Generator, ReseedsWithTheClockSoTheCallersSeedHasNoEffect) {
  CPermutator p;
  Edges in = random_simple_graph(11, 40, 80);
  for (int attempt = 0; attempt < 5; ++attempt) {
    Edges out1, out2;
    std::srand(1);
    GeneratorRun r1 = run_in_one_second(p, in, out1);
    std::srand(2);
    GeneratorRun r2 = run_in_one_second(p, in, out2);
    if (r1.second != r2.second) continue;
    EXPECT_EQ(out1, out2);
    EXPECT_EQ(r1.trace, r2.trace);
    return;
  }
  FAIL() << "the two calls never fell within one second";
}

TEST(MS02Generator, EveryTraceLineFlushesButTheRepeatedPairListingsBareNewlines) {
  // The repeated-pair listing opens with a bare newline and ends with one;
  // every other newline of the generator's trace is an end of line.
  CPermutator p;
  Edges in = random_simple_graph(5, 12, 20), out;
  testsupport::CoutRecorder rec;
  ASSERT_EQ(p.generate_MS02_null_pairs_without_self_pairs_1(in, out), 0);
  const std::string text = rec.text();
  std::set<std::size_t> bare;
  const std::string open = "\nfind_positions_of_first_redundant_pairs()::viIn:";
  const std::string listed = "find_positions_of_first_redundant_pairs()::viRedundantPairPositions:";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    bare.insert(at + 1);
  }
  for (std::size_t at = text.find(listed); at != std::string::npos;
       at = text.find(listed, at + 1)) {
    const std::size_t eol = text.find('\n', at);
    ASSERT_EQ(text.at(eol + 1), '\n');
    bare.insert(eol + 2);
  }
  ASSERT_FALSE(bare.empty());
  std::vector<std::size_t> want;
  for (std::size_t end : testsupport::newline_ends(text)) {
    if (bare.count(end) == 0) want.push_back(end);
  }
  EXPECT_EQ(rec.flushes(), want);
}

// ---------------------------------------------------------------------------
// The repeated-pair phase carried from pass to pass against the phase as
// described, pass by pass
// ---------------------------------------------------------------------------

/// Stands in for std::cout's buffer like testsupport::CoutRecorder, noting
/// where every flush stood, but in time linear in the text: the traces of a
/// repair phase run to megabytes with a flush per line.
class TraceRecorder : public std::streambuf {
public:
  TraceRecorder() : old_(std::cout.rdbuf(this)) {}
  ~TraceRecorder() override { std::cout.rdbuf(old_); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  std::string text;
  std::vector<std::size_t> flushes;

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    flushes.push_back(text.size());
    return 0;
  }

private:
  std::streambuf* old_;
};

struct RepairRun {
  std::vector<int> list;
  int passes = -1;
  std::string trace;
  std::vector<std::size_t> flushes;
  int next_rand = 0;  ///< the rand() value right after the phase
};

RepairRun run_repair(bool incrementally, std::vector<int> list, int max_rounds, unsigned seed) {
  RepairRun r;
  std::srand(seed);
  {
    TraceRecorder rec;
    r.passes = incrementally ? repair_repeated_pairs_incrementally(list, max_rounds)
                             : repair_repeated_pairs_reference(list, max_rounds);
    r.trace = rec.text;
    r.flushes = rec.flushes;
  }
  r.next_rand = std::rand();
  r.list = list;
  return r;
}

void expect_same_repair(const std::vector<int>& list, int max_rounds, unsigned seed) {
  const RepairRun want = run_repair(false, list, max_rounds, seed);
  const RepairRun got = run_repair(true, list, max_rounds, seed);
  EXPECT_EQ(got.passes, want.passes);
  EXPECT_EQ(got.list, want.list);
  EXPECT_EQ(got.next_rand, want.next_rand) << "the draws differ";
  EXPECT_EQ(got.flushes, want.flushes);
  // Traces run to megabytes: show where they part, not both whole.
  if (got.trace != want.trace) {
    std::size_t at = 0;
    while (at < got.trace.size() && at < want.trace.size() && got.trace[at] == want.trace[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << "traces part at byte " << at << "\nreference: ..."
                  << want.trace.substr(from, 160) << "\nincremental: ..."
                  << got.trace.substr(from, 160);
  }
}

TEST(RepeatedPairRepairEquivalence, SameListTraceFlushesAndDrawsOnRandomLists) {
  // Few node numbers make repeated pairs common, repeated several times
  // over and in both orientations, with self pairs among them; a small pass
  // limit stops some phases with repeated pairs still listed.
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    // Lists over one to four numbers are mostly beyond repair: every pass
    // refuses all its candidates, so they are kept short.
    const bool crowded = seed % 3 == 0;
    const int values = crowded ? 1 + std::rand() % 4 : 5 + std::rand() % 26;
    const int slots = std::rand() % (crowded ? 12 : 60);
    std::vector<int> list;
    for (int i = 0; i < 2 * slots; ++i) list.push_back(std::rand() % values);
    if (seed % 11 == 0 && !list.empty()) list[std::rand() % list.size()] = -1 - std::rand() % 3;
    const int length = static_cast<int>(list.size());
    const int max_rounds = seed % 5 == 0 ? std::rand() % 4 : length;
    expect_same_repair(list, max_rounds, seed * 2654435761u);
    if (HasFailure()) return;
  }
}

TEST(RepeatedPairRepairEquivalence, SameOnTheListOfAShuffledNetwork) {
  // As the generator meets it: the shuffled endpoint list of a simple
  // network, thousands of slots, some of them repeated pairs.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    Edges edges = random_simple_graph(seed, 400, 3000);
    std::vector<int> list;
    for (const auto& e : edges) {
      list.push_back(e.first);
      list.push_back(e.second);
    }
    shuffle_with_MyRandom(list.begin(), list.end());
    expect_same_repair(list, static_cast<int>(list.size()), seed + 17);
    if (HasFailure()) return;
  }
}

TEST(RepeatedPairRepairEquivalence, HopelessPairTakesItsUntestedDrawAlike) {
  // {1,2} twice and nothing else: every candidate is refused, so each pass
  // warns and exchanges with an untested draw, which may lie in the same
  // slot or be the listed position itself.
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    expect_same_repair({1, 2, 1, 2}, 4, seed);
    expect_same_repair({1, 2, 2, 1, 1, 2}, 6, seed);
    if (HasFailure()) return;
  }
}

}  // namespace
