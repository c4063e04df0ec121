#ifndef NETWORK_SPLIT_H
#define NETWORK_SPLIT_H

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

/// Empties fields, then appends the pieces of text cut at every sep, empty
/// pieces kept: k separators give k + 1 fields, so the empty text gives one
/// empty field. Returns the field count. Cost: O(length); the strings that
/// fields already holds are reused, so a reused vector allocates only for
/// fields longer than before.
int split(std::vector<std::string>& fields, const std::string& text, char sep);
/// The same for a NUL-terminated text (its end is its first NUL).
int split(std::vector<std::string>& fields, const char* text, char sep);

/// Longest line of a tab file, not counting its LF.
const std::size_t kMaxTabLineBytes = 1023;

/// Reads the lines of a tab file from in, in order:
/// - LF is the only line end (a CR before it stays in the line); the last
///   line needs no LF, and a final LF opens no further line;
/// - a line whose first byte is '>' or '#' is skipped;
/// - a line's text ends at its first NUL byte;
/// - the text is cut into fields at every TAB (split), nothing trimmed.
/// Calls take(fields, line number counted from 1, comment lines included)
/// for every other line. A line of more than kMaxTabLineBytes bytes before
/// its LF ends the process with status 1 after the line
///   line N of "NAME" is longer than 1023 bytes
/// on standard error; a read error likewise with
///   can not read input file "NAME"
/// Nothing else is reported. Cost: O(bytes); one 1024-byte buffer and one
/// field vector serve every line.
void read_tab_lines(
    std::istream& in, const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take);

/// Opens the named file and reads it with read_tab_lines, then closes it. A
/// file that cannot be opened ends the process with status 1 after the line
///   can not open input file "NAME"
/// on standard error.
void read_tab_file(
    const std::string& name,
    const std::function<void(const std::vector<std::string>&, long)>& take);

#endif
