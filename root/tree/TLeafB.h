#ifndef _root_TLeafB_h_
#define _root_TLeafB_h_

#include <TLeafBasic.h>

/// Leaf of 8-bit integers (leaf-list codes B and b).
class TLeafB : public TLeafBasic<Char_t> {
public:
  TLeafB() { }
  TLeafB(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Char_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "UChar_t" : "Char_t"; }

  ClassDef(TLeafB, 1)
};

#endif
