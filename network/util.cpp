#include "util.h"

#include <cstdio>
#include <cstring>

// The rest of the util component is in the headers that util.h includes.

// ---------------------------------------------------------------------------
// Endpoint-list utilities of the MS02 permutation
// ---------------------------------------------------------------------------

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "first_seen_table.h"

void print_elements_vi(const std::vector<int>& v, const char* prefix) {
  std::cout << prefix;
  char block[1 << 16];
  std::size_t used = 0;
  for (int x : v) {
    // Room for the longest int, "-2147483648", and its blank.
    if (sizeof block - used < 12) {
      std::cout.write(block, static_cast<std::streamsize>(used));
      used = 0;
    }
    char* end = std::to_chars(block + used, block + sizeof block, x).ptr;
    *end++ = ' ';
    used = static_cast<std::size_t>(end - block);
  }
  std::cout.write(block, static_cast<std::streamsize>(used));
  std::cout << std::endl;
}

void mlmapii_to_vector(std::multimap<int, int>& m, std::vector<int>& out) {
  out.clear();
  out.reserve(2 * m.size());
  for (const auto& e : m) {
    out.push_back(e.first);
    out.push_back(e.second);
  }
  print_elements_vi(out, "util::mlmapii_to_vector() viOut: ");
}

void mlmapii_to_list(std::multimap<int, int>& m, std::list<int>& out) {
  out.clear();
  for (const auto& e : m) {
    out.push_back(e.first);
    out.push_back(e.second);
  }
  PRINT_ELEMENTS(out, "util::mlmapii_to_list() liOut: ");
}

namespace {

// Every entry as "key:value<TAB>", then one end of line; formatted in
// blocks, as print_elements_vi does, since an edge multimap holds every edge.
void print_mlmapii(const std::multimap<int, int>& m) {
  char block[1 << 16];
  std::size_t used = 0;
  for (const auto& e : m) {
    // Room for two of the longest ints, "-2147483648", a colon and a TAB.
    if (sizeof block - used < 24) {
      std::cout.write(block, static_cast<std::streamsize>(used));
      used = 0;
    }
    char* end = block + used;
    end = std::to_chars(end, end + 11, e.first).ptr;
    *end++ = ':';
    end = std::to_chars(end, end + 11, e.second).ptr;
    *end++ = '\t';
    used = static_cast<std::size_t>(end - block);
  }
  std::cout.write(block, static_cast<std::streamsize>(used));
  std::cout << std::endl;
}

}  // namespace

void vector_to_mlmapii(std::vector<int>& v, std::multimap<int, int>& m) {
  // A trailing odd entry has no partner and forms no slot.
  std::vector<std::pair<int, int> > slots;
  slots.reserve(v.size() / 2);
  for (std::size_t p = 0; p + 1 < v.size(); p += 2) {
    slots.emplace_back(v[p], v[p + 1]);
  }
  fill_multimap_as_inserted(m, slots);
  print_mlmapii(m);
}

void list_to_mlmapii(std::list<int>& l, std::multimap<int, int>& m) {
  m.clear();
  for (auto it = l.begin(); it != l.end(); ++it) {
    int key = *it;
    if (++it == l.end()) break;
    m.insert(std::make_pair(key, *it));
  }
  print_mlmapii(m);
}

void find_SelfPairsFirstPositions_vector(std::vector<int>& viIn, std::vector<int>& out) {
  print_elements_vi(viIn, "viIn  ");
  out.clear();
  for (std::size_t p = 0; p + 1 < viIn.size(); p += 2) {
    if (viIn[p] == viIn[p + 1]) out.push_back(static_cast<int>(p));
  }
  print_elements_vi(out, "viSelfPairsFirstPositions ");
}

void find_new_positions(std::vector<int>& viIn, std::vector<int>& self, std::vector<int>& out) {
  find_new_positions(viIn, self, out, 2);
}

void find_new_positions(std::vector<int>& viIn, std::vector<int>& self, std::vector<int>& out,
                        int iMinDistance) {
  std::cout << "Assuming a small fraction of self-pairing.";
  out.clear();
  MyRandom rnd;
  const int n = static_cast<int>(viIn.size());
  const long long maxRedraws = 5LL * n;
  // Hashed membership answers exactly what scanning self and out would, in
  // constant time, so many self pairs do not make a pass quadratic.
  const std::unordered_set<int> inSelf(self.begin(), self.end());
  std::unordered_set<int> taken;
  for (int p : self) {
    int r = rnd(n);
    std::cout << "For " << p << ":" << r << "|";
    long long redraws = 0;
    while (true) {
      const long long dist = static_cast<long long>(p) - r;
      const bool good =
          inSelf.count(r) == 0 && (dist < 0 ? -dist : dist) >= iMinDistance && taken.count(r) == 0;
      if (good || redraws >= maxRedraws) break;
      r = rnd(n);
      std::cout << r << "|";
      ++redraws;
    }
    out.push_back(r);
    taken.insert(r);
  }
  print_elements_vi(out, " viNewPositions ");
}

void swap_positions_in_vector(std::vector<int>& viIn, std::vector<int>& a, std::vector<int>& b) {
  print_elements_vi(viIn, "swap_positions_in_vector()::viIn Before: ");
  for (std::size_t i = 0; i < b.size(); ++i) {
    std::swap(viIn[a[i]], viIn[b[i]]);
  }
  print_elements_vi(viIn, "swap_positions_in_vector()::viIn After : ");
}

namespace {

// The unordered pair {a, b} as one hashable key.
std::uint64_t unordered_pair_key(int a, int b) {
  if (b < a) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
}

}  // namespace

void find_positions_of_first_redundant_pairs(std::vector<int>& viIn, std::vector<int>& out) {
  out.clear();
  // Each distinct pair is numbered when first seen; firstSlot[number] is
  // the first position of that slot.
  FirstSeenTable<std::uint64_t> pairs(viIn.size() / 2);
  std::vector<int> firstSlot;
  firstSlot.reserve(viIn.size() / 2);
  for (std::size_t p = 0; p + 1 < viIn.size(); p += 2) {
    const int pos = static_cast<int>(p);
    const int number = pairs.intern(unordered_pair_key(viIn[p], viIn[p + 1]));
    if (number == static_cast<int>(firstSlot.size())) firstSlot.push_back(pos);
    const int q = firstSlot[number];
    if (q != pos) {
      out.push_back(q);
      out.push_back(q + 1);
      out.push_back(pos);
      out.push_back(pos + 1);
    }
  }
  std::cout << "\nfind_positions_of_first_redundant_pairs()::viIn:";
  print_elements_vi(viIn, " ");
  std::cout << "find_positions_of_first_redundant_pairs()::viRedundantPairPositions:";
  print_elements_vi(out, " ");
  std::cout << "\n";
}

void find_a_new_position_for_the_first_redundant_pair_position(std::vector<int>& viIn,
                                                               std::vector<int>& red,
                                                               std::vector<int>& out) {
  out.clear();
  const int n = static_cast<int>(viIn.size());
  // Without a repeated pair (or an endpoint list) there is nothing to move.
  if (n < 2 || red.size() < 4) return;
  const int countmax = n > 20 ? n : 20;
  const int secondOfEarlier = viIn[red[1]];
  const int firstOfRepeated = viIn[red[2]];
  // Built once per call, answering what a scan of red would for each test.
  const std::unordered_set<int> inRed(red.begin(), red.end());
  MyRandom rnd;
  int count = 0;
  bool accepted = false;
  int iNewPos = rnd(n);
  while (count < countmax) {
    ++count;
    const int e = even_num(iNewPos);
    const bool rejected = inRed.count(iNewPos) != 0 || viIn[e] == secondOfEarlier ||
                          viIn[e] == firstOfRepeated || viIn[e + 1] == secondOfEarlier ||
                          viIn[e + 1] == firstOfRepeated;
    if (!rejected) {
      accepted = true;
      break;
    }
    std::cout << "find_a_new_position_for_the_first_redundant_pair_position()::count=" << count
              << " iNewPos=" << iNewPos << std::endl;
    iNewPos = rnd(n);
  }
  if (!accepted) {
    std::cout
        << "Warning::find_a_new_position_for_the_first_redundant_pair_position()::count=countmax"
        << std::endl;
  }
  out.push_back(iNewPos);
  std::cout << "find_a_new_position_for_the_first_redundant_pair_position()::iNewPos=" << iNewPos
            << std::endl;
}

bool exists_vi(std::vector<int>& v, int value) {
  for (int x : v) {
    if (x == value) return true;
  }
  return false;
}

bool ajacent_vi(std::vector<int>& v, int value) {
  for (int x : v) {
    const long long d = static_cast<long long>(x) - value;
    if (d >= -1 && d <= 1) return true;
  }
  return false;
}

void array_to_vector_int(int* a, std::vector<int>& v, int count) {
  for (int i = 0; i < count; ++i) v.push_back(a[i]);
}
