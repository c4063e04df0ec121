#include "program_options.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

void copy_option_value(char* field, std::size_t size, const char* value, const char* option) {
  if (value == nullptr) value = "";
  std::size_t n = std::strlen(value);
  if (n >= size) {
    std::cerr << "the value of option \"" << option << "\" is longer than " << size - 1
              << " characters" << std::endl;
    std::exit(1);
  }
  std::memcpy(field, value, n + 1);
}

namespace {

// True when the short-option string gives letter a value (a ':' after it).
bool short_option_takes_value(const char* shortopts, int letter) {
  const char* p = std::strchr(shortopts, letter);
  return p != nullptr && p[1] == ':';
}

}  // namespace

void refuse_overlong_option_values(int argc, char** argv, const char* shortopts,
                                   const struct option* longopts, const char* value_letters,
                                   std::size_t size) {
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  const int saved_opterr = opterr;
  opterr = 0;
  for (;;) {
    int long_index = -1;
    const int opt = getopt_long(argc, args.data(), shortopts, longopts, &long_index);
    if (opt == -1) break;
    if (opt == '?' || opt == ':' || opt == 0 || std::strchr(value_letters, opt) == nullptr) {
      continue;
    }
    // Whatever optarg holds after a short option without a value is not its.
    if (long_index < 0 && !short_option_takes_value(shortopts, opt)) continue;
    const char* name = "?";
    for (const struct option* o = longopts; o->name != nullptr; ++o) {
      if (o->flag == nullptr && o->val == opt) {
        name = o->name;
        break;
      }
    }
    if (optarg != nullptr && std::strlen(optarg) >= size) {
      std::vector<char> scratch(size);
      copy_option_value(scratch.data(), size, optarg, name);
    }
  }
  // Zero makes the C library's getopt_long start afresh on the real list.
  optind = 0;
  opterr = saved_opterr;
}
