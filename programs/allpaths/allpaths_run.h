// allpaths: every shortest path, counted in edges, between the nodes that a
// node tab file lists, over the network of a pairwise tab file.
//
//   allpaths -i PAIRS -n NODES [-o OUT] [--debug[=LEVEL]] [-d]
//
// Each listed node but the last is a source; its targets are the listed
// nodes from its own position onwards. One search per source serves all its
// targets. Paths go to OUT, counts and diagnostics to standard output.
#ifndef PROGRAMS_ALLPATHS_ALLPATHS_RUN_H
#define PROGRAMS_ALLPATHS_ALLPATHS_RUN_H

#include <fstream>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "program_options.h"

namespace allpaths {

/// The option record of allpaths.
struct AllpathsOptions {
  /// Stored by --verbose (1) and --brief (0); nothing reads it.
  int verbose;
  /// The graph dump is written when this is not 0.
  int debug;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_in[kOptionFieldBytes];
  char output_path_fiel[kOptionFieldBytes];
};

/// Zero at start: every name empty. read_options sets the two ints.
extern AllpathsOptions myoption;

/// The working objects of one run, constructed in this order and destroyed
/// in the reverse order at the end of main.
struct AllpathsRun {
  Graph graph;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  /// Pointers into graph.vNodes, in selection order; a node may repeat.
  std::vector<Node*> vpSelected;
  /// The traced path of the check block.
  std::vector<Node*> vpCheckPath;
  std::string out_name;
  std::ofstream out;

  AllpathsRun() = default;
  AllpathsRun(const AllpathsRun&) = delete;
  AllpathsRun& operator=(const AllpathsRun&) = delete;
};

/// Sets the defaults, parses the command line into myoption (echoing as it
/// goes) and seeds rand() with the time. A value longer than its field ends
/// the process (status 1) before any echo.
void read_options(int argc, char** argv);

/// Reads the node tab file into node_parser.vsIds, then builds the graph
/// from the pairwise tab file; with debug on, dumps the graph. Either file
/// unopenable ends the process with status 1 inside the reader.
void read_inputs(AllpathsRun& run);

/// Writes the "multiple" separator and selects the listed nodes.
void select_nodes(AllpathsRun& run);

/// Opens the all-paths file (only now, once both inputs are read whole, so
/// that a run stopped by its input leaves an existing file as it was), runs
/// the check block and the source loop: one search per source, every
/// shortest path of each target to the file, the counts to standard output.
/// Cost: one search per source, plus the paths enumerated.
void search_and_write(AllpathsRun& run);

/// Releases the last paths and closes the all-paths file; a failed write to
/// it ends the process with status 1.
void finish(AllpathsRun& run);

}  // namespace allpaths

#endif
