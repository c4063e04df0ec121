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

/// Stateless random index over the C library's rand().
struct MyRandom {
  /// Returns an int in 0 .. n-1 (n >= 1): the integer part of
  /// n * (rand() / 2147483647.0). The one draw 2147483647, whose quotient is
  /// exactly 1, maps to n - 1. Draws exactly one value of rand().
  int operator()(int n) const {
    int r = std::rand();
    int i = static_cast<int>(n * (r / 2147483647.0));
    return i < n ? i : n - 1;
  }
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

void mlmapii_to_vector(std::multimap<int, int>& m, std::vector<int>& out);
void mlmapii_to_list(std::multimap<int, int>& m, std::list<int>& out);
void vector_to_mlmapii(std::vector<int>& v, std::multimap<int, int>& m);
void list_to_mlmapii(std::list<int>& l, std::multimap<int, int>& m);
void find_SelfPairsFirstPositions_vector(std::vector<int>& viIn,
                                         std::vector<int>& out);
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out);
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out, int iMinDistance);
void swap_positions_in_vector(std::vector<int>& viIn, std::vector<int>& a,
                              std::vector<int>& b);
void find_positions_of_first_redundant_pairs(std::vector<int>& viIn,
                                             std::vector<int>& out);
void find_a_new_position_for_the_first_redundant_pair_position(
    std::vector<int>& viIn, std::vector<int>& red, std::vector<int>& out);
bool exists_vi(std::vector<int>& v, int value);
bool ajacent_vi(std::vector<int>& v, int value);
void array_to_vector_int(int* a, std::vector<int>& v, int count);

// ---------------------------------------------------------------------------
// Command-line and output-file helpers shared by the programs
// ---------------------------------------------------------------------------

/// Copies value (a null value counts as the empty text) into a text field of
/// `size` bytes. A value that does not fit is refused: one line on standard
/// error naming the option, and the process ends with status 1.
void copy_option_value(char* field, std::size_t size, const char* value,
                       const char* option);

/// Opens name for writing, truncating it. An empty name leaves the stream
/// closed without a word (its writes are lost); a named file that cannot be
/// created ends the process with a message and status 1.
void open_output_file(std::ofstream& out, const std::string& name);

/// Flushes and closes a stream opened by open_output_file. When a write to a
/// named file failed, writes a message and ends the process with status 1.
void close_output_file(std::ofstream& out, const std::string& name);

#endif
