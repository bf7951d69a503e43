#ifndef _root_ContainerMemberTypes_h_
#define _root_ContainerMemberTypes_h_

// Member kinds of the standard sequence containers (vector, list, deque,
// set, multiset, unordered sets) and of pointers to containers, with the
// element streaming that maps share.

#include <BasicMemberTypes.h>
#include <ElementCodes.h>
#include <MemberType.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <WriteBuffer.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rootio {

  /// Shared part of the containers: header handling and element dispatch.
  class ContainerType : public MemberType {
  public:
    ContainerType(int stlType, std::shared_ptr<MemberType> element,
                  std::shared_ptr<MemberType> value = nullptr) :
      MemberType(eSTL), fSTLType(stlType), fElement(std::move(element)), fValue(std::move(value)) { }
    int GetSTLType() const { return fSTLType; }
    const MemberType& GetElement() const { return *fElement; }
    /// Class elements (objects, pairs, maps' entries) go member-wise.
    bool IsMemberWise() const { return fMemberWise; }
    /// Whether the elements are or hold plain pointers, which a container
    /// read again would drop without deleting what they point to.
    bool HoldsPointers() const { return fHoldsPointers; }
    TClass* GetClass() const override;
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<const StoredType> GetStoredType() const override;

    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    /// Every container kind's body replaces the elements held (vectors of
    /// numbers overwrite them).
    bool Refills(const StoredType& stored) const override;
    void WriteElement(WriteBuffer& b, const void* addr) const override { WriteBody(b, addr, false); }
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void WriteColumn(WriteBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset) const override;
    void ReadColumn(ReadBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset,
                    const StoredType& stored) const override;

    /// Count and elements (member-wise: element class version, count, columns).
    virtual void WriteBody(WriteBuffer& b, const void* addr, bool memberWise) const = 0;
    /// Reads a body stored as `stored` (a container type).
    virtual void ReadBody(ReadBuffer& b, void* addr, const StoredType& stored, bool memberWise) const = 0;
    /// Replaces the content by n default-made elements of a class, whose
    /// addresses go to `elements` (trees fill them member by member);
    /// false when the container holds no class elements in an array.
    virtual bool MakeElements(void*, std::size_t, std::vector<void*>&) const { return false; }

  protected:
    /// Reads the member-wise prefix: element class version (and checksum).
    void ReadElementVersion(ReadBuffer& b, Version_t& version, UInt_t& checkSum) const;
    void WriteElementVersion(WriteBuffer& b) const;

    int fSTLType;
    std::shared_ptr<MemberType> fElement;
    std::shared_ptr<MemberType> fValue;
    bool fMemberWise = false;
    bool fHoldsPointers = false;
  };

  /// Whether T is or holds (in pairs and nested containers) a plain pointer.
  template<class T, class Enable = void>
  struct HoldsPlainPointers : std::is_pointer<T> { };
  template<class A, class B>
  struct HoldsPlainPointers<std::pair<A, B>> :
    std::integral_constant<bool, HoldsPlainPointers<A>::value || HoldsPlainPointers<B>::value> { };
  template<class C>
  struct HoldsPlainPointers<C, std::void_t<typename C::iterator>> :
    HoldsPlainPointers<typename std::remove_const<typename C::value_type>::type> { };

  /// Reads n elements stored as `stored` (element form) into consecutive
  /// objects of E; class elements are read member-wise or object-wise.
  template<class E>
  void
  ReadElements(ReadBuffer& b, E* const dst, const std::size_t n, const MemberType& type,
               const StoredType& stored, const bool memberWise, const Version_t version,
               const UInt_t checkSum)
  {
    if (type.GetKind() == MemberType::eObject) {
      std::vector<void*> objs(n);
      for (std::size_t i = 0; i < n; ++i)
        objs[i] = dst + i;
      if (memberWise)
        ReadMemberWise(b, objs.data(), n, type.GetClass(), stored.fClassName, version, checkSum);
      else
        for (std::size_t i = 0; i < n; ++i)
          ReadMembersOnly(b, objs[i], type.GetClass(), stored.fClassName, version, checkSum);
      return;
    }
    if (type.GetKind() == MemberType::eBasic && stored.fKind == StoredType::eBasic) {
      ReadBasicArrayElements(b, dst, n, stored.fCode);
      return;
    }
    for (std::size_t i = 0; i < n; ++i)
      type.ReadElement(b, dst + i, stored);
  }

  template<class E>
  typename std::enable_if<std::is_arithmetic<E>::value>::type
  ReadBasicArrayElements(ReadBuffer& b, E* dst, std::size_t n, int code) { ReadBasicArrayAs(b, dst, n, code); }
  template<class E>
  typename std::enable_if<!std::is_arithmetic<E>::value>::type
  ReadBasicArrayElements(ReadBuffer& b, E*, std::size_t, int) { b.Fail("basic values for a non-basic element"); }

  template<class E>
  void
  WriteElements(WriteBuffer& b, const E* const src, const std::size_t n, const MemberType& type,
                const bool memberWise)
  {
    if (memberWise) {
      std::vector<void*> objs(n);
      for (std::size_t i = 0; i < n; ++i)
        objs[i] = const_cast<E*>(src + i);
      WriteMemberWise(b, objs.data(), n, type.GetClass());
      return;
    }
    WriteElementRange(b, src, n, type);
  }

  template<class E>
  typename std::enable_if<std::is_arithmetic<E>::value>::type
  WriteElementRange(WriteBuffer& b, const E* src, std::size_t n, const MemberType& type)
  {
    WriteBasicArrayAs(b, src, n, type.GetCode());
  }
  template<class E>
  typename std::enable_if<!std::is_arithmetic<E>::value>::type
  WriteElementRange(WriteBuffer& b, const E* src, std::size_t n, const MemberType& type)
  {
    for (std::size_t i = 0; i < n; ++i)
      type.WriteElement(b, src + i);
  }

  /// Deletes the objects an element of a container being read points to,
  /// when the read fails before the container could take them.
  template<class T>
  void ReleaseOwned(T&) { }
  template<class T>
  typename std::enable_if<std::is_class<T>::value>::type
  ReleaseOwned(T*& p)
  {
    if (p)
      p->IsA()->Destructor(dynamic_cast<void*>(p));
    p = nullptr;
  }
  template<class A, class B>
  void ReleaseOwned(std::pair<A, B>& p) { ReleaseOwned(p.first); ReleaseOwned(p.second); }

  /// vector, list, deque, set, multiset, unordered sets: any container that
  /// can be built from a range of its elements.
  template<class Cont>
  class SequenceType : public ContainerType {
  public:
    typedef typename Cont::value_type Element;

    explicit SequenceType(int stlType) : ContainerType(stlType, MemberTypeOf<Element>::Make())
    {
      fSize = sizeof(Cont);
      fMemberWise = fElement->GetKind() == eObject;
      fHoldsPointers = HoldsPlainPointers<Cont>::value;
    }
    std::shared_ptr<MemberType>
    WithName(const char*)
      const override
    {
      return std::make_shared<SequenceType<Cont>>(*this);
    }
    void
    WriteBody(WriteBuffer& b, const void* addr, const bool memberWise)
      const override
    {
      const Cont& c = *static_cast<const Cont*>(addr);
      if (memberWise)
        WriteElementVersion(b);
      b.WriteInt32(std::int32_t(c.size()));
      WriteRange(b, c, memberWise);
    }
    void
    ReadBody(ReadBuffer& b, void* addr, const StoredType& stored, const bool memberWise)
      const override
    {
      Cont& c = *static_cast<Cont*>(addr);
      Version_t version = 0;
      UInt_t checkSum = 0;
      if (memberWise)
        ReadElementVersion(b, version, checkSum);
      const std::int32_t n = b.ReadInt32();
      const StoredType& se = *stored.fElement;
      const std::size_t un = b.CheckCount(n, MinStoredSize(se, memberWise), "container size");
      ReadInto(b, c, un, se, memberWise, version, checkSum);
    }

    bool
    MakeElements(void* const addr, const std::size_t n, std::vector<void*>& elements)
      const override
    {
      return MakeElementsOf(*static_cast<Cont*>(addr), n, elements,
                            std::integral_constant<bool, std::is_same<Cont, std::vector<Element>>::value &&
                                                         std::is_class<Element>::value>());
    }

  private:
    static bool
    MakeElementsOf(Cont& c, const std::size_t n, std::vector<void*>& elements, std::true_type)
    {
      c.clear();
      c.resize(n);
      elements.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        elements[i] = &c[i];
      return true;
    }
    static bool MakeElementsOf(Cont&, std::size_t, std::vector<void*>&, std::false_type) { return false; }

    static std::size_t
    MinStoredSize(const StoredType& se, const bool memberWise)
    {
      // Member-wise, every element still holds a byte of each stored
      // member (or base): a count beyond the bytes left is damage, and
      // taking it would make that many elements before reading any.
      if (memberWise)
        return 1;
      return se.fKind == StoredType::eBasic ? std::size_t(BasicSize(se.fCode)) : 1;
    }
    template<class C = Cont>
    void
    WriteRange(WriteBuffer& b, const C& c, const bool memberWise) const
    {
      WriteRangeImpl(b, c, memberWise, std::is_same<C, std::vector<Element>>());
    }
    void
    WriteRangeImpl(WriteBuffer& b, const Cont& c, const bool memberWise, std::true_type) const
    {
      WriteVector(b, c, memberWise, std::is_same<Element, bool>());
    }
    template<class V>
    void WriteVector(WriteBuffer& b, const V& c, const bool memberWise, std::false_type) const
    {
      WriteElements(b, c.data(), c.size(), *fElement, memberWise);
    }
    template<class V>
    void WriteVector(WriteBuffer& b, const V& c, bool, std::true_type) const
    {
      for (const bool v : c)
        b.WriteBool(v);
    }
    void
    WriteRangeImpl(WriteBuffer& b, const Cont& c, const bool memberWise, std::false_type) const
    {
      std::vector<Element> tmp(c.begin(), c.end());
      WriteTemp(b, tmp, memberWise, std::is_same<Element, bool>());
    }
    template<class V>
    void WriteTemp(WriteBuffer& b, const V& tmp, const bool memberWise, std::false_type) const
    {
      WriteElements(b, tmp.data(), tmp.size(), *fElement, memberWise);
    }
    template<class V>
    void WriteTemp(WriteBuffer& b, const V& tmp, bool, std::true_type) const
    {
      for (const bool v : tmp)
        b.WriteBool(v);
    }

    void
    ReadInto(ReadBuffer& b, Cont& c, const std::size_t n, const StoredType& se, const bool memberWise,
             const Version_t version, const UInt_t checkSum) const
    {
      ReadIntoImpl(b, c, n, se, memberWise, version, checkSum,
                   std::integral_constant<bool, std::is_same<Cont, std::vector<Element>>::value &&
                                                !std::is_same<Element, bool>::value>());
    }
    void
    ReadIntoImpl(ReadBuffer& b, Cont& c, const std::size_t n, const StoredType& se,
                 const bool memberWise, const Version_t version, const UInt_t checkSum,
                 std::true_type) const
    {
      // Stored numbers overwrite every element: the previous entry's need
      // not be reset first. Anything else starts from default elements
      // (a member the stored form lacks keeps its default).
      if (!std::is_arithmetic<Element>::value || se.fKind != StoredType::eBasic)
        c.clear();
      c.resize(n);
      ReadElements(b, c.data(), n, *fElement, se, memberWise, version, checkSum);
    }
    void
    ReadIntoImpl(ReadBuffer& b, Cont& c, const std::size_t n, const StoredType& se,
                 const bool memberWise, const Version_t version, const UInt_t checkSum,
                 std::false_type) const
    {
      ReadGeneric(b, c, n, se, memberWise, version, checkSum, std::is_same<Element, bool>());
    }
    void
    ReadGeneric(ReadBuffer& b, Cont& c, const std::size_t n, const StoredType& se, bool, Version_t,
                UInt_t, std::true_type) const
    {
      std::vector<char> tmp(n);
      ReadBasicArrayAs(b, tmp.data(), n, se.fKind == StoredType::eBasic ? se.fCode : kBool);
      c = Cont(tmp.begin(), tmp.end());
    }
    template<class Dummy = void>
    void
    ReadGeneric(ReadBuffer& b, Cont& c, const std::size_t n, const StoredType& se,
                const bool memberWise, const Version_t version, const UInt_t checkSum,
                std::false_type) const
    {
      std::vector<Element> tmp(n);
      try {
        ReadElements(b, tmp.data(), n, *fElement, se, memberWise, version, checkSum);
      } catch (...) {
        for (Element& e : tmp)
          ReleaseOwned(e);
        throw;
      }
      c = Cont(std::make_move_iterator(tmp.begin()), std::make_move_iterator(tmp.end()));
    }
  };

  /// Pointer to a container (ROOT's kSTLp): a flag word, then the container
  /// as a member when the pointer is set.
  class ContainerPointerType : public MemberType {
  public:
    explicit ContainerPointerType(std::shared_ptr<ContainerType> c) :
      MemberType(eSTLPointer), fContainer(std::move(c)) { fSize = sizeof(void*); }
    std::string GetTypeName() const override { return fContainer->GetTypeName() + "*"; }
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<const StoredType> GetStoredType() const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<ContainerPointerType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    /// The container held is read into again, as a member container is.
    bool Refills(const StoredType& stored) const override;
    /// Set by the template: make and delete the container.
    void* (*fNew)() = nullptr;
    void (*fDelete)(void*) = nullptr;
  private:
    std::shared_ptr<ContainerType> fContainer;
  };

  template<class Cont>
  struct ContainerPointerOps {
    static void* New() { return new Cont(); }
    static void Delete(void* p) { delete static_cast<Cont*>(p); }
  };

  template<class Cont>
  std::shared_ptr<MemberType>
  MakeContainerPointer()
  {
    auto c = std::dynamic_pointer_cast<ContainerType>(MemberTypeOf<Cont>::Make());
    auto p = std::make_shared<ContainerPointerType>(c);
    p->fNew = &ContainerPointerOps<Cont>::New;
    p->fDelete = &ContainerPointerOps<Cont>::Delete;
    return p;
  }

}

#endif
