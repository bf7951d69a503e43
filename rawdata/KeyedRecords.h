#ifndef _rawdata_KeyedRecords_h_
#define _rawdata_KeyedRecords_h_

#include <Rtypes.h>

#include <cstddef>
#include <string>
#include <vector>

class TClass;
class TDirectory;
class TKey;
class TObject;

/**
  The records of one class that a directory of a ROOT file holds one per
  key, in the order in which they were written: the index by which the raw
  files step through their events. Each record gets a key name of its own
  (the prefix and its position), so that the order of the directory's keys
  is the order of writing.

  The index holds the directory's keys: it must be emptied (Clear) before
  the file closes.
*/
class KeyedRecords {
public:
  KeyedRecords(const TClass* recordClass, const std::string& keyPrefix);

  /// Takes the keys of records of the class from the directory, in its
  /// order of keys.
  void Index(TDirectory& directory);
  void Clear() { fKeys.clear(); }
  std::size_t GetSize() const { return fKeys.size(); }

  /// Reads record `i` (below GetSize()) into a new object that the caller
  /// owns. Raises rootio::RootIOException for a damaged record.
  TObject* Read(std::size_t i) const;
  /// Writes the record into the directory as the last one; false when the
  /// directory is not writable. Raises rootio::RootIOException when the
  /// file cannot take it.
  bool Append(TDirectory& directory, const TObject& record);

private:
  const TClass* fClass;
  std::string fKeyPrefix;
  std::vector<TKey*> fKeys;
};

#endif
