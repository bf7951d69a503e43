/*
 * Wraps a container entry as a named view of a TabulatedFunctionErrors; a const view still hands
 * out a modifiable object, since only the pointer is held.
 */
#ifndef _utl_LabeledTabulatedFunctionErrors_h_
#define _utl_LabeledTabulatedFunctionErrors_h_

#include <utl/LabeledObject.h>
#include <utl/TabulatedFunctionErrors.h>

namespace utl {

  class LabeledTabulatedFunctionErrors : public LabeledObject<TabulatedFunctionErrors> {
  public:
    LabeledTabulatedFunctionErrors(const std::pair<const int, TabulatedFunctionErrors*>& entry) :
      LabeledObject<TabulatedFunctionErrors>(entry) { }

    TabulatedFunctionErrors& GetTabulatedFunctionErrors() const { return GetObject(); }
  };

}

#endif
