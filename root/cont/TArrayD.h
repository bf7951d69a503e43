#ifndef _root_TArrayD_h_
#define _root_TArrayD_h_

#include <Rtypes.h>

#include <vector>

/// ROOT's array of Double_t, as the tree's index tables hold it. Embedded in an
/// object it is streamed as a count and the values, without header.
class TArrayD {
public:
  TArrayD() = default;
  virtual ~TArrayD() = default;

  Int_t GetSize() const { return Int_t(fArray.size()); }
  Double_t At(const Int_t i) const { return fArray.at(std::size_t(i)); }
  void Set(const Int_t n) { fArray.assign(std::size_t(n > 0 ? n : 0), Double_t()); }
  std::vector<Double_t>& GetArray() { return fArray; }
  const std::vector<Double_t>& GetArray() const { return fArray; }

  ClassDef(TArrayD, 1)

private:
  std::vector<Double_t> fArray;
};

#endif
