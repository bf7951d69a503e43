#ifndef _root_TreeValueBinding_h_
#define _root_TreeValueBinding_h_

// What a branch needs to know of a C++ type it is bound to when that type
// has no dictionary entry of its own (standard containers at the top of a
// branch): how to stream it and how to make one.

#include <MemberTypes.h>

#include <memory>
#include <type_traits>

namespace rootio {

  struct ValueBinding {
    std::shared_ptr<MemberType> fType;
    void* (*fNew)() = nullptr;
    void (*fDelete)(void*) = nullptr;

    template<class T, class Enable = void>
    struct Maker {
      static ValueBinding Make() { return ValueBinding(); }
    };

    template<class T>
    static ValueBinding Of() { return Maker<T>::Make(); }
  };

  template<class T>
  struct ValueBinding::Maker<T, typename std::enable_if<!std::is_abstract<T>::value &&
                                                        std::is_default_constructible<T>::value &&
                                                        sizeof(MemberTypeOf<T>) != 0>::type> {
    static void* New() { return new T(); }
    static void Delete(void* p) { delete static_cast<T*>(p); }
    static ValueBinding
    Make()
    {
      ValueBinding b;
      b.fType = MemberTypeOf<T>::Make();
      b.fNew = &New;
      b.fDelete = &Delete;
      return b;
    }
  };

}

#endif
