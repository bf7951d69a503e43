#ifndef _utl_ShadowPtr_h_
#define _utl_ShadowPtr_h_

#include <utl/Meta.h>
#include <utl/SafeBoolCast.h>
#include <utl/ThrowOnZeroDereference.h>

namespace utl {

  /**
    Sole owner of at most one object; empty means that the part it stands
    for is absent. Copying copies the object (utl::Meta), so an owner whose
    optional parts are shadow pointers copies deeply. Dereferencing goes
    through the policy P, which by default raises for an empty pointer.

    Assignment builds the new content first and releases the old object
    last, so that self-assignment, assigning the address already held and a
    copy that throws all leave the pointer intact.
  */
  template<typename T, class P = ThrowOnZeroDereference>
  class ShadowPtr : public SafeBoolCast<ShadowPtr<T, P>> {
  public:
    explicit ShadowPtr(T* const ptr = nullptr) : fPtr(ptr) { }

    ShadowPtr(const ShadowPtr& other) : fPtr(nullptr) { DeepCopy(other.fPtr); }

    ~ShadowPtr() { Delete(); }

    ShadowPtr&
    operator=(T* const ptr)
    {
      if (ptr != fPtr) {
        ShadowPtr adopted(ptr);
        Swap(adopted);
      }
      return *this;
    }

    ShadowPtr&
    operator=(const ShadowPtr& other)
    {
      if (&other != this) {
        ShadowPtr copy(other);
        Swap(copy);
      }
      return *this;
    }

    T& operator*() { P::Examine(fPtr); return *fPtr; }
    const T& operator*() const { P::Examine(fPtr); return *fPtr; }

    T* operator->() { P::Examine(fPtr); return fPtr; }
    const T* operator->() const { P::Examine(fPtr); return fPtr; }

    T* Get() { return fPtr; }
    const T* Get() const { return fPtr; }

    bool BoolCast() const { return fPtr; }

    void Swap(ShadowPtr& other) { T* const p = fPtr; fPtr = other.fPtr; other.fPtr = p; }

    bool operator==(const ShadowPtr& other) const { return fPtr == other.fPtr; }
    bool operator!=(const ShadowPtr& other) const { return fPtr != other.fPtr; }
    bool operator==(const T* const ptr) const { return fPtr == ptr; }
    bool operator!=(const T* const ptr) const { return fPtr != ptr; }

  protected:
    void DeepCopy(const T* const ptr) { fPtr = ptr ? Meta<T>::GetCopy(*ptr) : nullptr; }

  private:
    void Delete() { delete fPtr; fPtr = nullptr; }

    T* fPtr;
  };

}

#endif
