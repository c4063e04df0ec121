#ifndef PROGRAMS_SUPPORT_NODE_SELECTION_H
#define PROGRAMS_SUPPORT_NODE_SELECTION_H

#include <string>
#include <vector>

#include "node.h"

/// The nodes that a node tab file lists, in list order: for every id of
/// vsIds, every node of vNodes whose id equals it byte for byte (same length,
/// same bytes, nothing trimmed). Graph ids are distinct, so an id listed k
/// times gives its node k times and an id that names no node gives nothing,
/// without a message. This is the selection that compares every listed id
/// with every node id in node order; it is found by binary search, since the
/// readers leave vNodes in byte-wise id order (a vNodes in any other order
/// is sorted into an index first). The pointers point into vNodes.
/// Cost: O(k log n) for k listed ids and n nodes (O(n log n) more for a
/// vNodes out of order).
std::vector<Node*> select_listed_nodes(const std::vector<std::string>& vsIds,
                                       std::vector<Node>& vNodes);

#endif
