#include "repeated_pair_repair.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "first_seen_table.h"
#include "util.h"

namespace {

/// The text that print_elements_vi writes for an endpoint list between its
/// prefix and its end of line ("x " per entry), kept in step with the list
/// through exchanges of two entries.
class EndpointListText {
public:
  explicit EndpointListText(const std::vector<int>& v) {
    offsets_.reserve(v.size() + 1);
    text_.reserve(v.size() * 8);
    char digits[16];
    for (int x : v) {
      offsets_.push_back(text_.size());
      char* end = std::to_chars(digits, digits + sizeof digits, x).ptr;
      *end++ = ' ';
      text_.append(digits, static_cast<std::size_t>(end - digits));
    }
    offsets_.push_back(text_.size());
  }

  /// Follows the exchange of the entries at positions a and b.
  void swap_entries(std::size_t a, std::size_t b) {
    if (a == b) return;
    if (b < a) std::swap(a, b);
    const std::string first(text_, offsets_[a], offsets_[a + 1] - offsets_[a]);
    const std::string second(text_, offsets_[b], offsets_[b + 1] - offsets_[b]);
    // The text between the two entries moves by the difference of their
    // lengths; the total length stays.
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(second.size()) - static_cast<std::ptrdiff_t>(first.size());
    if (shift != 0) {
      std::memmove(&text_[offsets_[a] + second.size()], &text_[offsets_[a + 1]],
                   offsets_[b] - offsets_[a + 1]);
      for (std::size_t k = a + 1; k <= b; ++k) {
        offsets_[k] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offsets_[k]) + shift);
      }
    }
    std::memcpy(&text_[offsets_[a]], second.data(), second.size());
    std::memcpy(&text_[offsets_[b]], first.data(), first.size());
  }

  /// The bytes and the one flush of print_elements_vi(list, prefix).
  void print(const char* prefix) const {
    std::cout << prefix;
    std::cout.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    std::cout << std::endl;
  }

private:
  std::string text_;
  /// Where the text of each entry starts; one more for the end.
  std::vector<std::size_t> offsets_;
};

/// The slots of an endpoint list grouped by unordered pair: for every pair
/// the slots that hold it, the first of them, and the set of repeated slots
/// (those whose pair an earlier slot holds), kept up to date as single
/// slots change.
class RepeatedPairIndex {
public:
  explicit RepeatedPairIndex(const std::vector<int>& v)
      : slots_(v.size() / 2), pairs_(v.size() / 2), slotPair_(v.size() / 2, -1) {
    for (std::size_t s = 0; s < slots_; ++s) enter(s, v);
  }

  /// True when position p lies in a slot (a trailing odd entry does not).
  bool in_slot(std::size_t p) const { return p / 2 < slots_; }

  /// Takes slot s out of its pair, before one of its entries changes.
  void leave(std::size_t s) {
    const int x = slotPair_[s];
    int& count = count_[x];
    if (count == 1) {
      count = 0;
      first_[x] = -1;
      return;
    }
    std::vector<int>& holders = holders_[x];
    holders.erase(std::lower_bound(holders.begin(), holders.end(), static_cast<int>(s)));
    // Whichever slot is first now is no longer a repetition.
    if (first_[x] == static_cast<int>(s)) {
      repeated_.erase(holders.front());
    } else {
      repeated_.erase(static_cast<int>(s));
    }
    first_[x] = holders.front();
    if (--count == 1) holders_.erase(x);
  }

  /// Puts slot s into the pair that its entries in v now form.
  void enter(std::size_t s, const std::vector<int>& v) {
    int a = v[2 * s], b = v[2 * s + 1];
    if (b < a) std::swap(a, b);
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                              static_cast<std::uint32_t>(b);
    const int x = pairs_.intern(key);
    if (x == static_cast<int>(count_.size())) {
      count_.push_back(0);
      first_.push_back(-1);
    }
    slotPair_[s] = x;
    const int slot = static_cast<int>(s);
    int& count = count_[x];
    if (count == 0) {
      first_[x] = slot;
      count = 1;
      return;
    }
    std::vector<int>& holders = holders_[x];
    if (count == 1) holders.push_back(first_[x]);
    holders.insert(std::upper_bound(holders.begin(), holders.end(), slot), slot);
    ++count;
    if (slot < first_[x]) {
      repeated_.insert(first_[x]);
      first_[x] = slot;
    } else {
      repeated_.insert(slot);
    }
  }

  /// out = what find_positions_of_first_redundant_pairs lists.
  void list(std::vector<int>& out) const {
    out.clear();
    for (int s : repeated_) {
      const int q = 2 * first_[slotPair_[s]];
      out.push_back(q);
      out.push_back(q + 1);
      out.push_back(2 * s);
      out.push_back(2 * s + 1);
    }
  }

private:
  std::size_t slots_;
  FirstSeenTable<std::uint64_t> pairs_;
  /// By slot: the number of its pair.
  std::vector<int> slotPair_;
  /// By pair number: how many slots hold it, and the first of them (-1
  /// when none does).
  std::vector<int> count_;
  std::vector<int> first_;
  /// By pair number, only for pairs held by two slots or more: the slots,
  /// ascending.
  std::unordered_map<int, std::vector<int> > holders_;
  /// The repeated slots, ascending.
  std::set<int> repeated_;
};

/// The trace of find_positions_of_first_redundant_pairs.
void print_listing(const EndpointListText& text, const std::vector<int>& red) {
  std::cout << "\nfind_positions_of_first_redundant_pairs()::viIn:";
  text.print(" ");
  std::cout << "find_positions_of_first_redundant_pairs()::viRedundantPairPositions:";
  print_elements_vi(red, " ");
  std::cout << "\n";
}

}  // namespace

int repair_repeated_pairs_incrementally(std::vector<int>& viIn, int iMaxRounds) {
  EndpointListText text(viIn);
  RepeatedPairIndex index(viIn);
  std::vector<int> viRedundantPairPositions;
  std::vector<int> viNewPos;
  int iRound = 0;
  index.list(viRedundantPairPositions);
  print_listing(text, viRedundantPairPositions);
  while (iRound < iMaxRounds && !viRedundantPairPositions.empty()) {
    find_a_new_position_for_the_first_redundant_pair_position(viIn, viRedundantPairPositions,
                                                              viNewPos);
    // The exchanges of swap_positions_in_vector(viIn, listed, viNewPos).
    text.print("swap_positions_in_vector()::viIn Before: ");
    for (std::size_t i = 0; i < viNewPos.size(); ++i) {
      const std::size_t a = static_cast<std::size_t>(viRedundantPairPositions[i]);
      const std::size_t b = static_cast<std::size_t>(viNewPos[i]);
      const std::size_t slotA = a / 2, slotB = b / 2;
      if (index.in_slot(a)) index.leave(slotA);
      if (slotB != slotA && index.in_slot(b)) index.leave(slotB);
      std::swap(viIn[a], viIn[b]);
      text.swap_entries(a, b);
      if (index.in_slot(a)) index.enter(slotA, viIn);
      if (slotB != slotA && index.in_slot(b)) index.enter(slotB, viIn);
    }
    text.print("swap_positions_in_vector()::viIn After : ");
    index.list(viRedundantPairPositions);
    print_listing(text, viRedundantPairPositions);
    ++iRound;
  }
  return iRound;
}
