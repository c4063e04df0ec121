#ifndef PROGRAMS_SUPPORT_PROGRAM_OPTIONS_H
#define PROGRAMS_SUPPORT_PROGRAM_OPTIONS_H

#include <getopt.h>

#include <cstddef>

/// Size of the text fields of the programs' option records: 1023
/// characters and the terminating NUL.
const std::size_t kOptionFieldBytes = 1024;

/// Copies value (a null value counts as the empty text) into a text field of
/// `size` bytes. A value that does not fit is refused: one line on standard
/// error naming the option, and the process ends with status 1.
void copy_option_value(char* field, std::size_t size, const char* value, const char* option);

/// Before a program handles any option: refuses, as copy_option_value does,
/// a value longer than size - 1 characters given to any option whose letter
/// is in value_letters (named by its long name), whether the program keeps
/// the value as text or converts it to a number. A short option that the
/// short-option string declares without a value has none to check. Parses a
/// copy of argv silently, since getopt_long reorders the list it is given,
/// and leaves getopt_long ready to start again on argv. O(argc).
void refuse_overlong_option_values(int argc, char** argv, const char* shortopts,
                                   const struct option* longopts, const char* value_letters,
                                   std::size_t size);

#endif
