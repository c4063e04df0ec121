/*
 * Collects node ids: field 1 of each line that TabLineReader hands out is appended to vsIds in
 * file order.
 */
#include "node_parser.h"

#include <fstream>
#include <string_view>

#include "split.h"

CNode_Parser::CNode_Parser() {}

CNode_Parser::~CNode_Parser() {}

int CNode_Parser::set_vsIds_frm_fl(const std::string& file) {
  std::ifstream in;
  open_tab_file(in, file);
  return set_vsIds_frm_stream(in, file);
}

int CNode_Parser::set_vsIds_frm_stream(std::istream& in, const std::string& name) {
  TabLineReader reader(in, name);
  std::string_view text;
  std::string_view id;
  while (reader.next(text)) {
    leading_fields(text, '\t', &id, 1);
    // emplace_back builds a std::string from the view, so vsIds holds its own text.
    vsIds.emplace_back(id);
  }
  return 0;
}
