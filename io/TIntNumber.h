#ifndef _io_TIntNumber_h_
#define _io_TIntNumber_h_

#include <TObject.h>

#include <iosfwd>

namespace io {

  /**
     Integer label as a ROOT object: the key of every label map in the
     persisted records (signal components, light sources). A TMap finds an
     entry through Hash() and IsEqual(), so any label with the same number
     finds it.
  */
  class TIntNumber : public TObject {
  public:
    TIntNumber() : fNumber(0) { }
    TIntNumber(const Int_t n) : fNumber(n) { }
    TIntNumber(const TIntNumber& other) : TObject(other), fNumber(other.fNumber) { }
    virtual ~TIntNumber() { }

    TIntNumber&
    operator=(const TIntNumber& other)
    {
      if (this != &other) {
        TObject::operator=(other);
        fNumber = other.fNumber;
      }
      return *this;
    }

    TIntNumber& operator=(const Int_t& n) { fNumber = n; return *this; }

    void SetNumber(const Int_t n) { fNumber = n; }
    Int_t GetNumber() const { return fNumber; }

    /// The number widened with its sign, so -1 hashes to the largest value.
    virtual ULong_t Hash() const override { return ULong_t(Long64_t(fNumber)); }
    /// Only another label can be equal to a label.
    virtual Bool_t IsEqual(const TObject* other) const override;
    virtual Bool_t IsSortable() const override { return kTRUE; }
    virtual Int_t Compare(const TObject* other) const override;

  private:
    Int_t fNumber; ///< The integer number

    ClassDefOverride(TIntNumber, 4)
  };

  std::ostream& operator<<(std::ostream& os, const TIntNumber& label);

}

#endif
