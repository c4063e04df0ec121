#ifndef NETWORK_MULTIMAP_FILL_H
#define NETWORK_MULTIMAP_FILL_H

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

/// Empties m, then makes it iterate exactly as if the entries of seq had
/// been inserted one by one, in seq order. A multimap keeps equal keys in
/// insertion order, which a stable sort by key reproduces, and appending in
/// key order needs no tree search per entry. seq is left sorted by key.
/// Cost: O(E log E), O(E) when seq is in key order already.
inline void fill_multimap_as_inserted(std::multimap<int, int>& m,
                                      std::vector<std::pair<int, int> >& seq) {
  auto key_less = [](const std::pair<int, int>& x, const std::pair<int, int>& y) {
    return x.first < y.first;
  };
  m.clear();
  if (!std::is_sorted(seq.begin(), seq.end(), key_less)) {
    std::stable_sort(seq.begin(), seq.end(), key_less);
  }
  for (const auto& e : seq) m.emplace_hint(m.end(), e);
}

#endif
