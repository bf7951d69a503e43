#ifndef _root_TPair_h_
#define _root_TPair_h_

#include <TObject.h>

/// A key and its value in a TMap; named, hashed and compared by its key.
/// The pair owns neither.
class TPair : public TObject {
public:
  TPair(TObject* key = nullptr, TObject* value = nullptr) : fKey(key), fValue(value) { }
  virtual ~TPair();
  TObject* Key() const { return fKey; }
  TObject* Value() const { return fValue; }
  void SetValue(TObject* v) { fValue = v; }
  const char* GetName() const override { return fKey ? fKey->GetName() : ""; }
  ULong_t Hash() const override { return fKey ? fKey->Hash() : 0; }
  Bool_t IsEqual(const TObject* obj) const override { return fKey && fKey->IsEqual(obj); }
  ClassDefOverride(TPair, 0)
private:
  TObject* fKey;
  TObject* fValue;
};

#endif
