#ifndef _root_TLeafL_h_
#define _root_TLeafL_h_

#include <TLeafBasic.h>

/// Leaf of 64-bit integers (codes L and l).
class TLeafL : public TLeafBasic<Long64_t> {
public:
  TLeafL() { }
  TLeafL(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Long64_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "ULong64_t" : "Long64_t"; }

  ClassDef(TLeafL, 1)
};

#endif
