/*
 * Streams standard containers, and pointers to them, and describes them for the stored layout.
 * Writing puts one header and byte count around a body made by the derived class's WriteBody.
 * Reading takes the header first, lets it choose between member-wise and object-wise form, hands
 * the rest to ReadBody and then checks where the body ended. The pointer kind wraps a container
 * type and uses the same bodies, so a container and a pointer to one share a stored form.
 */
#include <ContainerMemberTypes.h>

#include <ReadBuffer.h>
#include <TClass.h>
#include <TDataMember.h>
#include <WriteBuffer.h>

namespace rootio {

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
    // For maps fElement is the pair type, whose own name must not appear between the brackets, so
    // the two names come from the pair's first two data members.
    if (fValue || fSTLType == kSTLmap || fSTLType == kSTLmultimap || fSTLType == kSTLunorderedmap ||
        fSTLType == kSTLunorderedmultimap) {
      // Maps: the element is the pair; list its two types.
      const TClass* const pair = fElement->GetClass();
      const TList* const members = pair->GetListOfDataMembers();
      name += static_cast<const TDataMember*>(members->At(0))->GetMemberType().GetTypeName();
      name += ',';
      name += static_cast<const TDataMember*>(members->At(1))->GetMemberType().GetTypeName();
    } else
      name += fElement->GetTypeName();
    // Keeps two closing brackets apart: an element named vector<float> gives "vector<vector<float>
    // >". GetStoredType parses this same spelling.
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
    // fCtype tells what the elements are: the basic code itself for numbers, otherwise one of
    // three markers for strings, pointers and everything else.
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


  void
  ContainerType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    const std::size_t count = WriteSTLHeader(b, fMemberWise);
    WriteBody(b, addr, fMemberWise);
    b.SetByteCount(count);
  }


  // The form is taken from the header, not from fMemberWise, so data written object-wise can still
  // be read into a container that would now be written member-wise. A stored type that is no
  // container, or has no element type, is skipped and the object stays as it was.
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


  bool
  ContainerType::Refills(const StoredType& stored)
    const
  {
    return stored.fKind == StoredType::eSTL && stored.fElement && !fHoldsPointers;
  }


  // Elements carry no header of their own, so the body is read directly and object-wise, matching
  // WriteElement, which passes false.
  void
  ContainerType::ReadElement(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eSTL || !stored.fElement) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, true);
      return;
    }
    ReadBody(b, addr, stored, false);
  }


  void
  ContainerType::WriteColumn(WriteBuffer& b, void* const* const objs, const std::size_t n,
                             const std::ptrdiff_t offset)
    const
  {
    const std::size_t count = WriteSTLHeader(b, fMemberWise);
    // One header and byte count cover all n bodies, but each body has its own count and, when
    // member-wise, its own element version. ReadColumn relies on this layout.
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


  void
  ContainerType::ReadElementVersion(ReadBuffer& b, Version_t& version, UInt_t& checkSum)
    const
  {
    version = b.ReadInt16();
    checkSum = 0;
    // A version of zero or less is followed by a checksum. A foreign class is written with version
    // 0, so its checksum is read here; version 3 would end after two bytes.
    if (version <= 0)
      checkSum = b.ReadUInt32();
  }


  void
  ContainerType::WriteElementVersion(WriteBuffer& b)
    const
  {
    const TClass* const cl = fElement->GetClass();
    if (cl->IsForeign())
      b.WriteBareVersion(0, true, cl->GetCheckSum());
    else
      b.WriteBareVersion(cl->GetClassVersion());
  }


  void
  ContainerPointerType::Describe(ElementDescription& d)
    const
  {
    // Must come first: it fills the whole description as for the container held, and the lines
    // below then replace the name and size and shift the STL type by kOffsetP.
    fContainer->Describe(d);
    d.fTypeName = GetTypeName();
    d.fSize = int(sizeof(void*));
    d.fSTLType += kOffsetP;
  }


  std::shared_ptr<const StoredType>
  ContainerPointerType::GetStoredType()
    const
  {
    // Changes a copy, so the container's own stored type keeps its kind. The element type is
    // carried over, and Read needs it.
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
      // The reader expects the element version before the count whenever the header says
      // member-wise, even with no elements. This prefix must stay the same as
      // WriteElementVersion's.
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
    // A container stored by value is accepted too, as its header and body are the same.
    if ((stored.fKind != StoredType::eSTLPointer && stored.fKind != StoredType::eSTL) ||
        !stored.fElement) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
      return;
    }
    // A reference, so that a container made here is stored in the object's member. One already
    // there is reused. fNew must have been set, as MakeContainerPointer does.
    void*& c = *static_cast<void**>(addr);
    if (!c)
      c = fNew();
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    fContainer->ReadBody(b, c, stored, memberWise);
    b.CheckEnd(v, stored.fTypeName.c_str());
  }


  bool
  ContainerPointerType::Refills(const StoredType& stored)
    const
  {
    return (stored.fKind == StoredType::eSTLPointer || stored.fKind == StoredType::eSTL) && stored.fElement &&
           !fContainer->HoldsPointers();
  }

}
