#include "split.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

int split_bytes(std::vector<std::string>& fields, const char* text, std::size_t length, char sep) {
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

TabLineReader::TabLineReader(std::istream& in, const std::string& name, std::size_t block_bytes)
    : in_(in),
      name_(name),
      // A line that is not over the limit must fit whole after the bytes
      // before it have been dropped.
      block_(std::max(block_bytes, kMaxTabLineBytes + 1)),
      begin_(0),
      end_(0),
      at_eof_(false),
      number_(0) {}

void TabLineReader::refill() {
  // The unfinished line moves to the front and the rest of the block is
  // filled behind it.
  const std::size_t kept = end_ - begin_;
  if (kept > 0 && begin_ > 0) std::memmove(block_.data(), block_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  in_.read(block_.data() + end_, static_cast<std::streamsize>(block_.size() - end_));
  if (in_.bad()) {
    // A file that cannot be read to its end would give part of a network
    // that looks whole.
    fail_reading("can not read input file \"" + name_ + "\"");
  }
  end_ += static_cast<std::size_t>(in_.gcount());
  if (in_.eof() || in_.fail()) at_eof_ = true;
}

bool TabLineReader::next(std::string_view& text) {
  for (;;) {
    const char* const data = block_.data();
    const void* lf = std::memchr(data + begin_, '\n', end_ - begin_);
    std::size_t length;
    if (lf != nullptr) {
      length = static_cast<std::size_t>(static_cast<const char*>(lf) - (data + begin_));
    } else if (!at_eof_) {
      // Once more bytes than the limit wait without an LF, the line is
      // overlong whatever follows.
      if (end_ - begin_ > kMaxTabLineBytes) {
        fail_reading("line " + std::to_string(number_ + 1) + " of \"" + name_ +
                     "\" is longer than " + std::to_string(kMaxTabLineBytes) + " bytes");
      }
      refill();
      continue;
    } else if (begin_ == end_) {
      // A final LF opens no further line.
      return false;
    } else {
      length = end_ - begin_;
    }
    ++number_;
    if (length > kMaxTabLineBytes) {
      fail_reading("line " + std::to_string(number_) + " of \"" + name_ + "\" is longer than " +
                   std::to_string(kMaxTabLineBytes) + " bytes");
    }
    const char* const line = data + begin_;
    begin_ += length + (lf != nullptr ? 1 : 0);
    if (length > 0 && (line[0] == '>' || line[0] == '#')) continue;
    const void* nul = std::memchr(line, '\0', length);
    if (nul != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(nul) - line);
    text = std::string_view(line, length);
    return true;
  }
}

void open_tab_file(std::ifstream& in, const std::string& name) {
  in.open(name.c_str(), std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "can not open input file \"" << name << "\"" << std::endl;
    std::exit(1);
  }
}

std::string read_tab_bytes(const std::string& name) {
  std::ifstream in;
  open_tab_file(in, name);
  std::string bytes;
  std::vector<char> block(kTabReadBlock);
  do {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (in.bad()) fail_reading("can not read input file \"" + name + "\"");
    bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
  } while (in);
  return bytes;
}

void read_tab_lines(std::istream& in, const std::string& name,
                    const std::function<void(const std::vector<std::string>&, long)>& take) {
  TabLineReader reader(in, name);
  std::vector<std::string> fields;
  std::string_view text;
  while (reader.next(text)) {
    split_bytes(fields, text.data(), text.size(), '\t');
    take(fields, reader.line_number());
  }
}

void read_tab_file(const std::string& name,
                   const std::function<void(const std::vector<std::string>&, long)>& take) {
  std::ifstream in;
  open_tab_file(in, name);
  read_tab_lines(in, name, take);
}
