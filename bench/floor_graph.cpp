/*
 * Reads input files whole into one string, cuts their lines into string views without copying, and
 * interns each id into a hash map that numbers nodes in order of first appearance. build() then
 * lays the kept pairs out as row offsets and neighbours with a counting sort, and sorts and
 * deduplicates each row in place. read_ids() and select() turn a node list into node numbers. Out
 * gathers output in a string and writes it in blocks of kBlock bytes.
 */
#include "floor_graph.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace floorbench {

std::string read_whole(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "can not open input file \"%s\"\n", path);
    std::exit(1);
  }
  std::string text;
  // The size is only a reserve hint; if seeking fails, the read loop below still takes the whole
  // file.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    std::fseek(f, 0, SEEK_SET);
  }
  char block[1 << 16];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
  std::fclose(f);
  return text;
}

namespace {

/// Calls each(fields, count) for every line that is not a comment line,
/// with up to three fields cut at TAB (the third runs to the next TAB or the
/// line end).
template <class Each>
void for_each_line(const std::string& text, Each each) {
  const char* p = text.data();
  const char* end = p + text.size();
  std::string_view fields[3];
  while (p < end) {
    // A last line without LF ends at end, and p = eol + 1 then passes end, which stops the loop.
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (!eol) eol = end;
    if (*p != '>' && *p != '#') {
      int count = 0;
      const char* start = p;
      // At most three fields are cut, so anything after a third TAB is ignored.
      while (count < 3) {
        const char* tab = static_cast<const char*>(std::memchr(start, '\t', eol - start));
        const char* stop = tab ? tab : eol;
        fields[count++] = std::string_view(start, stop - start);
        if (!tab) break;
        start = tab + 1;
      }
      each(fields, count);
    }
    p = eol + 1;
  }
}

std::uint32_t intern(Graph& g, std::string_view id) {
  // A new id gets the next number and is appended to ids, so ids[number[id]] == id always holds; a
  // repeated id keeps its first number.
  auto it = g.number.try_emplace(id, static_cast<std::uint32_t>(g.ids.size()));
  if (it.second) g.ids.push_back(id);
  return it.first->second;
}

}  // namespace

void build(const std::string& text, bool weighted, Graph& g) {
  // Counting the LFs plus one also covers a last line without LF, giving upper bounds for the
  // reserves.
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  g.number.reserve(lines);
  std::vector<std::uint32_t> ends;  // a, b of every kept line
  std::vector<double> w;
  ends.reserve(2 * lines);
  if (weighted) w.reserve(lines);
  for_each_line(text, [&](const std::string_view* f, int count) {
    // Return happens before any id is interned, so a node named only in self pairs or short lines
    // never gets a number.
    if (count < (weighted ? 3 : 2) || f[0] == f[1]) return;
    ends.push_back(intern(g, f[0]));
    ends.push_back(intern(g, f[1]));
    if (weighted) {
      double x = 0;  // text that is not a number weighs 0, as atof reads it
      // When the field holds no number, from_chars leaves x at 0.
      std::from_chars(f[2].data(), f[2].data() + f[2].size(), x);
      w.push_back(x);
    }
  });

  // Rows in line order (a counting sort is stable), so that the first line of
  // a repeated pair comes first in both rows.
  const std::size_t n = g.ids.size();
  g.first.assign(n + 1, 0);
  // Example: pairs 0-1 and 0-2 give counts [0,2,1,1], and the prefix sums below turn them into
  // offsets [0,2,3,4].
  for (std::uint32_t v : ends) ++g.first[v + 1];
  for (std::size_t v = 0; v < n; ++v) g.first[v + 1] += g.first[v];
  std::vector<std::uint32_t> pos(g.first.begin(), g.first.end() - 1);
  g.adj.resize(ends.size());
  if (weighted) g.weight.resize(ends.size());
  for (std::size_t k = 0; k < ends.size(); k += 2) {
    std::uint32_t a = ends[k], b = ends[k + 1];
    std::uint32_t pa = pos[a]++, pb = pos[b]++;
    g.adj[pa] = b;
    g.adj[pb] = a;
    if (weighted) g.weight[pa] = g.weight[pb] = w[k / 2];
  }
  std::vector<std::uint32_t>().swap(ends);

  // Sort every row and keep the first entry of each neighbour, in place.
  std::vector<std::pair<std::uint32_t, double> > row;
  std::size_t out = 0;
  for (std::size_t v = 0; v < n; ++v) {
    std::size_t from = g.first[v], to = g.first[v + 1];
    // first[v] can be overwritten here because from and to are already read and first[v + 1] is
    // not yet touched; out never passes from, so the compacted rows never overwrite entries still
    // to be read.
    g.first[v] = static_cast<std::uint32_t>(out);
    if (weighted) {
      row.clear();
      for (std::size_t k = from; k < to; ++k) row.emplace_back(g.adj[k], g.weight[k]);
      // The stable sort keeps entries for the same neighbour in line order, so the kept entry
      // carries the weight of the first line.
      std::stable_sort(row.begin(), row.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      for (std::size_t k = 0; k < row.size(); ++k) {
        if (k > 0 && row[k].first == row[k - 1].first) continue;
        g.adj[out] = row[k].first;
        g.weight[out] = row[k].second;
        ++out;
      }
    } else {
      std::sort(g.adj.begin() + from, g.adj.begin() + to);
      std::uint32_t* last = std::unique(g.adj.data() + from, g.adj.data() + to);
      for (const std::uint32_t* k = g.adj.data() + from; k != last; ++k) g.adj[out++] = *k;
    }
  }
  g.first[n] = static_cast<std::uint32_t>(out);
  g.adj.resize(out);
  g.adj.shrink_to_fit();
  if (weighted) {
    g.weight.resize(out);
    g.weight.shrink_to_fit();
  }
}

std::vector<std::string_view> read_ids(const std::string& text) {
  std::vector<std::string_view> ids;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (!eol) eol = end;
    // An empty line yields an empty id, so it still counts as an entry in the returned list.
    if (eol == p || (*p != '>' && *p != '#')) {
      const char* tab = static_cast<const char*>(std::memchr(p, '\t', eol - p));
      ids.emplace_back(p, (tab ? tab : eol) - p);
    }
    p = eol + 1;
  }
  return ids;
}

std::vector<std::uint32_t> select(const Graph& g, const std::vector<std::string_view>& listed) {
  std::vector<std::uint32_t> out;
  for (std::string_view id : listed) {
    auto it = g.number.find(id);
    // Ids that name no node are dropped, while repeated ids stay as repeated numbers.
    if (it != g.number.end()) out.push_back(it->second);
  }
  return out;
}

Out::Out(const char* path) : f_(std::fopen(path, "wb")), own_(true) {
  if (!f_) {
    std::fprintf(stderr, "can not open output file \"%s\"\n", path);
    std::exit(1);
  }
}

// Output still in the buffer is written out here; a stream passed in, such as stdout, is not
// closed.
Out::~Out() {
  flush();
  if (own_) std::fclose(f_);
}

void Out::flush() {
  if (!buf_.empty()) std::fwrite(buf_.data(), 1, buf_.size(), f_);
  buf_.clear();
}

void Out::put_number(unsigned long long x) {
  char digits[24];
  // Twenty digits suffice for a 64-bit value, so 24 bytes always hold the result.
  auto r = std::to_chars(digits, digits + sizeof digits, x);
  put(std::string_view(digits, r.ptr - digits));
}

void Out::put_g(double x) {
  char text[32];
  int len = std::snprintf(text, sizeof text, "%g", x);
  put(std::string_view(text, static_cast<std::size_t>(len)));
}

}  // namespace floorbench
