#ifndef _utl_InitializedShadowPtr_h_
#define _utl_InitializedShadowPtr_h_

#include <utl/ShadowPtr.h>

namespace utl {

  /// A shadow pointer that holds a default-constructed object from the start.
  template<typename T, class P = ThrowOnZeroDereference>
  class InitializedShadowPtr : public ShadowPtr<T, P> {
  public:
    InitializedShadowPtr() : ShadowPtr<T, P>(new T) { }

    using ShadowPtr<T, P>::operator=;
  };

}

#endif
