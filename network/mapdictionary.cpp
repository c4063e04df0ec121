/*
 * Keeps a dictionary file's name and loads its key-definition pairs into an ordered map. The load
 * goes through CPairs_Parser, copies the pairs into _mssTable and then gathers the distinct
 * definitions into _nr_defitions. get_definition reads the same table and answers "NA" for an
 * empty definition. The constructor must run first, since it stores the name that
 * set_dictionary_content opens. get_definition inserts any key it does not find, so the key table
 * can grow after a load.
 */
#include "mapdictionary.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "pairs_parser.h"
#include "util.h"

CDictionary::CDictionary() {}

CMapDictionary::CMapDictionary(char* file)
    : _iDebug(1), _pFlname(nullptr), _sDefaultDefinition("NA") {
  std::size_t n = std::strlen(file);
  _pFlname = new char[n + 1];
  // Copying n + 1 bytes brings the terminating NUL along, so _pFlname can be passed on as a C
  // string.
  std::memcpy(_pFlname, file, n + 1);
}

CMapDictionary::~CMapDictionary() { delete[] _pFlname; }

std::string& CMapDictionary::get_definition(std::string& key) {
  // The subscript is deliberate: a missing key stays in the table afterwards.
  std::string& definition = _mssTable[key];
  // This also covers a key the subscript has just inserted, whose definition is empty.
  if (definition.empty()) return _sDefaultDefinition;
  return definition;
}

int CMapDictionary::num_of_keys() { return static_cast<int>(_mssTable.size()); }

int CMapDictionary::num_of_uniq_defitions() { return 0; }

void CMapDictionary::print(std::ostream& os) {
  for (const auto& entry : _mssTable) {
    os << entry.first << "\t" << entry.second << std::endl;
  }
}

void CMapDictionary::print() { print(std::cout); }

void CMapDictionary::set_dictionary_content() {
  std::vector<std::pair<std::string, std::string> > viPairsIn;
  // The parser is gone before a refusal ends the process, so the exit leaves
  // nothing of it behind.
  {
    CPairs_Parser parser;
    parser.set_pairs_frm_one_fasta_fl(_pFlname);
    // The pairs are copied out while the parser is alive, because its table goes away at the
    // closing brace.
    viPairsIn = parser.return_pairs_in();
  }
  if (viPairsIn.empty()) {
    std::cerr << "CMapDictionary::set_dictionary_content: no entry in \"" << _pFlname
              << "\": viPairsIn.size() > 0 failed" << std::endl;
    std::exit(1);
  }
  vector_to_map(viPairsIn, _mssTable);
  _set_nr_defitions();
}

std::map<std::string, std::string>& CMapDictionary::return_batch_query(std::set<std::string>) {
  _mssBatchQuery.clear();
  return _mssBatchQuery;
}

std::set<std::string>& CMapDictionary::return_uniq_defitions_queried(std::set<std::string>) {
  _uniq_defitions_queried.clear();
  return _uniq_defitions_queried;
}

void CMapDictionary::_set_nr_defitions() {
  // The set is only added to, so definitions seen at an earlier load stay in it.
  for (const auto& entry : _mssTable) _nr_defitions.insert(entry.second);
  if (_iDebug != 0) {
    std::cout << "\nCMapDictionary::_set_nr_defitions:_nr_defitions.size()=" << _nr_defitions.size()
              << std::endl;
    PRINT_ELEMENTS(_nr_defitions, "\nCMapDictionary::_set_nr_defitions:_nr_defitions: ");
  }
}
