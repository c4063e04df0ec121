// allpaths: every shortest path, counted in edges, between the listed nodes
// of a network. The steps live in allpaths_run.cpp.
#include "allpaths_run.h"
#include "program_run.h"

int main(int argc, char** argv) {
  hold_standard_output();
  run_step("read the options", [&] { allpaths::read_options(argc, argv); });
  allpaths::AllpathsRun run;
  run_step("read the input files", [&] { allpaths::read_inputs(run); });
  run_step("select the listed nodes", [&] { allpaths::select_nodes(run); });
  run_step("search and write the shortest paths", [&] { allpaths::search_and_write(run); });
  run_step("finish the all-paths file", [&] { allpaths::finish(run); });
  end_run();
}
