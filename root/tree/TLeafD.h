/*
 * Instantiates TLeafBasic for Double_t, which supplies the conversions and limits; only the type
 * name and constructors are added here.
 */
#ifndef _root_TLeafD_h_
#define _root_TLeafD_h_

#include <TLeafBasic.h>

/// Leaf of double-precision floats (code D).
class TLeafD : public TLeafBasic<Double_t> {
public:
  TLeafD() { }
  TLeafD(TBranch* const parent, const char* const name, const char* const title) :
    TLeafBasic<Double_t>(parent, name, title) { }

  const char* GetTypeName() const override { return fIsUnsigned ? "Double_t" : "Double_t"; }

  ClassDef(TLeafD, 1)
};

#endif
