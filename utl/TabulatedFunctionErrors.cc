/*
 * Replaces points and errors together, after one length check over the four arrays.
 */
#include <utl/TabulatedFunctionErrors.h>
#include <utl/NorixException.h>

#include <sstream>

namespace utl {

  void
  TabulatedFunctionErrors::FillTable(const Array& x, const Array& xErr,
                                     const Array& y, const Array& yErr)
  {
    if (xErr.size() != x.size() || yErr.size() != x.size() || y.size() != x.size()) {
      std::ostringstream msg;
      msg << "Tabulated function with errors from " << x.size() << " x values, "
          << xErr.size() << " x errors, " << y.size() << " y values and "
          << yErr.size() << " y errors";
      throw NorixException(msg.str());
    }
    // Qualified because this class's own FillTable hides the base one, whose repeated length check
    // cannot fail here.
    TabulatedFunction::FillTable(x, y);
    fXErr = xErr;
    fYErr = yErr;
  }

}
