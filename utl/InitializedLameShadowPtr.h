#ifndef _utl_InitializedLameShadowPtr_h_
#define _utl_InitializedLameShadowPtr_h_

#include <utl/LameShadowPtr.h>

namespace utl {

  /**
    A lame shadow pointer that holds a default-constructed object from the
    start. Its constructor is out of line (<utl/InitializedLameShadowPtr_imp.h>),
    instantiated by the owner like the lame pointer itself.
  */
  template<typename T, class P = ThrowOnZeroDereference>
  class InitializedLameShadowPtr : public LameShadowPtr<T, P> {
  public:
    InitializedLameShadowPtr();

    using LameShadowPtr<T, P>::operator=;
  };

}

#endif
