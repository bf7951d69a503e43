/*
 * Wraps a container entry as a named view of a TabulatedFunction; it holds a bare pointer, so it
 * must not outlive the object.
 */
#ifndef _utl_LabeledTabulatedFunction_h_
#define _utl_LabeledTabulatedFunction_h_

#include <utl/LabeledObject.h>
#include <utl/TabulatedFunction.h>

namespace utl {

  class LabeledTabulatedFunction : public LabeledObject<TabulatedFunction> {
  public:
    LabeledTabulatedFunction(const std::pair<const int, TabulatedFunction*>& entry) :
      LabeledObject<TabulatedFunction>(entry) { }

    TabulatedFunction& GetTabulatedFunction() const { return GetObject(); }
  };

}

#endif
