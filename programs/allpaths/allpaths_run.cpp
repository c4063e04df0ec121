#include "allpaths_run.h"

#include <getopt.h>

#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <ostream>
#include <vector>

#include "breadth_first.h"
#include "node_selection.h"
#include "output_files.h"
#include "shortest_path_writer.h"

namespace allpaths {

AllpathsOptions myoption;

namespace {

/// The check block addresses these node numbers, so it needs a graph of at
/// least kCheckTo + 1 nodes.
const std::size_t kCheckFrom = 10;
const std::size_t kCheckTo = 11;

const struct option long_options[] = {{"in_pairwise_tab", required_argument, nullptr, 'i'},
                                      {"node_tab_in", optional_argument, nullptr, 'n'},
                                      {"output_path_fiel", optional_argument, nullptr, 'o'},
                                      {"debug", optional_argument, nullptr, 'd'},
                                      {"verbose", no_argument, &myoption.verbose, 1},
                                      {"brief", no_argument, &myoption.verbose, 0},
                                      {nullptr, 0, nullptr, 0}};

const char kShortOptions[] = "i:n:o:d";

/// Parses the command line into myoption, echoing as it goes.
void parse_options(int argc, char** argv) {
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "inod", kOptionFieldBytes);
  for (;;) {
    int long_index = -1;
    int c = getopt_long(argc, argv, kShortOptions, long_options, &long_index);
    if (c == -1) break;
    // -d takes no value, so whatever optarg holds then is not its own; an
    // optional long value given without "=value" leaves optarg null. A
    // missing value counts as the empty text.
    const char* given = (c == 'd' && long_index < 0) ? nullptr : optarg;
    const char* value = given != nullptr ? given : "";
    switch (c) {
      case 'i':
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, value, "in_pairwise_tab");
        std::cout << "option i, optarg is " << value << std::endl;
        break;
      case 'n':
        copy_option_value(myoption.node_tab_in, kOptionFieldBytes, value, "node_tab_in");
        std::cout << "case n, optarg is " << value << std::endl;
        break;
      case 'o':
        copy_option_value(myoption.output_path_fiel, kOptionFieldBytes, value, "output_path_fiel");
        break;
      case 'd':
        // Asking for debugging without a level switches it on.
        myoption.debug = given != nullptr ? std::atoi(given) : 1;
        std::cout << "option -d\n" << value << std::endl;
        break;
      default:
        // 0: --verbose or --brief, already stored through the flag pointer.
        // '?': getopt_long has written its own message.
        break;
    }
  }
}

/// One search from node 10, then the traced and the enumerated paths to
/// node 11, on standard output only.
void run_check_block(AllpathsRun& run) {
  Node* from = &run.graph.vNodes[kCheckFrom];
  Node* to = &run.graph.vNodes[kCheckTo];
  run.dijkstra.dijkstra_noweight(&run.graph, from);
  run.dijkstra.trace_back(to, run.vpCheckPath);
  for (Node* n : run.vpCheckPath) std::cout << n->pId << "<-";
  std::cout << std::endl << std::endl;
  // The enumeration reads only the distances, so it streams the paths.
  ShortestPathWriter writer;
  std::cout << "vpvpReturnPaths.size()=" << writer.select(run.graph, kCheckTo) << std::endl;
  writer.write(std::cout, run.graph);
}

/// One block per selected node but the last, written to the file; the path
/// counts go to standard output.
void run_source_loop(AllpathsRun& run) {
  const std::vector<Node*>& selected = run.vpSelected;
  if (selected.size() < 2) return;  // no source: no search to prepare
  std::ostream& out = run.out;
  // The file and the counts depend on the distances alone, so a
  // breadth-first search serves (no queue shuffle, no draw: nothing after
  // this loop draws), and the paths are written as they are enumerated.
  // Each search stops once it knows every distance that the enumeration of
  // its targets reads.
  BreadthFirst search(run.graph);
  ShortestPathWriter writer;
  const Node* first = run.graph.vNodes.data();
  std::vector<int> targets;
  for (std::size_t i = 0; i + 1 < selected.size(); ++i) {
    Node* source = selected[i];
    std::cout << "\n>source is " << source->pId << "\n";
    out << ">source is " << source->pId << "\n";
    targets.clear();
    for (std::size_t j = i; j < selected.size(); ++j) {
      targets.push_back(static_cast<int>(selected[j] - first));
    }
    search.search(static_cast<int>(source - first), targets);
    for (std::size_t j = i; j < selected.size(); ++j) {
      Node* target = selected[j];
      std::cout << "target is " << target->pId << std::endl;
      out << "target is " << target->pId << std::endl;
      const std::size_t count = writer.select(search, static_cast<int>(target - first));
      std::cout << "vpvpReturnPaths.size()=" << count << std::endl;
      writer.write(out, run.graph);
    }
    out << "\n";
  }
}

}  // namespace

void read_options(int argc, char** argv) {
  myoption.verbose = 0;
  myoption.debug = 1;
  parse_options(argc, argv);
  std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

void read_inputs(AllpathsRun& run) {
  run.node_parser.set_vsIds_frm_fl(myoption.node_tab_in);
  run.pairs_parser.generate_undirected_graph_without_self_pairing(myoption.in_pairwise_tab,
                                                                  run.graph);
  if (myoption.debug != 0) {
    std::cout << "The graph is ";
    run.graph.print();
  }
}

void select_nodes(AllpathsRun& run) {
  std::cout << "\n---------multiple-------------\n";
  run.vpSelected = select_listed_nodes(run.node_parser.vsIds, run.graph.vNodes);
}

void search_and_write(AllpathsRun& run) {
  run.out_name = myoption.output_path_fiel;
  open_output_file(run.out, run.out_name);
  // The block needs nodes 10 and 11; a smaller graph has nothing to check.
  if (run.graph.vNodes.size() > kCheckTo) run_check_block(run);
  run_source_loop(run);
}

void finish(AllpathsRun& run) { close_output_file(run.out, run.out_name); }

}  // namespace allpaths
