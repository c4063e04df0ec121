// nullmodel: one MS02 null network of a pairwise tab file, written as a
// pairwise tab file. The steps live in ms02_run.cpp.
#include "ms02_run.h"
#include "program_run.h"

int main(int argc, char** argv) {
  hold_standard_output();
  bool named = false;
  run_step("read the options", [&] { named = nullmodel::read_options(argc, argv); });
  if (!named) return 1;
  nullmodel::Ms02Run run;
  run_step("name the files", [&] { nullmodel::name_files(run); });
  run_step("read the input file", [&] { nullmodel::read_input(run); });
  bool drawn = false;
  run_step("draw the null network", [&] { drawn = nullmodel::draw_null_network(run); });
  if (!drawn) return 1;
  run_step("rewire the graph", [&] { nullmodel::rewire(run); });
  bool sound = false;
  run_step("check the null network", [&] { sound = nullmodel::null_network_is_sound(run); });
  if (!sound) return 1;
  run_step("write the null network", [&] { nullmodel::write_output(run); });
  end_run();
}
