// nullmodel: one MS02 null network of a pairwise tab file, a randomised
// network in which every node keeps its degree.
//
//   nullmodel -i PAIRS [-o OUT] [-f pairwise] [-d LEVEL] [-n N] [-c FILE]
//
// The null network is written as a pairwise tab file headed ">ms02 output",
// by default to "_ms02." + the last component of PAIRS in the working
// directory. The permutation and the rewiring trace on standard output.
#ifndef PROGRAMS_NULLMODEL_MS02_RUN_H
#define PROGRAMS_NULLMODEL_MS02_RUN_H

#include <cstddef>
#include <map>
#include <string>

#include "graph.h"
#include "pairs_parser.h"
#include "permutator.h"
#include "program_options.h"

namespace nullmodel {

/// The option record of nullmodel.
struct Ms02Options {
  /// Stored by --verbose (1) and --brief (0); only the help shows it.
  int verbose;
  /// Non-zero switches on the extra lines of a run.
  int debug;
  char in_pairwise_tab[kOptionFieldBytes];
  /// Stored, never used.
  char name2category_tab_in[kOptionFieldBytes];
  /// Empty: the default name "_ms02." + short input name.
  char output_pairwise_tab[kOptionFieldBytes];
  /// "pairwise" once accepted; never used afterwards.
  char output_format[kOptionFieldBytes];
  /// Stored by --collective_output (1) and --separate_output (0); never read.
  int output_flag;
  /// Only the help shows it: a run always makes one null network.
  int num_of_ms02_nulls;
};

extern Ms02Options myoption;

/// Sets the defaults of myoption.
void set_defaults();

/// Fills myoption from the command line. Ends the process with status 1 on
/// a refused output format, on -t, and on a value longer than 1023
/// characters (numbers included), in every case before any file is touched.
void _ms02_get_parameters(int argc, char** argv);

/// Writes the option record to standard output, one line per field; the
/// file names only when they are set.
void _ms02_help();

/// The working objects of one run, constructed in this order once an input
/// file is named.
struct Ms02Run {
  CPairs_Parser parser;
  Graph graph;
  std::string longfile;
  std::string file_name;
  /// The name of the MS02 output file.
  std::string outfile;
  /// The null network's edges, as the permutation leaves them.
  std::multimap<int, int> null_edges;
  CPermutator permutator;
};

/// Self pairs and repeated pairs of an edge multimap: pairs are unordered,
/// and every entry whose pair an earlier entry already holds counts as one
/// repeated pair. O(E log E).
struct LeftoverPairs {
  std::size_t self_pairs = 0;
  std::size_t repeated_pairs = 0;
};
LeftoverPairs count_leftover_pairs(const std::multimap<int, int>& edges);

/// Sets the defaults and parses the options, writing the separator with
/// debug on. Without an input file name, writes the help and returns false.
bool read_options(int argc, char** argv);

/// Settles the input and output names, with their traces.
void name_files(Ms02Run& run);

/// Builds the graph from the input file (status 1 inside the reader when it
/// cannot be opened); dumps it with debug on.
void read_input(Ms02Run& run);

/// Draws the null network into null_edges. Returns false, after one line on
/// standard error, when the permutation could not repair its self pairs.
bool draw_null_network(Ms02Run& run);

/// Gives the graph the null network's edges and dumps it.
void rewire(Ms02Run& run);

/// True when the null network holds no self pair and no repeated pair;
/// otherwise one line on standard error saying what is left, and false:
/// such a network is no MS02 null network and is not written.
bool null_network_is_sound(const Ms02Run& run);

/// Writes the MS02 output file; a failed write ends with status 1.
void write_output(Ms02Run& run);

}  // namespace nullmodel

#endif
