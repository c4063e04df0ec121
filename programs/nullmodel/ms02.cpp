// nullmodel: one MS02 null network of a pairwise tab file, a randomised
// network in which every node keeps its degree.
//
//   nullmodel -i PAIRS [-o OUT] [-f pairwise] [-d LEVEL] [-n N] [-c FILE]
//
// The null network is written as a pairwise tab file headed ">ms02 output",
// by default to "_ms02." + the last component of PAIRS in the working
// directory. The permutation and the rewiring trace on standard output.

#include <getopt.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "graph.h"
#include "pairs_parser.h"
#include "permutator.h"
#include "util.h"

namespace {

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

Ms02Options myoption;

const struct option long_options[] = {
    {"in_pairwise_tab", required_argument, nullptr, 'i'},
    {"name2category_tab_in", optional_argument, nullptr, 'c'},
    {"output_pairwise_tab", optional_argument, nullptr, 'o'},
    {"num_of_ms02_nulls", optional_argument, nullptr, 'n'},
    {"output_format", optional_argument, nullptr, 'f'},
    {"debug", optional_argument, nullptr, 'd'},
    {"collective_output", no_argument, &myoption.output_flag, 1},
    {"separate_output", no_argument, &myoption.output_flag, 0},
    {"verbose", no_argument, &myoption.verbose, 1},
    {"brief", no_argument, &myoption.verbose, 0},
    {nullptr, 0, nullptr, 0}};

void set_defaults() {
  myoption.verbose = 0;
  myoption.debug = 0;
  myoption.in_pairwise_tab[0] = '\0';
  myoption.name2category_tab_in[0] = '\0';
  myoption.output_pairwise_tab[0] = '\0';
  std::strcpy(myoption.output_format, "pairwise");
  myoption.output_flag = 1;
  myoption.num_of_ms02_nulls = 1;
}

/// Fills myoption from the command line. Ends the process with status 1 on
/// a refused output format, on -t, and on a value longer than its field, in
/// every case before any file is touched.
void _ms02_get_parameters(int argc, char** argv) {
  // A value too long for its field is refused before any echo is written.
  refuse_overlong_option_values(argc, argv, "i:c:o:n:t:f:d:", long_options, "icof",
                                kOptionFieldBytes);
  for (;;) {
    int c = getopt_long(argc, argv, "i:c:o:n:t:f:d:", long_options, nullptr);
    if (c == -1) break;
    // A long option whose value is optional, given without "=value", leaves
    // optarg null; its value is then the empty text.
    const char* value = optarg != nullptr ? optarg : "";
    switch (c) {
      case 0:
        break;
      case 'i':
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, value,
                          "in_pairwise_tab");
        break;
      case 'c':
        copy_option_value(myoption.name2category_tab_in, kOptionFieldBytes, value,
                          "name2category_tab_in");
        break;
      case 'o':
        copy_option_value(myoption.output_pairwise_tab, kOptionFieldBytes, value,
                          "output_pairwise_tab");
        break;
      case 'n':
        myoption.num_of_ms02_nulls = std::atoi(value);
        break;
      case 'f':
        copy_option_value(myoption.output_format, kOptionFieldBytes, value,
                          "output_format");
        std::cout << " case f, optarg is " << value << std::endl;
        if (std::strncmp(value, "pair", 4) == 0 ||
            std::strncmp(value, "Pair", 4) == 0) {
          std::strcpy(myoption.output_format, "pairwise");
        } else {
          std::cout << "Warning. Only pairwise output format is currently implemented.\n";
          std::exit(1);
        }
        break;
      case 'd':
        std::cout << "option -d :" << value << std::endl;
        // A bare --debug asks for debugging, so it means level 1.
        myoption.debug = optarg != nullptr ? std::atoi(optarg) : 1;
        break;
      case '?':
        // getopt_long has already reported the unknown option or the
        // missing value; the run goes on without it.
        break;
      default:
        // -t is accepted by the option string but has no meaning here.
        std::exit(1);
    }
  }
}

/// Writes the option record to standard output, one line per field; the
/// file names only when they are set.
void _ms02_help() {
  std::cout << "myoption:" << std::endl;
  std::cout << "\tverbos\t" << myoption.verbose << std::endl;
  std::cout << "\tnum_of_ms02_nulls\t" << myoption.num_of_ms02_nulls << std::endl;
  std::cout << "\tdebug\t" << myoption.debug << std::endl;
  if (myoption.in_pairwise_tab[0] != '\0') {
    std::cout << "\tinput_pairwise_tab\t" << myoption.in_pairwise_tab << std::endl;
  }
  if (myoption.output_pairwise_tab[0] != '\0') {
    std::cout << "\toutput_pairwise_tab\t" << myoption.output_pairwise_tab
              << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  set_defaults();
  _ms02_get_parameters(argc, argv);
  if (myoption.debug != 0) std::cout << "\n---------------------------\n";
  if (myoption.in_pairwise_tab[0] == '\0') {
    _ms02_help();
    return 1;
  }

  CPairs_Parser parser;
  Graph graph;

  std::string longfile = myoption.in_pairwise_tab;
  std::cout << "longfile=" << longfile << std::endl;
  std::string file_name;
  set_shortfile_name(longfile, file_name);
  if (myoption.debug != 0) {
    std::cout << "\nlongfile is " << longfile << std::endl;
    std::cout << "set_shortfile_name( longfile, file_name )\n"
              << "filename is now:\"" << file_name << "\"" << std::endl;
  }

  // The default name has no folder part, so it lands in the working folder.
  std::string outfile = myoption.output_pairwise_tab[0] != '\0'
                            ? std::string(myoption.output_pairwise_tab)
                            : "_ms02." + file_name;
  if (myoption.debug != 0) {
    std::cout << "outfile_suffix = " << outfile << std::endl;
  }

  parser.generate_undirected_graph_without_self_pairing(longfile, graph);
  if (myoption.debug != 0) graph.print();

  std::multimap<int, int> edges = graph.return_mliiEdges();
  std::multimap<int, int> null_edges;
  CPermutator permutator;
  int rounds =
      permutator.generate_MS02_null_pairs_without_self_pairs_1(edges, null_edges);
  if (rounds != 0) {
    // An earlier good output file is worth more than a header-only one.
    std::cerr << "could not remove the self pairs of the null network in "
              << rounds << " passes" << std::endl;
    return 1;
  }

  graph.reassign_neighbours_by_mliiEdges(null_edges);
  graph.print();

  std::ofstream out;
  open_output_file(out, outfile);
  graph.print_pairs_in(out, ">ms02 output\n");
  close_output_file(out, outfile);
  return 0;
}
