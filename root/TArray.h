#ifndef _root_TArray_h_
#define _root_TArray_h_

#include <Rtypes.h>

/// Base of ROOT's plain arrays (TArrayD, TArrayI): the number of elements.
/// As a data member (kAny) an array is stored without header: i32 n and
/// the n values.
class TArray {
public:
  TArray() = default;
  explicit TArray(Int_t n) : fN(n) { }
  virtual ~TArray();
  Int_t GetSize() const { return fN; }
  ClassDef(TArray, 1)
protected:
  Int_t fN = 0;
};

#endif
