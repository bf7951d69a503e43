/*
 * Gives an object its own name and title, and lets the name alone decide its hash and sort order.
 */
#ifndef _root_TNamed_h_
#define _root_TNamed_h_

#include <TObject.h>
#include <TString.h>

/// A TObject with a name and a title.
class TNamed : public TObject {
public:
  TNamed() = default;
  TNamed(const char* name, const char* title) : fName(name), fTitle(title) { }
  TNamed(const TString& name, const TString& title) : fName(name), fTitle(title) { }
  virtual ~TNamed();

  // The pointer leads into fName and goes stale once the name is changed.
  const char* GetName() const override { return fName.Data(); }
  const char* GetTitle() const override { return fTitle.Data(); }
  virtual void SetName(const char* name) { fName = name; }
  virtual void SetTitle(const char* title = "") { fTitle = title; }
  virtual void SetNameTitle(const char* name, const char* title) { fName = name; fTitle = title; }
  // Equal names hash alike, yet IsEqual is inherited and still compares addresses.
  ULong_t Hash() const override { return fName.Hash(); }
  Bool_t IsSortable() const override { return kTRUE; }
  Int_t Compare(const TObject* obj) const override;
  void Print(Option_t* option = "") const override;

  ClassDefOverride(TNamed, 1)

protected:
  TString fName;
  TString fTitle;
};

#endif
