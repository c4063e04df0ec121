// weightedpaths on a real network: the BioPlex 2.0 interactome (10,945
// proteins, 56,467 weighted edges, 28 components) with its 50-id node list,
// from the folder NETWORK_DATA_DIR. The run is checked against a search of
// the test's own: every distance is the shortest one, every path is made of
// edges of the network and sums to its distance, and the matrix repeats the
// distances of the path file. Skipped when the folder is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support.h"

namespace {

using testsupport::file_exists;
using testsupport::lines_of;
using testsupport::read_file;

const std::string kDataDir = NETWORK_DATA_DIR;
const std::string kPairs = kDataDir + "/bioplex2_weighted.tsv";
const std::string kNodes = kDataDir + "/bioplex2_weighted.nodes.tab";

/// id -> neighbour id -> weight, self pairs dropped, weights as floats.
typedef std::map<std::string, std::map<std::string, float> > WeightedNet;

WeightedNet read_net(const std::string& text) {
  WeightedNet net;
  for (const std::string& line : lines_of(text)) {
    std::istringstream fields(line);
    std::string a, b, w;
    std::getline(fields, a, '\t');
    std::getline(fields, b, '\t');
    std::getline(fields, w, '\t');
    if (a == b) continue;
    const float weight = static_cast<float>(std::atof(w.c_str()));
    net[a][b] = weight;
    net[b][a] = weight;
  }
  return net;
}

/// Shortest weighted distances from source, in double; unreached ids absent.
std::map<std::string, double> distances_from(const WeightedNet& net, const std::string& source) {
  std::map<std::string, double> dist{{source, 0.0}};
  typedef std::pair<double, std::string> Entry;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry> > queue;
  queue.push({0.0, source});
  while (!queue.empty()) {
    const Entry e = queue.top();
    queue.pop();
    if (e.first > dist[e.second]) continue;
    auto it = net.find(e.second);
    if (it == net.end()) continue;
    for (const auto& nb : it->second) {
      const double d = e.first + nb.second;
      auto known = dist.find(nb.first);
      if (known == dist.end() || d < known->second) {
        dist[nb.first] = d;
        queue.push({d, nb.first});
      }
    }
  }
  return dist;
}

bool close_to(double written, double exact) {
  return std::fabs(written - exact) <= 1e-5 * std::max(1.0, std::fabs(exact));
}

}  // namespace

TEST(RealNetwork, WeightedPathsAreShortestRealPathsAndTheMatrixAgrees) {
  if (!file_exists(kPairs) || !file_exists(kNodes)) {
    GTEST_SKIP() << "no network data in " << kDataDir;
  }
  testsupport::TempDir dir;
  testsupport::RunResult r = testsupport::run_program(
      WEIGHTEDPATHS_EXE, {"-i", kPairs, "-n", kNodes, "-o", "paths.txt", "-m", "matrix.txt"},
      dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const WeightedNet net = read_net(read_file(kPairs));
  const std::vector<std::string> listed = lines_of(read_file(kNodes));
  ASSERT_EQ(listed.size(), 50u);
  const std::size_t K = listed.size();

  // The path file, block by block: distances written per (source, target).
  std::vector<std::vector<std::string> > written(K, std::vector<std::string>(K));
  const std::vector<std::string> lines = lines_of(read_file(dir.file("paths.txt")));
  std::size_t at = 0, unreached = 0;
  for (std::size_t i = 0; i < K; ++i) {
    ASSERT_LT(at, lines.size());
    ASSERT_EQ(lines[at++], ">source is " + listed[i]);
    const std::map<std::string, double> exact = distances_from(net, listed[i]);
    for (std::size_t j = i; j < K; ++j) {
      SCOPED_TRACE(listed[i] + " -> " + listed[j]);
      const std::string head = "target is " + listed[j] + " nD=";
      ASSERT_EQ(lines[at].substr(0, head.size()), head);
      written[i][j] = lines[at++].substr(head.size());
      const double nD = std::atof(written[i][j].c_str());
      const std::vector<std::string> path = testsupport::ids_of_path_line(lines[at++]);
      ASSERT_EQ(path.front(), listed[j]);
      auto d = exact.find(listed[j]);
      if (d == exact.end()) {
        ++unreached;
        EXPECT_EQ(written[i][j], "999999");
        EXPECT_EQ(path.size(), 1u);
        continue;
      }
      EXPECT_TRUE(close_to(nD, d->second)) << nD << " vs " << d->second;
      EXPECT_EQ(path.back(), listed[i]);
      float sum = 0.0f;
      for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        auto a = net.find(path[k]);
        ASSERT_TRUE(a != net.end() && a->second.count(path[k + 1]))
            << path[k] << " and " << path[k + 1] << " are not joined";
        sum += a->second.at(path[k + 1]);
      }
      EXPECT_TRUE(close_to(nD, sum)) << nD << " vs path sum " << sum;
    }
    ASSERT_EQ(lines[at++], "");
  }
  EXPECT_EQ(at, lines.size());
  EXPECT_LT(unreached, K * (K + 1) / 2) << "most listed proteins are in the big component";

  // The matrix: row k belongs to listed[K-1-k] and holds the distances to
  // listed[K-1], listed[K-2], ... down to itself, as the path file wrote them.
  const std::vector<std::string> rows = lines_of(read_file(dir.file("matrix.txt")));
  ASSERT_EQ(rows.size(), K + 1);
  for (std::size_t k = 0; k < K; ++k) {
    const std::size_t r = K - 1 - k;
    std::string expected = listed[r] + "\t";
    for (std::size_t c = 0; c <= k; ++c) expected += written[r][K - 1 - c] + "\t";
    EXPECT_EQ(rows[k + 1], expected);
  }
}
