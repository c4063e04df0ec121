// Endpoint-list utilities of the MS02 permutation: conversions, self-pair
// and repeated-pair searches, swap-position draws, and their traces.
//
// An endpoint list holds two entries per edge; entries 2k and 2k+1 form
// slot k. The random searches are checked draw by draw: the test seeds
// rand() itself and replays the same draws to know what must be taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"
#include "util.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testsupport::entries_of;

typedef std::multimap<int, int> Edges;
typedef std::vector<int> Ints;

/// The next `count` values of MyRandom(n) after srand(seed).
Ints draws_after_seed(unsigned seed, int n, int count) {
  std::srand(seed);
  MyRandom rnd;
  Ints d;
  for (int i = 0; i < count; ++i) d.push_back(rnd(n));
  return d;
}

/// The rand() value that follows `used` draws after srand(seed).
int rand_after(unsigned seed, int used) {
  std::srand(seed);
  for (int i = 0; i < used; ++i) std::rand();
  return std::rand();
}

Edges edges_in_order(const std::vector<std::pair<int, int> >& entries) {
  Edges m;
  for (const auto& e : entries) m.insert(e);
  return m;
}

// ---------------------------------------------------------------------------
// even_num, exists_vi, ajacent_vi, array_to_vector_int
// ---------------------------------------------------------------------------

TEST(EvenNum, RoundsDownToEvenIncludingNegatives) {
  const int cases[][2] = {{7, 6},   {6, 6},   {1, 0},   {0, 0},
                          {-1, -2}, {-3, -4}, {-4, -4}, {2147483647, 2147483646}};
  for (const auto& c : cases) EXPECT_EQ(even_num(c[0]), c[1]) << c[0];
}

TEST(IntVectorQueries, ExistsAndAdjacentAndArrayAppendWriteNothing) {
  Ints v = {4, 9, -2};
  CaptureStdout();
  EXPECT_TRUE(exists_vi(v, 9));
  EXPECT_FALSE(exists_vi(v, 5));
  Ints empty;
  EXPECT_FALSE(exists_vi(empty, 0));
  EXPECT_TRUE(ajacent_vi(v, 5));   // 4 + 1
  EXPECT_TRUE(ajacent_vi(v, -3));  // -2 - 1
  EXPECT_TRUE(ajacent_vi(v, 9));
  EXPECT_FALSE(ajacent_vi(v, 7));
  EXPECT_FALSE(ajacent_vi(empty, 0));
  int a[] = {1, 2, 3};
  array_to_vector_int(a, v, 2);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(v, (Ints{4, 9, -2, 1, 2}));  // appended, not replaced
}

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

TEST(Conversions, MultimapToVectorKeepsInsertionOrderOfEqualKeys) {
  Edges m = edges_in_order({{0, 5}, {0, 1}, {2, 3}});
  Ints out = {99};
  CaptureStdout();
  mlmapii_to_vector(m, out);
  EXPECT_EQ(GetCapturedStdout(), "util::mlmapii_to_vector() viOut: 0 5 0 1 2 3 \n");
  EXPECT_EQ(out, (Ints{0, 5, 0, 1, 2, 3}));

  std::list<int> lout = {99};
  CaptureStdout();
  mlmapii_to_list(m, lout);
  EXPECT_EQ(GetCapturedStdout(), "util::mlmapii_to_list() liOut: 0 5 0 1 2 3 \n");
  EXPECT_EQ(lout, (std::list<int>{0, 5, 0, 1, 2, 3}));
}

TEST(Conversions, VectorToMultimapKeepsEachSlotAsDrawn) {
  Ints v = {3, 1, 1, 3, 2, 5, 2, 1};
  Edges m = edges_in_order({{7, 7}});
  CaptureStdout();
  vector_to_mlmapii(v, m);
  EXPECT_EQ(GetCapturedStdout(), "1:3\t2:5\t2:1\t3:1\t\n");
  EXPECT_EQ(entries_of(m), (std::vector<std::pair<int, int> >{{1, 3}, {2, 5}, {2, 1}, {3, 1}}));

  std::list<int> l(v.begin(), v.end());
  Edges m2 = edges_in_order({{7, 7}});
  CaptureStdout();
  list_to_mlmapii(l, m2);
  EXPECT_EQ(GetCapturedStdout(), "1:3\t2:5\t2:1\t3:1\t\n");
  EXPECT_EQ(entries_of(m2), entries_of(m));
}

TEST(Conversions, EmptyInputsStillWriteTheirTraceLines) {
  Edges m;
  Ints v = {1, 2};
  std::list<int> l = {1, 2};
  CaptureStdout();
  mlmapii_to_vector(m, v);
  mlmapii_to_list(m, l);
  Ints empty;
  Edges m2 = edges_in_order({{1, 2}});
  vector_to_mlmapii(empty, m2);
  EXPECT_EQ(GetCapturedStdout(),
            "util::mlmapii_to_vector() viOut: \n"
            "util::mlmapii_to_list() liOut: \n"
            "\n");
  EXPECT_TRUE(v.empty());
  EXPECT_TRUE(l.empty());
  EXPECT_TRUE(m2.empty());
}

// ---------------------------------------------------------------------------
// Self pairs, swaps, repeated pairs
// ---------------------------------------------------------------------------

TEST(SelfPairs, ListsFirstPositionsOfEqualSlots) {
  Ints v = {2, 2, 1, 3, 4, 4};
  Ints out = {42};
  CaptureStdout();
  find_SelfPairsFirstPositions_vector(v, out);
  EXPECT_EQ(GetCapturedStdout(),
            "viIn  2 2 1 3 4 4 \n"
            "viSelfPairsFirstPositions 0 4 \n");
  EXPECT_EQ(out, (Ints{0, 4}));
}

TEST(SelfPairs, EmptyListGivesEmptyResultWithTrace) {
  Ints v, out = {1};
  CaptureStdout();
  find_SelfPairsFirstPositions_vector(v, out);
  EXPECT_EQ(GetCapturedStdout(), "viIn  \nviSelfPairsFirstPositions \n");
  EXPECT_TRUE(out.empty());
}

TEST(SwapPositions, OnlyTheLengthOfTheSecondListCounts) {
  Ints v = {10, 11, 12, 13};
  Ints a = {0, 1}, b = {3};
  CaptureStdout();
  swap_positions_in_vector(v, a, b);
  EXPECT_EQ(GetCapturedStdout(),
            "swap_positions_in_vector()::viIn Before: 10 11 12 13 \n"
            "swap_positions_in_vector()::viIn After : 13 11 12 10 \n");
  EXPECT_EQ(v, (Ints{13, 11, 12, 10}));
}

TEST(SwapPositions, SwapsInListOrderSoLaterSwapsSeeEarlierOnes) {
  Ints v = {1, 2, 3};
  Ints a = {0, 0}, b = {1, 2};
  CaptureStdout();
  swap_positions_in_vector(v, a, b);
  GetCapturedStdout();
  EXPECT_EQ(v, (Ints{3, 1, 2}));
}

TEST(RepeatedPairs, EveryRepetitionPointsBackToTheFirstSlot) {
  // Slot 2 repeats slot 0 reversed, slot 3 repeats it as is.
  Ints v = {1, 2, 3, 4, 2, 1, 1, 2};
  Ints out = {5};
  CaptureStdout();
  find_positions_of_first_redundant_pairs(v, out);
  EXPECT_EQ(GetCapturedStdout(),
            "\nfind_positions_of_first_redundant_pairs()::viIn: 1 2 3 4 2 1 1 2 \n"
            "find_positions_of_first_redundant_pairs()::viRedundantPairPositions: "
            "0 1 4 5 0 1 6 7 \n"
            "\n");
  EXPECT_EQ(out, (Ints{0, 1, 4, 5, 0, 1, 6, 7}));
}

TEST(RepeatedPairs, RepeatedSelfPairsAndEmptyList) {
  Ints v = {3, 3, 1, 2, 3, 3};
  Ints out;
  CaptureStdout();
  find_positions_of_first_redundant_pairs(v, out);
  GetCapturedStdout();
  EXPECT_EQ(out, (Ints{0, 1, 4, 5}));

  Ints empty;
  CaptureStdout();
  find_positions_of_first_redundant_pairs(empty, out);
  EXPECT_EQ(GetCapturedStdout(),
            "\nfind_positions_of_first_redundant_pairs()::viIn: \n"
            "find_positions_of_first_redundant_pairs()::viRedundantPairPositions: \n"
            "\n");
  EXPECT_TRUE(out.empty());
}

// ---------------------------------------------------------------------------
// Swap positions for self pairs
// ---------------------------------------------------------------------------

TEST(NewPositions, HopelessSelfPairTakesTheLastOfFiveNRedraws) {
  // {(5,5)}: no position is two away from 0, so 1 + 5 * 2 draws are made
  // and the last one is taken.
  Ints v = {5, 5}, self = {0}, out = {7};
  const Ints d = draws_after_seed(42, 2, 11);
  std::srand(42);
  CaptureStdout();
  find_new_positions(v, self, out);
  const int next = std::rand();
  std::string expected = "Assuming a small fraction of self-pairing.For 0:";
  for (int x : d) expected += std::to_string(x) + "|";
  expected += " viNewPositions " + std::to_string(d.back()) + " \n";
  EXPECT_EQ(GetCapturedStdout(), expected);
  EXPECT_EQ(out, (Ints{d.back()}));
  EXPECT_EQ(next, rand_after(42, 11));
  EXPECT_EQ(v, (Ints{5, 5}));
}

TEST(NewPositions, RedrawsUntilFarFromSelfPairsAndNotTakenBefore) {
  //   slots: (1,1) (2,2) (3,4) (5,6)
  // For 0 the allowed positions are 3..7 (not a self position, two away);
  // for 2 they are 4..7 minus the position taken for 0.
  Ints v = {1, 1, 2, 2, 3, 4, 5, 6}, self = {0, 2}, out;
  const Ints d = draws_after_seed(42, 8, 400);
  std::string expected = "Assuming a small fraction of self-pairing.";
  Ints want;
  std::size_t i = 0;
  for (int p : self) {
    expected += "For " + std::to_string(p) + ":";
    while (true) {
      const int r = d.at(i++);
      expected += std::to_string(r) + "|";
      const bool ok = p == 0 ? r >= 3 : (r >= 4 && (want.empty() || r != want[0]));
      if (ok) {
        want.push_back(r);
        break;
      }
    }
  }
  expected += " viNewPositions " + std::to_string(want[0]) + " " + std::to_string(want[1]) + " \n";
  std::srand(42);
  CaptureStdout();
  find_new_positions(v, self, out, 2);
  const int next = std::rand();
  EXPECT_EQ(GetCapturedStdout(), expected);
  EXPECT_EQ(out, want);
  EXPECT_EQ(next, rand_after(42, static_cast<int>(i)));
}

TEST(NewPositions, NoSelfPairsDrawNothing) {
  Ints v = {1, 2}, self, out = {3};
  std::srand(42);
  CaptureStdout();
  find_new_positions(v, self, out);
  const int next = std::rand();
  EXPECT_EQ(GetCapturedStdout(), "Assuming a small fraction of self-pairing. viNewPositions \n");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(next, rand_after(42, 0));
}

// ---------------------------------------------------------------------------
// Swap position for the first repeated pair
// ---------------------------------------------------------------------------

const char kRej[] = "find_a_new_position_for_the_first_redundant_pair_position()::count=";
const char kTaken[] = "find_a_new_position_for_the_first_redundant_pair_position()::iNewPos=";
const char kWarning[] =
    "Warning::find_a_new_position_for_the_first_redundant_pair_position()::count=countmax\n";

/// The trace of a search whose candidates d[0 .. rejected-1] are refused and
/// which then takes d[rejected], with the warning when it ran out of tests.
std::string repeated_pair_trace(const Ints& d, int rejected, bool warned) {
  std::string t;
  for (int k = 0; k < rejected; ++k) {
    t += kRej + std::to_string(k + 1) + " iNewPos=" + std::to_string(d.at(k)) + "\n";
  }
  if (warned) t += kWarning;
  return t + kTaken + std::to_string(d.at(rejected)) + "\n";
}

struct SearchRun {
  std::string trace;
  Ints out;
  int next_rand;  ///< the rand() value right after the call
};

SearchRun search_after_seed(unsigned seed, Ints v, Ints red) {
  SearchRun r;
  r.out = {9};
  std::srand(seed);
  CaptureStdout();
  find_a_new_position_for_the_first_redundant_pair_position(v, red, r.out);
  r.next_rand = std::rand();
  r.trace = GetCapturedStdout();
  return r;
}

TEST(RepeatedPairPosition, TakesFirstCandidateInASlotWithoutEitherEnd) {
  //   slots: (1,2) (3,4) (2,1) (5,6)   slot 2 repeats slot 0
  // Positions of red and slots holding 2 are refused: only 2, 3, 6, 7 pass.
  const Ints d = draws_after_seed(42, 8, 20);
  int k = 0;
  while (!(d.at(k) == 2 || d[k] == 3 || d[k] == 6 || d[k] == 7)) ++k;
  SearchRun r = search_after_seed(42, {1, 2, 3, 4, 2, 1, 5, 6}, {0, 1, 4, 5});
  EXPECT_EQ(r.trace, repeated_pair_trace(d, k, false));
  EXPECT_EQ(r.out, (Ints{d[k]}));
  EXPECT_EQ(r.next_rand, rand_after(42, k + 1));
}

TEST(RepeatedPairPosition, AllCandidatesRefusedWarnsThenTakesNextDrawUntested) {
  // Every position is in red, so all 20 (= max(4, 20)) tests fail.
  const Ints d = draws_after_seed(42, 4, 21);
  SearchRun r = search_after_seed(42, {1, 2, 1, 2}, {0, 1, 2, 3});
  EXPECT_EQ(r.trace, repeated_pair_trace(d, 20, true));
  EXPECT_EQ(r.out, (Ints{d[20]}));
  EXPECT_EQ(r.next_rand, rand_after(42, 21));
}

TEST(RepeatedPairPosition, LongListAllowsAsManyTestsAsEntries) {
  // 24 entries: countmax is 24, not 20. Slot 1 repeats slot 0 as (2, 1),
  // and every slot holds a 2, so all 24 candidates are refused.
  Ints v = {1, 2, 2, 1};
  for (int i = 0; i < 10; ++i) v.insert(v.end(), {2, 20 + i});
  const Ints d = draws_after_seed(42, 24, 25);
  SearchRun r = search_after_seed(42, v, {0, 1, 2, 3});
  EXPECT_EQ(r.trace, repeated_pair_trace(d, 24, true));
  EXPECT_EQ(r.next_rand, rand_after(42, 25));
}

TEST(RepeatedPairPosition, AcceptedOnTheLastAllowedTestGivesNoWarning) {
  // 20 entries, so 20 tests are allowed; every slot but the last holds a 2,
  // so only positions 18 and 19 pass. Look for a seed whose first 19 draws
  // miss them and whose 20th hits.
  Ints v = {1, 2, 2, 1, 2, 3, 2, 4, 2, 5, 2, 6, 2, 9, 2, 10, 2, 11, 7, 8};
  unsigned seed = 0;
  Ints d;
  for (unsigned s = 1; s < 100000 && seed == 0; ++s) {
    d = draws_after_seed(s, 20, 20);
    bool fits = d[19] >= 18;
    for (int k = 0; k < 19 && fits; ++k) fits = d[k] < 18;
    if (fits) seed = s;
  }
  ASSERT_NE(seed, 0u) << "no seed found";
  SearchRun r = search_after_seed(seed, v, {0, 1, 2, 3});
  EXPECT_EQ(r.trace, repeated_pair_trace(d, 19, false)) << "seed " << seed;
  EXPECT_EQ(r.out, (Ints{d[19]}));
  EXPECT_EQ(r.next_rand, rand_after(seed, 20));
}

TEST(RepeatedPairPosition, WithoutARepeatedPairNothingIsDrawnOrWritten) {
  // Callers only search when a pair repeats; an empty list is left alone.
  SearchRun r = search_after_seed(42, {1, 2, 3, 4}, {});
  EXPECT_EQ(r.trace, "");
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(r.next_rand, rand_after(42, 0));
}

// ---------------------------------------------------------------------------
// Ends of line: every newline of the traces flushes, except the two that
// the repeated-pair listing writes as a bare newline
// ---------------------------------------------------------------------------

TEST(TraceFlushes, EveryTraceFlushesExactlyAtItsEndsOfLine) {
  using testsupport::CoutRecorder;
  using testsupport::newline_ends;
  struct Case {
    const char* name;
    std::function<void()> call;
    bool bare_newlines_around;  ///< the listing's leading and final "\n"
  };
  const std::vector<Case> cases = {
      {"mlmapii_to_vector",
       [] {
         Edges m = {{1, 2}};
         Ints o;
         mlmapii_to_vector(m, o);
       },
       false},
      {"mlmapii_to_list",
       [] {
         Edges m = {{1, 2}};
         std::list<int> o;
         mlmapii_to_list(m, o);
       },
       false},
      {"vector_to_mlmapii",
       [] {
         Ints v = {1, 2, 3, 4};
         Edges m;
         vector_to_mlmapii(v, m);
       },
       false},
      {"list_to_mlmapii",
       [] {
         std::list<int> l = {1, 2};
         Edges m;
         list_to_mlmapii(l, m);
       },
       false},
      {"find_SelfPairsFirstPositions_vector",
       [] {
         Ints v = {2, 2, 1, 3}, o;
         find_SelfPairsFirstPositions_vector(v, o);
       },
       false},
      {"find_new_positions",
       [] {
         std::srand(42);
         Ints v = {1, 1, 2, 3, 4, 5}, s = {0}, o;
         find_new_positions(v, s, o);
       },
       false},
      {"swap_positions_in_vector",
       [] {
         Ints v = {1, 2, 3}, a = {0}, b = {2};
         swap_positions_in_vector(v, a, b);
       },
       false},
      {"find_positions_of_first_redundant_pairs",
       [] {
         Ints v = {1, 2, 2, 1}, o;
         find_positions_of_first_redundant_pairs(v, o);
       },
       true},
      {"find_a_new_position_for_the_first_redundant_pair_position",
       [] {
         std::srand(42);
         Ints v = {1, 2, 1, 2}, r = {0, 1, 2, 3}, o;
         find_a_new_position_for_the_first_redundant_pair_position(v, r, o);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoutRecorder rec;
    c.call();
    const std::string text = rec.text();
    std::vector<std::size_t> want = newline_ends(text);
    ASSERT_FALSE(want.empty());
    if (c.bare_newlines_around) {
      ASSERT_EQ(want.front(), 1u);
      ASSERT_EQ(want.back(), text.size());
      want = std::vector<std::size_t>(want.begin() + 1, want.end() - 1);
    }
    EXPECT_EQ(rec.flushes(), want) << text;
  }
}

TEST(PrintElementsVi, WritesTheBytesAndTheFlushOfPrintElements) {
  using testsupport::CoutRecorder;
  std::srand(42);
  Ints big;
  // Long enough to fill several output blocks, with the widest entries.
  for (int i = 0; i < 30000; ++i) {
    big.push_back(i % 3 == 0 ? INT_MIN : i % 3 == 1 ? INT_MAX : std::rand() - 1073741824);
  }
  const std::vector<Ints> lists = {{}, {0}, {-1, 7, -2147483647 - 1, 2147483647}, big};
  for (const Ints& v : lists) {
    SCOPED_TRACE("size " + std::to_string(v.size()));
    std::string fast, slow;
    std::vector<std::size_t> fast_flushes, slow_flushes;
    {
      CoutRecorder rec;
      print_elements_vi(v, "prefix: ");
      fast = rec.text();
      fast_flushes = rec.flushes();
    }
    {
      CoutRecorder rec;
      PRINT_ELEMENTS(v, "prefix: ");
      slow = rec.text();
      slow_flushes = rec.flushes();
    }
    EXPECT_EQ(fast, slow);
    EXPECT_EQ(fast_flushes, slow_flushes);
  }
}

// ---------------------------------------------------------------------------
// The hashed lookups against the literal scans they replace
// ---------------------------------------------------------------------------

void literal_redundant(Ints& v, Ints& out) {
  out.clear();
  for (std::size_t p = 0; p + 1 < v.size(); p += 2) {
    for (std::size_t q = 0; q < p; q += 2) {
      const bool same =
          (v[q] == v[p] && v[q + 1] == v[p + 1]) || (v[q] == v[p + 1] && v[q + 1] == v[p]);
      if (same) {
        out.insert(out.end(), {int(q), int(q) + 1, int(p), int(p) + 1});
        break;
      }
    }
  }
  std::cout << "\nfind_positions_of_first_redundant_pairs()::viIn:";
  PRINT_ELEMENTS(v, " ");
  std::cout << "find_positions_of_first_redundant_pairs()::viRedundantPairPositions:";
  PRINT_ELEMENTS(out, " ");
  std::cout << "\n";
}

void literal_new_positions(Ints& v, Ints& self, Ints& out, int minDist) {
  std::cout << "Assuming a small fraction of self-pairing.";
  out.clear();
  MyRandom rnd;
  const int n = static_cast<int>(v.size());
  for (int p : self) {
    int r = rnd(n);
    std::cout << "For " << p << ":" << r << "|";
    int redraws = 0;
    while (exists_vi(self, r) || std::abs(p - r) < minDist || exists_vi(out, r)) {
      if (redraws >= 5 * n) break;
      r = rnd(n);
      std::cout << r << "|";
      ++redraws;
    }
    out.push_back(r);
  }
  PRINT_ELEMENTS(out, " viNewPositions ");
}

void literal_new_position(Ints& v, Ints& red, Ints& out) {
  out.clear();
  const int n = static_cast<int>(v.size());
  const int countmax = std::max(n, 20);
  MyRandom rnd;
  int count = 0;
  bool ok = false;
  int pos = rnd(n);
  while (count < countmax) {
    ++count;
    const int e = even_num(pos);
    if (!(exists_vi(red, pos) || v[e] == v[red[1]] || v[e] == v[red[2]] || v[e + 1] == v[red[1]] ||
          v[e + 1] == v[red[2]])) {
      ok = true;
      break;
    }
    std::cout << kRej << count << " iNewPos=" << pos << std::endl;
    pos = rnd(n);
  }
  if (!ok) std::cout << kWarning << std::flush;
  out.push_back(pos);
  std::cout << kTaken << pos << std::endl;
}

/// A random endpoint list over few node numbers, so that self pairs and
/// repeated pairs are common.
Ints random_endpoints(int slots, int values) {
  Ints v;
  for (int i = 0; i < 2 * slots; ++i) v.push_back(std::rand() % values);
  return v;
}

/// Lists the repeated pairs of v with the library and with the literal
/// scan, expects the same positions and trace, and gives the positions.
Ints listing_as_literal(Ints& v) {
  Ints fast, slow;
  CaptureStdout();
  find_positions_of_first_redundant_pairs(v, fast);
  const std::string fastTrace = GetCapturedStdout();
  CaptureStdout();
  literal_redundant(v, slow);
  EXPECT_EQ(fastTrace, GetCapturedStdout());
  EXPECT_EQ(fast, slow);
  return fast;
}

TEST(HashedLookupsEquivalence, SameResultsTracesAndDrawsAsLiteralScans) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    const int slots = std::rand() % 40;
    const int values = 1 + std::rand() % 8;
    Ints v = random_endpoints(slots, values);

    Ints fast = listing_as_literal(v);
    if (HasFailure()) return;

    Ints self;
    CaptureStdout();
    find_SelfPairsFirstPositions_vector(v, self);
    GetCapturedStdout();
    const int minDist = 1 + static_cast<int>(seed % 3);
    Ints fastPos, slowPos;
    std::srand(seed * 7919u);
    CaptureStdout();
    find_new_positions(v, self, fastPos, minDist);
    const std::string fastNew = GetCapturedStdout();
    const int fastNext = std::rand();
    std::srand(seed * 7919u);
    CaptureStdout();
    literal_new_positions(v, self, slowPos, minDist);
    ASSERT_EQ(fastNew, GetCapturedStdout());
    ASSERT_EQ(fastPos, slowPos);
    ASSERT_EQ(fastNext, std::rand());

    if (!fast.empty()) {
      Ints fastOne, slowOne;
      std::srand(seed * 104729u);
      CaptureStdout();
      find_a_new_position_for_the_first_redundant_pair_position(v, fast, fastOne);
      const std::string fastRed = GetCapturedStdout();
      const int next = std::rand();
      std::srand(seed * 104729u);
      CaptureStdout();
      literal_new_position(v, fast, slowOne);
      ASSERT_EQ(fastRed, GetCapturedStdout());
      ASSERT_EQ(fastOne, slowOne);
      ASSERT_EQ(next, std::rand());
    }
  }
}

TEST(HashedLookupsEquivalence, LongListsListTheSameRepeatedPairs) {
  // Thousands of slots over few node numbers fill the lookup with colliding
  // pairs; the listing must still match the literal scan entry by entry.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    Ints v = random_endpoints(1000 * static_cast<int>(seed), 20 * static_cast<int>(seed));
    listing_as_literal(v);
    if (HasFailure()) return;
  }
}

TEST(BulkMultimapEquivalence, VectorToMultimapEqualsOneInsertPerSlot) {
  // The slots are appended after a stable sort; entries, their order among
  // equal keys and the trace must be those of one insert per slot.
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    // An odd length leaves a trailing entry that forms no slot.
    Ints v = random_endpoints(std::rand() % 60, 1 + std::rand() % 10);
    if (seed % 4 == 0) v.push_back(std::rand() % 10);
    Edges literal;
    for (std::size_t p = 0; p + 1 < v.size(); p += 2) literal.insert({v[p], v[p + 1]});
    std::string want;
    for (const auto& e : literal) {
      want += std::to_string(e.first) + ":" + std::to_string(e.second) + "\t";
    }
    want += "\n";
    Edges m = edges_in_order({{7, 7}});
    CaptureStdout();
    vector_to_mlmapii(v, m);
    EXPECT_EQ(GetCapturedStdout(), want);
    EXPECT_EQ(entries_of(m), entries_of(literal));
  }
}

}  // namespace
