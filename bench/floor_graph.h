// The least a program needs to read a pairwise tab file into a graph, shared
// by the floor programs: the whole file in one buffer, ids as views into that
// buffer, one hash map from id to node number, and the adjacency in two flat
// arrays (row offsets and neighbours). The floor programs do each program's
// job with these and nothing else, to show what the job costs on this machine.

#ifndef NETWORK_BENCH_FLOOR_GRAPH_H
#define NETWORK_BENCH_FLOOR_GRAPH_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace floorbench {

/// Reads the whole file into a string; on failure writes a message to
/// standard error and ends the process with status 1.
std::string read_whole(const char* path);

/// An undirected graph without self pairs or repeated pairs.
struct Graph {
  /// Node number to id; the views point into the text given to build().
  std::vector<std::string_view> ids;
  /// Id to node number.
  std::unordered_map<std::string_view, std::uint32_t> number;
  /// Neighbours of node v: adj[first[v]] .. adj[first[v + 1] - 1], ascending.
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> adj;
  /// Parallel to adj; filled only by a weighted build.
  std::vector<double> weight;

  std::size_t nodes() const { return ids.size(); }
  std::size_t edges() const { return adj.size() / 2; }
};

/// Builds g from the text of a pairwise tab file: lines end at LF; lines
/// whose first byte is '>' or '#' are comments; fields are cut at TAB;
/// lines with fewer than two fields (three when weighted) and self pairs are
/// skipped; a pair repeated in either order is one edge and keeps the weight
/// of its first line. Nodes are numbered in order of first appearance.
/// Cost: O(file size + m log(max degree)) with one hash look-up per id.
/// The text must outlive g.
void build(const std::string& text, bool weighted, Graph& g);

/// Field 1 of every line of a node tab file that is not a comment line.
std::vector<std::string_view> read_ids(const std::string& text);

/// The listed ids that name a node, as node numbers, in list order.
std::vector<std::uint32_t> select(const Graph& g, const std::vector<std::string_view>& listed);

/// Buffered writer to a file (or standard output): appends to a string and
/// writes it out in large blocks.
class Out {
public:
  /// Opens path for writing; on failure writes a message and ends with status 1.
  explicit Out(const char* path);
  explicit Out(std::FILE* stream) : f_(stream), own_(false) {}
  ~Out();
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  void put(std::string_view s) {
    buf_.append(s.data(), s.size());
    if (buf_.size() >= kBlock) flush();
  }
  void put(char c) {
    buf_.push_back(c);
    if (buf_.size() >= kBlock) flush();
  }
  void put_number(unsigned long long x);
  /// %g with 6 significant digits.
  void put_g(double x);
  void flush();

private:
  static const std::size_t kBlock = 1 << 20;
  std::FILE* f_;
  bool own_;
  std::string buf_;
};

}  // namespace floorbench

#endif  // NETWORK_BENCH_FLOOR_GRAPH_H
