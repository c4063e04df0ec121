#ifndef NETWORK_SPLIT_H
#define NETWORK_SPLIT_H

#include <cstddef>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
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

/// Bytes read from the stream at a time by TabLineReader.
const std::size_t kTabReadBlock = std::size_t(1) << 16;

/// Pulls the lines of a tab file from a stream, under the rules of
/// read_tab_lines (LF ends a line, comment lines skipped, text cut at its
/// first NUL, the length limit and the read errors ending the process with
/// the messages given there). The stream is read in blocks of block_bytes
/// (at least kMaxTabLineBytes + 1) and lines are cut out of the block, so a
/// line costs no allocation and no copy. Cost: O(bytes).
class TabLineReader {
public:
  /// name appears in messages only; in must stay alive while lines are read.
  TabLineReader(std::istream& in, const std::string& name, std::size_t block_bytes = kTabReadBlock);
  /// Sets text to the next line that is not a comment line, up to its first
  /// NUL, and returns true; returns false at the end of the input. text
  /// stays valid until the next call.
  bool next(std::string_view& text);
  /// Number of the line that next gave last, counted from 1, comment lines
  /// included.
  long line_number() const { return number_; }

private:
  void refill();

  std::istream& in_;
  const std::string name_;
  std::vector<char> block_;
  std::size_t begin_;
  std::size_t end_;
  bool at_eof_;
  long number_;
};

/// Writes the first k fields of text, cut at every sep, to fields[0 .. k-1]
/// as views into text, and returns how many there are, at most k (so a
/// result of k means "k or more"). The last field given ends at the next sep
/// or at the end of text. Cost: O(bytes of the fields given).
inline int leading_fields(std::string_view text, char sep, std::string_view* fields, int k) {
  std::size_t start = 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t stop = text.find(sep, start);
    if (stop == std::string_view::npos) {
      fields[i] = text.substr(start);
      return i + 1;
    }
    fields[i] = text.substr(start, stop - start);
    start = stop + 1;
  }
  return k;
}

/// Opens the named file for reading into in. A file that cannot be opened
/// ends the process with status 1 after the line
///   can not open input file "NAME"
/// on standard error.
void open_tab_file(std::ifstream& in, const std::string& name);

/// The bytes of the named file, read from its source once, for a reader
/// that goes over them twice. A file that cannot be opened or read to its
/// end ends the process as open_tab_file and read_tab_lines do. O(bytes).
std::string read_tab_bytes(const std::string& name);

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
/// Nothing else is reported. Cost: O(bytes); one block buffer
/// (TabLineReader) and one field vector serve every line.
void read_tab_lines(std::istream& in, const std::string& name,
                    const std::function<void(const std::vector<std::string>&, long)>& take);

/// Opens the named file and reads it with read_tab_lines, then closes it. A
/// file that cannot be opened ends the process with status 1 after the line
///   can not open input file "NAME"
/// on standard error.
void read_tab_file(const std::string& name,
                   const std::function<void(const std::vector<std::string>&, long)>& take);

#endif
