// The node and graph model: id ownership of Node, the Graph constructors,
// setters and clears, and the unused Edge.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "edge.h"
#include "graph.h"
#include "node.h"

namespace {

typedef std::vector<std::pair<std::string, std::string> > Pairs;
typedef std::vector<std::pair<int, int> > Entries;

}  // namespace

// ---------------------------------------------------------------------------
// Node
// ---------------------------------------------------------------------------

TEST(NodeModel, ConstructorCopiesTheIdIntoABufferOfItsOwn) {
  // The id is a writable char array because the constructor takes a char pointer; overwriting
  // id[0] below shows that the node reads from a buffer of its own.
  char id[] = "abc";
  Node n(id, 4);
  ASSERT_NE(n.pId, nullptr);
  EXPECT_NE(n.pId, id);
  EXPECT_STREQ(n.pId, "abc");
  id[0] = 'X';
  EXPECT_STREQ(n.pId, "abc");
  EXPECT_EQ(n.iNodeNum, 4);
  EXPECT_TRUE(n.vpNeighbours.empty());
  EXPECT_TRUE(n.vnWeights.empty());
  EXPECT_EQ(n.nD, 999999.0f);
  EXPECT_EQ(n.pPredecessor, nullptr);
}

TEST(NodeModel, IdOnlyAndDefaultNodes) {
  // The carriage return is copied byte for byte, so an id is stored as given, with nothing
  // trimmed.
  char id[] = "x\ry";
  Node only_id(id);
  EXPECT_STREQ(only_id.pId, "x\ry");
  EXPECT_EQ(only_id.nD, 999999.0f);
  EXPECT_EQ(only_id.pPredecessor, nullptr);
  // A default node has a null pId, so the assignments below must cope with a null id on either
  // side.
  Node none;
  EXPECT_EQ(none.pId, nullptr);
  EXPECT_TRUE(none.vpNeighbours.empty());
  EXPECT_TRUE(none.vnWeights.empty());
  EXPECT_EQ(none.pPredecessor, nullptr);
}

TEST(NodeModel, EmptyIdHoldsOnlyTheTerminator) {
  // Even an empty id gets a buffer holding only the terminator, so pId is never null after this
  // constructor.
  char id[] = "";
  Node n(id, 0);
  ASSERT_NE(n.pId, nullptr);
  EXPECT_EQ(n.pId[0], '\0');
}

TEST(NodeModel, CopyHasItsOwnIdAndTheSamePointers) {
  char a[] = "a", b[] = "b";
  Node nb(b, 1);
  // The original is on the heap so it can be deleted while the copy lives on. The id is
  // duplicated, while the neighbour and predecessor pointers are copied as they stand.
  Node* original = new Node(a, 0);
  original->vpNeighbours.push_back(&nb);
  original->vnWeights.push_back(2.5f);
  original->nD = 3.0f;
  original->pPredecessor = &nb;
  Node copy(*original);
  EXPECT_NE(copy.pId, original->pId);
  delete original;  // the copy's id survives the original
  EXPECT_STREQ(copy.pId, "a");
  EXPECT_EQ(copy.iNodeNum, 0);
  EXPECT_EQ(copy.vpNeighbours, std::vector<Node*>{&nb});
  EXPECT_EQ(copy.vnWeights, std::vector<float>{2.5f});
  EXPECT_EQ(copy.nD, 3.0f);
  EXPECT_EQ(copy.pPredecessor, &nb);
}

TEST(NodeModel, AssignmentReplacesTheIdWithACopy) {
  // The target starts with a longer id. After assignment it must read "s" from a buffer that is
  // not the source's.
  char longer[] = "a much longer id than the other", s[] = "s";
  Node from(s, 2);
  from.vnWeights.push_back(1.0f);
  Node to(longer, 9);
  to = from;
  EXPECT_STREQ(to.pId, "s");
  EXPECT_NE(to.pId, from.pId);
  EXPECT_EQ(to.iNodeNum, 2);
  EXPECT_EQ(to.vnWeights, std::vector<float>{1.0f});
  // From a node without id, and back.
  Node none;
  // Assigning from a node without id leaves the target's pId null; the next assignment gives it a
  // new copy again.
  to = none;
  EXPECT_EQ(to.pId, nullptr);
  none = from;
  EXPECT_STREQ(none.pId, "s");
}

TEST(NodeModel, SelfAssignmentChangesNothing) {
  char id[] = "self";
  Node n(id, 5);
  n.vnWeights.push_back(0.5f);
  const char* before = n.pId;
  Node& same = n;
  // The pointer must stay the same, so assigning a node to itself keeps its buffer instead of
  // freeing and copying it.
  n = same;
  EXPECT_EQ(n.pId, before);
  EXPECT_STREQ(n.pId, "self");
  EXPECT_EQ(n.iNodeNum, 5);
  EXPECT_EQ(n.vnWeights, std::vector<float>{0.5f});
}

TEST(NodeModel, VectorGrowthCopiesNodesWithoutLeaksOrDoubleFrees) {
  std::vector<Node> nodes;
  // A hundred push_backs make the vector reallocate several times, and each time every node is
  // copied or moved. Each id must therefore belong to exactly one node.
  for (int i = 0; i < 100; ++i) {
    std::string id = "id" + std::to_string(i);
    // The string dies at the end of each pass, so the node can only hold "idN" if it copied the
    // text.
    nodes.push_back(Node(&id[0], i));
  }
  // Erasing element 10 shifts the later nodes down by assignment, so slot 10 then holds "id11" and
  // the last slot still holds "id99".
  nodes.erase(nodes.begin() + 10);  // shifts by assignment
  EXPECT_STREQ(nodes[10].pId, "id11");
  EXPECT_STREQ(nodes.back().pId, "id99");
}

// ---------------------------------------------------------------------------
// Edge
// ---------------------------------------------------------------------------

TEST(EdgeModel, HoldsTwoBorrowedPointers) {
  char a[] = "a", b[] = "b";
  Node na(a, 0), nb(b, 1);
  {
    // The edge lives in an inner scope; after it is destroyed, na's id is still readable.
    Edge e(&na, &nb);
    EXPECT_EQ(e.pFirst, &na);
    EXPECT_EQ(e.pSecond, &nb);
  }
  EXPECT_STREQ(na.pId, "a");  // the edge owned nothing
}

// ---------------------------------------------------------------------------
// Graph
// ---------------------------------------------------------------------------

TEST(GraphModel, DefaultGraphIsEmptyAndUndirected) {
  Graph g;
  EXPECT_TRUE(g.vNodes.empty());
  EXPECT_FALSE(g.is_directed);
  EXPECT_TRUE(g.mliiEdges.empty());
  EXPECT_TRUE(g.st_nr_ids.empty());
  EXPECT_TRUE(g.v_ordered_ids.empty());
  EXPECT_TRUE(g.m_id2pos.empty());
  EXPECT_TRUE(g.pairs_in.empty());
  EXPECT_TRUE(g.mlmap_pos2pos_edges.empty());
  EXPECT_TRUE(g.int2NodePtr_lookup_table.empty());
  EXPECT_TRUE(g.return_mliiEdges().empty());
  // The accessor returns a reference to the member itself, not a separate multimap.
  EXPECT_EQ(&g.return_mliiEdges(), &g.mliiEdges);
}

// a - b, copied: the copy's nodes still point at the original's nodes.
TEST(GraphModel, CopyTakesTheNodesOnly) {
  char a[] = "a", b[] = "b";
  Graph g;
  // The nodes are stored before their addresses are taken, because pointers into vNodes hold only
  // while the vector is not reallocated.
  g.vNodes = {Node(a, 0), Node(b, 1)};
  g.vNodes[0].vpNeighbours.push_back(&g.vNodes[1]);
  g.vNodes[0].vnWeights.push_back(1.0f);
  g.pairs_in = {{"a", "b"}};
  g.st_nr_ids = {"a", "b"};
  g.mliiEdges.insert({0, 1});
  g.is_directed = true;
  // The copy constructor takes vNodes and sets num_of_nodes to 2. is_directed comes back false,
  // and the pairs, ids and edges come back empty, whatever the source held.
  Graph copy(g);
  ASSERT_EQ(copy.vNodes.size(), 2u);
  EXPECT_EQ(copy.num_of_nodes, 2);
  EXPECT_NE(copy.vNodes[0].pId, g.vNodes[0].pId);
  EXPECT_STREQ(copy.vNodes[1].pId, "b");
  // The copy's neighbour pointer still aims into g's vector, so the copy relies on g staying
  // alive.
  EXPECT_EQ(copy.vNodes[0].vpNeighbours, std::vector<Node*>{&g.vNodes[1]});
  EXPECT_FALSE(copy.is_directed);
  EXPECT_TRUE(copy.pairs_in.empty());
  EXPECT_TRUE(copy.st_nr_ids.empty());
  EXPECT_TRUE(copy.mliiEdges.empty());
}

TEST(GraphModel, GraphFromANodeVector) {
  char x[] = "x", y[] = "y", z[] = "z";
  std::vector<Node> nodes = {Node(x, 0), Node(y, 1), Node(z, 2)};
  // The vector is taken by value: the graph's ids are separate buffers, and num_of_nodes is 3.
  Graph g(nodes);
  EXPECT_EQ(g.num_of_nodes, 3);
  ASSERT_EQ(g.vNodes.size(), 3u);
  EXPECT_STREQ(g.vNodes[2].pId, "z");
  EXPECT_NE(g.vNodes[2].pId, nodes[2].pId);  // taken by value
  EXPECT_FALSE(g.is_directed);
  EXPECT_TRUE(g.v_ordered_ids.empty());
}

TEST(GraphModel, SetPairsInAppendsInGivenOrder) {
  Graph g;
  Pairs first = {{"b", "a"}, {"c", "d"}};
  Pairs more = {{"z", "y"}, {"a", "b"}, {"b", "a"}};
  g.set_pairs_in(first);
  EXPECT_EQ(g.set_pairs_in(more), 0);
  EXPECT_EQ(g.pairs_in, (Pairs{{"b", "a"}, {"c", "d"}, {"z", "y"}, {"a", "b"}, {"b", "a"}}));
  // Passing its own pairs appends a copy of all five entries, giving 10; index 5 repeats the first
  // pair, ("b", "a").
  g.set_pairs_in(g.pairs_in);  // its own pairs appended once more
  EXPECT_EQ(g.pairs_in.size(), 10u);
  EXPECT_EQ(g.pairs_in[5], std::make_pair(std::string("b"), std::string("a")));
}

TEST(GraphModel, SetNrIdsAndSetOrderedIdsAdd) {
  Graph g;
  std::set<std::string> s1 = {"b", "a"}, s2 = {"c", "a"};
  // The ids are merged into the set, so "a" from s2 is kept once and the result is {a, b, c}.
  g.set_nr_ids(s1);
  EXPECT_EQ(g.set_nr_ids(s2), 0);
  EXPECT_EQ(g.st_nr_ids, (std::set<std::string>{"a", "b", "c"}));
  std::vector<std::string> v1 = {"x", "a"}, v2 = {"a"};
  g.set_ordered_ids(v1);
  EXPECT_EQ(g.set_ordered_ids(v2), 0);
  EXPECT_EQ(g.v_ordered_ids, (std::vector<std::string>{"x", "a", "a"}));
  // The vector's own three entries are appended, doubling it to six.
  g.set_ordered_ids(g.v_ordered_ids);
  EXPECT_EQ(g.v_ordered_ids, (std::vector<std::string>{"x", "a", "a", "x", "a", "a"}));
}

TEST(GraphModel, SetId2posKeepsAnOldNumber) {
  Graph g;
  std::map<std::string, int> m1 = {{"a", 0}, {"b", 1}}, m2 = {{"a", 7}, {"c", 2}};
  g.set_id2pos(m1);
  // Merging keeps the number already stored: "a" stays 0, not 7, while the new key "c" is added.
  EXPECT_EQ(g.set_id2pos(m2), 0);
  EXPECT_EQ(g.m_id2pos, (std::map<std::string, int>{{"a", 0}, {"b", 1}, {"c", 2}}));
}

TEST(GraphModel, SetMliiEdgeReplacesAndKeepsEqualKeyOrder) {
  Graph g;
  g.mliiEdges.insert({5, 6});
  std::multimap<int, int> m;
  m.insert({0, 2});
  m.insert({0, 1});
  m.insert({1, 2});
  // set_mliiEdge replaces the old {5, 6}. The entries with key 0 keep their insertion order, {0,
  // 2} before {0, 1}.
  EXPECT_EQ(g.set_mliiEdge(m), 0);
  EXPECT_EQ(Entries(g.mliiEdges.begin(), g.mliiEdges.end()), (Entries{{0, 2}, {0, 1}, {1, 2}}));
  // Setting the map from itself leaves the same three entries in the same order.
  g.set_mliiEdge(g.mliiEdges);  // a copy of itself changes nothing
  EXPECT_EQ(Entries(g.mliiEdges.begin(), g.mliiEdges.end()), (Entries{{0, 2}, {0, 1}, {1, 2}}));
}

TEST(GraphModel, ClearNeighboursKeepsWeightsAndNodes) {
  char a[] = "a", b[] = "b";
  Graph g;
  g.vNodes = {Node(a, 0), Node(b, 1)};
  g.vNodes[0].vpNeighbours = {&g.vNodes[1]};
  g.vNodes[0].vnWeights = {4.0f};
  g.vNodes[1].vpNeighbours = {&g.vNodes[0]};
  g.vNodes[1].vnWeights = {4.0f};
  g.pairs_in = {{"a", "b"}};
  // Only vpNeighbours is emptied. Each node keeps its weights, so neighbour and weight counts
  // differ afterwards, and pairs_in is untouched.
  g.clear_neighbours();
  ASSERT_EQ(g.vNodes.size(), 2u);
  EXPECT_TRUE(g.vNodes[0].vpNeighbours.empty());
  EXPECT_TRUE(g.vNodes[1].vpNeighbours.empty());
  EXPECT_EQ(g.vNodes[0].vnWeights, std::vector<float>{4.0f});
  EXPECT_EQ(g.pairs_in.size(), 1u);
}

TEST(GraphModel, ClearTemporaryBuffersEmptiesPairsAndIdMapOnly) {
  Graph g;
  g.pairs_in = {{"a", "b"}};
  g.m_id2pos = {{"a", 0}, {"b", 1}};
  g.st_nr_ids = {"a", "b"};
  g.v_ordered_ids = {"a", "b"};
  g.mliiEdges.insert({0, 1});
  // Only pairs_in and m_id2pos are emptied; the id set, the ordered ids and the edges keep their
  // entries.
  g.clear_temporary_buffers();
  EXPECT_TRUE(g.pairs_in.empty());
  EXPECT_TRUE(g.m_id2pos.empty());
  EXPECT_EQ(g.st_nr_ids.size(), 2u);
  EXPECT_EQ(g.v_ordered_ids.size(), 2u);
  EXPECT_EQ(g.mliiEdges.size(), 1u);

  g.pairs_in = {{"a", "b"}};
  g.m_id2pos = {{"a", 0}};
  // Each single clear empties one buffer: clear_pairs_in leaves m_id2pos, and clear_m_id2pos
  // empties it next.
  g.clear_pairs_in();
  EXPECT_TRUE(g.pairs_in.empty());
  EXPECT_EQ(g.m_id2pos.size(), 1u);
  g.clear_m_id2pos();
  EXPECT_TRUE(g.m_id2pos.empty());
}
