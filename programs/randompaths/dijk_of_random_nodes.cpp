// randompaths: shortest paths between randomly drawn nodes of a network, one
// run path file per run. The steps live in randompaths_run.cpp.
#include "program_run.h"
#include "randompaths_run.h"

int main(int argc, char** argv) {
  hold_standard_output();
  run_step("read the options", [&] { randompaths::read_options(argc, argv); });
  randompaths::RandomPathsRun run;
  run_step("read the input files", [&] { randompaths::read_inputs(run); });
  bool drawable = false;
  run_step("prepare the draws", [&] { drawable = randompaths::prepare_draws(run); });
  if (!drawable) return 1;
  run_step("search and write the runs", [&] { randompaths::search_and_write_runs(run); });
  end_run();
}
