#ifndef NETWORK_MAPDICTIONARY_H
#define NETWORK_MAPDICTIONARY_H

#include <map>
#include <ostream>
#include <set>
#include <string>

/// A two-column dictionary: key text to definition text.
///
/// The interface has no data and declares no destructor of its own: destroy a
/// dictionary through its own type, never by deleting a CDictionary pointer.
class CDictionary {
public:
  CDictionary();
  /// The definition of key; an implementation may answer a default text for
  /// a key without a definition.
  virtual std::string& get_definition(std::string& key) = 0;
  /// The number of keys held.
  virtual int num_of_keys() = 0;
  /// The number of distinct definitions queried (implementation-defined).
  virtual int num_of_uniq_defitions() = 0;
  /// Writes the dictionary to os.
  virtual void print(std::ostream& os) = 0;
};

/// The dictionary over an ordered map, loaded from a dictionary file: a
/// pairwise tab file whose field 1 is the key and field 2 the definition
/// (later fields ignored; comment lines start with '>' or '#').
///
/// Use: construct with the file name, call set_dictionary_content once, then
/// query. The key table only grows: loads add keys, and so do lookups of
/// missing keys. Not copyable: the object owns a heap copy of the file name.
class CMapDictionary : public CDictionary {
public:
  /// Keeps a heap copy of the NUL-terminated name file (released by the
  /// destructor); does not open the file. Tables start empty, the default
  /// definition is "NA" and the load report is on.
  CMapDictionary(char* file);

  /// The stored definition of key, or the default "NA" when the stored one
  /// is empty. A key not in the table is entered there with an empty
  /// definition, so num_of_keys and print count it from then on.
  /// The reference points into this object. Cost: O(log keys).
  std::string& get_definition(std::string& key) override;
  /// The number of entries of the key table, lookups of missing keys
  /// included.
  int num_of_keys() override;
  /// Always 0: this dictionary does not count queried definitions.
  int num_of_uniq_defitions() override;
  /// One line per key in byte-wise key order: key, TAB, definition, end of
  /// line (newline and flush). Cost: O(keys).
  void print(std::ostream& os) override;
  virtual ~CMapDictionary();

  CMapDictionary(const CMapDictionary&) = delete;
  CMapDictionary& operator=(const CMapDictionary&) = delete;

  /// print(std::cout) through the virtual call, so a derived class that
  /// overrides print(std::ostream&) is printed in its own form.
  void print();
  /// Reads the file named at construction into the key table; the first
  /// line of a key fixes its definition, and keys already in the table keep
  /// theirs. Then refreshes the distinct definitions and writes their report
  /// to standard output. A file that the reader cannot open or read whole
  /// ends the process with its message and status 1; one that yields no
  /// entry ends it with a message naming "viPairsIn.size() > 0" on standard
  /// error and status 1, leaving the tables untouched.
  /// Cost: O(L log keys) for L lines.
  void set_dictionary_content();
  /// Ignores keys; empties and returns the (always empty) batch answer, a
  /// member of this object.
  std::map<std::string, std::string>& return_batch_query(std::set<std::string> keys);
  /// Ignores keys; empties and returns the (always empty) set of queried
  /// definitions, a member of this object.
  std::set<std::string>& return_uniq_defitions_queried(std::set<std::string> keys);

private:
  /// Adds every definition of the key table to _nr_defitions and, while
  /// _iDebug is not 0, writes the count and the definitions to standard
  /// output.
  void _set_nr_defitions();

  /// 1 from the constructor on; the load report is written while it is not 0.
  int _iDebug;
  /// Owned heap copy of the file name, NUL-terminated.
  char* _pFlname;
  /// Key to definition; an empty definition is answered with the default.
  std::map<std::string, std::string> _mssTable;
  /// The distinct definitions of _mssTable as it stood at the last load.
  std::set<std::string> _nr_defitions;
  /// "NA": the answer for a key without a definition.
  std::string _sDefaultDefinition;
  std::map<std::string, std::string> _mssBatchQuery;
  std::set<std::string> _uniq_defitions_queried;
};

#endif
