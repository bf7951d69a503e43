#ifndef _utl_TabulatedFunctionErrors_h_
#define _utl_TabulatedFunctionErrors_h_

#include <utl/TabulatedFunction.h>

namespace utl {

  /// A tabulated function with an error on each x and each y value.
  class TabulatedFunctionErrors : public TabulatedFunction {
  public:
    TabulatedFunctionErrors(const Array& x, const Array& xErr,
                            const Array& y, const Array& yErr,
                            const unsigned int interpolationOrder = 1,
                            const double boundaryTolerance = 0.001) :
      TabulatedFunction(interpolationOrder, boundaryTolerance)
    { FillTable(x, xErr, y, yErr); }

    explicit TabulatedFunctionErrors(const unsigned int interpolationOrder = 1,
                            const double boundaryTolerance = 0.001) :
      TabulatedFunction(interpolationOrder, boundaryTolerance) { }

    /// Replaces the points and their errors; arrays of unequal length raise
    /// utl::NorixException and leave the function as it was.
    void FillTable(const Array& x, const Array& xErr, const Array& y, const Array& yErr);

    ConstIterator XErrBegin() const { return fXErr.begin(); }
    ConstIterator XErrEnd() const { return fXErr.end(); }
    ConstIterator YErrBegin() const { return fYErr.begin(); }
    ConstIterator YErrEnd() const { return fYErr.end(); }

    /// Removes the points with their errors; order and tolerance stay.
    void Clear() { TabulatedFunction::Clear(); fXErr.clear(); fYErr.clear(); }

  private:
    Array fXErr;
    Array fYErr;
  };

}

#endif
