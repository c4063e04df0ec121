#ifndef PROGRAMS_SUPPORT_PROGRAM_RUN_H
#define PROGRAMS_SUPPORT_PROGRAM_RUN_H

#include <exception>
#include <new>

// Every main holds its standard output in a large buffer
// (hold_standard_output), which the exit check below writes out.
#include "held_output.h"

/// Called first thing in main: from then on, however the process ends
/// through exit (a return from main, or the exit inside a reader that cannot
/// open its file), standard output is flushed and checked (held bytes
/// included, see hold_standard_output), and when a write
/// to it failed (a full disk, a closed pipe), "can not write standard
/// output" goes to standard error and the exit status becomes 1.
void watch_standard_output();

/// Ends a run that went well, with status 0, from main, in place of its
/// return. The working objects on main's stack are not destroyed: their
/// tables (millions of small entries on a large network) go back to the
/// system with the process at once instead of being freed entry by entry,
/// which costs a quarter of a build. Every output file must be closed and
/// checked before; standard output is flushed and checked as at any exit.
[[noreturn]] void end_run();

/// Ends the process with status 1 after one line on standard error:
/// "not enough memory to " + what.
[[noreturn]] void fail_for_lack_of_memory(const char* what);

/// Ends the process with status 1 after one line on standard error:
/// "could not " + what, and ": " + why when why is not null.
[[noreturn]] void fail_step(const char* what, const char* why);

/// Runs one named step of a program (what: a verb phrase such as "read the
/// input files"). No exception leaves it: running out of memory, or any
/// other exception of the standard library, ends the process with one line
/// on standard error saying what could not be done, and status 1. Output
/// files that no step has opened yet are left as they were.
template <class Step>
void run_step(const char* what, Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    fail_for_lack_of_memory(what);
  } catch (const std::exception& e) {
    fail_step(what, e.what());
  } catch (...) {
    fail_step(what, nullptr);
  }
}

#endif
