#ifndef PROGRAMS_SUPPORT_PATH_OUTPUT_H
#define PROGRAMS_SUPPORT_PATH_OUTPUT_H

#include <ostream>
#include <vector>

#include "node.h"

/// Writes the ids of path, first to last, joined by "<-"; no line end.
/// O(length of the path).
void write_path_ids(std::ostream& os, const std::vector<Node*>& path);

/// Deletes every path of a path list (null entries are passed over), then
/// empties it: what the holder of a list filled by Dijkstra owes; emptying
/// the list alone would leak the paths. Cost: O(number of paths).
void release_paths(std::vector<std::vector<Node*>*>& paths);

#endif
