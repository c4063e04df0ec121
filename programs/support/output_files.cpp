/*
 * Opens and closes output streams so that a file that cannot be created or written ends the
 * process with status 1 and one message, and tells whether two output names denote one file: by
 * text, by device and inode when either exists, or by last component and folder inode when neither
 * does.
 */
#include "output_files.h"

#include <sys/stat.h>

#include <cstdlib>
#include <iostream>

void open_output_file(std::ofstream& out, const std::string& name) {
  if (name.empty()) return;
  out.open(name.c_str(), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) {
    std::cerr << "can not open output file \"" << name << "\"" << std::endl;
    std::exit(1);
  }
}

void close_output_file(std::ofstream& out, const std::string& name) {
  if (!out.is_open()) return;
  out.flush();
  // A write error from the flush is taken before closing; close itself sets failbit when it fails,
  // so both are caught.
  bool failed = !out.good();
  out.close();
  if (failed || out.fail()) {
    std::cerr << "can not write output file \"" << name << "\"" << std::endl;
    std::exit(1);
  }
}

namespace {

// The folder part of name ("." when it has none) and its last component.
void split_name(const std::string& name, std::string& folder, std::string& last) {
  const std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    last = name;
  } else {
    folder = slash == 0 ? "/" : name.substr(0, slash);
    last = name.substr(slash + 1);
  }
}

bool same_inode(const struct stat& x, const struct stat& y) {
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

bool names_one_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  struct stat sa, sb;
  const bool has_a = stat(a.c_str(), &sa) == 0;
  const bool has_b = stat(b.c_str(), &sb) == 0;
  // When only one name exists they cannot be one file; when both do, device and inode decide.
  if (has_a || has_b) return has_a && has_b && same_inode(sa, sb);
  // Neither exists yet: "x" and "./x" still name one file to be created.
  std::string folder_a, last_a, folder_b, last_b;
  split_name(a, folder_a, last_a);
  split_name(b, folder_b, last_b);
  // For example "out/x" and "./out/x": both last components are "x" and both folders stat to one
  // inode, so the result is true; a name ending in '/' has an empty last component and never
  // matches.
  if (last_a != last_b || last_a.empty()) return false;
  return stat(folder_a.c_str(), &sa) == 0 && stat(folder_b.c_str(), &sb) == 0 && same_inode(sa, sb);
}

void refuse_one_file_for_two_outputs(const std::string& a, const char* option_a,
                                     const std::string& b, const char* option_b) {
  if (!names_one_file(a, b)) return;
  std::cerr << "options \"" << option_a << "\" and \"" << option_b << "\" name one file (\"" << a
            << "\" and \"" << b << "\"); give each output its own file" << std::endl;
  std::exit(1);
}
