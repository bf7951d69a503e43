#ifndef _utl_LameShadowPtr_h_
#define _utl_LameShadowPtr_h_

#include <utl/SafeBoolCast.h>
#include <utl/ThrowOnZeroDereference.h>

namespace utl {

  /**
    How a lame shadow pointer releases and copies its object. An owner may
    specialise it for an element type whose definition it cannot see.
  */
  template<typename T>
  struct LameShadowPtrTraits {
    static void Release(T* const ptr);
    static T* Copy(const T& object);
  };


  /**
    The shadow pointer for classes that only name the element type in their
    declaration. It behaves like utl::ShadowPtr, but every operation that
    needs the complete type (checked dereference, release, deep copy) is out
    of line: the owner's source file includes <utl/LameShadowPtr_imp.h>
    beside the element's header and instantiates the pointer explicitly,

      template class utl::LameShadowPtr<sevt::SEvent, utl::ThrowOnZeroDereference>;

    The boolean test and the control flow of assignment (new content first,
    old object released last) are inline.
  */
  template<typename T, class P = ThrowOnZeroDereference>
  class LameShadowPtr : public SafeBoolCast<LameShadowPtr<T, P>> {
  public:
    explicit LameShadowPtr(T* const ptr = nullptr) : fPtr(ptr) { }

    LameShadowPtr(const LameShadowPtr& other);

    ~LameShadowPtr();

    LameShadowPtr&
    operator=(T* const ptr)
    {
      if (ptr != fPtr) {
        LameShadowPtr adopted(ptr);
        Swap(adopted);
      }
      return *this;
    }

    LameShadowPtr&
    operator=(const LameShadowPtr& other)
    {
      if (&other != this) {
        LameShadowPtr copy(other);
        Swap(copy);
      }
      return *this;
    }

    T& operator*();
    const T& operator*() const;

    T* operator->();
    const T* operator->() const;

    T* Get() { return fPtr; }
    const T* Get() const { return fPtr; }

    bool BoolCast() const { return fPtr; }

    void Swap(LameShadowPtr& other) { T* const p = fPtr; fPtr = other.fPtr; other.fPtr = p; }

    bool operator==(const LameShadowPtr& other) const { return fPtr == other.fPtr; }
    bool operator!=(const LameShadowPtr& other) const { return fPtr != other.fPtr; }
    bool operator==(const T* const ptr) const { return fPtr == ptr; }
    bool operator!=(const T* const ptr) const { return fPtr != ptr; }

  protected:
    void DeepCopy(const T* const ptr);

  private:
    void Delete();

    T* fPtr;
  };

}

#endif
