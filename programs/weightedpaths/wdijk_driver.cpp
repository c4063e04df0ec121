#include "wdijk_driver.h"

#include "dijkstra.h"

void _clear_vpvpReturnPaths(std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  release_paths(vpvpReturnPaths);
}

// The test of _clear_vpvpReturnPaths compiles this file with
// WDIJK_DRIVER_NO_MAIN defined, so that it gets the function without a
// second main.
#ifndef WDIJK_DRIVER_NO_MAIN

#include <getopt.h>

#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>

#include "dijkstra.h"
#include "graph.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "util.h"

namespace {

/// The option record: one field per option, named after it.
struct WeightedPathsOptions {
  int debug;
  char in_pairwise_tab[kOptionFieldBytes];
  char node_tab_in[kOptionFieldBytes];
  char output_path_file[kOptionFieldBytes];
  char output_distance_matrix[kOptionFieldBytes];
};

WeightedPathsOptions myoption;

// Cells below the diagonal of the distance matrix never receive a distance;
// a distance is never negative, so -1 cannot be mistaken for one.
const float kNoDistance = -1.0f;

}  // namespace

int main(int argc, char** argv) {
  myoption.debug = 0;

  static struct option long_options[] = {
      {"in_pairwise_tab", required_argument, nullptr, 'i'},
      {"node_tab_in", required_argument, nullptr, 'n'},
      {"output_path_file", required_argument, nullptr, 'o'},
      {"output_distance_matrix", required_argument, nullptr, 'm'},
      {"debug", optional_argument, nullptr, 'd'},
      {nullptr, 0, nullptr, 0}};

  const char* const kShortOptions = "i:n:o:m:d";
  int option_index = 0;
  int opt;

  // Over-long values are refused before the debug echo or anything else
  // is written.
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "inom",
                                sizeof myoption.in_pairwise_tab);

  for (;;) {
    option_index = -1;
    opt = getopt_long(argc, argv, kShortOptions, long_options, &option_index);
    if (opt == -1) break;
    switch (opt) {
      case 'i':
        copy_option_value(myoption.in_pairwise_tab, sizeof myoption.in_pairwise_tab,
                          optarg, "in_pairwise_tab");
        break;
      case 'n':
        copy_option_value(myoption.node_tab_in, sizeof myoption.node_tab_in, optarg,
                          "node_tab_in");
        break;
      case 'o':
        copy_option_value(myoption.output_path_file, sizeof myoption.output_path_file,
                          optarg, "output_path_file");
        break;
      case 'm':
        copy_option_value(myoption.output_distance_matrix,
                          sizeof myoption.output_distance_matrix, optarg,
                          "output_distance_matrix");
        break;
      case 'd': {
        // -d is declared without a value, so optarg is not its own then;
        // --debug without "=" comes without one too. The echo then shows the
        // value empty. Any value, even 0, switches debugging on.
        const char* value = option_index >= 0 ? optarg : nullptr;
        std::cout << "option -d :" << (value ? value : "") << std::endl;
        myoption.debug = 1;
        break;
      }
      default:
        // getopt_long has already reported an unknown option or a missing
        // value; the run goes on without it.
        break;
    }
  }

  std::srand(static_cast<unsigned int>(std::time(nullptr)));

  Graph graph;
  CPairs_Parser pairs_parser;
  Dijkstra dijkstra;
  CNode_Parser node_parser;
  const std::string sPairsFile(myoption.in_pairwise_tab);
  const std::string sNodesFile(myoption.node_tab_in);

  // Both inputs are read before any output file is opened, so a reader that
  // stops the process leaves existing output files untouched.
  node_parser.set_vsIds_frm_fl(sNodesFile);
  pairs_parser.generate_weighted_undirected_graph_without_self_pairing(sPairsFile, graph);

  if (myoption.debug) {
    std::cout << "The w-graph is ";
    graph.print();
  }

  std::vector<Node*> vpSelected;
  vpSelected.reserve(node_parser.vsIds.size());
  for (const std::string& id : node_parser.vsIds) {
    for (Node& v : graph.vNodes) {
      if (id == v.pId) vpSelected.push_back(&v);
    }
  }
  const std::size_t K = vpSelected.size();

  const std::string sPathFile(myoption.output_path_file);
  const std::string sMatrixFile(myoption.output_distance_matrix);
  std::vector<float> vnMatrix(K * K, kNoDistance);
  auto cell = [&vnMatrix, K](std::size_t i, std::size_t j) -> float& {
    return vnMatrix[i * K + j];
  };

  std::ofstream path_out;
  open_output_file(path_out, sPathFile);
  std::vector<Node*> vpPath;
  for (std::size_t i = 0; i < K; ++i) {
    Node* pSource = vpSelected[i];
    if (myoption.debug) std::cout << "\n>(main)source is " << pSource->pId << "\n";
    path_out << ">source is " << pSource->pId << "\n";
    dijkstra.dijkstra_weight(&graph, pSource);
    for (std::size_t j = i; j < K; ++j) {
      Node* pTarget = vpSelected[j];
      if (myoption.debug) std::cout << "(main)target is " << pTarget->pId << std::endl;
      dijkstra.trace_back(pTarget, vpPath);
      path_out << "target is " << pTarget->pId << " nD=" << pTarget->nD << std::endl;
      cell(i, j) = pTarget->nD;
      write_path_ids(path_out, vpPath);
      path_out << std::endl;
    }
    path_out << "\n";
  }
  // Every line but the block's closing newline has been flushed, so a failed
  // write already shows here and is reported before the matrix file is
  // created. The path file itself stays open until the end of the run.
  if (path_out.is_open() && !path_out.good()) close_output_file(path_out, sPathFile);

  // A matrix file that fails ends the run, and the path file is finished
  // first, so that it keeps its closing newline.
  std::ofstream matrix_out;
  if (!sMatrixFile.empty()) {
    matrix_out.open(sMatrixFile.c_str(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!matrix_out.is_open()) {
      close_output_file(path_out, sPathFile);
      open_output_file(matrix_out, sMatrixFile);  // fails again, reports, ends the run
    }
  }

  if (myoption.debug) {
    for (Node* pNode : vpSelected) std::cout << "\t" << pNode->pId;
    std::cout << std::endl;
    for (std::size_t i = 0; i < K; ++i) {
      std::cout << vpSelected[i]->pId << "\t";
      for (std::size_t j = 0; j < K; ++j) std::cout << cell(i, j) << "\t";
      std::cout << std::endl;
    }
  }

  // Rows and columns run in reversed selection order, so row k holds the
  // k + 1 distances that the search from its node stored.
  for (std::size_t c = 0; c < K; ++c) matrix_out << "\t" << vpSelected[K - 1 - c]->pId;
  matrix_out << std::endl;
  for (std::size_t k = 0; k < K; ++k) {
    const std::size_t r = K - 1 - k;
    matrix_out << vpSelected[r]->pId << "\t";
    for (std::size_t c = 0; c <= k; ++c) matrix_out << cell(r, K - 1 - c) << "\t";
    matrix_out << std::endl;
  }
  matrix_out.flush();
  if (matrix_out.is_open() && !matrix_out.good()) close_output_file(path_out, sPathFile);
  close_output_file(matrix_out, sMatrixFile);
  vnMatrix = std::vector<float>();

  close_output_file(path_out, sPathFile);
  return 0;
}

#endif
