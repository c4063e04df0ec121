#ifndef NETWORK_MAPDICTIONARY_H
#define NETWORK_MAPDICTIONARY_H

#include <map>
#include <ostream>
#include <set>
#include <string>

/// A two-column dictionary: key to definition.
class CDictionary {
public:
  CDictionary();
  virtual std::string& get_definition(std::string& key) = 0;
  virtual int num_of_keys() = 0;
  virtual int num_of_uniq_defitions() = 0;
  virtual void print(std::ostream& os) = 0;
};

/// The dictionary over an ordered map, loaded from a dictionary file.
class CMapDictionary : public CDictionary {
public:
  CMapDictionary(char* file);
  std::string& get_definition(std::string& key) override;
  int num_of_keys() override;
  int num_of_uniq_defitions() override;
  void print(std::ostream& os) override;
  virtual ~CMapDictionary();

  void print();
  void set_dictionary_content();
  std::map<std::string, std::string>& return_batch_query(std::set<std::string> keys);
  std::set<std::string>& return_uniq_defitions_queried(std::set<std::string> keys);

private:
  void _set_nr_defitions();

  int _iDebug;
  char* _pFlname;
  std::map<std::string, std::string> _mssTable;
  std::set<std::string> _nr_defitions;
  std::string _sDefaultDefinition;
  std::map<std::string, std::string> _mssBatchQuery;
  std::set<std::string> _uniq_defitions_queried;
};

#endif
