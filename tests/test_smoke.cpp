/*
 * Writes a two-edge path a–b–c to a temporary tab file, builds an undirected graph from it, and
 * checks it holds three nodes and stays consistent.
 */
#include <gtest/gtest.h>

#include "graph.h"
#include "pairs_parser.h"
#include "support.h"

using testsupport::TempDir;

TEST(Smoke, PathOfThreeBuildsConsistentGraph) {
  TempDir dir;
  testsupport::write_file(dir.file("p.tab"), "a\tb\nb\tc\n");
  Graph g;
  CPairs_Parser parser;
  parser.generate_undirected_graph_without_self_pairing(dir.file("p.tab"), g);
  ASSERT_EQ(g.vNodes.size(), 3u);
  testsupport::ExpectGraphConsistent(g);
}
