// Shared helpers of the test executables: temporary folders and files,
// running a built program, and the graph consistency check.
#ifndef TESTS_SUPPORT_H
#define TESTS_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graph.h"
#include "node.h"

namespace testsupport {

/// A fresh folder under /tmp, removed with everything in it at the end of
/// the scope.
class TempDir {
public:
  TempDir() {
    char tmpl[] = "/tmp/network_test_XXXXXX";
    char* p = mkdtemp(tmpl);
    if (p == nullptr) std::abort();
    path_ = p;
  }
  ~TempDir() {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) {
      // Nothing sensible to do in a destructor.
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// path() + "/" + name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

/// Writes the bytes of content to path (binary, truncating).
inline void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  out << content;
}

/// The whole content of path; "" when it cannot be opened.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

/// Single-quotes an argument for /bin/sh.
inline std::string sh_quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'')
      r += "'\\''";
    else
      r += c;
  }
  return r + "'";
}

struct RunResult {
  int status = -1;  ///< exit status; -1 when the process did not exit
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

/// Runs exe with args (each quoted) in folder cwd, standard input from
/// /dev/null, and captures both output streams.
inline RunResult run_program(const std::string& exe, const std::vector<std::string>& args,
                             const std::string& cwd) {
  static int counter = 0;
  std::string base = cwd + "/.run" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  std::string cmd = "cd " + sh_quote(cwd) + " && " + sh_quote(exe);
  for (const auto& a : args) cmd += " " + sh_quote(a);
  cmd += " </dev/null >" + sh_quote(base + ".out") + " 2>" + sh_quote(base + ".err");
  int rc = std::system(cmd.c_str());
  RunResult r;
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  r.out = read_file(base + ".out");
  r.err = read_file(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

/// Splits text at '\n' (no other byte is touched; a final '\n' does not
/// open an extra line).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

/// The checks that hold for every graph the readers build or the rewiring
/// leaves: node number equals index, the id tables agree with the nodes,
/// every pointer points into vNodes, weight lists are never shorter than
/// neighbour lists, and (undirected) neighbour lists are symmetric.
inline void ExpectGraphConsistent(const Graph& g) {
  const std::size_t n = g.vNodes.size();
  const Node* first = n ? &g.vNodes[0] : nullptr;
  auto inside = [&](const Node* p) { return n && p >= first && p < first + n; };
  if (!g.v_ordered_ids.empty()) {
    EXPECT_EQ(g.v_ordered_ids.size(), n);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Node& v = g.vNodes[i];
    EXPECT_EQ(v.iNodeNum, static_cast<int>(i));
    if (i < g.v_ordered_ids.size()) {
      EXPECT_EQ(g.v_ordered_ids[i], v.pId);
    }
    EXPECT_GE(v.vnWeights.size(), v.vpNeighbours.size()) << "node " << v.pId;
    for (const Node* u : v.vpNeighbours) {
      ASSERT_TRUE(inside(u)) << "neighbour pointer of " << v.pId << " outside vNodes";
      if (!g.is_directed) {
        std::size_t back = 0, forth = 0;
        for (const Node* w : u->vpNeighbours) back += (w == &v);
        for (const Node* w : v.vpNeighbours) forth += (w == u);
        EXPECT_EQ(back, forth) << v.pId << " - " << u->pId << " not symmetric";
      }
    }
    if (v.pPredecessor) {
      EXPECT_TRUE(inside(v.pPredecessor));
    }
  }
  EXPECT_EQ(g.mliiEdges.size(), g.pairs_in.size());
}

/// Stands in for std::cout's buffer for its lifetime and records, besides
/// the text, where the text stood at every flush, so a test can tell an end
/// of line (newline and flush) from a newline alone.
class CoutRecorder {
public:
  CoutRecorder() : old_(std::cout.rdbuf(&buf_)) {}
  ~CoutRecorder() { std::cout.rdbuf(old_); }
  CoutRecorder(const CoutRecorder&) = delete;
  CoutRecorder& operator=(const CoutRecorder&) = delete;

  /// Everything written to std::cout so far.
  std::string text() const { return buf_.str(); }
  /// The length of text() at every flush, in order.
  const std::vector<std::size_t>& flushes() const { return buf_.flushes; }

private:
  struct Buf : std::stringbuf {
    std::vector<std::size_t> flushes;
    int sync() override {
      flushes.push_back(str().size());
      return 0;
    }
  };
  Buf buf_;
  std::streambuf* old_;
};

/// The offsets just after every '\n' of text, in order: where the flushes
/// of a text whose every newline is an end of line stand.
inline std::vector<std::size_t> newline_ends(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ends.push_back(i + 1);
  }
  return ends;
}

/// text with every character that a POSIX extended regular expression
/// treats specially escaped, so that death tests can match exact messages
/// with file names in them.
inline std::string regex_quote(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
    r += c;
  }
  return r;
}

/// The first node of g whose id text is id; a test failure and null when
/// there is none.
inline Node* find_node(Graph& g, const char* id) {
  for (Node& v : g.vNodes) {
    if (v.pId != nullptr && std::string(v.pId) == id) return &v;
  }
  ADD_FAILURE() << "no node " << id;
  return nullptr;
}

/// Every path of a path list as its ids joined by ",", target first
/// ("t,a,s"), in list order.
inline std::vector<std::string> path_ids(const std::vector<std::vector<Node*>*>& list) {
  std::vector<std::string> r;
  for (const std::vector<Node*>* p : list) {
    std::string s;
    for (std::size_t k = 0; k < p->size(); ++k) s += (k ? "," : "") + std::string((*p)[k]->pId);
    r.push_back(s);
  }
  return r;
}

}  // namespace testsupport

#include <dirent.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace testsupport {

/// The names in folder dir, sorted byte-wise, without "." and "..".
inline std::vector<std::string> folder_entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

/// Runs exe like run_program, but with its standard error going into the
/// same file as its standard output, so out shows the order in which the two
/// reached the system: text held back unflushed lands after a message that
/// was written straight to standard error.
inline RunResult run_program_merged(const std::string& exe, const std::vector<std::string>& args,
                                    const std::string& cwd) {
  std::string cmd = "exec " + sh_quote(exe);
  for (const auto& a : args) cmd += " " + sh_quote(a);
  return run_program("/bin/sh", {"-c", cmd + " 2>&1"}, cwd);
}

/// The ids of a path line cut at every "<-": "c<-b<-a" gives c, b, a; a
/// line without "<-" is one id.
inline std::vector<std::string> ids_of_path_line(const std::string& line) {
  std::vector<std::string> ids;
  std::string::size_type start = 0;
  for (std::string::size_type p = line.find("<-"); p != std::string::npos;
       p = line.find("<-", start)) {
    ids.push_back(line.substr(start, p - start));
    start = p + 2;
  }
  ids.push_back(line.substr(start));
  return ids;
}

/// An unweighted network as a test sees it, built without the library.
struct TestNetwork {
  std::set<std::string> ids;                               ///< byte-wise order
  std::map<std::string, std::set<std::string> > adjacent;  ///< both directions
};

/// The network of the text of a pairwise tab file: comment lines and lines
/// with fewer than two fields are skipped, self pairs dropped, repeated
/// pairs merged. Lines are cut at '\n' only, as the readers do.
inline TestNetwork network_of(const std::string& pairs) {
  TestNetwork net;
  for (const std::string& line : lines_of(pairs)) {
    if (!line.empty() && (line[0] == '>' || line[0] == '#')) continue;
    std::string::size_type tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string a = line.substr(0, tab);
    std::string b = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    if (a == b) continue;
    net.ids.insert(a);
    net.ids.insert(b);
    net.adjacent[a].insert(b);
    net.adjacent[b].insert(a);
  }
  return net;
}

/// Edge counts from source, breadth first; unreached ids are absent.
inline std::map<std::string, int> hop_distances(const TestNetwork& net, const std::string& source) {
  std::map<std::string, int> dist{{source, 0}};
  std::deque<std::string> queue{source};
  while (!queue.empty()) {
    std::string u = queue.front();
    queue.pop_front();
    auto it = net.adjacent.find(u);
    if (it == net.adjacent.end()) continue;
    for (const std::string& v : it->second) {
      if (dist.count(v)) continue;
      dist[v] = dist.at(u) + 1;
      queue.push_back(v);
    }
  }
  return dist;
}

/// path, ids from target back to source, is a shortest path of net (by edge
/// count) between the two, or target alone when source does not reach it.
inline void ExpectShortestPath(const TestNetwork& net, const std::vector<std::string>& path,
                               const std::string& target, const std::string& source) {
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), target);
  const std::map<std::string, int> dist = hop_distances(net, source);
  auto d = dist.find(target);
  if (d == dist.end()) {
    EXPECT_EQ(path.size(), 1u) << "an unreached node stands alone";
    return;
  }
  EXPECT_EQ(path.back(), source);
  EXPECT_EQ(path.size(), static_cast<std::size_t>(d->second + 1)) << "not a shortest path";
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    auto nb = net.adjacent.find(path[i]);
    EXPECT_TRUE(nb != net.adjacent.end() && nb->second.count(path[i + 1]))
        << path[i] << " and " << path[i + 1] << " are not neighbours";
  }
}

}  // namespace testsupport

#include "pairs_parser.h"

namespace testsupport {

/// Builds the fresh graph g from the pairwise tab file at path with the
/// library's unweighted reader.
inline void read_pairs_file(const std::string& path, Graph& g) {
  CPairs_Parser parser;
  parser.generate_undirected_graph_without_self_pairing(path, g);
}

/// Builds the fresh graph g from pairwise tab text through parser's
/// readers (parser keeps its tables for the test), the weighted one when
/// weighted, and checks it with ExpectGraphConsistent.
inline void read_pairs_text(const std::string& text, Graph& g, CPairs_Parser& parser,
                            bool weighted = false) {
  TempDir dir;
  write_file(dir.file("g.tab"), text);
  if (weighted) {
    parser.generate_weighted_undirected_graph_without_self_pairing(dir.file("g.tab"), g);
  } else {
    parser.generate_undirected_graph_without_self_pairing(dir.file("g.tab"), g);
  }
  ExpectGraphConsistent(g);
}

/// The ids of n's neighbours, in list order.
inline std::vector<std::string> neighbour_ids(const Node& n) {
  std::vector<std::string> ids;
  for (const Node* m : n.vpNeighbours) ids.push_back(m->pId);
  return ids;
}

/// The entries of an edge multimap in its order.
inline std::vector<std::pair<int, int> > entries_of(const std::multimap<int, int>& m) {
  return std::vector<std::pair<int, int> >(m.begin(), m.end());
}

/// The length of every node's neighbour list, by id.
inline std::map<std::string, int> degrees_by_id(const Graph& g) {
  std::map<std::string, int> d;
  for (const Node& v : g.vNodes) {
    d[v.pId ? v.pId : ""] = static_cast<int>(v.vpNeighbours.size());
  }
  return d;
}

/// Builds the fresh graph g from pairwise tab text through the library's
/// readers, the weighted one when weighted (lines then carry a third field),
/// and checks it with ExpectGraphConsistent.
inline void read_pairs_text(const std::string& text, Graph& g, bool weighted = false) {
  CPairs_Parser parser;
  read_pairs_text(text, g, parser, weighted);
}

}  // namespace testsupport

// ---------------------------------------------------------------------------
// Program tests: runs with a limited or unwritable environment
// ---------------------------------------------------------------------------

// Path lists that tests fill are released as the programs release theirs.
#include "path_output.h"

namespace testsupport {

/// True in a build with the address sanitizer, whose allocator ends the
/// process on a failed allocation instead of throwing std::bad_alloc.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

/// Runs exe like run_program, but with its standard output sent to the file
/// or device stdout_target (such as /dev/full) instead of being captured.
inline RunResult run_program_with_stdout(const std::string& exe,
                                         const std::vector<std::string>& args,
                                         const std::string& cwd, const std::string& stdout_target) {
  std::vector<std::string> sh_args = {"-c", "exec \"$0\" \"$@\" >" + sh_quote(stdout_target), exe};
  sh_args.insert(sh_args.end(), args.begin(), args.end());
  return run_program("/bin/sh", sh_args, cwd);
}

/// Runs exe like run_program with its address space limited to kib KiB
/// (setrlimit RLIMIT_AS through the shell's ulimit -v), so that a large
/// allocation fails at once instead of taking the machine's memory.
inline RunResult run_program_with_memory_limit(const std::string& exe,
                                               const std::vector<std::string>& args,
                                               const std::string& cwd, unsigned long kib) {
  std::vector<std::string> sh_args = {
      "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\"", exe};
  sh_args.insert(sh_args.end(), args.begin(), args.end());
  return run_program("/bin/sh", sh_args, cwd);
}

}  // namespace testsupport

#endif
