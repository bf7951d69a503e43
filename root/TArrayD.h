/*
 * Wraps a vector of doubles in ROOT's array interface, with indexed access that is checked.
 */
#ifndef _root_TArrayD_h_
#define _root_TArrayD_h_

#include <TArray.h>

#include <vector>

/// A plain array of Double_t.
class TArrayD : public TArray {
public:
  TArrayD() = default;
  explicit TArrayD(Int_t n) : TArray(n), fValues(n > 0 ? std::size_t(n) : 0) { }
  virtual ~TArrayD();
  void Set(Int_t n);
  // The pointer is good only until the next Set(), which may reallocate.
  Double_t* GetArray() { return fValues.data(); }
  const Double_t* GetArray() const { return fValues.data(); }
  // A negative index becomes a huge unsigned one, so At(-1) throws std::out_of_range.
  Double_t At(Int_t i) const { return fValues.at(std::size_t(i)); }
  Double_t& operator[](Int_t i) { return fValues.at(std::size_t(i)); }
  Double_t operator[](Int_t i) const { return fValues.at(std::size_t(i)); }
  ClassDefOverride(TArrayD, 1)
private:
  std::vector<Double_t> fValues;
};

#endif
