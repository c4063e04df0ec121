#ifndef NETWORK_FIRST_SEEN_TABLE_H
#define NETWORK_FIRST_SEEN_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

/// Hash of an id's bytes, for FirstSeenTable. O(length).
inline std::uint64_t first_seen_hash(std::string_view id) {
  const char* p = id.data();
  std::size_t n = id.size();
  std::uint64_t h = 0x9e3779b97f4a7c15ULL * (n + 1);
  std::uint64_t w;
  while (n >= 8) {
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
    p += 8;
    n -= 8;
  }
  w = 0;
  if (n > 0) std::memcpy(&w, p, n);
  h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 32;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

/// Hash of a 64-bit key, for FirstSeenTable. O(1).
inline std::uint64_t first_seen_hash(std::uint64_t key) {
  std::uint64_t h = key * 0x9e3779b97f4a7c15ULL;
  h ^= h >> 32;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 29;
  return h;
}

/// Numbers distinct keys in the order in which they are first seen (0, 1,
/// 2, ...) and finds them again: open addressing with linear probing in one
/// flat array, since the readers and the repair passes look up millions of
/// keys and a node per entry would cost an allocation each. Key is
/// std::string_view (ids) or std::uint64_t (unordered pairs of numbers); a
/// view is stored as given, so its bytes must outlive the table unless
/// intern is given a keeper that copies them. Expected O(1) per look-up.
template <class Key>
class FirstSeenTable {
public:
  /// expected: how many keys are likely to come, so that the table need not
  /// grow on the way; a guess too low only costs regrowths.
  explicit FirstSeenTable(std::size_t expected = 0) {
    std::size_t size = 16;
    while (size < 2 * expected + 2) size *= 2;
    slots_.assign(size, 0);
    keys_.reserve(expected);
  }

  /// The number of key; a new key is given the next number.
  int intern(const Key& key) {
    return intern(key, [](const Key& k) { return k; });
  }

  /// The same; a new key is stored as keep(key) returns it (a copy of the
  /// bytes of a view, for one).
  template <class Keep>
  int intern(const Key& key, Keep&& keep) {
    const std::uint64_t h = first_seen_hash(key);
    const std::size_t i = probe(key, h);
    if (slots_[i] != 0) return static_cast<int>((slots_[i] & kNumberBits) - 1);
    const int number = static_cast<int>(keys_.size());
    keys_.push_back(keep(key));
    slots_[i] = (h & ~kNumberBits) | static_cast<std::uint64_t>(number + 1);
    if (2 * keys_.size() > slots_.size()) grow();
    return number;
  }

  /// The number of key, or -1 when it has not been seen.
  int find(const Key& key) const {
    const std::size_t i = probe(key, first_seen_hash(key));
    return static_cast<int>(slots_[i] & kNumberBits) - 1;
  }

  /// The keys by number.
  const std::vector<Key>& keys() const { return keys_; }

private:
  static constexpr std::uint64_t kNumberBits = 0xffffffffu;

  // The slot that holds key, or the empty slot where it would go. The upper
  // half of a slot keeps the upper half of the key's hash, so a slot of
  // another key is mostly passed without reading that key.
  std::size_t probe(const Key& key, std::uint64_t h) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = h & ~kNumberBits;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
      const std::uint64_t s = slots_[i];
      if (s == 0) return i;
      if ((s & ~kNumberBits) == tag && keys_[(s & kNumberBits) - 1] == key) return i;
    }
  }

  void grow() {
    std::vector<std::uint64_t> old(2 * slots_.size(), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t s : old) {
      if (s == 0) continue;
      std::size_t i =
          static_cast<std::size_t>(first_seen_hash(keys_[(s & kNumberBits) - 1])) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Key> keys_;
  // (upper hash half) | (number + 1); 0 is an empty slot.
  std::vector<std::uint64_t> slots_;
};

#endif
