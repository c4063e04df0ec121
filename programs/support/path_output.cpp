/*
 * Writes a path's ids joined by "<-", and deletes every path of a heap-allocated path list before
 * emptying it.
 */
#include "path_output.h"

#include <cstddef>

void write_path_ids(std::ostream& os, const std::vector<Node*>& path) {
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (k > 0) os << "<-";
    os << path[k]->pId;
  }
}

void release_paths(std::vector<std::vector<Node*>*>& paths) {
  for (std::vector<Node*>* p : paths) delete p;
  paths.clear();
}
