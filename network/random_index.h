#ifndef NETWORK_RANDOM_INDEX_H
#define NETWORK_RANDOM_INDEX_H

#include <cstddef>
#include <cstdlib>
#include <utility>

/// The index that one draw r of rand() (0 .. 2147483647) gives for the
/// count n >= 1: the integer part of n * (r / 2147483647.0). The one draw
/// 2147483647, whose quotient is exactly 1, maps to n - 1; every other draw
/// already lies below n.
inline int _index_of_draw(int r, int n) {
  int i = static_cast<int>(n * (r / 2147483647.0));
  return i < n ? i : n - 1;
}

/// Stateless random index over the C library's rand().
struct MyRandom {
  /// Returns _index_of_draw(rand(), n): an int in 0 .. n-1 (n >= 1). Draws
  /// exactly one value of rand(). O(1).
  int operator()(int n) const { return _index_of_draw(std::rand(), n); }
};

/// The one way every shuffle of the suite draws: for i = 1 .. k-1, swap
/// positions i and MyRandom()(i + 1). k elements cost k - 1 draws (none for
/// k <= 1), with the counts 2, 3, ..., k in that order.
template <class RandomIt>
void shuffle_with_MyRandom(RandomIt first, RandomIt last) {
  MyRandom rnd;
  const std::ptrdiff_t k = last - first;
  for (std::ptrdiff_t i = 1; i < k; ++i) {
    std::ptrdiff_t j = rnd(static_cast<int>(i + 1));
    if (j != i) {
      using std::swap;
      swap(first[i], first[j]);
    }
  }
}

#endif
