#ifndef NETWORK_SPLIT_H
#define NETWORK_SPLIT_H

#include <string>
#include <vector>

/// Empties fields, then appends the pieces of text cut at every sep (empty
/// pieces kept: k separators give k + 1 fields). Returns the field count.
int split(std::vector<std::string>& fields, const std::string& text, char sep);
/// The same for a NUL-terminated text.
int split(std::vector<std::string>& fields, const char* text, char sep);



#include <functional>
#include <istream>

/// Longest line of a tab file, not counting its LF.
const std::size_t kMaxTabLineBytes = 1023;

/// Reads the lines of a tab file from in: LF ends a line (the last needs
/// none), a line whose first byte is '>' or '#' is skipped, a line's text
/// ends at its first NUL, and the text is cut into fields at every TAB. Calls
/// take(fields, line number counted from 1) for every other line. A line of
/// more than kMaxTabLineBytes bytes, or a read error, is reported on standard
/// error with the file name and ends the process with status 1.
void read_tab_lines(
    std::istream& in, const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take);

/// Opens the named file and reads it with read_tab_lines. A file that cannot
/// be opened: "can not open input file" with its name on standard error,
/// status 1.
void read_tab_file(
    const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take);
#endif
