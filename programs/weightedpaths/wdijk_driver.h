#ifndef PROGRAMS_WEIGHTEDPATHS_WDIJK_DRIVER_H
#define PROGRAMS_WEIGHTEDPATHS_WDIJK_DRIVER_H

#include <vector>

#include "node.h"

/// Releases a path list: deletes every path that an entry points to (null
/// entries are passed over), in list order, then empties the list. This is
/// how the holder of a list filled by Dijkstra frees its paths; emptying the
/// list alone would leak them. Cost: O(number of paths).
void _clear_vpvpReturnPaths(std::vector<std::vector<Node*>*>& vpvpReturnPaths);

#endif
