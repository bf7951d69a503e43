#ifndef _root_TArrayI_h_
#define _root_TArrayI_h_

#include <Rtypes.h>

#include <vector>

/// ROOT's array of Int_t, as the tree's index tables hold it. Embedded in an
/// object it is streamed as a count and the values, without header.
class TArrayI {
public:
  TArrayI() = default;
  virtual ~TArrayI() = default;

  Int_t GetSize() const { return Int_t(fArray.size()); }
  Int_t At(const Int_t i) const { return fArray.at(std::size_t(i)); }
  void Set(const Int_t n) { fArray.assign(std::size_t(n > 0 ? n : 0), Int_t()); }
  std::vector<Int_t>& GetArray() { return fArray; }
  const std::vector<Int_t>& GetArray() const { return fArray; }

  ClassDef(TArrayI, 1)

private:
  std::vector<Int_t> fArray;
};

#endif
