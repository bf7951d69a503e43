#ifndef _root_TLeafI_h_
#define _root_TLeafI_h_

#include <TLeafBasic.h>

/// Leaf of 32-bit integers (codes I and i).
class TLeafI : public TLeafBasic<Int_t> {
public:
  TLeafI() { }
  TLeafI(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Int_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "UInt_t" : "Int_t"; }

  ClassDef(TLeafI, 1)
};

#endif
