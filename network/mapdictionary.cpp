#include "mapdictionary.h"

#include <cstring>
#include <iostream>

CDictionary::CDictionary() {}

CMapDictionary::CMapDictionary(char* file)
    : _iDebug(1), _pFlname(nullptr), _sDefaultDefinition("NA") {
  std::size_t n = std::strlen(file);
  _pFlname = new char[n + 1];
  std::memcpy(_pFlname, file, n + 1);
}
CMapDictionary::~CMapDictionary() { delete[] _pFlname; }
std::string& CMapDictionary::get_definition(std::string&) { return _sDefaultDefinition; }
int CMapDictionary::num_of_keys() { return 0; }
int CMapDictionary::num_of_uniq_defitions() { return 0; }
void CMapDictionary::print(std::ostream&) {}
void CMapDictionary::print() { print(std::cout); }
void CMapDictionary::set_dictionary_content() {}
std::map<std::string, std::string>& CMapDictionary::return_batch_query(std::set<std::string>) {
  return _mssBatchQuery;
}
std::set<std::string>& CMapDictionary::return_uniq_defitions_queried(std::set<std::string>) {
  return _uniq_defitions_queried;
}
void CMapDictionary::_set_nr_defitions() {}
