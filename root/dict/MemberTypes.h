/*
 * Turns a C++ type into a descriptor at compile time: the compiler picks the matching
 * specialisation of MemberTypeOf, whose static Make() returns a newly allocated MemberType that
 * streaming code then calls through virtual methods. No descriptor is cached or shared here. The
 * enable_if conditions must stay mutually exclusive, since two that match the same type, with
 * neither more specialised, make the choice ambiguous and the build fails.
 */
#ifndef _root_MemberTypes_h_
#define _root_MemberTypes_h_

// MemberTypeOf<T>: the one place that picks the member kind of each C++
// type the persisted classes use. The kinds themselves live by category:
//   BasicMemberTypes.h      arithmetic, bool, enums, counted and fixed arrays
//   StringMemberTypes.h     TString, std::string
//   ObjectMemberTypes.h     embedded objects of registered classes, pointers to them
//   ContainerMemberTypes.h  vector, list, deque, sets, pointers to containers
//   MapMemberTypes.h        maps, and the std::pair entries they hold

#include <BasicMemberTypes.h>
#include <ContainerMemberTypes.h>
#include <MapMemberTypes.h>
#include <ObjectMemberTypes.h>
#include <StringMemberTypes.h>

#include <array>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TClass;
class TObject;

namespace rootio {

  // bool and the character types are arithmetic too and land here; an enum is not, even an
  // unscoped one, hence the separate specialisation below.
  template<class T>
  struct MemberTypeOf<T, typename std::enable_if<std::is_arithmetic<T>::value>::type> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<BasicType<T>>(); }
  };

  template<class E>
  struct MemberTypeOf<E, typename std::enable_if<std::is_enum<E>::value>::type> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<EnumType<E>>(); }
  };

  template<>
  struct MemberTypeOf<TString> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<TStringType>(); }
  };

  template<>
  struct MemberTypeOf<std::string> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<StdStringType>(); }
  };

  /// Registered classes (they have T::Class()).
  template<class T>
  struct MemberTypeOf<T, typename std::enable_if<std::is_class<T>::value &&
                                                 std::is_same<decltype(&T::Class), TClass* (*)()>::value>::type> {
    // For a class without a Class member, decltype(&T::Class) is ill-formed and this
    // specialisation silently drops out, which leaves std::pair and the containers to their own.
    // Comparing with TClass* (*)() also demands a static function without arguments.
    static std::shared_ptr<MemberType>
    Make()
    {
      // The function's address is passed, not its result, so Class() is first called when
      // GetClass() is called on the descriptor. sizeof and is_base_of need T to be complete here.
      return std::make_shared<ObjectType>(&T::Class, sizeof(T), std::is_base_of<TObject, T>::value);
    }
  };

  template<class T>
  struct MemberTypeOf<T*, typename std::enable_if<std::is_class<T>::value &&
                                                  std::is_same<decltype(&T::Class), TClass* (*)()>::value>::type> {
    static std::shared_ptr<MemberType>
    Make()
    {
      auto p = std::make_shared<PointerType>(&T::Class, std::is_base_of<TObject, T>::value);
      // Both hooks start as null and PointerType calls them without testing them, so they must be
      // set before p is handed out. Start uses dynamic_cast to void, so T must be polymorphic.
      p->fStart = &PointerOps<T>::Start;
      p->fDynamicClass = &PointerOps<T>::Dynamic;
      return p;
    }
  };

  template<class T>
  struct MemberTypeOf<T*, typename std::enable_if<std::is_arithmetic<T>::value>::type> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<BasicPointerType<T>>(); }
  };

  // A multidimensional array peels off its outermost extent first: int[2][3] gives T = int[3] and
  // N = 2.
  template<class T, std::size_t N>
  struct MemberTypeOf<T[N]> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<FixedArrayType<T, N>>(); }
  };

  template<class A, class B>
  struct MemberTypeOf<std::pair<A, B>> {
    static std::shared_ptr<MemberType>
    Make()
    {
      // std::pair has no Class() of its own, so PairClassOf supplies one. The false marks it as no
      // TObject, which leads Describe() to eObjectAny.
      return std::make_shared<ObjectType>(&PairClassOf<A, B>::Class, sizeof(std::pair<A, B>), false);
    }
  };

  // Allocator, comparator and hash are template parameters here and below, so containers with
  // non-default ones match too and are handed on with their full type.
  template<class T, class A>
  struct MemberTypeOf<std::vector<T, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::vector<T, A>>>(kSTLvector); }
  };
  template<class T, class A>
  struct MemberTypeOf<std::list<T, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::list<T, A>>>(kSTLlist); }
  };
  template<class T, class A>
  struct MemberTypeOf<std::deque<T, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::deque<T, A>>>(kSTLdeque); }
  };
  template<class T, class C, class A>
  struct MemberTypeOf<std::set<T, C, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::set<T, C, A>>>(kSTLset); }
  };
  template<class T, class C, class A>
  struct MemberTypeOf<std::multiset<T, C, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::multiset<T, C, A>>>(kSTLmultiset); }
  };
  template<class T, class H, class E, class A>
  struct MemberTypeOf<std::unordered_set<T, H, E, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<SequenceType<std::unordered_set<T, H, E, A>>>(kSTLunorderedset); }
  };
  template<class K, class V, class C, class A>
  struct MemberTypeOf<std::map<K, V, C, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<MapType<std::map<K, V, C, A>>>(kSTLmap); }
  };
  template<class K, class V, class C, class A>
  struct MemberTypeOf<std::multimap<K, V, C, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<MapType<std::multimap<K, V, C, A>>>(kSTLmultimap); }
  };
  template<class K, class V, class H, class E, class A>
  struct MemberTypeOf<std::unordered_map<K, V, H, E, A>> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<MapType<std::unordered_map<K, V, H, E, A>>>(kSTLunorderedmap); }
  };

  // The T* specialisation for registered classes does not compete for these, as the standard
  // containers have no Class().
  template<class K, class V, class C, class A>
  struct MemberTypeOf<std::map<K, V, C, A>*> {
    static std::shared_ptr<MemberType> Make() { return MakeContainerPointer<std::map<K, V, C, A>>(); }
  };
  template<class T, class A>
  struct MemberTypeOf<std::vector<T, A>*> {
    static std::shared_ptr<MemberType> Make() { return MakeContainerPointer<std::vector<T, A>>(); }
  };

}

#endif
