/*
 * Gives each Node its own NUL-terminated copy of the id text through copy_id. Every constructor
 * and the copy assignment take a fresh copy, and the destructor frees it. Neighbour and weight
 * lists are copied element for element, so copies share neighbour pointers. same_id_text compares
 * nodes by id text, not by address.
 */
#include "node.h"

#include <cstring>

namespace {

char* copy_id(const char* id) {
  if (id == nullptr) return nullptr;
  std::size_t n = std::strlen(id);
  char* p = new char[n + 1];
  std::memcpy(p, id, n + 1);
  return p;
}

}  // namespace

Node::Node(char* id, int number)
    : pId(copy_id(id)), iNodeNum(number), nD(999999.0f), pPredecessor(nullptr) {}

Node::Node(char* id) : Node(id, -1) {}

Node::Node() : Node(nullptr, -1) {}

Node::Node(const Node& other)
    : pId(copy_id(other.pId)),
      iNodeNum(other.iNodeNum),
      vpNeighbours(other.vpNeighbours),
      vnWeights(other.vnWeights),
      nD(other.nD),
      pPredecessor(other.pPredecessor) {}

Node& Node::operator=(const Node& other) {
  if (this == &other) return *this;
  // The new copy is made before the old one is freed, so a failed allocation leaves the node as it
  // was.
  char* id = copy_id(other.pId);
  delete[] pId;
  pId = id;
  iNodeNum = other.iNodeNum;
  vpNeighbours = other.vpNeighbours;
  vnWeights = other.vnWeights;
  nD = other.nD;
  pPredecessor = other.pPredecessor;
  return *this;
}

Node::~Node() { delete[] pId; }

bool same_id_text(const Node& a, const Node& b) {
  if (a.pId == nullptr || b.pId == nullptr) return a.pId == b.pId;
  return std::strcmp(a.pId, b.pId) == 0;
}
