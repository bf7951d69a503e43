/*
 * Supplies the typed half of a leaf: TLeaf sizes and checks an entry, then calls the conversions
 * here on fValue. Values and limits leave as doubles through Widen, which applies the unsigned
 * flag. After a fill, UpdateLimits raises the maximum that TLeaf later uses to work out the
 * capacity of dependent arrays.
 */
#ifndef _root_TLeafBasic_h_
#define _root_TLeafBasic_h_

// The common body of the leaves of one arithmetic type (TLeafI, TLeafF...):
// typed limits, big-endian conversion of the values, limit tracking of
// count leaves.

#include <TLeaf.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

template<typename T>
class TLeafBasic : public TLeaf {
public:
  TLeafBasic() { fLenType = sizeof(T); }
  TLeafBasic(TBranch* const parent, const char* const name, const char* const title) :
    TLeaf(parent, name, title)
  { fLenType = sizeof(T); }

  Int_t GetElementSize() const override { return Int_t(sizeof(T)); }
  Int_t GetStoredElementSize() const override { return Int_t(sizeof(T)); }
  Double_t GetMaximum() const override { return Widen(fMaximum); }
  Double_t GetMinimum() const override { return Widen(fMinimum); }
  void SetMaximum(const T v) { fMaximum = v; }
  void SetMinimum(const T v) { fMinimum = v; }

protected:
  void
  ReadValues(rootio::ReadBuffer& b, const Int_t n)
    override
  {
    b.ReadArray(reinterpret_cast<T*>(fValue), std::size_t(n));
  }

  void
  WriteValues(rootio::WriteBuffer& b, const Int_t n)
    override
  {
    b.WriteArray(reinterpret_cast<const T*>(fValue), std::size_t(n));
  }

  Double_t
  ValueAt(const Int_t i)
    const override
  {
    T v;
    // Copied bytewise because bound memory need not be aligned for T.
    std::memcpy(&v, fValue + std::size_t(i) * sizeof(T), sizeof(T));
    return Widen(v);
  }

  void
  UpdateLimits()
    override
  {
    // Only leaves flagged as ranges are tracked, and only by element 0, the one that serves as a
    // count.
    if (!fIsRange || fNdata < 1)
      return;
    T v;
    std::memcpy(&v, fValue, sizeof(T));
    // Unsigned values are compared widened: an 8-bit 200 is held as -56 and would otherwise lose
    // to 100.
    if (fIsUnsigned ? Widen(v) > Widen(fMaximum) : v > fMaximum)
      fMaximum = v;
  }

  /// The value as double, unsigned when the leaf says so.
  Double_t
  Widen(const T v)
    const
  {
    // Both returns are compiled for every T, so make_unsigned gets int in place of bool and
    // floating types, which it does not accept.
    if (std::is_integral<T>::value && !std::is_same<T, bool>::value && fIsUnsigned)
      return Double_t(typename std::make_unsigned<typename std::conditional<std::is_integral<T>::value && !std::is_same<T, bool>::value, T, int>::type>::type(v));
    return Double_t(v);
  }

  T fMinimum = T();
  T fMaximum = T();
};

#endif
