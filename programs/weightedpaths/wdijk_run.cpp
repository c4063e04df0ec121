#include "wdijk_driver.h"

#include <getopt.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>

#include "node_selection.h"
#include "output_files.h"
#include "path_output.h"

void _clear_vpvpReturnPaths(std::vector<std::vector<Node*>*>& vpvpReturnPaths) {
  release_paths(vpvpReturnPaths);
}

namespace weightedpaths {

WeightedPathsOptions myoption;

namespace {

// Cells below the diagonal of the distance matrix never receive a distance;
// a distance is never negative, so -1 cannot be mistaken for one.
const float kNoDistance = -1.0f;

const struct option long_options[] = {{"in_pairwise_tab", required_argument, nullptr, 'i'},
                                      {"node_tab_in", required_argument, nullptr, 'n'},
                                      {"output_path_file", required_argument, nullptr, 'o'},
                                      {"output_distance_matrix", required_argument, nullptr, 'm'},
                                      {"debug", optional_argument, nullptr, 'd'},
                                      {nullptr, 0, nullptr, 0}};

const char kShortOptions[] = "i:n:o:m:d";

void parse_options(int argc, char** argv) {
  // Over-long values are refused before the debug echo or anything else
  // is written; the debug value is only echoed, but it is refused the same.
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "inomd",
                                kOptionFieldBytes);
  for (;;) {
    int option_index = -1;
    const int opt = getopt_long(argc, argv, kShortOptions, long_options, &option_index);
    if (opt == -1) break;
    switch (opt) {
      case 'i':
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, optarg, "in_pairwise_tab");
        break;
      case 'n':
        copy_option_value(myoption.node_tab_in, kOptionFieldBytes, optarg, "node_tab_in");
        break;
      case 'o':
        copy_option_value(myoption.output_path_file, kOptionFieldBytes, optarg, "output_path_file");
        break;
      case 'm':
        copy_option_value(myoption.output_distance_matrix, kOptionFieldBytes, optarg,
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
}

// Numbers the connected components of the graph, breadth first over the
// neighbour lists.
void number_components(WeightedPathsRun& run) {
  std::vector<Node>& nodes = run.graph.vNodes;
  run.viComponent.assign(nodes.size(), -1);
  std::vector<std::size_t> queue;
  queue.reserve(nodes.size());
  int component = 0;
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    if (run.viComponent[start] != -1) continue;
    run.viComponent[start] = component;
    queue.assign(1, start);
    for (std::size_t q = 0; q < queue.size(); ++q) {
      for (Node* v : nodes[queue[q]].vpNeighbours) {
        const std::size_t k = static_cast<std::size_t>(v - nodes.data());
        if (run.viComponent[k] != -1) continue;
        run.viComponent[k] = component;
        queue.push_back(k);
      }
    }
    ++component;
  }
}

}  // namespace

void read_options(int argc, char** argv) {
  myoption.debug = 0;
  parse_options(argc, argv);
  // Both outputs in one file would leave the matrix over a lost path file.
  refuse_one_file_for_two_outputs(myoption.output_path_file, "output_path_file",
                                  myoption.output_distance_matrix, "output_distance_matrix");
  std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

void read_inputs(WeightedPathsRun& run) {
  // Both inputs are read before any output file is opened, so a reader that
  // stops the process leaves existing output files untouched.
  run.node_parser.set_vsIds_frm_fl(std::string(myoption.node_tab_in));
  run.pairs_parser.generate_weighted_undirected_graph_without_self_pairing(
      std::string(myoption.in_pairwise_tab), run.graph);
  if (myoption.debug) {
    std::cout << "The w-graph is ";
    run.graph.print();
  }
}

void select_nodes(WeightedPathsRun& run) {
  run.vpSelected = select_listed_nodes(run.node_parser.vsIds, run.graph.vNodes);
  run.K = run.vpSelected.size();
}

void allocate_matrix(WeightedPathsRun& run) {
  run.sPathFile = myoption.output_path_file;
  run.sMatrixFile = myoption.output_distance_matrix;
  if (run.K != 0 && run.K > SIZE_MAX / sizeof(float) / run.K) throw std::bad_alloc();
  run.vnMatrix.assign(run.K * run.K, kNoDistance);
}

std::size_t count_cut_off_targets(WeightedPathsRun& run, std::size_t i) {
  const Node* source = run.vpSelected[i];
  const Node* first = run.graph.vNodes.data();
  std::size_t count = 0;
  for (std::size_t j = i; j < run.K; ++j) {
    const Node* target = run.vpSelected[j];
    if (!(target->nD >= _dMAX)) continue;
    if (run.viComponent.empty()) number_components(run);
    if (run.viComponent[target - first] == run.viComponent[source - first]) ++count;
  }
  return count;
}

void search_and_write_paths(WeightedPathsRun& run) {
  open_output_file(run.path_out, run.sPathFile);
  std::ofstream& path_out = run.path_out;
  std::vector<Node*> vpPath;
  for (std::size_t i = 0; i < run.K; ++i) {
    Node* pSource = run.vpSelected[i];
    if (myoption.debug) std::cout << "\n>(main)source is " << pSource->pId << "\n";
    path_out << ">source is " << pSource->pId << "\n";
    run.dijkstra.dijkstra_weight(&run.graph, pSource);
    for (std::size_t j = i; j < run.K; ++j) {
      Node* pTarget = run.vpSelected[j];
      if (myoption.debug) std::cout << "(main)target is " << pTarget->pId << std::endl;
      run.dijkstra.trace_back(pTarget, vpPath);
      path_out << "target is " << pTarget->pId << " nD=" << pTarget->nD << std::endl;
      run.cell(i, j) = pTarget->nD;
      write_path_ids(path_out, vpPath);
      path_out << std::endl;
    }
    path_out << "\n";
    run.nCutOffPairs += count_cut_off_targets(run, i);
  }
  // Every line but the block's closing newline has been flushed, so a failed
  // write already shows here and is reported before the matrix file is
  // created. The path file itself stays open until the end of the run.
  if (path_out.is_open() && !path_out.good()) close_output_file(path_out, run.sPathFile);
}

void write_matrix(WeightedPathsRun& run) {
  // A matrix file that fails ends the run, and the path file is finished
  // first, so that it keeps its closing newline.
  std::ofstream& matrix_out = run.matrix_out;
  if (!run.sMatrixFile.empty()) {
    matrix_out.open(run.sMatrixFile.c_str(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!matrix_out.is_open()) {
      close_output_file(run.path_out, run.sPathFile);
      open_output_file(matrix_out, run.sMatrixFile);  // fails again, reports, ends the run
    }
  }

  const std::size_t K = run.K;
  if (myoption.debug) {
    for (Node* pNode : run.vpSelected) std::cout << "\t" << pNode->pId;
    std::cout << std::endl;
    for (std::size_t i = 0; i < K; ++i) {
      std::cout << run.vpSelected[i]->pId << "\t";
      for (std::size_t j = 0; j < K; ++j) std::cout << run.cell(i, j) << "\t";
      std::cout << std::endl;
    }
  }

  // Rows and columns run in reversed selection order, so row k holds the
  // k + 1 distances that the search from its node stored.
  for (std::size_t c = 0; c < K; ++c) matrix_out << "\t" << run.vpSelected[K - 1 - c]->pId;
  matrix_out << std::endl;
  for (std::size_t k = 0; k < K; ++k) {
    const std::size_t r = K - 1 - k;
    matrix_out << run.vpSelected[r]->pId << "\t";
    for (std::size_t c = 0; c <= k; ++c) matrix_out << run.cell(r, K - 1 - c) << "\t";
    matrix_out << std::endl;
  }
  matrix_out.flush();
  if (matrix_out.is_open() && !matrix_out.good()) {
    close_output_file(run.path_out, run.sPathFile);
  }
  close_output_file(matrix_out, run.sMatrixFile);
  run.vnMatrix = std::vector<float>();
}

void finish(WeightedPathsRun& run) { close_output_file(run.path_out, run.sPathFile); }

void report_cut_off_pairs(const WeightedPathsRun& run) {
  if (run.nCutOffPairs == 0) return;
  if (run.nCutOffPairs == 1) {
    std::cerr << "1 source-target pair joined by edges was written as unreached"
                 " (nD=999999), its distance reaching 999999; scale the weights down";
  } else {
    std::cerr << run.nCutOffPairs
              << " source-target pairs joined by edges were written as unreached"
                 " (nD=999999), their distances reaching 999999; scale the weights down";
  }
  std::cerr << std::endl;
}

}  // namespace weightedpaths
