#ifndef _io_TabulatedFunction_ROOT_h_
#define _io_TabulatedFunction_ROOT_h_

#include <utl/TabulatedFunction.h>

#include <TObject.h>

#include <vector>

namespace io {

  /// Persisted form of a utl::TabulatedFunction: its points only
  /// (interpolation order and boundary tolerance are not stored).
  class TabulatedFunction_ROOT : public TObject {
  public:
    TabulatedFunction_ROOT() { }
    /// Copy in; `function` must not be null.
    TabulatedFunction_ROOT(const utl::TabulatedFunction* function);
    virtual ~TabulatedFunction_ROOT() { }

    /// Replaces the target by the stored points with order 1 and tolerance 0.001.
    void Fill(utl::TabulatedFunction* function) const;
    /// As Fill, but the target takes the stored arrays themselves and
    /// leaves its own in exchange: for a record read once, which holds no
    /// stored function afterwards.
    void HandOver(utl::TabulatedFunction& function);
    /// Only while this record is empty (as HandOver leaves it): exchanges
    /// its arrays with the function's points, so the record keeps their
    /// room for the next read; otherwise nothing changes.
    void TakeBack(utl::TabulatedFunction& function);

  private:
    void CheckLengths() const;

    std::vector<double> fX;
    std::vector<double> fY;

    ClassDefOverride(TabulatedFunction_ROOT, 4)
  };

}

#endif
