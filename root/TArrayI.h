/*
 * Wraps a vector of integers in ROOT's array interface; the element count lives in the base class.
 */
#ifndef _root_TArrayI_h_
#define _root_TArrayI_h_

#include <TArray.h>

#include <vector>

/// A plain array of Int_t.
class TArrayI : public TArray {
public:
  TArrayI() = default;
  explicit TArrayI(Int_t n) : TArray(n), fValues(n > 0 ? std::size_t(n) : 0) { }
  virtual ~TArrayI();
  void Set(Int_t n);
  // For an empty array this may be null, so use it only together with GetSize().
  Int_t* GetArray() { return fValues.data(); }
  const Int_t* GetArray() const { return fValues.data(); }
  Int_t At(Int_t i) const { return fValues.at(std::size_t(i)); }
  Int_t& operator[](Int_t i) { return fValues.at(std::size_t(i)); }
  // Checked like At(): an index of GetSize() or more throws std::out_of_range.
  Int_t operator[](Int_t i) const { return fValues.at(std::size_t(i)); }
  ClassDefOverride(TArrayI, 1)
private:
  std::vector<Int_t> fValues;
};

#endif
