#ifndef PROGRAMS_SUPPORT_OUTPUT_FILES_H
#define PROGRAMS_SUPPORT_OUTPUT_FILES_H

#include <fstream>
#include <string>

/// Opens name for writing, truncating it. An empty name leaves the stream
/// closed without a word (its writes are lost); a named file that cannot be
/// created ends the process with a message and status 1.
void open_output_file(std::ofstream& out, const std::string& name);

/// Flushes and closes a stream opened by open_output_file. When a write to a
/// named file failed, writes a message and ends the process with status 1.
void close_output_file(std::ofstream& out, const std::string& name);

/// True when the two names denote one file: the same text, or two names of
/// one existing file (same device and inode), or, for a file that does not
/// exist yet, the same last component in the same folder. An empty name
/// denotes no file. Touches no file. O(length of the names).
bool names_one_file(const std::string& a, const std::string& b);

/// Before anything is written: when names_one_file(a, b), writes one line on
/// standard error naming both options and ends the process with status 1,
/// so the file is left as it was.
void refuse_one_file_for_two_outputs(const std::string& a, const char* option_a,
                                     const std::string& b, const char* option_b);

#endif
