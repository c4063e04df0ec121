// allpaths: every shortest path, counted in edges, between the nodes that a
// node tab file lists, over the network of a pairwise tab file.
//
//   allpaths -i PAIRS -n NODES [-o OUT] [--debug[=LEVEL]] [-d]
//
// Each listed node but the last is a source; its targets are the listed
// nodes from its own position onwards. One search per source serves all its
// targets. Paths go to OUT, counts and diagnostics to standard output.

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "dijkstra.h"
#include "graph.h"
#include "node.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "util.h"

namespace {

/// The check block addresses these node numbers, so it needs a graph of at
/// least kCheckTo + 1 nodes.
const std::size_t kCheckFrom = 10;
const std::size_t kCheckTo = 11;

struct AllpathsOptions {
  /// Stored by --verbose (1) and --brief (0); nothing reads it.
  int verbose;
  /// The graph dump is written when this is not 0.
  int debug;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_in[kOptionFieldBytes];
  char output_path_fiel[kOptionFieldBytes];
};

/// Zero at start: every name empty.
AllpathsOptions myoption;

const struct option long_options[] = {
    {"in_pairwise_tab", required_argument, nullptr, 'i'},
    {"node_tab_in", optional_argument, nullptr, 'n'},
    {"output_path_fiel", optional_argument, nullptr, 'o'},
    {"debug", optional_argument, nullptr, 'd'},
    {"verbose", no_argument, &myoption.verbose, 1},
    {"brief", no_argument, &myoption.verbose, 0},
    {nullptr, 0, nullptr, 0}};

const char kShortOptions[] = "i:n:o:d";

typedef std::vector<std::vector<Node*>*> PathList;

/// Parses the command line into myoption, echoing as it goes. A value that
/// does not fit its field ends the process (status 1) before any echo, and
/// so before anything is written or read.
void parse_options(int argc, char** argv) {
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "ino",
                                kOptionFieldBytes);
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
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, value,
                          "in_pairwise_tab");
        std::cout << "option i, optarg is " << value << std::endl;
        break;
      case 'n':
        copy_option_value(myoption.node_tab_in, kOptionFieldBytes, value,
                          "node_tab_in");
        std::cout << "case n, optarg is " << value << std::endl;
        break;
      case 'o':
        copy_option_value(myoption.output_path_fiel, kOptionFieldBytes, value,
                          "output_path_fiel");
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

/// The nodes of vsIds in file order, duplicates kept, ids that name no node
/// skipped. vNodes is in byte-wise id order (std::string order), so a binary
/// search finds the only node an id can name: the same selection as
/// comparing every listed id with every node. Cost: O(k log n).
std::vector<Node*> select_nodes(const std::vector<std::string>& vsIds,
                                std::vector<Node>& vNodes) {
  std::vector<Node*> selected;
  selected.reserve(vsIds.size());
  for (const std::string& id : vsIds) {
    std::vector<Node>::iterator it = std::lower_bound(
        vNodes.begin(), vNodes.end(), id,
        [](const Node& node, const std::string& key) {
          return key.compare(node.pId) > 0;
        });
    if (it != vNodes.end() && id.compare(it->pId) == 0) {
      selected.push_back(&*it);
    }
  }
  return selected;
}

/// One search from node 10, then the traced and the enumerated paths to
/// node 11, on standard output only.
void run_check_block(Graph& graph, Dijkstra& dijkstra,
                     std::vector<Node*>& vpCheckPath,
                     PathList& vpvpReturnPaths) {
  Node* from = &graph.vNodes[kCheckFrom];
  Node* to = &graph.vNodes[kCheckTo];
  dijkstra.dijkstra_noweight(&graph, from);
  dijkstra.trace_back(to, vpCheckPath);
  for (Node* n : vpCheckPath) std::cout << n->pId << "<-";
  std::cout << std::endl << std::endl;
  release_paths(vpvpReturnPaths);
  dijkstra.find_all_shortest_paths(to, vpvpReturnPaths);
  std::cout << "vpvpReturnPaths.size()=" << vpvpReturnPaths.size()
            << std::endl;
  for (const std::vector<Node*>* p : vpvpReturnPaths) {
    write_path_ids(std::cout, *p);
    std::cout << std::endl;
  }
}

/// One block per selected node but the last, written to out; the path
/// counts go to standard output.
void run_source_loop(Graph& graph, Dijkstra& dijkstra,
                     const std::vector<Node*>& selected,
                     PathList& vpvpReturnPaths, std::ostream& out) {
  for (std::size_t i = 0; i + 1 < selected.size(); ++i) {
    Node* source = selected[i];
    std::cout << "\n>source is " << source->pId << "\n";
    out << ">source is " << source->pId << "\n";
    dijkstra.dijkstra_noweight(&graph, source);
    for (std::size_t j = i; j < selected.size(); ++j) {
      Node* target = selected[j];
      std::cout << "target is " << target->pId << std::endl;
      out << "target is " << target->pId << std::endl;
      release_paths(vpvpReturnPaths);
      dijkstra.find_all_shortest_paths(target, vpvpReturnPaths);
      std::cout << "vpvpReturnPaths.size()=" << vpvpReturnPaths.size()
                << std::endl;
      for (const std::vector<Node*>* p : vpvpReturnPaths) {
        write_path_ids(out, *p);
        out << std::endl;
      }
    }
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  myoption.verbose = 0;
  myoption.debug = 1;
  parse_options(argc, argv);
  std::srand(static_cast<unsigned int>(std::time(nullptr)));

  Graph graph;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  PathList vpvpReturnPaths;
  std::vector<Node*> vpCheckPath;

  node_parser.set_vsIds_frm_fl(myoption.node_tab_in);
  pairs_parser.generate_undirected_graph_without_self_pairing(
      myoption.in_pairwise_tab, graph);
  if (myoption.debug != 0) {
    std::cout << "The graph is ";
    graph.print();
  }
  std::cout << "\n---------multiple-------------\n";

  std::vector<Node*> selected = select_nodes(node_parser.vsIds, graph.vNodes);

  // Opened only now, once both inputs have been read whole, so that a run
  // stopped by its input leaves an existing file as it was.
  const std::string out_name = myoption.output_path_fiel;
  std::ofstream out;
  open_output_file(out, out_name);

  // The block needs nodes 10 and 11; a smaller graph has nothing to check.
  if (graph.vNodes.size() > kCheckTo) {
    run_check_block(graph, dijkstra, vpCheckPath, vpvpReturnPaths);
  }
  run_source_loop(graph, dijkstra, selected, vpvpReturnPaths, out);

  release_paths(vpvpReturnPaths);
  close_output_file(out, out_name);
  return 0;
}
