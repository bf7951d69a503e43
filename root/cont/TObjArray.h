#ifndef _root_TObjArray_h_
#define _root_TObjArray_h_

#include <TCollection.h>

#include <vector>

/// Array of TObject pointers with empty slots. On disk (version 3):
/// TObject, name, i32 n (last used slot + 1), i32 lower bound, n object
/// pointers (0 for empty slots).
class TObjArray : public TSeqCollection {
public:
  explicit TObjArray(Int_t capacity = 16, Int_t lowerBound = 0);
  TObjArray(const TObjArray&) = delete;
  TObjArray& operator=(const TObjArray&) = delete;
  virtual ~TObjArray();

  void Add(TObject* obj) override { AddLast(obj); }
  /// Appends after the last used slot.
  void AddLast(TObject* obj) override;
  /// Puts obj into slot i (growing the array).
  virtual void AddAt(TObject* obj, Int_t i);
  void AddAtAndExpand(TObject* obj, Int_t i) { AddAt(obj, i); }
  TObject* Remove(TObject* obj) override;
  virtual TObject* RemoveAt(Int_t i);
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;
  void Expand(Int_t newSize);

  /// Slots up to the last used one.
  Int_t GetSize() const override { return GetLast() + 1; }
  Int_t GetEntries() const override;
  Int_t GetEntriesFast() const { return GetLast() + 1; }
  Int_t GetLast() const { return fLast; }
  Int_t GetLowerBound() const { return fLowerBound; }
  TObject* At(Int_t i) const override;
  TObject* UncheckedAt(Int_t i) const { return fSlots[i]; }
  TObject* operator[](Int_t i) const { return At(i); }
  TObject* First() const override { return At(0); }
  TObject* Last() const override { return fLast >= 0 ? fSlots[fLast] : nullptr; }
  Int_t IndexOf(const TObject* obj) const override;
  TIterator* MakeIterator(Bool_t forward = kTRUE) const override;

  ClassDefOverride(TObjArray, 3)

protected:
  std::vector<TObject*> fSlots;
  Int_t fLowerBound = 0;
  Int_t fLast = -1;
};

#endif
