/*
 * Supplies the operations that need the complete element type. Copy construction and destruction
 * run through DeepCopy and Delete, which deal with null and leave the real work to
 * LameShadowPtrTraits. The inline assignments depend on both, since they build a temporary, swap,
 * and let it release the old object.
 */
#ifndef _utl_LameShadowPtr_imp_h_
#define _utl_LameShadowPtr_imp_h_

// The out-of-line members of utl::LameShadowPtr. Include only in the source
// file of the class that owns the pointer, after the element's header, and
// instantiate the pointer there.

#include <utl/LameShadowPtr.h>
#include <utl/Meta.h>

namespace utl {

  template<typename T>
  void
  LameShadowPtrTraits<T>::Release(T* const ptr)
  {
    delete ptr;
  }


  template<typename T>
  T*
  LameShadowPtrTraits<T>::Copy(const T& object)
  {
    return Meta<T>::GetCopy(object);
  }


  template<typename T, class P>
  LameShadowPtr<T, P>::LameShadowPtr(const LameShadowPtr& other) :
    fPtr(nullptr)
  {
    DeepCopy(other.fPtr);
  }


  template<typename T, class P>
  LameShadowPtr<T, P>::~LameShadowPtr()
  {
    Delete();
  }


  template<typename T, class P>
  T&
  LameShadowPtr<T, P>::operator*()
  {
    // The policy P decides what happens on null, so it must run before the dereference.
    P::Examine(fPtr);
    return *fPtr;
  }


  template<typename T, class P>
  const T&
  LameShadowPtr<T, P>::operator*()
    const
  {
    P::Examine(fPtr);
    return *fPtr;
  }


  template<typename T, class P>
  T*
  LameShadowPtr<T, P>::operator->()
  {
    P::Examine(fPtr);
    return fPtr;
  }


  template<typename T, class P>
  const T*
  LameShadowPtr<T, P>::operator->()
    const
  {
    P::Examine(fPtr);
    return fPtr;
  }


  template<typename T, class P>
  void
  LameShadowPtr<T, P>::DeepCopy(const T* const ptr)
  {
    // The old pointer is overwritten without being released, so call this only while the pointer
    // owns nothing.
    fPtr = ptr ? LameShadowPtrTraits<T>::Copy(*ptr) : nullptr;
  }


  template<typename T, class P>
  void
  LameShadowPtr<T, P>::Delete()
  {
    // Release is reached only with a non-null pointer, and the reset below makes a repeated call
    // harmless.
    if (fPtr)
      LameShadowPtrTraits<T>::Release(fPtr);
    fPtr = nullptr;
  }

}

#endif
