/*
 * Steps through a directory's records by a list of key pointers. Index builds the list from the
 * keys on file, Read turns one entry into an object, and Append writes a record and adds its key,
 * so positions stay valid while writing.
 */
#include <rawdata/KeyedRecords.h>

#include <RootIOException.h>
#include <TClass.h>
#include <TDirectory.h>
#include <TKey.h>
#include <TList.h>

#include <cstring>


KeyedRecords::KeyedRecords(const TClass* const recordClass, const std::string& keyPrefix) :
  fClass(recordClass),
  fKeyPrefix(keyPrefix)
{ }


void
KeyedRecords::Index(TDirectory& directory)
{
  fKeys.clear();
  const TList* const keys = directory.GetListOfKeys();
  if (!keys)
    return;
  for (Int_t i = 0, n = keys->GetSize(); i < n; ++i) {
    TKey* const key = static_cast<TKey*>(keys->At(i));
    // The names must match exactly, so a record of a derived class is not indexed.
    if (!std::strcmp(key->GetClassName(), fClass->GetName()))
      fKeys.push_back(key);
  }
}


TObject*
KeyedRecords::Read(const std::size_t i)
  const
{
  TObject* const record = fKeys.at(i)->ReadObj();
  // Callers static_cast the result to the record class, which relies on this check.
  if (record && !record->InheritsFrom(fClass)) {
    delete record;
    throw rootio::RootIOException(std::string("key '") + fKeys[i]->GetName() + "' does not hold a " +
                                  fClass->GetName());
  }
  if (!record)
    throw rootio::RootIOException(std::string("key '") + fKeys[i]->GetName() + "' cannot be read");
  return record;
}


bool
KeyedRecords::Append(TDirectory& directory, const TObject& record)
{
  // The list size numbers the new key: with prefix "event" and three records indexed, the next is
  // "event3". An existing directory must therefore be indexed before appending.
  const std::string name = fKeyPrefix + std::to_string(fKeys.size());
  if (!directory.WriteTObject(&record, name.c_str()))
    return false;
  TKey* const key = directory.GetKey(name.c_str());
  if (!key)
    return false;
  fKeys.push_back(key);
  return true;
}
