#ifndef NETWORK_STRING_UTIL_H
#define NETWORK_STRING_UTIL_H

#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Id pairs
// ---------------------------------------------------------------------------

/// (a, b) when a is not greater than b byte-wise, else (b, a).
std::pair<std::string, std::string> small2big_pair(std::string a, std::string b);
/// Puts a and b in ascending byte-wise order, writing the "before: " and
/// "after:  " trace lines to standard output.
void small2big_swap(std::string& a, std::string& b);

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

/// Reverses a NUL-terminated text in place.
void reverse(char* s);
/// Writes n in decimal into buf (room for 12 bytes), NUL-terminated.
void itoa(int n, char* buf);
/// Cuts trailing blanks, TABs and LFs; returns the index of the last
/// remaining character, -1 when none remains.
int trim(char* s);
/// Appends the maximal runs of non-delimiter characters of str to tokens,
/// with a trace on standard output.
void Tokenize(const std::string& str, std::vector<std::string>& tokens,
              const std::string& delimiters);
/// Sets shortname to the last '/'-separated component of longname (empty
/// when there is none), with a trace on standard output.
void set_shortfile_name(std::string& longname, std::string& shortname);

#endif
