/*
 * Implements how strings, objects, pointers, containers and pairs are described, written and read
 * as class members. Reading looks first at the stored kind: a matching form is decoded, a
 * convertible one converted, and another one is reported by WarnMismatch and passed over with
 * SkipStored, so that the next member starts at the right byte. STL members are framed by
 * WriteSTLHeader with SetByteCount, and by ReadSTLHeader with CheckEnd. Element forms inside
 * containers go without that frame, and column forms share one among n objects.
 */
#include <MemberTypes.h>

#include <RootMessages.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TMap.h>

#include <cxxabi.h>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace rootio {

  std::string
  DemangledName(const std::type_info& t)
  {
    int status = 0;
    char* const d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : t.name();
    std::free(d);
    return name;
  }


  void
  WarnMismatch(const std::string& ourType, const StoredType& stored)
  {
    static std::set<std::pair<std::string, std::string>> warned;
    if (warned.insert(std::make_pair(ourType, stored.fTypeName)).second)
      Warning("StreamerInfo", "a member stored as '" + stored.fTypeName +
                                "' cannot be read into a member of type '" + ourType +
                                "'; it keeps its default value");
  }


  // Returns the place of the reserved byte count; the caller hands it to SetByteCount after the
  // body, since the length is not known before.
  std::size_t
  WriteSTLHeader(WriteBuffer& b, const bool memberWise)
  {
    const std::size_t count = b.ReserveByteCount();
    b.WriteInt16(Version_t(kSTLHeaderVersion | (memberWise ? kStreamedMemberWise : 0)));
    return count;
  }


  ReadBuffer::Version
  ReadSTLHeader(ReadBuffer& b, bool& memberWise)
  {
    ReadBuffer::Version v;
    v.fStart = b.GetPos();
    const std::uint32_t count = b.ReadUInt32();
    if (!(count & kByteCountMask))
      b.Fail("container without byte count");
    const std::uint32_t n = count & ~kByteCountMask;
    if (n < 2 || n > b.GetRemaining())
      b.Fail("container byte count " + std::to_string(n) + " does not fit the buffer");
    // The count covers what follows its own 4 bytes, the version word included: a header at 100
    // with n = 10 ends at 114.
    v.fEnd = b.GetPos() + n;
    const std::uint16_t version = b.ReadUInt16();
    // The layout comes from the stream, not from our own type, so data written object-wise can be
    // read by a type that itself writes member-wise.
    memberWise = (version & kStreamedMemberWise) != 0;
    v.fVersion = Version_t(version & ~kStreamedMemberWise);
    return v;
  }


  // Decodes 3 bytes: the float's 8-bit exponent as it is, then a word with the top 12 bits of the
  // mantissa and, in bit 13, the sign. Exponent 127 and word 2048 give 127 << 23 | 2048 << 11,
  // which is 1.5.
  float
  ReadFloat16(ReadBuffer& b)
  {
    const std::uint8_t exponent = b.ReadUInt8();
    const std::uint16_t mantissa = b.ReadUInt16();
    const int nbits = 12;
    std::uint32_t bits = std::uint32_t(exponent) << 23 |
                         (std::uint32_t(mantissa) & ((1u << (nbits + 1)) - 1)) << (23 - nbits);
    float f;
    std::memcpy(&f, &bits, 4);
    if (mantissa & (1u << (nbits + 1)))
      f = -f;
    return f;
  }


  void
  WriteFloat16(WriteBuffer& b, const float v)
  {
    const int nbits = 12;
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    const std::uint8_t exponent = std::uint8_t((bits >> 23) & 0xFF);
    // Takes 13 bits, one more than is kept, so that adding 1 and shifting right rounds half up:
    // for 1.5 this is 4096, then 4097, then 2048.
    std::uint32_t mantissa = (bits >> (23 - nbits - 1)) & ((1u << (nbits + 1)) - 1);
    ++mantissa;
    mantissa >>= 1;
    // Rounding up may carry out of the 12 bits. The exponent is already taken, so the mantissa is
    // held at 4095: the float just below 2 is stored as 1 + 4095/4096.
    if (mantissa & (1u << nbits))
      mantissa = (1u << nbits) - 1;
    // This is a comparison, not a test of the sign bit: -0.0 is stored as 0.0.
    if (v < 0)
      mantissa |= 1u << (nbits + 1);
    b.WriteUInt8(exponent);
    b.WriteUInt16(std::uint16_t(mantissa));
  }


  std::shared_ptr<const StoredType>
  MemberType::GetStoredType()
    const
  {
    ElementDescription d;
    Describe(d);
    auto s = std::make_shared<StoredType>(*StoredType::FromTypeName(GetTypeName()));
    // A counted array needs more than its type name to be read back, so its kind, code and count
    // name are laid over the copy.
    if (fKind == eBasicPointer) {
      s->fKind = StoredType::eBasicPointer;
      s->fCode = fCode;
      s->fCountName = fCountName;
    }
    return s;
  }


  // Uses no shared header: each object's member is written in full by Write, in the order in which
  // ReadColumn takes them up again.
  void
  MemberType::WriteColumn(WriteBuffer& b, void* const* const objs, const std::size_t n,
                          const std::ptrdiff_t offset)
    const
  {
    for (std::size_t i = 0; i < n; ++i)
      Write(b, static_cast<const char*>(objs[i]) + offset);
  }


  void
  MemberType::ReadColumn(ReadBuffer& b, void* const* const objs, const std::size_t n,
                         const std::ptrdiff_t offset, const StoredType& stored)
    const
  {
    for (std::size_t i = 0; i < n; ++i)
      Read(b, static_cast<char*>(objs[i]) + offset, stored);
  }

  // --- TString ----------------------------------------------------------------

  void
  TStringType::Describe(ElementDescription& d)
    const
  {
    d.fElementClass = ElementDescription::eString;
    d.fType = kTString;
    d.fTypeName = "TString";
    d.fSize = 24;
  }


  void
  TStringType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    b.WriteTString(static_cast<const TString*>(addr)->GetString());
  }


  void
  TStringType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    TString& s = *static_cast<TString*>(addr);
    if (stored.fKind == StoredType::eTString)
      s = b.ReadTString();
    else if (stored.fKind == StoredType::eStdString) {
      // A std::string member comes with a byte count and version, which StdStringType::Read takes
      // off; a TString has no such header, so the text goes through a temporary.
      std::string tmp;
      StdStringType().Read(b, &tmp, stored);
      s = tmp;
    } else {
      WarnMismatch("TString", stored);
      SkipStored(b, stored, false);
    }
  }


  // Inside a container neither string type has a header, so both stored kinds have the same bytes
  // and one read serves them.
  void
  TStringType::ReadElement(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind == StoredType::eTString || stored.fKind == StoredType::eStdString)
      *static_cast<TString*>(addr) = b.ReadTString();
    else {
      WarnMismatch("TString", stored);
      SkipStored(b, stored, true);
    }
  }

  // --- std::string ------------------------------------------------------------

  void
  StdStringType::Describe(ElementDescription& d)
    const
  {
    d.fElementClass = ElementDescription::eSTLstring;
    d.fType = kStreamer;
    d.fTypeName = "string";
    d.fSize = int(sizeof(std::string));
    d.fSTLType = kSTLstringType;
    d.fCtype = kSTLstring;
  }


  void
  StdStringType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    const std::size_t count = WriteSTLHeader(b, false);
    b.WriteTString(*static_cast<const std::string*>(addr));
    b.SetByteCount(count);
  }


  void
  StdStringType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    std::string& s = *static_cast<std::string*>(addr);
    if (stored.fKind == StoredType::eStdString) {
      bool memberWise = false;
      const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
      s = b.ReadTString();
      b.CheckEnd(v, "string");
    } else if (stored.fKind == StoredType::eTString)
      s = b.ReadTString();
    else {
      WarnMismatch("string", stored);
      SkipStored(b, stored, false);
    }
  }


  void
  StdStringType::WriteElement(WriteBuffer& b, const void* const addr)
    const
  {
    b.WriteTString(*static_cast<const std::string*>(addr));
  }


  void
  StdStringType::ReadElement(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind == StoredType::eTString || stored.fKind == StoredType::eStdString)
      *static_cast<std::string*>(addr) = b.ReadTString();
    else {
      WarnMismatch("string", stored);
      SkipStored(b, stored, true);
    }
  }


  void
  StdStringType::WriteColumn(WriteBuffer& b, void* const* const objs, const std::size_t n,
                             const std::ptrdiff_t offset)
    const
  {
    const std::size_t count = WriteSTLHeader(b, false);
    for (std::size_t i = 0; i < n; ++i)
      WriteElement(b, static_cast<const char*>(objs[i]) + offset);
    b.SetByteCount(count);
  }


  void
  StdStringType::ReadColumn(ReadBuffer& b, void* const* const objs, const std::size_t n,
                            const std::ptrdiff_t offset, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eStdString) {
      // A column stored as TString has no shared header, so the base version reads it object by
      // object.
      MemberType::ReadColumn(b, objs, n, offset, stored);
      return;
    }
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    for (std::size_t i = 0; i < n; ++i)
      *reinterpret_cast<std::string*>(static_cast<char*>(objs[i]) + offset) = b.ReadTString();
    b.CheckEnd(v, "string");
  }

  // --- objects ---------------------------------------------------------------

  std::string
  ObjectType::GetTypeName()
    const
  {
    return fName.empty() ? std::string(GetClass()->GetName()) : fName;
  }


  void
  ObjectType::Describe(ElementDescription& d)
    const
  {
    const std::string name = GetTypeName();
    d.fTypeName = name;
    d.fSize = int(fSize);
    // Names with a code of their own come first; other classes get kObject or kAny by fIsTObject,
    // which alone decides the element class below.
    if (name == "TObject")
      d.fType = kTObject;
    else if (name == "TNamed")
      d.fType = kTNamed;
    else if (name == "TString")
      d.fType = kTString;
    else
      d.fType = fIsTObject ? kObject : kAny;
    d.fElementClass = fIsTObject ? ElementDescription::eObject : ElementDescription::eObjectAny;
  }


  void
  ObjectType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    WriteObject(b, addr, GetClass());
  }


  void
  ObjectType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind == StoredType::eObject)
      ReadObject(b, addr, GetClass(), stored.fClassName);
    else {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
    }
  }

  // --- pointers ---------------------------------------------------------------

  std::string
  PointerType::GetTypeName()
    const
  {
    return std::string(GetClass()->GetName()) + "*";
  }


  void
  PointerType::Describe(ElementDescription& d)
    const
  {
    d.fTypeName = GetTypeName();
    d.fSize = int(sizeof(void*));
    d.fType = fIsTObject ? kObjectP : kAnyP;
    d.fElementClass = fIsTObject ? ElementDescription::eObjectPointer
                                 : ElementDescription::eObjectAnyPointer;
  }


  void
  PointerType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    const void* const p = *static_cast<const void* const*>(addr);
    if (!p) {
      b.WriteUInt32(kNullTag);
      return;
    }
    // The pointer may be to a base part of a larger object, so the object's start and its actual
    // class are written, not the member's declared class.
    WriteObjectPointer(b, fStart(p), fDynamicClass(p));
  }


  void
  PointerType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eObjectPointer) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
      return;
    }
    void*& p = *static_cast<void**>(addr);
    const TClass* actual = nullptr;
    bool isRef = false;
    const std::size_t at = b.GetPos();
    void* const obj = ReadObjectPointer(b, GetClass(), actual, &isRef);
    if (isRef) {
      // The member owns its object: a second owner would delete it twice.
      b.SetPos(at);
      b.Fail("an owned member refers to an object stored elsewhere");
    }
    // The old object goes only now: a read that throws leaves the member with what it had. A
    // stored null also gets here and leaves the member null.
    if (p) {
      // The member owns the object it replaces and, for collections, what
      // they hold (records own their child records).
      const TClass* const old = fDynamicClass(p);
      // The member may point at a base part, but the object has to be destroyed from its start and
      // by its actual class.
      void* const start = const_cast<void*>(fStart(p));
      if (TObject* const t = old->ToTObject(start)) {
        // Tested first because a TMap is a TCollection too, and DeleteAll frees its values as well
        // as its keys.
        if (TMap* const m = dynamic_cast<TMap*>(t))
          m->DeleteAll();
        else if (TCollection* const c = dynamic_cast<TCollection*>(t))
          c->Delete();
      }
      old->Destructor(start);
    }
    // The object comes back as its actual class; the member needs the address of its GetClass()
    // part, which differs when that base is not at offset 0.
    p = obj ? CastToBase(obj, actual, GetClass()) : nullptr;
  }


  // The number of elements lives in another member, which this signature gives no access to, so a
  // call through the general interface is an error.
  void
  CountedArrayType::Write(WriteBuffer&, const void*)
    const
  {
    throw RootIOException("a counted array is written with its count");
  }


  void
  CountedArrayType::Read(ReadBuffer& b, void*, const StoredType&)
    const
  {
    b.Fail("a counted array is read with its count");
  }

  // --- containers ---------------------------------------------------------------

  TClass*
  ContainerType::GetClass()
    const
  {
    return fElement->GetClass();
  }


  std::string
  ContainerType::GetTypeName()
    const
  {
    std::string name = STLNameOfType(fSTLType);
    name += '<';
    if (fValue || fSTLType == kSTLmap || fSTLType == kSTLmultimap || fSTLType == kSTLunorderedmap ||
        fSTLType == kSTLunorderedmultimap) {
      // Maps: the element is the pair; list its two types.
      const TClass* const pair = fElement->GetClass();
      // MakePairClass adds first and then second, so At(0) is the key and At(1) the value.
      const TList* const members = pair->GetListOfDataMembers();
      name += static_cast<const TDataMember*>(members->At(0))->GetMemberType().GetTypeName();
      name += ',';
      name += static_cast<const TDataMember*>(members->At(1))->GetMemberType().GetTypeName();
    } else
      name += fElement->GetTypeName();
    // ROOT keeps closing brackets apart: a vector of vector<int> becomes "vector<vector<int> >".
    if (name.back() == '>')
      name += ' ';
    name += '>';
    return name;
  }


  void
  ContainerType::Describe(ElementDescription& d)
    const
  {
    d.fElementClass = ElementDescription::eSTL;
    d.fType = kStreamer;
    d.fTypeName = GetTypeName();
    d.fSize = int(fSize);
    d.fSTLType = fSTLType;
    // Basic elements give their own code, such as 3 for int. What is not basic, std::string or
    // pointer gets kObject, and that includes nested containers and the pairs of maps.
    if (fElement->GetKind() == eBasic)
      d.fCtype = fElement->GetCode();
    else if (fElement->GetKind() == eStdString)
      d.fCtype = kSTLstring;
    else if (fElement->GetKind() == ePointer)
      d.fCtype = kObjectP;
    else
      d.fCtype = kObject;
  }


  std::shared_ptr<const StoredType>
  ContainerType::GetStoredType()
    const
  {
    return StoredType::FromTypeName(GetTypeName());
  }


  // The same flag goes into the header and to WriteBody: a reader learns the layout from the
  // header, so the two must agree.
  void
  ContainerType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    const std::size_t count = WriteSTLHeader(b, fMemberWise);
    WriteBody(b, addr, fMemberWise);
    b.SetByteCount(count);
  }


  void
  ContainerType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eSTL || !stored.fElement) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
      return;
    }
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    ReadBody(b, addr, stored, memberWise);
    b.CheckEnd(v, stored.fTypeName.c_str());
  }


  void
  ContainerType::ReadElement(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eSTL || !stored.fElement) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, true);
      return;
    }
    // No header is stored here to carry the flag: nested containers are object-wise.
    ReadBody(b, addr, stored, false);
  }


  // The n bodies follow each other under a single header, so they must share one layout.
  void
  ContainerType::WriteColumn(WriteBuffer& b, void* const* const objs, const std::size_t n,
                             const std::ptrdiff_t offset)
    const
  {
    const std::size_t count = WriteSTLHeader(b, fMemberWise);
    for (std::size_t i = 0; i < n; ++i)
      WriteBody(b, static_cast<const char*>(objs[i]) + offset, fMemberWise);
    b.SetByteCount(count);
  }


  void
  ContainerType::ReadColumn(ReadBuffer& b, void* const* const objs, const std::size_t n,
                            const std::ptrdiff_t offset, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eSTL || !stored.fElement) {
      MemberType::ReadColumn(b, objs, n, offset, stored);
      return;
    }
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    for (std::size_t i = 0; i < n; ++i)
      ReadBody(b, static_cast<char*>(objs[i]) + offset, stored, memberWise);
    b.CheckEnd(v, stored.fTypeName.c_str());
  }


  // A version of 0 or less says that a checksum follows to identify the class: version 3 takes 2
  // bytes in all, version 0 takes 6.
  void
  ContainerType::ReadElementVersion(ReadBuffer& b, Version_t& version, UInt_t& checkSum)
    const
  {
    version = b.ReadInt16();
    checkSum = 0;
    if (version <= 0)
      checkSum = b.ReadUInt32();
  }


  void
  ContainerType::WriteElementVersion(WriteBuffer& b)
    const
  {
    const TClass* const cl = fElement->GetClass();
    // Foreign classes, such as the pairs MakePairClass makes with version 0, are identified by
    // checksum, others by their class version.
    if (cl->IsForeign())
      b.WriteBareVersion(0, true, cl->GetCheckSum());
    else
      b.WriteBareVersion(cl->GetClassVersion());
  }


  void
  ContainerPointerType::Describe(ElementDescription& d)
    const
  {
    fContainer->Describe(d);
    d.fTypeName = GetTypeName();
    d.fSize = int(sizeof(void*));
    // A pointer to a vector gets 1 + 40 = 41, while fType stays what the container set.
    d.fSTLType += kOffsetP;
  }


  std::shared_ptr<const StoredType>
  ContainerPointerType::GetStoredType()
    const
  {
    auto s = std::make_shared<StoredType>(*fContainer->GetStoredType());
    s->fKind = StoredType::eSTLPointer;
    s->fTypeName = GetTypeName();
    return s;
  }


  void
  ContainerPointerType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    // A missing container is written as an empty one.
    const void* const c = *static_cast<const void* const*>(addr);
    const bool memberWise = fContainer->IsMemberWise();
    const std::size_t count = WriteSTLHeader(b, memberWise);
    if (c)
      fContainer->WriteBody(b, c, memberWise);
    else {
      // Repeats what WriteBody puts before the elements: the element version when member-wise,
      // then the count, here 0. Without the version a member-wise reader would take the first
      // bytes of the count for it.
      if (memberWise) {
        const TClass* const cl = fContainer->GetClass();
        if (cl->IsForeign())
          b.WriteBareVersion(0, true, cl->GetCheckSum());
        else
          b.WriteBareVersion(cl->GetClassVersion());
      }
      b.WriteInt32(0);
    }
    b.SetByteCount(count);
  }


  void
  ContainerPointerType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    // Both kinds have the same bytes, so a class may turn a container member into a pointer and
    // still read earlier data.
    if ((stored.fKind != StoredType::eSTLPointer && stored.fKind != StoredType::eSTL) ||
        !stored.fElement) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
      return;
    }
    void*& c = *static_cast<void**>(addr);
    // A container already there is read into again; only a null one is made. A pointer written as
    // null thus comes back as an empty container.
    if (!c)
      c = fNew();
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    fContainer->ReadBody(b, c, stored, memberWise);
    b.CheckEnd(v, stored.fTypeName.c_str());
  }

  // --- pairs ------------------------------------------------------------------

  namespace {

    // Wraps a plain function, since MakePairClass is no template and cannot name a member of a
    // pair type it does not know.
    class PairAddress : public MemberAddress {
    public:
      explicit PairAddress(void* (*f)(void*)) : fGet(f) { }
      void* Get(void* object) const override { return fGet(object); }
    private:
      void* (*fGet)(void*);
    };

  }


  TClass*
  MakePairClass(const std::string& name, const std::type_info& type, const std::size_t size,
                void* (*makeNew)(), void (*destroy)(void*), std::shared_ptr<MemberType> first,
                void* (*firstAddr)(void*), std::shared_ptr<MemberType> second,
                void* (*secondAddr)(void*))
  {
    static std::mutex mutex;
    // Covers lookup and registration together; apart, two threads could both miss and make the
    // entry twice.
    std::lock_guard<std::mutex> lock(mutex);
    if (TClass* const known = TClass::GetClass(type))
      return known;
    TClass* const cl = new TClass(name, 0, type);
    cl->SetSize(size);
    cl->SetFactory(makeNew, destroy);
    cl->SetForeign(kTRUE);
    cl->AddDataMember(new TDataMember("first", "", first, new PairAddress(firstAddr)));
    cl->AddDataMember(new TDataMember("second", "", second, new PairAddress(secondAddr)));
    TClass::Register(cl);
    return cl;
  }

}
