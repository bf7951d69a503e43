#ifndef _root_TMap_h_
#define _root_TMap_h_

#include <TCollection.h>
#include <TPair.h>

#include <vector>

/// Hash table of (key, value) pairs of TObjects, found through the key's
/// Hash() and IsEqual(). The table has NextPrime(max(capacity, 17)) slots
/// and, with rehash level 0, never grows; iteration (and the order on
/// disk) walks the slots in order and each slot in insertion order, and
/// returns the keys.
///
/// Ownership as ROOT's: Clear() drops the pairs only, Delete() also
/// deletes the keys, DeleteValues() the values, DeleteAll() both.
/// On disk (version 3): TObject, name, n, then n times key and value as
/// object pointers.
class TMap : public TCollection {
public:
  explicit TMap(Int_t capacity = 17, Int_t rehashLevel = 0);
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;
  virtual ~TMap();

  /// Adds a pair; a key already present is refused (returns false; the
  /// caller keeps key and value).
  Bool_t Add(TObject* key, TObject* value);
  /// TCollection interface: a key without value.
  void Add(TObject* key) override { Add(key, nullptr); }
  /// Takes the pair of `key` out of the map; the caller deletes the pair
  /// (and key and value as it sees fit). Null when absent.
  TObject* Remove(TObject* key) override;
  TPair* RemoveEntry(TObject* key);
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;
  void DeleteValues();
  void DeleteAll();

  Int_t GetSize() const override { return fSize; }
  Int_t Capacity() const { return Int_t(fSlots.size()); }
  /// The pair of that key, or null.
  TObject* FindObject(const TObject* key) const override;
  TObject* FindObject(const char* keyname) const override;
  TObject* GetValue(const TObject* key) const;
  TObject* GetValue(const char* keyname) const;
  TObject* operator()(const TObject* key) const { return GetValue(key); }
  TIterator* MakeIterator(Bool_t forward = kTRUE) const override;

  /// The pairs in table order.
  std::vector<TPair*> GetPairs() const;

  ClassDefOverride(TMap, 3)

private:
  std::vector<std::vector<TPair*>> fSlots;
  Int_t fSize = 0;
};

#endif
