#ifndef _root_TLeafG_h_
#define _root_TLeafG_h_

#include <TLeafBasic.h>

/// Leaf of long integers, 8 bytes on disk (codes G and g).
class TLeafG : public TLeafBasic<Long_t> {
public:
  TLeafG() { }
  TLeafG(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Long_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "ULong_t" : "Long_t"; }

  ClassDef(TLeafG, 1)
};

#endif
