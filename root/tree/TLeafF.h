/*
 * Adds to TLeafBasic<Float_t> only constructors, the type name and the class definition; no
 * streaming method is overridden here.
 */
#ifndef _root_TLeafF_h_
#define _root_TLeafF_h_

#include <TLeafBasic.h>

/// Leaf of single-precision floats (code F).
class TLeafF : public TLeafBasic<Float_t> {
public:
  TLeafF() { }
  TLeafF(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Float_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "Float_t" : "Float_t"; }

  ClassDef(TLeafF, 1)
};

#endif
