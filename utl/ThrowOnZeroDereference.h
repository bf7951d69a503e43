#ifndef _utl_ThrowOnZeroDereference_h_
#define _utl_ThrowOnZeroDereference_h_

#include <type_traits>
#include <typeinfo>

namespace utl {

  /**
    Dereference policy of owning pointers to optional parts: dereferencing an
    empty pointer reports the type on the standard error stream and raises
    utl::NonExistentComponentException. The path where the part exists costs
    one comparison; the message is built out of line.
  */
  class ThrowOnZeroDereference {
  public:
    template<typename T>
    static
    void
    Examine(T* const ptr)
    {
      // the pointer type's name, since T may be only declared here
      if (!ptr)
        Fail(typeid(typename std::remove_cv<T>::type*));
    }

  private:
    [[noreturn]] static void Fail(const std::type_info& pointerType);
  };

}

#endif
