#ifndef _utl_TabulatedFunction_h_
#define _utl_TabulatedFunction_h_

#include <utl/Pair.h>

#include <vector>

namespace utl {

  /**
    A function given by a table of (x, y) points, with the interpolation
    order and the boundary tolerance used when it is evaluated between and
    at the ends of its points.
  */
  class TabulatedFunction {
  public:
    typedef std::vector<double> Array;
    typedef Array::const_iterator ConstIterator;

    TabulatedFunction(const Array& x, const Array& y,
                      const unsigned int interpolationOrder = 1,
                      const double boundaryTolerance = 0.001) :
      fInterpolationOrder(interpolationOrder), fBoundaryTolerance(boundaryTolerance)
    { FillTable(x, y); }

    explicit TabulatedFunction(const unsigned int interpolationOrder = 1,
                      const double boundaryTolerance = 0.001) :
      fInterpolationOrder(interpolationOrder), fBoundaryTolerance(boundaryTolerance) { }

    virtual ~TabulatedFunction() { }

    /// Replaces the points by (x[i], y[i]); arrays of unequal length raise
    /// utl::NorixException and leave the function as it was.
    void FillTable(const Array& x, const Array& y);
    /// Exchanges the points with (x[i], y[i]): the function takes the
    /// arrays, x and y take its points; arrays of unequal length raise
    /// utl::NorixException and leave both as they were.
    void SwapTable(Array& x, Array& y);

    /// Appends the point (x, y) after the existing points.
    void PushBack(const double x, const double y) { fX.push_back(x); fY.push_back(y); }

    unsigned int GetInterpolationOrder() const { return fInterpolationOrder; }
    double GetBoundaryTolerance() const { return fBoundaryTolerance; }

    unsigned int GetNPoints() const { return fX.size(); }

    ConstIterator XBegin() const { return fX.begin(); }
    ConstIterator XEnd() const { return fX.end(); }
    ConstIterator YBegin() const { return fY.begin(); }
    ConstIterator YEnd() const { return fY.end(); }

    /// Point i; an index outside the table raises utl::NorixException.
    Pair
    operator[](const int i)
      const
    {
      CheckIndex(i);
      return Pair(fX[i], fY[i]);
    }

    /// Removes the points; order and tolerance stay.
    void Clear() { fX.clear(); fY.clear(); }

  protected:
    void CheckIndex(int i) const;

  private:
    static void CheckLengths(const Array& x, const Array& y);

    Array fX;
    Array fY;
    unsigned int fInterpolationOrder;
    double fBoundaryTolerance;
  };

}

#endif
