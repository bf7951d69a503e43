#ifndef _utl_Meta_h_
#define _utl_Meta_h_

#include <type_traits>
#include <utility>

namespace utl {

  namespace MetaDetail {

    template<typename U, typename = void>
    struct HasClone : std::false_type { };

    template<typename U>
    struct HasClone<U, std::void_t<decltype(std::declval<const U&>().Clone())>> :
      std::true_type { };

  }

  /**
    How an owning pointer copies its object: through `Clone()` when the type
    declares one (so that a copy keeps the dynamic type of a polymorphic
    object), else by copy construction.
  */
  template<typename T>
  class Meta {
  public:
    /// `value` is true when U declares a `Clone() const`.
    template<typename U>
    struct HasClone : MetaDetail::HasClone<U> { };

    template<bool hasClone, int dummy = 0>
    struct BoolSwitch {
      static T* GetCopy(const T& t) { return new T(t); }
    };

    template<int dummy>
    struct BoolSwitch<true, dummy> {
      static T* GetCopy(const T& t) { return static_cast<T*>(t.Clone()); }
    };

    static T* GetCopy(const T& t) { return BoolSwitch<HasClone<T>::value, 0>::GetCopy(t); }
  };

}

#endif
