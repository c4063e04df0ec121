#include "util.h"

#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// Id pairs
// ---------------------------------------------------------------------------

std::pair<std::string, std::string> small2big_pair(std::string a, std::string b) {
  if (b < a) return std::make_pair(std::move(b), std::move(a));
  return std::make_pair(std::move(a), std::move(b));
}

void small2big_swap(std::string& a, std::string& b) {
  std::cout << "before: " << a << '\t' << b << std::endl;
  if (b < a) a.swap(b);
  std::cout << "after:  " << a << '\t' << b << std::endl;
}

// ---------------------------------------------------------------------------
// String utilities
// ---------------------------------------------------------------------------

void reverse(char* s) {
  std::size_t n = std::strlen(s);
  if (n < 2) return;
  for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
    char c = s[i];
    s[i] = s[j];
    s[j] = c;
  }
}

void itoa(int n, char* buf) {
  // Work on the magnitude as unsigned so that the most negative int has one.
  unsigned int mag = n < 0 ? 0u - static_cast<unsigned int>(n)
                           : static_cast<unsigned int>(n);
  std::size_t i = 0;
  do {
    buf[i++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag > 0);
  if (n < 0) buf[i++] = '-';
  buf[i] = '\0';
  reverse(buf);
}

int trim(char* s) {
  int i = static_cast<int>(std::strlen(s)) - 1;
  while (i >= 0 && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) --i;
  s[i + 1] = '\0';
  return i;
}

namespace {

// Positions are traced as the 32-bit unsigned numbers they were meant to be,
// so that "no position" reads 4294967295.
unsigned int pos32(std::string::size_type p) {
  return static_cast<unsigned int>(p);
}

}  // namespace

void Tokenize(const std::string& str, std::vector<std::string>& tokens,
              const std::string& delimiters) {
  std::string::size_type lastPos = str.find_first_not_of(delimiters, 0);
  std::string::size_type pos = str.find_first_of(delimiters, lastPos);
  std::cout << "lastPos=" << pos32(lastPos) << " pos=" << pos32(pos)
            << " npos=" << pos32(std::string::npos) << "str.size()"
            << pos32(str.size()) << std::endl;
  while (pos != std::string::npos || lastPos != std::string::npos) {
    std::string token = str.substr(lastPos, pos == std::string::npos
                                                ? std::string::npos
                                                : pos - lastPos);
    tokens.push_back(token);
    std::cout << token << ' ';
    lastPos = str.find_first_not_of(delimiters, pos);
    pos = str.find_first_of(delimiters, lastPos);
    std::cout << "pos=" << pos32(pos) << " lastPos=" << pos32(lastPos)
              << std::endl;
  }
  std::cout << "leaving Tokenize()" << std::endl;
}

void set_shortfile_name(std::string& longname, std::string& shortname) {
  std::cout << "enter util::set_shortfile_name()" << std::endl;
  std::vector<std::string> vs;
  Tokenize(longname, vs, "/");
  // A name without any component (empty, or only '/') has no short name.
  shortname = vs.empty() ? std::string() : vs.back();
  std::cout << "set()::vs.size()=" << vs.size() << std::endl;
  std::cout << "set_shortfile_name()::tokens are:";
  for (const auto& t : vs) std::cout << "[" << t << "]";
}

// ---------------------------------------------------------------------------
// Endpoint-list utilities of the MS02 permutation
// ---------------------------------------------------------------------------

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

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

void print_mlmapii(const std::multimap<int, int>& m) {
  for (const auto& e : m) std::cout << e.first << ":" << e.second << '\t';
  std::cout << std::endl;
}

}  // namespace

void vector_to_mlmapii(std::vector<int>& v, std::multimap<int, int>& m) {
  m.clear();
  // A trailing odd entry has no partner and forms no slot.
  std::vector<std::pair<int, int> > slots;
  slots.reserve(v.size() / 2);
  for (std::size_t p = 0; p + 1 < v.size(); p += 2) {
    slots.emplace_back(v[p], v[p + 1]);
  }
  // One insert per slot would put each after the entries of its key; a
  // stable sort by key and appends at the end give the same multimap
  // without a tree search per slot.
  std::stable_sort(slots.begin(), slots.end(),
                   [](const std::pair<int, int>& x, const std::pair<int, int>& y) {
                     return x.first < y.first;
                   });
  for (const auto& e : slots) m.insert(m.end(), e);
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

void find_SelfPairsFirstPositions_vector(std::vector<int>& viIn,
                                         std::vector<int>& out) {
  print_elements_vi(viIn, "viIn  ");
  out.clear();
  for (std::size_t p = 0; p + 1 < viIn.size(); p += 2) {
    if (viIn[p] == viIn[p + 1]) out.push_back(static_cast<int>(p));
  }
  print_elements_vi(out, "viSelfPairsFirstPositions ");
}

void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out) {
  find_new_positions(viIn, self, out, 2);
}

void find_new_positions(std::vector<int>& viIn, std::vector<int>& self,
                        std::vector<int>& out, int iMinDistance) {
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
      const bool good = inSelf.count(r) == 0 &&
                        (dist < 0 ? -dist : dist) >= iMinDistance &&
                        taken.count(r) == 0;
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

void swap_positions_in_vector(std::vector<int>& viIn, std::vector<int>& a,
                              std::vector<int>& b) {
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

// Unordered pair -> first position of the first slot that held it, kept in
// two flat arrays with linear probing: a listing runs once per repair pass
// over every slot, and a node per entry would cost an allocation each.
class FirstSlotTable {
public:
  explicit FirstSlotTable(std::size_t pairs) {
    std::size_t capacity = 16;
    while (capacity < 2 * pairs) capacity <<= 1;
    keys_.assign(capacity, 0);
    first_.assign(capacity, -1);  // positions are never negative
    mask_ = capacity - 1;
  }

  // The position stored for key; a new key stores pos and gives it back.
  int first_or_insert(std::uint64_t key, int pos) {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
    std::size_t i = static_cast<std::size_t>(h ^ (h >> 32)) & mask_;
    while (first_[i] != -1) {
      if (keys_[i] == key) return first_[i];
      i = (i + 1) & mask_;
    }
    keys_[i] = key;
    first_[i] = pos;
    return pos;
  }

private:
  std::vector<std::uint64_t> keys_;
  std::vector<int> first_;
  std::size_t mask_;
};

}  // namespace

void find_positions_of_first_redundant_pairs(std::vector<int>& viIn,
                                             std::vector<int>& out) {
  out.clear();
  FirstSlotTable firstSlot(viIn.size() / 2);
  for (std::size_t p = 0; p + 1 < viIn.size(); p += 2) {
    const int pos = static_cast<int>(p);
    const int q =
        firstSlot.first_or_insert(unordered_pair_key(viIn[p], viIn[p + 1]), pos);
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

void find_a_new_position_for_the_first_redundant_pair_position(
    std::vector<int>& viIn, std::vector<int>& red, std::vector<int>& out) {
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
    const bool rejected = inRed.count(iNewPos) != 0 ||
                          viIn[e] == secondOfEarlier ||
                          viIn[e] == firstOfRepeated ||
                          viIn[e + 1] == secondOfEarlier ||
                          viIn[e + 1] == firstOfRepeated;
    if (!rejected) {
      accepted = true;
      break;
    }
    std::cout << "find_a_new_position_for_the_first_redundant_pair_position()::count="
              << count << " iNewPos=" << iNewPos << std::endl;
    iNewPos = rnd(n);
  }
  if (!accepted) {
    std::cout << "Warning::find_a_new_position_for_the_first_redundant_pair_position()::count=countmax"
              << std::endl;
  }
  out.push_back(iNewPos);
  std::cout << "find_a_new_position_for_the_first_redundant_pair_position()::iNewPos="
            << iNewPos << std::endl;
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
