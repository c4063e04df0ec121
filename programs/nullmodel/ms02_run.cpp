#include "ms02_run.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "output_files.h"
#include "util.h"

namespace nullmodel {

Ms02Options myoption;

namespace {

const struct option long_options[] = {{"in_pairwise_tab", required_argument, nullptr, 'i'},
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

const char kShortOptions[] = "i:c:o:n:t:f:d:";

const char* plural(std::size_t n, const char* one, const char* many) { return n == 1 ? one : many; }

}  // namespace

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

void _ms02_get_parameters(int argc, char** argv) {
  // A value too long for its field is refused before any echo is written,
  // and so is a number that long.
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "icofnd",
                                kOptionFieldBytes);
  for (;;) {
    int c = getopt_long(argc, argv, kShortOptions, long_options, nullptr);
    if (c == -1) break;
    // A long option whose value is optional, given without "=value", leaves
    // optarg null; its value is then the empty text.
    const char* value = optarg != nullptr ? optarg : "";
    switch (c) {
      case 0:
        break;
      case 'i':
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, value, "in_pairwise_tab");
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
        copy_option_value(myoption.output_format, kOptionFieldBytes, value, "output_format");
        std::cout << " case f, optarg is " << value << std::endl;
        if (std::strncmp(value, "pair", 4) == 0 || std::strncmp(value, "Pair", 4) == 0) {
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

void _ms02_help() {
  std::cout << "myoption:" << std::endl;
  std::cout << "\tverbos\t" << myoption.verbose << std::endl;
  std::cout << "\tnum_of_ms02_nulls\t" << myoption.num_of_ms02_nulls << std::endl;
  std::cout << "\tdebug\t" << myoption.debug << std::endl;
  if (myoption.in_pairwise_tab[0] != '\0') {
    std::cout << "\tinput_pairwise_tab\t" << myoption.in_pairwise_tab << std::endl;
  }
  if (myoption.output_pairwise_tab[0] != '\0') {
    std::cout << "\toutput_pairwise_tab\t" << myoption.output_pairwise_tab << std::endl;
  }
}

LeftoverPairs count_leftover_pairs(const std::multimap<int, int>& edges) {
  LeftoverPairs left;
  std::vector<std::pair<int, int> > pairs;
  pairs.reserve(edges.size());
  for (const auto& e : edges) {
    if (e.first == e.second) ++left.self_pairs;
    pairs.push_back(std::minmax(e.first, e.second));
  }
  std::sort(pairs.begin(), pairs.end());
  for (std::size_t k = 1; k < pairs.size(); ++k) {
    if (pairs[k] == pairs[k - 1]) ++left.repeated_pairs;
  }
  return left;
}

bool read_options(int argc, char** argv) {
  set_defaults();
  _ms02_get_parameters(argc, argv);
  if (myoption.debug != 0) std::cout << "\n---------------------------\n";
  if (myoption.in_pairwise_tab[0] == '\0') {
    _ms02_help();
    return false;
  }
  return true;
}

void name_files(Ms02Run& run) {
  run.longfile = myoption.in_pairwise_tab;
  std::cout << "longfile=" << run.longfile << std::endl;
  set_shortfile_name(run.longfile, run.file_name);
  if (myoption.debug != 0) {
    std::cout << "\nlongfile is " << run.longfile << std::endl;
    std::cout << "set_shortfile_name( longfile, file_name )\n"
              << "filename is now:\"" << run.file_name << "\"" << std::endl;
  }
  // The default name has no folder part, so it lands in the working folder.
  run.outfile = myoption.output_pairwise_tab[0] != '\0' ? std::string(myoption.output_pairwise_tab)
                                                        : "_ms02." + run.file_name;
  if (myoption.debug != 0) {
    std::cout << "outfile_suffix = " << run.outfile << std::endl;
  }
}

void read_input(Ms02Run& run) {
  run.parser.generate_undirected_graph_without_self_pairing(run.longfile, run.graph);
  if (myoption.debug != 0) run.graph.print();
}

bool draw_null_network(Ms02Run& run) {
  std::multimap<int, int> edges = run.graph.return_mliiEdges();
  const int rounds =
      run.permutator.generate_MS02_null_pairs_without_self_pairs_1(edges, run.null_edges);
  if (rounds != 0) {
    // An earlier good output file is worth more than a header-only one.
    std::cerr << "could not remove the self pairs of the null network in " << rounds << " passes"
              << std::endl;
    return false;
  }
  return true;
}

void rewire(Ms02Run& run) {
  run.graph.reassign_neighbours_by_mliiEdges(run.null_edges);
  run.graph.print();
}

bool null_network_is_sound(const Ms02Run& run) {
  // The repeated-pair repair can itself make a self pair, and it may run
  // out of passes; either way the result is no null network of the input.
  const LeftoverPairs left = count_leftover_pairs(run.null_edges);
  if (left.self_pairs == 0 && left.repeated_pairs == 0) return true;
  std::cerr << "the null network still holds " << left.self_pairs
            << plural(left.self_pairs, " self pair and ", " self pairs and ") << left.repeated_pairs
            << plural(left.repeated_pairs, " repeated pair", " repeated pairs")
            << " after its repair passes (at most " << run.permutator.iMaxRounds
            << " of each kind); no output file written" << std::endl;
  return false;
}

void write_output(Ms02Run& run) {
  std::ofstream out;
  open_output_file(out, run.outfile);
  run.graph.print_pairs_in(out, ">ms02 output\n");
  close_output_file(out, run.outfile);
}

}  // namespace nullmodel
