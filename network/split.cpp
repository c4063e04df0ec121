#include "split.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

int split(std::vector<std::string>& fields, const std::string& text, char sep) {
  fields.clear();
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type pos = text.find(sep, start);
    if (pos == std::string::npos) {
      fields.emplace_back(text, start, std::string::npos);
      return static_cast<int>(fields.size());
    }
    fields.emplace_back(text, start, pos - start);
    start = pos + 1;
  }
}

int split(std::vector<std::string>& fields, const char* text, char sep) {
  return split(fields, std::string(text), sep);
}

void read_tab_lines(
    std::istream& in, const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take) {
  std::string line;
  std::vector<std::string> fields;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.size() > kMaxTabLineBytes) {
      // Going on with part of the input would give a wrong network that
      // looks right; stop the run instead.
      std::cerr << "line " << number << " of \"" << name
                << "\" is longer than " << kMaxTabLineBytes << " bytes"
                << std::endl;
      std::exit(1);
    }
    if (!line.empty() && (line[0] == '>' || line[0] == '#')) continue;
    std::string::size_type nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    split(fields, line, '\t');
    take(fields, number);
  }
  if (in.bad()) {
    std::cerr << "can not read input file \"" << name << "\"" << std::endl;
    std::exit(1);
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
