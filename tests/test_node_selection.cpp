// The node selection that the path programs share: for every listed id, the
// nodes whose id equals it byte for byte. Proven against the literal scan
// (every listed id compared with every node id, in node order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph.h"
#include "node.h"
#include "node_selection.h"
#include "support.h"

namespace {

/// The reference: for each listed id, a scan of vNodes in node order.
std::vector<Node*> literal_scan(const std::vector<std::string>& vsIds, std::vector<Node>& vNodes) {
  std::vector<Node*> selected;
  for (const std::string& id : vsIds) {
    for (Node& v : vNodes) {
      if (v.pId != nullptr && id == v.pId) selected.push_back(&v);
    }
  }
  return selected;
}

/// An id of 1 to 4 letters from a three-letter alphabet, plus now and then
/// a byte above 127, a blank or a carriage return: short ids over few letters
/// make ids that are prefixes of others, and the high bytes test the
/// unsigned byte order.
std::string random_id() {
  static const char kLetters[] = {'a', 'b', 'c', '\xe9', ' ', '\r'};
  std::string id;
  const int length = 1 + std::rand() % 4;
  for (int k = 0; k < length; ++k) {
    const int r = std::rand() % 20;
    id += r < 17 ? kLetters[r % 3] : kLetters[3 + r % 3];
  }
  return id;
}

struct RandomCase {
  std::string pairs;
  std::vector<std::string> listed;
};

RandomCase make_case() {
  RandomCase c;
  std::vector<std::string> used;
  const int edges = std::rand() % 30;
  for (int e = 0; e < edges; ++e) {
    const std::string a = random_id(), b = random_id();
    c.pairs += a + "\t" + b + "\n";
    used.push_back(a);
    used.push_back(b);
  }
  const int listed = std::rand() % 25;
  for (int k = 0; k < listed; ++k) {
    // Ids of the pairs (some only in self pairs, so no node), repeats, and
    // ids that stand nowhere.
    if (!used.empty() && std::rand() % 3 != 0) {
      c.listed.push_back(used[std::rand() % used.size()]);
    } else {
      c.listed.push_back(random_id());
    }
  }
  return c;
}

}  // namespace

TEST(NodeSelection, EqualsTheLiteralScanOnSeededRandomGraphs) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::srand(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RandomCase c = make_case();
    Graph g;
    testsupport::read_pairs_text(c.pairs, g);
    EXPECT_EQ(select_listed_nodes(c.listed, g.vNodes), literal_scan(c.listed, g.vNodes));
  }
}

// A vNodes that no reader built: out of byte-wise order, one id twice, and a
// node without id. The selection still gives what the scan gives.
TEST(NodeSelection, NodesOutOfOrderGiveTheScanSelectionToo) {
  std::srand(42);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> ids;
    const int n = 1 + std::rand() % 12;
    for (int k = 0; k < n; ++k) ids.push_back(random_id());
    std::vector<Node> nodes;
    nodes.reserve(ids.size() + 1);
    for (std::string& id : ids) nodes.emplace_back(&id[0], static_cast<int>(nodes.size()));
    nodes.emplace_back();
    std::vector<std::string> listed;
    for (int k = 0; k < 15; ++k) {
      listed.push_back(std::rand() % 4 ? ids[std::rand() % ids.size()] : random_id());
    }
    EXPECT_EQ(select_listed_nodes(listed, nodes), literal_scan(listed, nodes));
  }
}

TEST(NodeSelection, MatchesWholeIdsOnly) {
  // a - ab - abc: each id is a prefix of the next.
  Graph g;
  testsupport::read_pairs_text("a\tab\nab\tabc\n", g);
  const std::vector<std::string> listed = {"ab", "abcd", "", "a\r", "abc", "ab", "A"};
  const std::vector<Node*> selected = select_listed_nodes(listed, g.vNodes);
  ASSERT_EQ(selected.size(), 3u);
  EXPECT_STREQ(selected[0]->pId, "ab");
  EXPECT_STREQ(selected[1]->pId, "abc");
  EXPECT_EQ(selected[2], selected[0]);
}
