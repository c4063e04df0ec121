#ifndef NETWORK_NODE_H
#define NETWORK_NODE_H

#include <vector>

/// One network node: its id, its node number, its neighbour list with the
/// parallel weight list, and the state that the last search left in it.
class Node {
public:
  /// NUL-terminated copy of the id bytes, owned by the node (null only for a
  /// default-constructed node).
  char* pId;
  /// Node number: the index of this node in its graph's vNodes.
  int iNodeNum;
  /// Neighbours; pointers into the same vNodes, not owned.
  std::vector<Node*> vpNeighbours;
  /// Entry j is the weight of the edge to vpNeighbours[j].
  std::vector<float> vnWeights;
  /// Distance from the last search's source; 999999 when that search did not
  /// reach the node (and before any search).
  float nD;
  /// The node before this one on the recorded route from the last search's
  /// source; null for the source and for unreached nodes. Not owned.
  Node* pPredecessor;

  /// Copies the id text into a buffer of its own; both lists empty.
  Node(char* id, int number);
  /// The same without a node number (iNodeNum is -1).
  explicit Node(char* id);
  /// A node without id (pId null), number -1.
  Node();
  /// Independent copy: own id buffer, the same neighbour pointers.
  Node(const Node& other);
  /// Releases the old id and copies other's; self-assignment changes nothing.
  Node& operator=(const Node& other);
  /// Releases the id text; the list pointers are not followed.
  ~Node();
};

/// True when a and b have the same id text; a node without id (pId null)
/// matches only another such node. O(id length).
bool same_id_text(const Node& a, const Node& b);

#endif
