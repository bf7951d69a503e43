/*
 * Stores the x and y values of a tabulated function and their errors as four parallel arrays, and
 * rebuilds the function from them.
 */
#include <io/TabulatedFunctionErrors_ROOT.h>

#include <TClass.h>

#include <utl/IOFailureException.h>

ClassImp(io::TabulatedFunctionErrors_ROOT)
ClassDictionary(io::TabulatedFunctionErrors_ROOT)
{
  BaseClass(TObject);
  DataMember(fX, "");
  DataMember(fY, "");
  DataMember(fXErr, "");
  DataMember(fYErr, "");
}

namespace io {

  TabulatedFunctionErrors_ROOT::TabulatedFunctionErrors_ROOT(const utl::TabulatedFunctionErrors* const function) :
    fX(function->XBegin(), function->XEnd()),
    fY(function->YBegin(), function->YEnd()),
    fXErr(function->XErrBegin(), function->XErrEnd()),
    fYErr(function->YErrBegin(), function->YErrEnd())
  { }


  int
  TabulatedFunctionErrors_ROOT::Fill(utl::TabulatedFunctionErrors* const function)
    const
  {
    const std::size_t n = fX.size();
    // Entry i of each array belongs to point i, so the lengths must agree; four empty arrays pass.
    // Checking first leaves the target untouched on a throw.
    if (fY.size() != n || fXErr.size() != n || fYErr.size() != n)
      throw utl::IOFailureException("Stored tabulated function with errors has arrays of unequal length");
    *function = utl::TabulatedFunctionErrors(fX, fXErr, fY, fYErr, 1, 0.001);
    return 0;
  }

}
