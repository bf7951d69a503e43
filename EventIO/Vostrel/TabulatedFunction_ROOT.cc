/*
 * Stores a tabulated function as parallel x and y arrays and gives it back in two ways: Fill
 * copies the arrays and leaves the record intact, while HandOver swaps them into the function.
 * TakeBack swaps a function's arrays into a record that has none left.
 */
#include <io/TabulatedFunction_ROOT.h>

#include <TClass.h>

#include <utl/IOFailureException.h>

ClassImp(io::TabulatedFunction_ROOT)
ClassDictionary(io::TabulatedFunction_ROOT)
{
  BaseClass(TObject);
  DataMember(fX, "");
  DataMember(fY, "");
}

namespace io {

  TabulatedFunction_ROOT::TabulatedFunction_ROOT(const utl::TabulatedFunction* const function) :
    fX(function->XBegin(), function->XEnd()),
    fY(function->YBegin(), function->YEnd())
  { }


  void
  TabulatedFunction_ROOT::Fill(utl::TabulatedFunction* const function)
    const
  {
    CheckLengths();
    // The points go straight into the target, copied once.
    *function = utl::TabulatedFunction(1, 0.001);
    function->FillTable(fX, fY);
  }


  void
  TabulatedFunction_ROOT::HandOver(utl::TabulatedFunction& function)
  {
    // Checked before the target is reset, so a mismatch such as 5 x values and 4 y values leaves
    // both record and target as they were.
    CheckLengths();
    function = utl::TabulatedFunction(1, 0.001);
    function.SwapTable(fX, fY);
  }


  void
  TabulatedFunction_ROOT::TakeBack(utl::TabulatedFunction& function)
  {
    // a function whose arrays differ in length cannot take equal ones
    if (fX.empty() && fY.empty() &&
        function.XEnd() - function.XBegin() == function.YEnd() - function.YBegin())
      function.SwapTable(fX, fY);
  }


  void
  TabulatedFunction_ROOT::CheckLengths()
    const
  {
    if (fX.size() != fY.size())
      throw utl::IOFailureException("Stored tabulated function has unequal numbers of x and y values");
  }

}
