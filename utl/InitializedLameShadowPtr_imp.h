/*
 * Defines the constructor that allocates the first object, so T must be complete and
 * default-constructible at instantiation.
 */
#ifndef _utl_InitializedLameShadowPtr_imp_h_
#define _utl_InitializedLameShadowPtr_imp_h_

#include <utl/InitializedLameShadowPtr.h>
#include <utl/LameShadowPtr_imp.h>

namespace utl {

  template<typename T, class P>
  InitializedLameShadowPtr<T, P>::InitializedLameShadowPtr() :
    LameShadowPtr<T, P>(new T)
  { }

}

#endif
