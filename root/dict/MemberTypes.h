#ifndef _root_MemberTypes_h_
#define _root_MemberTypes_h_

// MemberTypeOf<T>: the description and streaming of each kind of member
// type the persisted classes use. Basic types, enums, bool, TString,
// std::string, fixed arrays (1-3 dimensions), counted arrays ("[fN]"),
// embedded objects, pointers to registered classes, std containers
// (vector, list, deque, set, map, unordered ones) of any of these, nested
// containers, pointers to containers, std::pair.

#include <ElementCodes.h>
#include <MemberType.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <TString.h>
#include <WriteBuffer.h>

#include <array>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TClass;
class TObject;

namespace rootio {

  /// "ns::Type" from a type_info (enums and diagnostics).
  std::string DemangledName(const std::type_info& t);
  /// Reports a stored member that cannot be read into a member of another
  /// type (once per pair of types).
  void WarnMismatch(const std::string& ourType, const StoredType& stored);
  /// The synthetic dictionary entry of std::pair<A,B>, made on first use.
  TClass* PairClass(const std::type_info& type, const std::string& name);

  /// STL member header: byte count + version word (|0x4000 member-wise).
  std::size_t WriteSTLHeader(WriteBuffer& b, bool memberWise);
  /// Reads it; `memberWise` tells the layout that follows.
  ReadBuffer::Version ReadSTLHeader(ReadBuffer& b, bool& memberWise);

  // --- basic types ---------------------------------------------------------

  template<class T> struct BasicCodeOf;
  template<> struct BasicCodeOf<char> { static const int kCode = kChar; };
  template<> struct BasicCodeOf<signed char> { static const int kCode = kChar; };
  template<> struct BasicCodeOf<unsigned char> { static const int kCode = kUChar; };
  template<> struct BasicCodeOf<short> { static const int kCode = kShort; };
  template<> struct BasicCodeOf<unsigned short> { static const int kCode = kUShort; };
  template<> struct BasicCodeOf<int> { static const int kCode = kInt; };
  template<> struct BasicCodeOf<unsigned int> { static const int kCode = kUInt; };
  template<> struct BasicCodeOf<long> { static const int kCode = kLong; };
  template<> struct BasicCodeOf<unsigned long> { static const int kCode = kULong; };
  template<> struct BasicCodeOf<long long> { static const int kCode = kLong64; };
  template<> struct BasicCodeOf<unsigned long long> { static const int kCode = kULong64; };
  template<> struct BasicCodeOf<float> { static const int kCode = kFloat; };
  template<> struct BasicCodeOf<double> { static const int kCode = kDouble; };
  template<> struct BasicCodeOf<bool> { static const int kCode = kBool; };

  /// Float16_t without range: exponent byte and 12-bit mantissa with sign.
  float ReadFloat16(ReadBuffer& b);
  void WriteFloat16(WriteBuffer& b, float v);

  /// Reads one stored basic value of `code` as T (ROOT's conversions).
  template<class T>
  T
  ReadBasicAs(ReadBuffer& b, const int code)
  {
    switch (code) {
    case kChar: case kLegacyChar: return T(b.Read<std::int8_t>());
    case kUChar: return T(b.Read<std::uint8_t>());
    case kBool: return T(b.Read<std::uint8_t>() != 0);
    case kShort: return T(b.Read<std::int16_t>());
    case kUShort: return T(b.Read<std::uint16_t>());
    case kInt: case kCounter: return T(b.Read<std::int32_t>());
    case kUInt: case kBits: return T(b.Read<std::uint32_t>());
    case kLong: case kLong64: return T(b.Read<std::int64_t>());
    case kULong: case kULong64: return T(b.Read<std::uint64_t>());
    case kFloat: case kDouble32: return T(b.Read<float>());
    case kDouble: return T(b.Read<double>());
    case kFloat16: return T(ReadFloat16(b));
    default: b.Fail("unknown basic type code " + std::to_string(code));
    }
  }

  /// Writes a basic value under its element code (Double32_t as float).
  template<class T>
  void
  WriteBasicAs(WriteBuffer& b, const T v, const int code)
  {
    if (code == kDouble32)
      b.Write<float>(float(v));
    else if (code == kFloat16)
      WriteFloat16(b, float(v));
    else if (std::is_same<T, bool>::value)
      b.WriteBool(v);
    else if (code == kLong || code == kULong)
      b.Write<std::int64_t>(std::int64_t(v));
    else
      b.Write<T>(v);
  }

  /// Reads n stored values of `code` into dst (fast when the types agree).
  template<class T>
  void
  ReadBasicArrayAs(ReadBuffer& b, T* const dst, const std::size_t n, const int code)
  {
    if (code == BasicCodeOf<T>::kCode && !std::is_same<T, bool>::value &&
        !(code == kLong || code == kULong)) {
      b.ReadArray(dst, n);
      return;
    }
    b.CheckCount(std::int64_t(n), std::size_t(BasicSize(code)), "array length");
    for (std::size_t i = 0; i < n; ++i)
      dst[i] = ReadBasicAs<T>(b, code);
  }

  template<class T>
  void
  WriteBasicArrayAs(WriteBuffer& b, const T* const src, const std::size_t n, const int code)
  {
    if (code == BasicCodeOf<T>::kCode && !std::is_same<T, bool>::value &&
        !(code == kLong || code == kULong)) {
      b.WriteArray(src, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i)
      WriteBasicAs(b, src[i], code);
  }

  template<class T>
  class BasicType : public MemberType {
  public:
    BasicType() : MemberType(eBasic) { fCode = BasicCodeOf<T>::kCode; fSize = sizeof(T); }

    std::string GetTypeName() const override { return fName.empty() ? BasicTypeName(fCode) : fName; }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicType;
      d.fType = fCode;
      d.fTypeName = GetTypeName();
      d.fSize = int(sizeof(T));
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<BasicType<T>>(*this);
      c->fName = typeName;
      const int code = BasicCodeOfName(typeName);
      if ((code == kDouble32 || code == kFloat16) && std::is_floating_point<T>::value)
        c->fCode = code;
      return c;
    }
    void Write(WriteBuffer& b, const void* addr) const override { WriteBasicAs(b, *static_cast<const T*>(addr), fCode); }
    std::int64_t GetInteger(const void* addr) const override { return std::int64_t(*static_cast<const T*>(addr)); }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      if (stored.fKind == StoredType::eBasic)
        *static_cast<T*>(addr) = ReadBasicAs<T>(b, stored.fCode);
      else {
        WarnMismatch(GetTypeName(), stored);
        SkipStored(b, stored, false);
      }
    }
  };

  /// Enums: stored as int, type name the enum's.
  template<class E>
  class EnumType : public MemberType {
  public:
    EnumType() : MemberType(eBasic) { fCode = kInt; fSize = sizeof(E); fName = DemangledName(typeid(E)); }
    std::string GetTypeName() const override { return fName; }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicType;
      d.fType = kInt;
      d.fTypeName = fName;
      d.fSize = 4;
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<EnumType<E>>(*this);
      c->fName = typeName;
      return c;
    }
    void Write(WriteBuffer& b, const void* addr) const override { b.WriteInt32(std::int32_t(*static_cast<const E*>(addr))); }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      if (stored.fKind == StoredType::eBasic)
        *static_cast<E*>(addr) = E(ReadBasicAs<std::int64_t>(b, stored.fCode));
      else {
        WarnMismatch(GetTypeName(), stored);
        SkipStored(b, stored, false);
      }
    }
  };

  // --- strings --------------------------------------------------------------

  class TStringType : public MemberType {
  public:
    TStringType() : MemberType(eTString) { fCode = kTString; fSize = sizeof(TString); }
    std::string GetTypeName() const override { return "TString"; }
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<TStringType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
  };

  class StdStringType : public MemberType {
  public:
    StdStringType() : MemberType(eStdString) { fCode = kSTLstring; fSize = sizeof(std::string); }
    std::string GetTypeName() const override { return "string"; }
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<StdStringType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void WriteElement(WriteBuffer& b, const void* addr) const override;
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void WriteColumn(WriteBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset) const override;
    void ReadColumn(ReadBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset,
                    const StoredType& stored) const override;
  };

  // --- objects and pointers -----------------------------------------------

  /// Embedded object of a registered class (or base).
  class ObjectType : public MemberType {
  public:
    ObjectType(TClass* (*getClass)(), std::size_t size, bool isTObject) :
      MemberType(eObject), fGetClass(getClass), fIsTObject(isTObject) { fSize = size; }
    TClass* GetClass() const override { return fGetClass(); }
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<ObjectType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
  private:
    TClass* (*fGetClass)();
    bool fIsTObject;
  };

  /// Pointer to an object of a registered class; the pointee is owned by
  /// the member (the old one is deleted when a new one is read).
  class PointerType : public MemberType {
  public:
    typedef void* (*Upcast)(void*);          ///< declared pointee -> its start
    PointerType(TClass* (*getClass)(), bool isTObject) :
      MemberType(ePointer), fGetClass(getClass), fIsTObject(isTObject) { fSize = sizeof(void*); }
    TClass* GetClass() const override { return fGetClass(); }
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<PointerType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    /// Set by the template: the object's start and dynamic class.
    const void* (*fStart)(const void* p) = nullptr;
    TClass* (*fDynamicClass)(const void* p) = nullptr;
  private:
    TClass* (*fGetClass)();
    bool fIsTObject;
  };

  template<class C>
  struct PointerOps {
    static const void* Start(const void* p) { return dynamic_cast<const void*>(static_cast<const C*>(p)); }
    static TClass* Dynamic(const void* p) { return static_cast<const C*>(p)->IsA(); }
  };

  // --- counted and fixed arrays ---------------------------------------------

  /// T* with a "[count]" comment: u8 (1 when the array exists) and the
  /// count's number of values. The engine supplies the count.
  class CountedArrayType : public MemberType {
  public:
    CountedArrayType() : MemberType(eBasicPointer) { fSize = sizeof(void*); }
    virtual void WriteCounted(WriteBuffer& b, const void* addr, std::int64_t n) const = 0;
    virtual void ReadCounted(ReadBuffer& b, void* addr, std::int64_t n, const StoredType& stored) const = 0;
    void Write(WriteBuffer&, const void*) const override;
    void Read(ReadBuffer&, void*, const StoredType&) const override;
  };

  template<class T>
  class BasicPointerType : public CountedArrayType {
  public:
    BasicPointerType() { fCode = BasicCodeOf<T>::kCode; }
    std::string
    GetTypeName()
      const override
    {
      return (fName.empty() ? std::string(BasicTypeName(fCode)) : fName) + "*";
    }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicPointer;
      d.fType = kOffsetP + fCode;
      d.fTypeName = GetTypeName();
      d.fSize = int(sizeof(T));
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<BasicPointerType<T>>(*this);
      std::string n = typeName;
      if (!n.empty() && n.back() == '*')
        n.pop_back();
      c->fName = n;
      const int code = BasicCodeOfName(n);
      if ((code == kDouble32 || code == kFloat16) && std::is_floating_point<T>::value)
        c->fCode = code;
      return c;
    }
    void
    WriteCounted(WriteBuffer& b, const void* addr, const std::int64_t n)
      const override
    {
      const T* const p = *static_cast<T* const*>(addr);
      if (!p || n <= 0) {
        b.WriteUInt8(0);
        return;
      }
      b.WriteUInt8(1);
      WriteBasicArrayAs(b, p, std::size_t(n), fCode);
    }
    void
    ReadCounted(ReadBuffer& b, void* addr, const std::int64_t n, const StoredType& stored)
      const override
    {
      T*& p = *static_cast<T**>(addr);
      const bool present = b.ReadUInt8() != 0;
      delete[] p;
      p = nullptr;
      if (!present || n <= 0)
        return;
      const std::size_t un = b.CheckCount(n, std::size_t(BasicSize(stored.fCode)), "counted array length");
      p = new T[un];
      ReadBasicArrayAs(b, p, un, stored.fCode);
    }
  };

  /// T x[N], T x[N][M]... of basic types or TString.
  template<class T, std::size_t N>
  class FixedArrayType : public MemberType {
  public:
    typedef typename std::remove_all_extents<T>::type Element;
    static constexpr std::size_t kLength = N * (sizeof(T) / sizeof(Element));

    FixedArrayType() : MemberType(eArray), fElement(MemberTypeOf<Element>::Make())
    {
      fCode = fElement->GetCode();
      fSize = sizeof(T) * N;
      fDims.push_back(int(N));
      AddDims<T>();
    }
    std::string GetTypeName() const override { return fElement->GetTypeName(); }
    int GetArrayLength() const override { return int(kLength); }
    int GetArrayDim() const override { return int(fDims.size()); }
    int GetMaxIndex(const int i) const override { return i < int(fDims.size()) ? fDims[i] : 0; }
    void
    Describe(ElementDescription& d)
      const override
    {
      fElement->Describe(d);
      d.fType += kOffsetL;
      d.fSize *= int(kLength);
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<FixedArrayType<T, N>>(*this);
      c->fElement = fElement->WithName(typeName);
      c->fCode = c->fElement->GetCode();
      return c;
    }
    std::shared_ptr<const StoredType>
    GetStoredType()
      const override
    {
      auto s = std::make_shared<StoredType>();
      s->fKind = StoredType::eArray;
      s->fLength = int(kLength);
      s->fElement = fElement->GetStoredType();
      s->fCode = fCode;
      return s;
    }
    void
    Write(WriteBuffer& b, const void* addr)
      const override
    {
      const Element* const p = static_cast<const Element*>(addr);
      if (fElement->GetKind() == eBasic)
        WriteBasicArray(b, p);
      else
        for (std::size_t i = 0; i < kLength; ++i)
          fElement->WriteElement(b, p + i);
    }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      if (stored.fKind != StoredType::eArray || !stored.fElement) {
        WarnMismatch(GetTypeName() + "[]", stored);
        SkipStored(b, stored, false);
        return;
      }
      Element* const p = static_cast<Element*>(addr);
      const std::size_t n = std::size_t(stored.fLength);
      const std::size_t common = std::min(n, kLength);
      if (fElement->GetKind() == eBasic && stored.fElement->fKind == StoredType::eBasic)
        ReadBasicArray(b, p, common, stored.fElement->fCode);
      else
        for (std::size_t i = 0; i < common; ++i)
          fElement->ReadElement(b, p + i, *stored.fElement);
      for (std::size_t i = common; i < n; ++i)
        SkipStored(b, *stored.fElement, true);
    }

  private:
    template<class U>
    void
    AddDims()
    {
      if (std::rank<U>::value >= 1)
        fDims.push_back(int(std::extent<U, 0>::value));
      if (std::rank<U>::value >= 2)
        fDims.push_back(int(std::extent<U, 1>::value));
    }
    template<class E = Element>
    typename std::enable_if<std::is_arithmetic<E>::value>::type
    WriteBasicArray(WriteBuffer& b, const E* p) const { WriteBasicArrayAs(b, p, kLength, fCode); }
    template<class E = Element>
    typename std::enable_if<!std::is_arithmetic<E>::value>::type
    WriteBasicArray(WriteBuffer& b, const E* p) const { for (std::size_t i = 0; i < kLength; ++i) fElement->Write(b, p + i); }
    template<class E = Element>
    typename std::enable_if<std::is_arithmetic<E>::value>::type
    ReadBasicArray(ReadBuffer& b, E* p, std::size_t n, int code) const { ReadBasicArrayAs(b, p, n, code); }
    template<class E = Element>
    typename std::enable_if<!std::is_arithmetic<E>::value>::type
    ReadBasicArray(ReadBuffer& b, E* p, std::size_t n, int) const
    {
      for (std::size_t i = 0; i < n; ++i)
        fElement->ReadElement(b, p + i, StoredType());
    }

    std::shared_ptr<MemberType> fElement;
    std::vector<int> fDims;
  };

  // --- containers -----------------------------------------------------------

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
    TClass* GetClass() const override;
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<const StoredType> GetStoredType() const override;

    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void WriteElement(WriteBuffer& b, const void* addr) const override { WriteBody(b, addr, false); }
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    void WriteColumn(WriteBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset) const override;
    void ReadColumn(ReadBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset,
                    const StoredType& stored) const override;

    /// Count and elements (member-wise: element class version, count, columns).
    virtual void WriteBody(WriteBuffer& b, const void* addr, bool memberWise) const = 0;
    /// Reads a body stored as `stored` (a container type).
    virtual void ReadBody(ReadBuffer& b, void* addr, const StoredType& stored, bool memberWise) const = 0;

  protected:
    /// Reads the member-wise prefix: element class version (and checksum).
    void ReadElementVersion(ReadBuffer& b, Version_t& version, UInt_t& checkSum) const;
    void WriteElementVersion(WriteBuffer& b) const;

    int fSTLType;
    std::shared_ptr<MemberType> fElement;
    std::shared_ptr<MemberType> fValue;
    bool fMemberWise = false;
  };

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

  private:
    static std::size_t
    MinStoredSize(const StoredType& se, const bool memberWise)
    {
      if (memberWise)
        return 0;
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
    /// Set by the template: make and delete the container.
    void* (*fNew)() = nullptr;
    void (*fDelete)(void*) = nullptr;
  private:
    std::shared_ptr<ContainerType> fContainer;
  };

  // --- deduction ------------------------------------------------------------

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
    static std::shared_ptr<MemberType>
    Make()
    {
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
      p->fStart = &PointerOps<T>::Start;
      p->fDynamicClass = &PointerOps<T>::Dynamic;
      return p;
    }
  };

  template<class T>
  struct MemberTypeOf<T*, typename std::enable_if<std::is_arithmetic<T>::value>::type> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<BasicPointerType<T>>(); }
  };

  template<class T, std::size_t N>
  struct MemberTypeOf<T[N]> {
    static std::shared_ptr<MemberType> Make() { return std::make_shared<FixedArrayType<T, N>>(); }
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

  template<class A, class B>
  struct MemberTypeOf<std::pair<A, B>> {
    static std::shared_ptr<MemberType>
    Make()
    {
      return std::make_shared<ObjectType>(&PairClassOf<A, B>::Class, sizeof(std::pair<A, B>), false);
    }
  };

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
