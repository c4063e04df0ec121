#ifndef NETWORK_FIRST_SEEN_TABLE_H
#define NETWORK_FIRST_SEEN_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

/// Numbers distinct ids (any bytes) in the order in which they are first seen, as
/// FirstSeenTable<string_view> does, for the readers of large files, where the look-ups wait on
/// memory: a slot holds an id of up to 8 bytes itself (a longer one by its hash), so a look-up of a
/// short id reads one slot and nothing else, and the caller may compute the hashes of a batch of
/// ids and prefetch their slots before looking them up. The table keeps its own copy of the bytes
/// of every id. Expected O(1) per look-up.
class FirstSeenIds {
public:
  /// expected: how many ids are likely to come; a guess too low only costs
  /// regrowths.
  explicit FirstSeenIds(std::size_t expected = 0) {
    std::size_t size = 16;
    while (size < 2 * expected + 2) size *= 2;
    slots_.assign(size, Slot());
    ids_.reserve(expected);
  }

  /// The hash that intern and prefetch take. O(length).
  static std::uint64_t hash(std::string_view id) {
    return id.size() <= 8 ? mix(word_of(id), id.size()) : first_seen_hash(id);
  }

  /// Asks for the slot where the id of hash h starts its search to be
  /// brought into the cache.
  void prefetch(std::uint64_t h) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[static_cast<std::size_t>(h) & (slots_.size() - 1)]);
#else
    (void)h;
#endif
  }

  /// The number of id, whose hash is h; a new id is given the next number.
  int intern(std::string_view id, std::uint64_t h) {
    const std::uint64_t word = id.size() <= 8 ? word_of(id) : h;
    const std::uint32_t length = static_cast<std::uint32_t>(id.size());
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(h) & mask;
    for (;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.number == 0) break;
      if (s.word == word && s.length == length && (length <= 8 || ids_[s.number - 1] == id)) {
        return static_cast<int>(s.number - 1);
      }
    }
    const int number = static_cast<int>(ids_.size());
    ids_.push_back(keep(id));
    slots_[i] = Slot{word, length, static_cast<std::uint32_t>(number + 1)};
    if (2 * ids_.size() > slots_.size()) grow();
    return number;
  }
  int intern(std::string_view id) { return intern(id, hash(id)); }

  /// The ids by number, as views into the table's own bytes.
  const std::vector<std::string_view>& keys() const { return ids_; }

private:
  struct Slot {
    std::uint64_t word = 0;    // the id's bytes, zeros after its end; or its hash
    std::uint32_t length = 0;  // the id's length
    std::uint32_t number = 0;  // number + 1; 0 is an empty slot
  };

  // The bytes of an id of up to 8 bytes in one word; the length tells the
  // id from one with NUL bytes after it.
  static std::uint64_t word_of(std::string_view id) {
    std::uint64_t w = 0;
    if (!id.empty()) std::memcpy(&w, id.data(), id.size());
    return w;
  }
  static std::uint64_t mix(std::uint64_t word, std::size_t length) {
    std::uint64_t h = (word ^ (0x9e3779b97f4a7c15ULL * (length + 1))) * 0xff51afd7ed558ccdULL;
    h ^= h >> 32;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 29;
    return h;
  }

  // A copy of the id's bytes in chunks of 64 KiB, which never move.
  std::string_view keep(std::string_view id) {
    if (id.empty()) return std::string_view();
    if (id.size() > left_) {
      const std::size_t size = id.size() > (1u << 16) ? id.size() : (1u << 16);
      chunks_.emplace_back(new char[size]);
      pos_ = chunks_.back().get();
      left_ = size;
    }
    char* const at = pos_;
    std::memcpy(at, id.data(), id.size());
    pos_ += id.size();
    left_ -= id.size();
    return std::string_view(at, id.size());
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.number == 0) continue;
      const std::uint64_t h = s.length <= 8 ? mix(s.word, s.length) : s.word;
      std::size_t i = static_cast<std::size_t>(h) & mask;
      while (slots_[i].number != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::string_view> ids_;
  std::vector<std::unique_ptr<char[]> > chunks_;
  char* pos_ = nullptr;
  std::size_t left_ = 0;
};

#endif
