#include "string_util.h"

#include <cstring>
#include <iostream>

// ---------------------------------------------------------------------------
// Id pairs
// ---------------------------------------------------------------------------

std::pair<std::string, std::string> small2big_pair(std::string a, std::string b) {
  if (b < a) return std::make_pair(std::move(b), std::move(a));
  return std::make_pair(std::move(a), std::move(b));
}

void small2big_swap(std::string& a, std::string& b) {
  // Called once per edge by the rewiring: each line is put together first
  // and written at once.
  std::string line;
  line.reserve(a.size() + b.size() + 9);
  line.append("before: ").append(a).append(1, '\t').append(b);
  std::cout.write(line.data(), static_cast<std::streamsize>(line.size())) << std::endl;
  if (b < a) a.swap(b);
  line.assign("after:  ").append(a).append(1, '\t').append(b);
  std::cout.write(line.data(), static_cast<std::streamsize>(line.size())) << std::endl;
}

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

void reverse(char* s) {
  std::size_t n = std::strlen(s);
  if (n < 2) return;
  for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
    char c = s[i];
    s[i] = s[j];
    s[j] = c;
  }
}

void itoa(int n, char* buf) {
  // Work on the magnitude as unsigned so that the most negative int has one.
  unsigned int mag = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  std::size_t i = 0;
  do {
    buf[i++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag > 0);
  if (n < 0) buf[i++] = '-';
  buf[i] = '\0';
  reverse(buf);
}

int trim(char* s) {
  int i = static_cast<int>(std::strlen(s)) - 1;
  while (i >= 0 && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) --i;
  s[i + 1] = '\0';
  return i;
}

namespace {

// Positions are traced as the 32-bit unsigned numbers they were meant to be,
// so that "no position" reads 4294967295.
unsigned int pos32(std::string::size_type p) { return static_cast<unsigned int>(p); }

}  // namespace

void Tokenize(const std::string& str, std::vector<std::string>& tokens,
              const std::string& delimiters) {
  std::string::size_type lastPos = str.find_first_not_of(delimiters, 0);
  std::string::size_type pos = str.find_first_of(delimiters, lastPos);
  std::cout << "lastPos=" << pos32(lastPos) << " pos=" << pos32(pos)
            << " npos=" << pos32(std::string::npos) << "str.size()" << pos32(str.size())
            << std::endl;
  while (pos != std::string::npos || lastPos != std::string::npos) {
    std::string token =
        str.substr(lastPos, pos == std::string::npos ? std::string::npos : pos - lastPos);
    tokens.push_back(token);
    std::cout << token << ' ';
    lastPos = str.find_first_not_of(delimiters, pos);
    pos = str.find_first_of(delimiters, lastPos);
    std::cout << "pos=" << pos32(pos) << " lastPos=" << pos32(lastPos) << std::endl;
  }
  std::cout << "leaving Tokenize()" << std::endl;
}

void set_shortfile_name(std::string& longname, std::string& shortname) {
  std::cout << "enter util::set_shortfile_name()" << std::endl;
  std::vector<std::string> vs;
  Tokenize(longname, vs, "/");
  // A name without any component (empty, or only '/') has no short name.
  shortname = vs.empty() ? std::string() : vs.back();
  std::cout << "set()::vs.size()=" << vs.size() << std::endl;
  std::cout << "set_shortfile_name()::tokens are:";
  for (const auto& t : vs) std::cout << "[" << t << "]";
}
