#ifndef _utl_MultiTabulatedFunctionErrors_h_
#define _utl_MultiTabulatedFunctionErrors_h_

#include <utl/LabeledTabulatedFunctionErrors.h>
#include <utl/MultiObject.h>
#include <utl/TabulatedFunctionErrors.h>

namespace utl {

  /// Tabulated functions with errors, one per label (a light source).
  class MultiTabulatedFunctionErrors :
    public MultiObject<TabulatedFunctionErrors, LabeledTabulatedFunctionErrors> {
  public:
    TabulatedFunctionErrors& GetTabulatedFunctionErrors(const int label) { return GetObject(label); }
    const TabulatedFunctionErrors& GetTabulatedFunctionErrors(const int label) const
    { return GetObject(label); }

    /// Stores a copy of the function.
    void AddTabulatedFunctionErrors(const TabulatedFunctionErrors& function, const int label)
    { AddObject(function, label); }

    /// Stores a new function without points (interpolation order 1,
    /// boundary tolerance 0.001).
    void AddTabulatedFunctionErrors(const int label)
    { AddObject(new TabulatedFunctionErrors(1, 0.001), label); }

    ConstIterator TabulatedFunctionsErrorsBegin() const { return Begin(); }
    ConstIterator TabulatedFunctionsErrorsEnd() const { return End(); }
  };

}

#endif
