#include "node_parser.h"

#include "split.h"

CNode_Parser::CNode_Parser() {}

CNode_Parser::~CNode_Parser() {}

int CNode_Parser::set_vsIds_frm_fl(const std::string& file) {
  read_tab_file(file, [this](const std::vector<std::string>& f, long) {
    vsIds.push_back(f[0]);
  });
  return 0;
}

int CNode_Parser::set_vsIds_frm_stream(std::istream& in, const std::string& name) {
  read_tab_lines(in, name, [this](const std::vector<std::string>& f, long) {
    vsIds.push_back(f[0]);
  });
  return 0;
}
