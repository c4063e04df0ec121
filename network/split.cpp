#include "split.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

int split_bytes(std::vector<std::string>& fields, const char* text,
                std::size_t length, char sep) {
  const char* const end = text + length;
  const char* start = text;
  std::size_t count = 0;
  for (;;) {
    const void* hit = std::memchr(start, sep, static_cast<std::size_t>(end - start));
    const char* stop = hit ? static_cast<const char*>(hit) : end;
    // Assigning into a field that is already there keeps its buffer, so a
    // vector reused line after line stops allocating.
    if (count < fields.size()) {
      fields[count].assign(start, stop);
    } else {
      fields.emplace_back(start, stop);
    }
    ++count;
    if (hit == nullptr) break;
    start = stop + 1;
  }
  fields.resize(count);
  return static_cast<int>(count);
}

[[noreturn]] void fail_reading(const std::string& message) {
  std::cerr << message << std::endl;
  std::exit(1);
}

}  // namespace

int split(std::vector<std::string>& fields, const std::string& text, char sep) {
  return split_bytes(fields, text.data(), text.size(), sep);
}

int split(std::vector<std::string>& fields, const char* text, char sep) {
  return split_bytes(fields, text, std::strlen(text), sep);
}

void read_tab_lines(
    std::istream& in, const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take) {
  char line[kMaxTabLineBytes + 1];
  std::vector<std::string> fields;
  long number = 0;
  for (;;) {
    in.getline(line, sizeof line);
    if (in.bad()) {
      // A file that cannot be read to its end would give part of a network
      // that looks whole.
      fail_reading("can not read input file \"" + name + "\"");
    }
    if (in.fail()) {
      // Nothing left to read is the normal end.
      if (in.eof()) break;
      // getline stops with failbit and no eofbit when the buffer filled up
      // before the LF; going on would drop the rest of the input unseen.
      if (in.gcount() == static_cast<std::streamsize>(kMaxTabLineBytes)) {
        fail_reading("line " + std::to_string(number + 1) + " of \"" + name +
                     "\" is longer than " + std::to_string(kMaxTabLineBytes) +
                     " bytes");
      }
      fail_reading("can not read input file \"" + name + "\"");
    }
    ++number;
    if (line[0] == '>' || line[0] == '#') continue;
    // strlen stops at a NUL inside the line, which ends the line's text.
    split_bytes(fields, line, std::strlen(line), '\t');
    take(fields, number);
  }
}

void read_tab_file(
    const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take) {
  std::ifstream in(name.c_str(), std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "can not open input file \"" << name << "\"" << std::endl;
    std::exit(1);
  }
  read_tab_lines(in, name, take);
}
