// weightedpaths: weighted shortest paths and their distances between the
// listed nodes of a network. The steps live in wdijk_run.cpp.
#include "wdijk_driver.h"
#include "program_run.h"

int main(int argc, char** argv) {
  hold_standard_output();
  run_step("read the options", [&] { weightedpaths::read_options(argc, argv); });
  weightedpaths::WeightedPathsRun run;
  run_step("read the input files", [&] { weightedpaths::read_inputs(run); });
  run_step("select the listed nodes", [&] { weightedpaths::select_nodes(run); });
  run_step("allocate the distance matrix", [&] { weightedpaths::allocate_matrix(run); });
  run_step("search and write the weighted paths",
           [&] { weightedpaths::search_and_write_paths(run); });
  run_step("write the distance matrix", [&] { weightedpaths::write_matrix(run); });
  run_step("finish the weighted path file", [&] { weightedpaths::finish(run); });
  weightedpaths::report_cut_off_pairs(run);
  end_run();
}
