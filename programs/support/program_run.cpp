#include "program_run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "held_output.h"

namespace {

// Runs inside exit(), where exit may not be called again; _Exit leaves at
// once with the status that the failed output deserves.
void check_standard_output() {
  const bool held_written = finish_holding_standard_output();
  std::cout.flush();
  const bool cout_failed = std::cout.fail();
  const bool stdout_failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!held_written || cout_failed || stdout_failed) {
    std::cerr << "can not write standard output" << std::endl;
    std::_Exit(1);
  }
}

}  // namespace

void watch_standard_output() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  std::atexit(check_standard_output);
}

void end_run() { std::exit(0); }

void fail_for_lack_of_memory(const char* what) {
  std::cerr << "not enough memory to " << what << std::endl;
  std::exit(1);
}

void fail_step(const char* what, const char* why) {
  std::cerr << "could not " << what;
  if (why != nullptr) std::cerr << ": " << why;
  std::cerr << std::endl;
  std::exit(1);
}
