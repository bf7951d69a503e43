#ifndef _root_MapMemberTypes_h_
#define _root_MapMemberTypes_h_

// Member kinds of the standard maps (map, multimap, unordered maps), and
// the synthetic dictionary entries of the std::pair they are streamed as.

#include <BasicMemberTypes.h>
#include <BigEndian.h>
#include <ContainerMemberTypes.h>
#include <MemberType.h>
#include <StreamerEngine.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class TString;

namespace rootio {

  /// Whether a key read is the very key a map holds: bit for bit for
  /// numbers (0.0 and -0.0 are equal, but not the same key). False for keys
  /// without such a test: the map then takes the key read.
  template<class K>
  bool
  IsSameKey(const K& held, const K& read)
  {
    if constexpr (std::is_arithmetic<K>::value || std::is_enum<K>::value)
      return std::memcmp(&held, &read, sizeof(K)) == 0;
    else if constexpr (std::is_same<K, std::string>::value || std::is_same<K, TString>::value)
      return held == read;
    else
      return false;
  }

  /// Whether values of T are stored as they are held, big-endian (what a
  /// basic column of its own code holds).
  template<class T>
  constexpr bool
  IsRawBasic()
  {
    if constexpr (std::is_arithmetic<T>::value)
      return IsStoredAsHeld<T>(BasicCodeOf<T>::kCode);
    else
      return false;
  }

  /// The room in which a thread reads the pairs of maps of one type, kept
  /// from entry to entry. A map of the type read while another one is being
  /// read (inside its values) gets room of its own.
  template<class P>
  class PairRoom {
  public:
    PairRoom() : fRoom(Shared().fBusy ? fOwn : Shared()) { fRoom.fBusy = true; }
    ~PairRoom()
    {
      fRoom.fBusy = false;
      fRoom.fPairs.clear();
      if (fRoom.fPairs.capacity() > kKeptPairs) {
        std::vector<P>().swap(fRoom.fPairs);
        std::vector<void*>().swap(fRoom.fObjects);
      }
    }
    PairRoom(const PairRoom&) = delete;
    PairRoom& operator=(const PairRoom&) = delete;

    /// n default pairs, and their addresses.
    void
    Make(const std::size_t n)
    {
      fRoom.fPairs.clear();
      fRoom.fPairs.resize(n);
      // The addresses still hold when the pairs are where they were.
      if (fRoom.fObjects.size() == n && (n == 0 || fRoom.fObjects[0] == fRoom.fPairs.data()))
        return;
      fRoom.fObjects.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        fRoom.fObjects[i] = &fRoom.fPairs[i];
    }
    std::vector<P>& GetPairs() { return fRoom.fPairs; }
    void* const* GetObjects() const { return fRoom.fObjects.data(); }

  private:
    /// A map larger than this gives its room back when read.
    static const std::size_t kKeptPairs = 1 << 16;
    struct Room {
      std::vector<P> fPairs;
      std::vector<void*> fObjects;
      bool fBusy = false;
    };
    static Room&
    Shared()
    {
      thread_local Room room;
      return room;
    }
    Room fOwn;
    Room& fRoom;
  };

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
      fHoldsPointers = HoldsPlainPointers<Pair>::value;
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
      static const std::string kNoName;
      const std::string& pairName = stored.fElement ? stored.fElement->fClassName : kNoName;
      if (memberWise && AssignIfSameKeys(b, m, un, pairName, version, checkSum))
        return;
      PairRoom<Pair> room;
      room.Make(un);
      std::vector<Pair>& tmp = room.GetPairs();
      void* const* const objs = room.GetObjects();
      try {
        if (memberWise)
          ReadMemberWise(b, objs, un, fElement->GetClass(), pairName, version, checkSum);
        else
          for (std::size_t i = 0; i < un; ++i)
            ReadMembersOnly(b, objs[i], fElement->GetClass(), pairName, version, checkSum);
      } catch (...) {
        for (Pair& p : tmp)
          ReleaseOwned(p);
        throw;
      }
      Store(m, tmp);
    }

  private:
    /// Basic keys and values that the stream holds as they are in memory
    /// (a column of keys, then one of values).
    static constexpr bool kRawColumns = IsRawBasic<Key>() && IsRawBasic<Value>();

    /// Maps of such keys and values that hold exactly the keys stored, in
    /// their own order, take the stored values in one walk, straight from
    /// the stream (which moves past the columns), and true is returned.
    /// Otherwise the stream stays where it was (values taken from it
    /// before a key differed are then replaced by the full read).
    bool
    AssignIfSameKeys(ReadBuffer& b, M& m, const std::size_t n, const std::string& pairName, const Version_t version,
                     const UInt_t checkSum)
      const
    {
      if constexpr (kRawColumns) {
        if (n == 0 || m.size() != n ||
            !IsBasicColumns(b, fElement->GetClass(), pairName, version, checkSum,
                            { { PairOffsets::kFirst, BasicCodeOf<Key>::kCode },
                              { PairOffsets::kSecond, BasicCodeOf<Value>::kCode } }))
          return false;
        const char* const keys = b.Peek(n * (sizeof(Key) + sizeof(Value)));
        const char* const values = keys + n * sizeof(Key);
        std::size_t i = 0;
        for (auto it = m.begin(); i < n; ++i, ++it) {
          if (!IsSameKey(it->first, LoadBigEndian<Key>(keys + i * sizeof(Key))))
            return false;
          it->second = LoadBigEndian<Value>(values + i * sizeof(Value));
        }
        b.Skip(n * (sizeof(Key) + sizeof(Value)));
        return true;
      } else {
        (void)b, (void)m, (void)n, (void)pairName, (void)version, (void)checkSum;
        return false;
      }
    }

    struct PairOffsets {
      static constexpr std::ptrdiff_t kFirst = offsetof(Pair, first);
      static constexpr std::ptrdiff_t kSecond = offsetof(Pair, second);
    };

    /// When the map holds exactly the keys read, in its own order, swaps
    /// the values read in and returns true; otherwise leaves both as they
    /// were. One walk over the map when the keys repeat.
    static bool
    SwapInIfSameKeys(M& m, std::vector<Pair>& pairs)
    {
      using std::swap;
      if (m.size() != pairs.size())
        return false;
      auto it = m.begin();
      std::size_t same = 0;
      for (; same < pairs.size() && IsSameKey(it->first, pairs[same].first); ++same, ++it)
        swap(it->second, pairs[same].second);
      if (same == pairs.size())
        return true;
      it = m.begin();
      for (std::size_t i = 0; i < same; ++i, ++it)
        swap(it->second, pairs[i].second);
      return false;
    }

    /// Puts the pairs read into the map, which a record read entry after
    /// entry keeps: with plain values only the values are assigned when the
    /// keys repeat, and otherwise the previous nodes are reused.
    static void
    Store(M& m, std::vector<Pair>& pairs)
    {
      if constexpr (!std::is_pointer<Key>::value && !std::is_pointer<Value>::value) {
        if (SwapInIfSameKeys(m, pairs))
          return;
        M previous;
        previous.swap(m);
        for (Pair& p : pairs) {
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
        for (Pair& p : pairs)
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
      // ROOT's spelling: "pair<int,vector<int> >", the name maps of the
      // pair look their element up by.
      const std::string name =
        StoredType::Normalize("pair<" + first->GetTypeName() + "," + second->GetTypeName() + ">");
      return MakePairClass(name, typeid(std::pair<A, B>), sizeof(std::pair<A, B>), &New, &Delete,
                           first, &PairMembers<A, B>::First, second, &PairMembers<A, B>::Second);
    }
  };

}

#endif
