/*
 * Replaces and checks a table of points held as two parallel arrays. Both ways of replacing
 * compare lengths before touching either array.
 */
#include <utl/TabulatedFunction.h>
#include <utl/NorixException.h>

#include <sstream>

namespace utl {

  void
  TabulatedFunction::FillTable(const Array& x, const Array& y)
  {
    CheckLengths(x, y);
    fX = x;
    fY = y;
  }


  void
  TabulatedFunction::SwapTable(Array& x, Array& y)
  {
    CheckLengths(x, y);
    // The vectors trade buffers, so no value is copied.
    fX.swap(x);
    fY.swap(y);
  }


  void
  TabulatedFunction::CheckLengths(const Array& x, const Array& y)
  {
    if (x.size() != y.size()) {
      std::ostringstream msg;
      msg << "Tabulated function from " << x.size() << " x values and "
          << y.size() << " y values";
      throw NorixException(msg.str());
    }
  }


  void
  TabulatedFunction::CheckIndex(const int i)
    const
  {
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    if (i < 0 || unsigned(i) >= fX.size()) {
      std::ostringstream msg;
      msg << "Point " << i << " of a tabulated function of " << fX.size() << " points";
      throw NorixException(msg.str());
    }
  }

}
