#ifndef _root_TLeafO_h_
#define _root_TLeafO_h_

#include <TLeafBasic.h>

/// Leaf of booleans, one byte each (code O).
class TLeafO : public TLeafBasic<Bool_t> {
public:
  TLeafO() { }
  TLeafO(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Bool_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "Bool_t" : "Bool_t"; }

  ClassDef(TLeafO, 1)
};

#endif
