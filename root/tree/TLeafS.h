#ifndef _root_TLeafS_h_
#define _root_TLeafS_h_

#include <TLeafBasic.h>

/// Leaf of 16-bit integers (codes S and s).
class TLeafS : public TLeafBasic<Short_t> {
public:
  TLeafS() { }
  TLeafS(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Short_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "UShort_t" : "Short_t"; }

  ClassDef(TLeafS, 1)
};

#endif
