#include "wdijk_driver.h"

void _clear_vpvpReturnPaths(std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  for (std::vector<Node*>* path : vpvpReturnPaths) delete path;
  vpvpReturnPaths.clear();
}

// The test of _clear_vpvpReturnPaths compiles this file with
// WDIJK_DRIVER_NO_MAIN defined, so that it gets the function without a
// second main.
#ifndef WDIJK_DRIVER_NO_MAIN

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

#include "dijkstra.h"
#include "graph.h"
#include "node_parser.h"
#include "pairs_parser.h"
#include "util.h"

namespace {

/// The option record: one field per option, named after it.
struct WeightedPathsOptions {
  int debug;
  char in_pairwise_tab[1024];
  char node_tab_in[1024];
  char output_path_file[1024];
  char output_distance_matrix[1024];
};

WeightedPathsOptions myoption;

// Cells below the diagonal of the distance matrix never receive a distance;
// a distance is never negative, so -1 cannot be mistaken for one.
const float kNoDistance = -1.0f;

// vNodes stands in byte-wise id order, which is the order of std::string, so
// a binary search finds the one node that a scan for an equal id would find.
Node* find_node_by_id(std::vector<Node>& vNodes, const std::string& id) {
  const std::string_view key(id);
  auto it = std::lower_bound(
      vNodes.begin(), vNodes.end(), key,
      [](const Node& n, std::string_view k) { return std::string_view(n.pId) < k; });
  if (it == vNodes.end() || std::string_view(it->pId) != key) return nullptr;
  return &*it;
}

void write_path(std::ostream& out, const std::vector<Node*>& vpPath) {
  for (std::size_t k = 0; k < vpPath.size(); ++k) {
    if (k > 0) out << "<-";
    out << vpPath[k]->pId;
  }
  out << std::endl;
}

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

  int option_index = 0;
  int opt;
  while ((opt = getopt_long(argc, argv, "i:n:o:m:d", long_options, &option_index)) != -1) {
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
      case 'd':
        // -d, and --debug without "=", come without a value; the echo then
        // shows it empty. Any value, even 0, switches debugging on.
        std::cout << "option -d :" << (optarg ? optarg : "") << std::endl;
        myoption.debug = 1;
        break;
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
    Node* pNode = find_node_by_id(graph.vNodes, id);
    if (pNode != nullptr) vpSelected.push_back(pNode);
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
      write_path(path_out, vpPath);
    }
    path_out << "\n";
  }
  // A failed write is reported before the matrix file is created.
  close_output_file(path_out, sPathFile);

  std::ofstream matrix_out;
  open_output_file(matrix_out, sMatrixFile);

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
  close_output_file(matrix_out, sMatrixFile);

  return 0;
}

#endif
