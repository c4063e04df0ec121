#ifndef NETWORK_EDGE_H
#define NETWORK_EDGE_H

class Node;

/// A pair of node pointers; owns neither. Nothing in the suite creates one.
class Edge {
public:
  Node* pFirst;
  Node* pSecond;

  Edge(Node* first, Node* second);
  ~Edge();
};

#endif
