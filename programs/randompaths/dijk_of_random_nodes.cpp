// randompaths: in each run, draws as many distinct random nodes of a network
// as a reference node list holds, and writes one shortest path from every
// drawn node but the last to itself and to every node drawn after it.

#include <getopt.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "util.h"

namespace {

struct option_record {
  int verbose_flag;
  int debug;
  int num_of_runs;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_reference[kOptionFieldBytes];
  char output_path_prefix[kOptionFieldBytes];
};

option_record myoption;

// The long name "num of runs" really holds two blanks: it has to be quoted
// as one word on the command line.
const struct option long_options[] = {
    {"in_pairwise_tab", required_argument, nullptr, 'i'},
    {"node_tab_reference", optional_argument, nullptr, 'r'},
    {"output_path_prefix", optional_argument, nullptr, 'o'},
    {"num of runs", optional_argument, nullptr, 'n'},
    {"debug", optional_argument, nullptr, 'd'},
    {"verbose", no_argument, &myoption.verbose_flag, 1},
    {"brief", no_argument, &myoption.verbose_flag, 0},
    {nullptr, 0, nullptr, 0}};

}  // namespace

int main(int argc, char** argv) {
  myoption.verbose_flag = 0;
  myoption.debug = 1;
  myoption.num_of_runs = 2;

  // A value too long for its field is refused before any echo is written.
  refuse_overlong_option_values(argc, argv, "i:r:o:n:d", long_options, "iro",
                                kOptionFieldBytes);
  for (;;) {
    int long_index = -1;
    int c = getopt_long(argc, argv, "i:r:o:n:d", long_options, &long_index);
    if (c == -1) break;
    // -d is declared without a value, so whatever optarg holds then is not
    // ours; a long option with an optional value may come without one too.
    const char* value = optarg;
    if (c == 'd' && long_index < 0) value = nullptr;
    const char* text = value ? value : "";
    switch (c) {
      case 'i':
        std::cout << "option i, optarg is " << text << std::endl;
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, text,
                          "in_pairwise_tab");
        break;
      case 'r':
        std::cout << "case n, optarg is " << text << std::endl;
        copy_option_value(myoption.node_tab_reference, kOptionFieldBytes, text,
                          "node_tab_reference");
        break;
      case 'o':
        copy_option_value(myoption.output_path_prefix, kOptionFieldBytes, text,
                          "output_path_prefix");
        break;
      case 'n':
        std::cout << "option -n " << text << std::endl;
        myoption.num_of_runs = std::atoi(text);
        break;
      case 'd':
        std::cout << "option -d\n" << text << std::endl;
        // Asking for debugging without saying how much means "on".
        myoption.debug = value ? std::atoi(value) : 1;
        break;
      default:
        // 0: a flag entry, already stored by the parser; '?': reported by
        // the parser itself.
        break;
    }
  }

  const int debug = myoption.debug;
  std::srand(static_cast<unsigned int>(std::time(nullptr)));

  Graph g;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  std::vector<unsigned int> viIndex;
  std::vector<Node*> vpDrawn;
  std::vector<std::vector<Node*>*> vpvpReturnPaths;

  if (debug != 0) {
    std::cout << "input_pairwise_tab =" << myoption.in_pairwise_tab << std::endl;
    std::cout << "input_node_tab=" << myoption.node_tab_reference << std::endl;
  }

  node_parser.set_vsIds_frm_fl(myoption.node_tab_reference);
  const std::size_t K = node_parser.vsIds.size();

  pairs_parser.generate_undirected_graph_without_self_pairing(
      myoption.in_pairwise_tab, g);
  const std::size_t N = g.vNodes.size();

  if (debug != 0) {
    std::cout << "The graph is ";
    g.print();
  }

  for (std::size_t i = 0; i < N; ++i) {
    viIndex.push_back(static_cast<unsigned int>(i));
  }

  // K distinct draws out of N nodes are impossible when K > N; refuse before
  // the first run so that no run file is left half written.
  if (myoption.num_of_runs > 0 && K > N) {
    std::cerr << "the reference lists " << K << " ids but the network has only "
              << N << " nodes" << std::endl;
    return 1;
  }

  for (int run = 0; run < myoption.num_of_runs; ++run) {
    vpDrawn.clear();
    // The list keeps the order the previous run left, so every run's draw
    // depends on all earlier draws; it must be shuffled before any search
    // of the run takes its own numbers from the generator.
    shuffle_with_MyRandom(viIndex.begin(), viIndex.end());
    for (std::size_t i = 0; i < K; ++i) {
      vpDrawn.push_back(&g.vNodes[viIndex[i]]);
    }

    char run_number[12];
    itoa(run, run_number);
    const std::string file_name =
        std::string(myoption.output_path_prefix) + "." + run_number + ".txt";
    std::ofstream out;
    open_output_file(out, file_name);

    for (std::size_t j = 0; j + 1 < K; ++j) {
      release_paths(vpvpReturnPaths);
      Node* source = vpDrawn[j];
      std::cout << ">source is " << source->pId << "\n";
      out << ">source is " << source->pId << "\n";
      dijkstra.dijkstra_noweight(&g, source);
      g.print();
      dijkstra.multiple_trace_back(vpDrawn, vpvpReturnPaths);
      for (std::size_t k = j; k < K && k < vpvpReturnPaths.size(); ++k) {
        write_path_ids(out, *vpvpReturnPaths[k]);
        out << '\n';
      }
      out << "\n";
    }

    release_paths(vpvpReturnPaths);
    close_output_file(out, file_name);
  }

  release_paths(vpvpReturnPaths);
  return 0;
}
