// randompaths: in each run, draws as many distinct random nodes of a network
// as a reference node list holds, and writes one shortest path from every
// drawn node but the last to itself and to every node drawn after it.
//
//   randompaths -i PAIRS -r NODES [-o PREFIX] [-n RUNS] [--debug[=LEVEL]]
#ifndef PROGRAMS_RANDOMPATHS_RANDOMPATHS_RUN_H
#define PROGRAMS_RANDOMPATHS_RANDOMPATHS_RUN_H

#include <cstddef>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "program_options.h"

namespace randompaths {

/// The option record of randompaths.
struct option_record {
  int verbose_flag;
  int debug;
  int num_of_runs;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_reference[kOptionFieldBytes];
  char output_path_prefix[kOptionFieldBytes];
};

/// Zero at start; read_options sets the three ints.
extern option_record myoption;

/// The working objects of one program run, constructed in this order.
struct RandomPathsRun {
  Graph g;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  /// Node numbers 0 .. N-1, reshuffled by every run and never reset.
  std::vector<unsigned int> viIndex;
  /// The nodes drawn by the current run, in draw order.
  std::vector<Node*> vpDrawn;
  /// The traced paths of one source; the heap paths belong to the run.
  std::vector<std::vector<Node*>*> vpvpReturnPaths;
  /// The text of the graph dump in chunks, rendered at its first use after
  /// the graph is read and written again for every later dump.
  std::vector<std::string> dump;
  bool dump_rendered = false;
  /// The debug level as the options left it.
  int debug = 0;
  /// Entries of the reference file, and nodes of the graph.
  std::size_t K = 0;
  std::size_t N = 0;

  RandomPathsRun() = default;
  RandomPathsRun(const RandomPathsRun&) = delete;
  RandomPathsRun& operator=(const RandomPathsRun&) = delete;
  /// Releases the paths still in vpvpReturnPaths.
  ~RandomPathsRun();
};

/// Sets the defaults, parses the command line into myoption (echoing as it
/// goes) and seeds rand() with the time. A value longer than 1023
/// characters ends the process (status 1) before any echo.
void read_options(int argc, char** argv);

/// Reads the reference node tab file (K entries), then the network (N
/// nodes); with debug on, the file names before and the graph dump after.
/// An unopenable file ends the process with status 1 inside the reader.
void read_inputs(RandomPathsRun& run);

/// Fills the index list with 0 .. N-1. Returns false, after one line on
/// standard error, when runs are asked for but K distinct nodes cannot be
/// drawn from N (K > N); no run file is written then.
bool prepare_draws(RandomPathsRun& run);

/// Every run: reshuffle the index list, draw its first K nodes, search from
/// every drawn node but the last and write the run path file. A run file
/// whose writes fail ends the process with status 1.
/// Cost: K - 1 searches per run.
void search_and_write_runs(RandomPathsRun& run);

}  // namespace randompaths

#endif
