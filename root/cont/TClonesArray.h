#ifndef _root_TClonesArray_h_
#define _root_TClonesArray_h_

#include <TObjArray.h>

class TClass;

/// An array of objects of one TObject-derived class, built in place:
///   new ((*clones)[i]) MyClass(...);
/// The array owns its objects. On disk (version 4): TObject (bit 12 set
/// when written member-wise), name, "Class;version", n, lower bound, then
/// either per slot a presence byte and the object, or (member-wise) for
/// each member of the class the values of all objects.
class TClonesArray : public TObjArray {
public:
  enum { kBypassStreamer = 1u << 12 };

  TClonesArray();
  explicit TClonesArray(const char* className, Int_t size = 1000);
  explicit TClonesArray(const TClass* cl, Int_t size = 1000);
  TClonesArray(const TClonesArray&) = delete;
  TClonesArray& operator=(const TClonesArray&) = delete;
  virtual ~TClonesArray();

  const TClass* GetClass() const { return fClass; }
  /// Sets the element class (the array must be empty).
  void SetClass(const TClass* cl, Int_t size = 1000);
  /// Storage for the object at slot i, for a placement new; an object
  /// already there is destroyed first.
  TObject*& operator[](Int_t i);
  TObject* operator[](Int_t i) const { return At(i); }
  /// The object at slot i, default-constructed when the slot is empty.
  TObject* ConstructedAt(Int_t i);
  /// Removes every object (destroying it).
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;
  TObject* RemoveAt(Int_t i) override;
  TObject* Remove(TObject* obj) override;
  void AddAt(TObject* obj, Int_t i) override;
  void AddLast(TObject* obj) override;
  /// Member-wise (true, the default) or object-wise writing.
  void BypassStreamer(Bool_t bypass = kTRUE) { SetBit(kBypassStreamer, bypass); }
  Bool_t CanBypassStreamer() const { return TestBit(kBypassStreamer); }

  ClassDefOverride(TClonesArray, 4)

private:
  void* Memory(Int_t i);
  void Destroy(Int_t i);

  const TClass* fClass = nullptr;
  /// Raw storage of each slot (kept for reuse until the array goes).
  std::vector<void*> fMemory;
};

#endif
