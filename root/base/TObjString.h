#ifndef _root_TObjString_h_
#define _root_TObjString_h_

#include <TObject.h>
#include <TString.h>

/// A TString as a TObject (for collections). On disk (version 1): byte
/// count, version, TObject, the string.
class TObjString : public TObject {
public:
  TObjString(const char* s = "") : fString(s) { }
  virtual ~TObjString();

  const char* GetName() const override { return fString.Data(); }
  const TString& GetString() const { return fString; }
  TString& String() { return fString; }
  void SetString(const char* s) { fString = s; }
  ULong_t Hash() const override { return fString.Hash(); }
  Bool_t IsEqual(const TObject* obj) const override;
  Bool_t IsSortable() const override { return kTRUE; }
  Int_t Compare(const TObject* obj) const override;

  ClassDefOverride(TObjString, 1)

private:
  TString fString;
};

#endif
