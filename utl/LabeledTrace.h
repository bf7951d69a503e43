/*
 * Wraps a container entry as a named view of a Trace; the entry's pointer must not be null,
 * because GetTrace dereferences it unchecked.
 */
#ifndef _utl_LabeledTrace_h_
#define _utl_LabeledTrace_h_

#include <utl/LabeledObject.h>
#include <utl/Trace.h>

namespace utl {

  template<typename T>
  class LabeledTrace : public LabeledObject<Trace<T>> {
  public:
    LabeledTrace(const std::pair<const int, Trace<T>*>& entry) :
      LabeledObject<Trace<T>>(entry) { }

    Trace<T>& GetTrace() const { return this->GetObject(); }
  };

}

#endif
