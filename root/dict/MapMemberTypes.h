#ifndef _root_MapMemberTypes_h_
#define _root_MapMemberTypes_h_

// Member kinds of the standard maps (map, multimap, unordered maps), and
// the synthetic dictionary entries of the std::pair they are streamed as.

#include <ContainerMemberTypes.h>
#include <MemberType.h>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rootio {

  /// map, multimap, unordered maps: streamed as a collection of pairs.
  template<class M>
  class MapType : public ContainerType {
  public:
    typedef typename M::key_type Key;
    typedef typename M::mapped_type Value;
    typedef std::pair<Key, Value> Pair;

    explicit MapType(int stlType) :
      ContainerType(stlType, MemberTypeOf<Pair>::Make())
    {
      fSize = sizeof(M);
      // ROOT streams collections holding pointers object-wise.
      fMemberWise = !std::is_pointer<Key>::value && !std::is_pointer<Value>::value;
    }
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<MapType<M>>(*this); }
    void
    WriteBody(WriteBuffer& b, const void* addr, const bool memberWise)
      const override
    {
      const M& m = *static_cast<const M*>(addr);
      std::vector<Pair> tmp(m.begin(), m.end());
      if (memberWise)
        WriteElementVersion(b);
      b.WriteInt32(std::int32_t(tmp.size()));
      std::vector<void*> objs(tmp.size());
      for (std::size_t i = 0; i < tmp.size(); ++i)
        objs[i] = &tmp[i];
      if (memberWise)
        WriteMemberWise(b, objs.data(), objs.size(), fElement->GetClass());
      else
        for (void* const o : objs)
          WriteMembersOnly(b, o, fElement->GetClass());
    }
    void
    ReadBody(ReadBuffer& b, void* addr, const StoredType& stored, const bool memberWise)
      const override
    {
      M& m = *static_cast<M*>(addr);
      Version_t version = 0;
      UInt_t checkSum = 0;
      if (memberWise)
        ReadElementVersion(b, version, checkSum);
      const std::int32_t n = b.ReadInt32();
      const std::size_t un = b.CheckCount(n, memberWise ? 0 : 1, "map size");
      std::vector<Pair> tmp(un);
      std::vector<void*> objs(un);
      for (std::size_t i = 0; i < un; ++i)
        objs[i] = &tmp[i];
      const std::string pairName = stored.fElement ? stored.fElement->fClassName : std::string();
      try {
        if (memberWise)
          ReadMemberWise(b, objs.data(), un, fElement->GetClass(), pairName, version, checkSum);
        else
          for (void* const o : objs)
            ReadMembersOnly(b, o, fElement->GetClass(), pairName, version, checkSum);
      } catch (...) {
        for (Pair& p : tmp)
          ReleaseOwned(p);
        throw;
      }
      if constexpr (!std::is_pointer<typename M::key_type>::value &&
                    !std::is_pointer<typename M::mapped_type>::value) {
        // Plain values: the nodes of the previous contents are reused, so a
        // record refilled entry after entry allocates nothing here.
        M previous;
        previous.swap(m);
        for (Pair& p : tmp) {
          if (previous.empty()) {
            m.insert(m.end(), std::move(p));
            continue;
          }
          auto node = previous.extract(previous.begin());
          node.key() = std::move(p.first);
          node.mapped() = std::move(p.second);
          m.insert(m.end(), std::move(node));
        }
      } else {
        m.clear();
        for (Pair& p : tmp)
          if (!m.insert(p).second)
            ReleaseOwned(p);
      }
    }
  };

  template<class A, class B>
  struct PairMembers {
    static void* First(void* p) { return &static_cast<std::pair<A, B>*>(p)->first; }
    static void* Second(void* p) { return &static_cast<std::pair<A, B>*>(p)->second; }
  };

  /// Builds the dictionary entry of std::pair<A,B> (PairClass keeps it).
  TClass* MakePairClass(const std::string& name, const std::type_info& type, std::size_t size,
                        void* (*makeNew)(), void (*destroy)(void*),
                        std::shared_ptr<MemberType> first, void* (*firstAddr)(void*),
                        std::shared_ptr<MemberType> second, void* (*secondAddr)(void*));

  template<class A, class B>
  struct PairClassOf {
    static void* New() { return new std::pair<A, B>(); }
    static void Delete(void* p) { delete static_cast<std::pair<A, B>*>(p); }
    static TClass*
    Class()
    {
      static TClass* const cl = MakeClass();
      return cl;
    }
    static TClass*
    MakeClass()
    {
      auto first = MemberTypeOf<A>::Make();
      auto second = MemberTypeOf<B>::Make();
      const std::string name = "pair<" + first->GetTypeName() + "," + second->GetTypeName() + ">";
      return MakePairClass(name, typeid(std::pair<A, B>), sizeof(std::pair<A, B>), &New, &Delete,
                           first, &PairMembers<A, B>::First, second, &PairMembers<A, B>::Second);
    }
  };

}

#endif
