/*
 * Gives the operations of MultiObject names suited to tabulated functions and adds no state, so
 * the base's rules for absent and repeated labels hold here.
 */
#ifndef _utl_MultiTabulatedFunction_h_
#define _utl_MultiTabulatedFunction_h_

#include <utl/LabeledTabulatedFunction.h>
#include <utl/MultiObject.h>
#include <utl/TabulatedFunction.h>

namespace utl {

  /// Tabulated functions, one per label (a light source).
  class MultiTabulatedFunction :
    public MultiObject<TabulatedFunction, LabeledTabulatedFunction> {
  public:
    // The reference dies when another function is added under the same label, as the base deletes
    // the old one.
    TabulatedFunction& GetTabulatedFunction(const int label) { return GetObject(label); }
    const TabulatedFunction& GetTabulatedFunction(const int label) const
    { return GetObject(label); }

    /// Stores a copy of the function.
    void AddTabulatedFunction(const TabulatedFunction& function, const int label)
    { AddObject(function, label); }

    ConstIterator TabulatedFunctionsBegin() const { return Begin(); }
    ConstIterator TabulatedFunctionsEnd() const { return End(); }
  };

}

#endif
