#ifndef NETWORK_NODE_PARSER_H
#define NETWORK_NODE_PARSER_H

#include <istream>
#include <string>
#include <vector>

/// Reads a node tab file: field 1 of every line that is not a comment line.
class CNode_Parser {
public:
  /// The ids in file order, duplicates kept.
  std::vector<std::string> vsIds;

  CNode_Parser();
  ~CNode_Parser();

  /// Appends the ids of the file to vsIds. A file that cannot be opened or
  /// read whole ends the process with a message and status 1. Returns 0.
  int set_vsIds_frm_fl(const std::string& file);
  /// The same from a stream; name is used in messages only.
  int set_vsIds_frm_stream(std::istream& in, const std::string& name);
};

#endif
