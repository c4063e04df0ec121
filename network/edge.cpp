/*
 * Stores two node pointers as given; the empty destructor leaves both nodes alone.
 */
#include "edge.h"

Edge::Edge(Node* first, Node* second) : pFirst(first), pSecond(second) {}

Edge::~Edge() {}
