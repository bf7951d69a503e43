#ifndef _root_TCollection_h_
#define _root_TCollection_h_

#include <TObject.h>
#include <TString.h>

class TIterator;

/// Abstract collection of TObject pointers. An owning collection deletes
/// its elements when cleared or destroyed.
class TCollection : public TObject {
public:
  TCollection() = default;
  virtual ~TCollection();

  virtual void Add(TObject* obj) = 0;
  virtual TObject* Remove(TObject* obj) = 0;
  virtual Int_t GetSize() const = 0;
  virtual Int_t GetEntries() const { return GetSize(); }
  Bool_t IsEmpty() const { return GetSize() == 0; }
  /// A new iterator (the caller deletes it); TIter wraps it.
  virtual TIterator* MakeIterator(Bool_t forward = kTRUE) const = 0;
  virtual TObject* FindObject(const char* name) const;
  virtual TObject* FindObject(const TObject* obj) const;
  Bool_t Contains(const char* name) const { return FindObject(name) != nullptr; }
  Bool_t Contains(const TObject* obj) const { return FindObject(obj) != nullptr; }

  Bool_t IsOwner() const { return fOwner; }
  virtual void SetOwner(Bool_t enable = kTRUE) { fOwner = enable; }
  const char* GetName() const override { return fName.Data(); }
  void SetName(const char* name) { fName = name; }
  void Print(Option_t* option = "") const override;

  ClassDefOverride(TCollection, 3)

protected:
  TString fName;
  Bool_t fOwner = kFALSE;
};

/// Iterator interface of collections.
class TIterator {
public:
  virtual ~TIterator();
  virtual TObject* Next() = 0;
  virtual void Reset() = 0;
};

/// ROOT's iterator value: `TIter next(list); while (TObject* o = next()) ...`.
class TIter {
public:
  explicit TIter(const TCollection* c, Bool_t forward = kTRUE);
  explicit TIter(TIterator* it) : fIterator(it) { }
  TIter(const TIter&) = delete;
  TIter& operator=(const TIter&) = delete;
  ~TIter();
  TObject* operator()() { return Next(); }
  TObject* Next() { return fIterator ? fIterator->Next() : nullptr; }
  void Reset() { if (fIterator) fIterator->Reset(); }

private:
  TIterator* fIterator = nullptr;
};

/// Collections with an order (TList, TObjArray).
class TSeqCollection : public TCollection {
public:
  virtual ~TSeqCollection();
  virtual TObject* At(Int_t i) const = 0;
  virtual TObject* First() const = 0;
  virtual TObject* Last() const = 0;
  virtual void AddLast(TObject* obj) { Add(obj); }
  virtual Int_t IndexOf(const TObject* obj) const;

  ClassDefOverride(TSeqCollection, 0)
};

#endif
