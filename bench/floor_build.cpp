// floor_build: reads a pairwise tab file into a compact adjacency and prints
// the number of nodes and edges. The least any program pays before its job.
//
//   floor_build PAIRS

#include <cstdio>
#include <string>

#include "floor_graph.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PAIRS\n", argv[0]);
    return 2;
  }
  std::string text = floorbench::read_whole(argv[1]);
  floorbench::Graph g;
  floorbench::build(text, false, g);
  std::printf("nodes\t%zu\nedges\t%zu\n", g.nodes(), g.edges());
  return 0;
}
