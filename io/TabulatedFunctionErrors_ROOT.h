#ifndef _io_TabulatedFunctionErrors_ROOT_h_
#define _io_TabulatedFunctionErrors_ROOT_h_

#include <utl/TabulatedFunctionErrors.h>

#include <TObject.h>

#include <vector>

namespace io {

  /// Persisted form of a utl::TabulatedFunctionErrors. Stored as x, y,
  /// x errors, y errors (the framework's constructor takes x, x errors, y,
  /// y errors).
  class TabulatedFunctionErrors_ROOT : public TObject {
  public:
    TabulatedFunctionErrors_ROOT() { }
    /// Copy in; `function` must not be null.
    TabulatedFunctionErrors_ROOT(const utl::TabulatedFunctionErrors* function);
    virtual ~TabulatedFunctionErrors_ROOT() { }

    /// Replaces the target by the stored points with order 1 and tolerance 0.001.
    int Fill(utl::TabulatedFunctionErrors* function) const;

  private:
    std::vector<double> fX;
    std::vector<double> fY;
    std::vector<double> fXErr;
    std::vector<double> fYErr;

    ClassDefOverride(TabulatedFunctionErrors_ROOT, 4)
  };

}

#endif
