// MyRandom and the one shuffle rule of the suite: which draw maps to which
// index, and how many draws a shuffle takes with which counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "util.h"

namespace {

// The first `count` values that rand() gives after srand(seed).
std::vector<int> draws_after(unsigned seed, int count) {
  std::srand(seed);
  std::vector<int> r;
  for (int i = 0; i < count; ++i) r.push_back(std::rand());
  return r;
}

}  // namespace

TEST(MyRandom, CountOneAlwaysGivesZero) {
  std::srand(42);
  MyRandom rnd;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(rnd(1), 0);
}

TEST(MyRandom, DrawMapsToTheTruncatedScaledQuotient) {
  struct Case {
    int r, n, expected;
  } cases[] = {
      {0, 2, 0},
      {0, 1000, 0},
      {1073741823, 2, 0},  // just under one half
      {1073741824, 2, 1},  // just over one half
      {715827882, 3, 0},   // just under one third
      {715827883, 3, 1},
      {2147483646, 2, 1},  // the largest ordinary draw stays below n
      {2147483646, 1000, 999},
      {2147483646, 2147483647, 2147483646},
      {2147483647, 1, 0},  // the quotient 1 is clamped to n - 1
      {2147483647, 2, 1},
      {2147483647, 7, 6},
      {2147483647, 2147483647, 2147483646},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_index_of_draw(c.r, c.n), c.expected) << "r=" << c.r << " n=" << c.n;
  }
}

TEST(MyRandom, TakesExactlyOneDrawPerCall) {
  std::vector<int> r = draws_after(42, 3);
  std::srand(42);
  MyRandom rnd;
  EXPECT_EQ(rnd(10), _index_of_draw(r[0], 10));
  EXPECT_EQ(rnd(1000), _index_of_draw(r[1], 1000));
  EXPECT_EQ(std::rand(), r[2]);
}

TEST(ShuffleRule, ZeroOrOneElementDrawsNothingAndChangesNothing) {
  std::vector<int> next = draws_after(42, 1);
  std::srand(42);
  std::vector<int> none;
  shuffle_with_MyRandom(none.begin(), none.end());
  std::vector<int> one{7};
  shuffle_with_MyRandom(one.begin(), one.end());
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(std::rand(), next[0]);
}

// Replays the rule by hand: position i swaps with the index drawn for the
// count i + 1, i = 1, 2, 3. Over many seeds a wrong count or order of counts
// gives another permutation for some of them.
TEST(ShuffleRule, FourElementsDrawThreeTimesWithCountsTwoThreeFour) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<int> r = draws_after(seed, 4);
    std::vector<int> expected{10, 11, 12, 13};
    for (int i = 1; i <= 3; ++i) std::swap(expected[i], expected[_index_of_draw(r[i - 1], i + 1)]);

    std::srand(seed);
    std::vector<int> v{10, 11, 12, 13};
    shuffle_with_MyRandom(v.begin(), v.end());
    ASSERT_EQ(v, expected);
    ASSERT_EQ(std::rand(), r[3]) << "the shuffle took other than three draws";
  }
}

TEST(ShuffleRule, EveryOrderOfThreeElementsOccurs) {
  std::srand(42);
  std::vector<std::vector<int> > seen;
  for (int k = 0; k < 600; ++k) {
    std::vector<int> v{0, 1, 2};
    shuffle_with_MyRandom(v.begin(), v.end());
    bool known = false;
    for (const auto& s : seen) known = known || s == v;
    if (!known) seen.push_back(v);
  }
  EXPECT_EQ(seen.size(), 6u);
}
