// weightedpaths: weighted shortest paths between the nodes that a node tab
// file lists, with their distances, and the distances as a lower-triangular
// table.
//
//   weightedpaths -i PAIRS -n NODES -o PATHS -m MATRIX [--debug[=ANY]] [-d]
#ifndef PROGRAMS_WEIGHTEDPATHS_WDIJK_DRIVER_H
#define PROGRAMS_WEIGHTEDPATHS_WDIJK_DRIVER_H

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "program_options.h"

/// Releases a path list: deletes every path that an entry points to (null
/// entries are passed over), in list order, then empties the list. This is
/// how the holder of a list filled by Dijkstra frees its paths; emptying the
/// list alone would leak them. Cost: O(number of paths).
void _clear_vpvpReturnPaths(std::vector<std::vector<Node*>*>& vpvpReturnPaths);

namespace weightedpaths {

/// The option record: one field per option, named after it.
struct WeightedPathsOptions {
  int debug;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_in[kOptionFieldBytes];
  char output_path_file[kOptionFieldBytes];
  char output_distance_matrix[kOptionFieldBytes];
};

/// Zero at start; read_options sets the debug switch.
extern WeightedPathsOptions myoption;

/// The working objects of one run, constructed in this order.
struct WeightedPathsRun {
  Graph graph;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  /// Pointers into graph.vNodes, in selection order; K = its length.
  std::vector<Node*> vpSelected;
  std::size_t K = 0;
  /// K x K distances, row i for the search from vpSelected[i]; cells below
  /// the diagonal never receive one and keep a fill value of -1.
  std::vector<float> vnMatrix;
  /// Per node index, the number of its connected component; empty until a
  /// listed target turns out unreached.
  std::vector<int> viComponent;
  /// Source-target pairs joined by edges whose distance reached 999999, so
  /// that they were written as unreached.
  std::size_t nCutOffPairs = 0;
  std::string sPathFile;
  std::string sMatrixFile;
  std::ofstream path_out;
  std::ofstream matrix_out;

  WeightedPathsRun() = default;
  WeightedPathsRun(const WeightedPathsRun&) = delete;
  WeightedPathsRun& operator=(const WeightedPathsRun&) = delete;

  float& cell(std::size_t i, std::size_t j) { return vnMatrix[i * K + j]; }
};

/// Sets the defaults, parses the command line into myoption, refuses two
/// outputs that name one file (status 1, before any file is touched) and
/// seeds rand() with the time. A value longer than 1023 characters ends the
/// process before the debug echo.
void read_options(int argc, char** argv);

/// Reads the node tab file, then the weighted network; with debug on, dumps
/// the graph. An unopenable file ends the process with status 1 inside the
/// reader, before any output file is opened.
void read_inputs(WeightedPathsRun& run);

/// Selects the listed nodes (the shared selection of the programs).
void select_nodes(WeightedPathsRun& run);

/// Allocates the K x K distance matrix; too large a matrix throws
/// std::bad_alloc. O(K^2).
void allocate_matrix(WeightedPathsRun& run);

/// Opens the weighted path file, searches from every selected node and
/// writes its block, storing the distances in the matrix and counting the
/// pairs cut off by the distance cap. Cost: K searches plus the paths.
void search_and_write_paths(WeightedPathsRun& run);

/// Opens the distance matrix file, writes the matrix dump (debug only) and
/// the lower triangle, closes the file and releases the matrix. A file that
/// cannot be created or written ends the process with status 1, the path
/// file being finished first.
void write_matrix(WeightedPathsRun& run);

/// Closes the weighted path file; a failed write ends with status 1.
void finish(WeightedPathsRun& run);

/// When nCutOffPairs is not 0, one line on standard error: how many pairs
/// were written as unreached only because of the cap, and that the weights
/// should be scaled down. The exit status is not changed.
void report_cut_off_pairs(const WeightedPathsRun& run);

/// The number of pairs (source, selected target j >= i) whose target the
/// search just run from vpSelected[i] left at the unreached distance, though
/// the two lie in one connected component. Computes the components once per
/// graph, by breadth-first reachability over the neighbour lists, and only
/// when some target is unreached. O(K - i), plus O(n + m) once.
std::size_t count_cut_off_targets(WeightedPathsRun& run, std::size_t i);

}  // namespace weightedpaths

#endif
