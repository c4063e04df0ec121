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

// The util component: the random index and the shuffle rule
// (random_index.h), the string utilities and id pairs (string_util.h), the
// one way of filling an edge multimap in insertion order (multimap_fill.h),
// the small templates below and the endpoint-list utilities of the MS02
// permutation (util.cpp).
#include "multimap_fill.h"
#include "random_index.h"
#include "string_util.h"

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
void find_SelfPairsFirstPositions_vector(std::vector<int>& viIn, std::vector<int>& out);
/// The four-argument form with iMinDistance 2.
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self, std::vector<int>& out);
/// out = one swap position per entry p of self, drawn with MyRandom over the
/// list length N until it is outside self, at least iMinDistance from p and
/// not yet in out; after 5N redraws for one p the last draw is taken as it
/// is. Traces every draw on one line. Expected O(S + draws) for S self pairs.
void find_new_positions(std::vector<int>& viIn, std::vector<int>& self, std::vector<int>& out,
                        int iMinDistance);
/// Exchanges viIn[a[i]] and viIn[b[i]] for every i below b.size(), in order;
/// traces viIn before and after. O(E).
void swap_positions_in_vector(std::vector<int>& viIn, std::vector<int>& a, std::vector<int>& b);
/// out = for every slot whose unordered pair already stood in an earlier
/// slot: first position q of the first such slot, q + 1, its own first
/// position p, p + 1; traces viIn and out. Expected O(E) (hashed lookup).
void find_positions_of_first_redundant_pairs(std::vector<int>& viIn, std::vector<int>& out);
/// out = one position iNewPos to exchange with red[0], drawn with MyRandom:
/// outside red and in a slot holding neither viIn[red[1]] nor viIn[red[2]].
/// After max(N, 20) rejected candidates, writes a warning and takes the next
/// draw untested. Every rejection and the result are traced. Needs a
/// non-empty red (with fewer than four entries out stays empty, untraced).
/// O(|red| + candidates).
void find_a_new_position_for_the_first_redundant_pair_position(std::vector<int>& viIn,
                                                               std::vector<int>& red,
                                                               std::vector<int>& out);
/// True when value occurs in v. A linear scan.
bool exists_vi(std::vector<int>& v, int value);
/// True when an entry of v equals value or differs from it by 1. Linear.
bool ajacent_vi(std::vector<int>& v, int value);
/// Appends a[0 .. count-1] to v (v is not emptied).
void array_to_vector_int(int* a, std::vector<int>& v, int count);

#endif
