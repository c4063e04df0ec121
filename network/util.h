#ifndef NETWORK_UTIL_H
#define NETWORK_UTIL_H

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Random index and the shuffle rule
// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------
// Small templates
// ---------------------------------------------------------------------------

/// Standard output: prefix, every element followed by one blank, end of line.
template <class Container>
void PRINT_ELEMENTS(const Container& c, const char* prefix) {
  std::cout << prefix;
  for (const auto& e : c) std::cout << e << ' ';
  std::cout << std::endl;
}

/// Inserts every pair into m in vector order; the first pair of a key wins.
/// m is not emptied first.
template <class K, class V>
void vector_to_map(std::vector<std::pair<K, V> >& v, std::map<K, V>& m) {
  for (const auto& p : v) m.insert(p);
}

/// The largest even int not above a (7 -> 6, -3 -> -4).
inline int even_num(int a) {
  int h = a / 2;
  if (a < 0 && a % 2 != 0) --h;
  return 2 * h;
}

// ---------------------------------------------------------------------------
// Id pairs
// ---------------------------------------------------------------------------

/// (a, b) when a is not greater than b byte-wise, else (b, a).
std::pair<std::string, std::string> small2big_pair(std::string a, std::string b);
/// Puts a and b in ascending byte-wise order, writing the "before: " and
/// "after:  " trace lines to standard output.
void small2big_swap(std::string& a, std::string& b);

// ---------------------------------------------------------------------------
// String utilities
// ---------------------------------------------------------------------------

/// Reverses a NUL-terminated text in place.
void reverse(char* s);
/// Writes n in decimal into buf (room for 12 bytes), NUL-terminated.
void itoa(int n, char* buf);
/// Cuts trailing blanks, TABs and LFs; returns the index of the last
/// remaining character, -1 when none remains.
int trim(char* s);
/// Appends the maximal runs of non-delimiter characters of str to tokens,
/// with a trace on standard output.
void Tokenize(const std::string& str, std::vector<std::string>& tokens,
              const std::string& delimiters);
/// Sets shortname to the last '/'-separated component of longname (empty
/// when there is none), with a trace on standard output.
void set_shortfile_name(std::string& longname, std::string& shortname);

// ---------------------------------------------------------------------------
// Endpoint-list utilities of the MS02 permutation
// ---------------------------------------------------------------------------

// An endpoint list holds 2E node numbers for E edges: positions 2k and 2k+1
// are the two ends of edge k (its slot). The operations below that fill an
// output empty it first (array_to_vector_int only appends). All of them
// trace on standard output on every call, except exists_vi, ajacent_vi and
// array_to_vector_int, which write nothing.

/// Writes the very bytes of PRINT_ELEMENTS(v, prefix) on standard output,
/// with the same single flush at the end, but formats the entries in blocks:
/// endpoint lists run to millions of entries and are written several times
/// per repair pass. Assumes standard output keeps its default format flags.
/// O(|v|).
void print_elements_vi(const std::vector<int>& v, const char* prefix);

/// out = key, value of every entry of m in multimap order; traces out with
/// the prefix "util::mlmapii_to_vector() viOut: ". O(E).
void mlmapii_to_vector(std::multimap<int, int>& m, std::vector<int>& out);
/// The same into a list, prefix "util::mlmapii_to_list() liOut: ". O(E).
void mlmapii_to_list(std::multimap<int, int>& m, std::list<int>& out);
/// m = one entry (v[2k], v[2k+1]) per slot, ends not reordered; traces every
/// entry as "key:value<TAB>", then an end of line. O(E log E).
void vector_to_mlmapii(std::vector<int>& v, std::multimap<int, int>& m);
/// The same from a list of even length. O(E log E).
void list_to_mlmapii(std::list<int>& l, std::multimap<int, int>& m);
/// out = the first positions of the slots whose two ends are equal, in
/// ascending order; traces viIn and out. O(E).
void find_SelfPairsFirstPositions_vector(std::vector<int>& viIn,
                                         std::vector<int>& out);
/// The four-argument form with iMinDistance 2.
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out);
/// out = one swap position per entry p of self, drawn with MyRandom over the
/// list length N until it is outside self, at least iMinDistance from p and
/// not yet in out; after 5N redraws for one p the last draw is taken as it
/// is. Traces every draw on one line. Expected O(S + draws) for S self pairs.
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out, int iMinDistance);
/// Exchanges viIn[a[i]] and viIn[b[i]] for every i below b.size(), in order;
/// traces viIn before and after. O(E).
void swap_positions_in_vector(std::vector<int>& viIn, std::vector<int>& a,
                              std::vector<int>& b);
/// out = for every slot whose unordered pair already stood in an earlier
/// slot: first position q of the first such slot, q + 1, its own first
/// position p, p + 1; traces viIn and out. Expected O(E) (hashed lookup).
void find_positions_of_first_redundant_pairs(std::vector<int>& viIn,
                                             std::vector<int>& out);
/// out = one position iNewPos to exchange with red[0], drawn with MyRandom:
/// outside red and in a slot holding neither viIn[red[1]] nor viIn[red[2]].
/// After max(N, 20) rejected candidates, writes a warning and takes the next
/// draw untested. Every rejection and the result are traced. Needs a
/// non-empty red (with fewer than four entries out stays empty, untraced).
/// O(|red| + candidates).
void find_a_new_position_for_the_first_redundant_pair_position(
    std::vector<int>& viIn, std::vector<int>& red, std::vector<int>& out);
/// True when value occurs in v. A linear scan.
bool exists_vi(std::vector<int>& v, int value);
/// True when an entry of v equals value or differs from it by 1. Linear.
bool ajacent_vi(std::vector<int>& v, int value);
/// Appends a[0 .. count-1] to v (v is not emptied).
void array_to_vector_int(int* a, std::vector<int>& v, int count);

#endif
