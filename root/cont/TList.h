#ifndef _root_TList_h_
#define _root_TList_h_

#include <TCollection.h>

#include <string>
#include <vector>

/// Ordered list of TObject pointers, each with an option string. Held in a
/// vector: indexed access is O(1), insertion in front is O(n).
class TList : public TSeqCollection {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList();

  void Add(TObject* obj) override { AddLast(obj); }
  void Add(TObject* obj, Option_t* option) { AddLast(obj, option); }
  void AddLast(TObject* obj) override { AddLast(obj, ""); }
  void AddLast(TObject* obj, Option_t* option);
  void AddFirst(TObject* obj, Option_t* option = "");
  /// Inserts `obj` before `before` (at the end when `before` is absent).
  void AddBefore(const TObject* before, TObject* obj);
  void AddAt(TObject* obj, Int_t index);
  TObject* Remove(TObject* obj) override;
  TObject* RemoveAt(Int_t index);
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;

  Int_t GetSize() const override { return Int_t(fObjects.size()); }
  TObject* At(Int_t i) const override;
  TObject* First() const override { return fObjects.empty() ? nullptr : fObjects.front(); }
  TObject* Last() const override { return fObjects.empty() ? nullptr : fObjects.back(); }
  Int_t IndexOf(const TObject* obj) const override;
  const std::string& GetOption(Int_t i) const { return fOptions.at(i); }
  TIterator* MakeIterator(Bool_t forward = kTRUE) const override;

  ClassDefOverride(TList, 5)

private:
  std::vector<TObject*> fObjects;
  std::vector<std::string> fOptions;
};

/// A TList under ROOT's hashed-list class name (lookups are linear here).
class THashList : public TList {
public:
  ClassDefOverride(THashList, 0)
};

#endif
