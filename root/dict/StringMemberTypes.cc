/*
 * Streams TString and std::string members as whole members, as elements of a container and as
 * columns over many objects. The stored kind, not the kind in memory, selects the branch on
 * reading, so a member that changed from one string class to the other still fills. A whole
 * std::string or a column of them sits inside an STL header and a byte count, while a TString and
 * single elements are bare characters. Other stored kinds are reported and passed to SkipStored,
 * leaving the target as it was.
 */
#include <StringMemberTypes.h>

#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <WriteBuffer.h>

namespace rootio {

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
      // The stored form has an STL header ahead of the characters, so StdStringType::Read has to
      // consume it; reading a TString straight away would take header bytes for text.
      std::string tmp;
      StdStringType().Read(b, &tmp, stored);
      s = tmp;
    } else {
      WarnMismatch("TString", stored);
      SkipStored(b, stored, false);
    }
  }


  void
  TStringType::ReadElement(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    // Elements carry no header of their own, whichever class wrote them, so one call covers both
    // stored kinds.
    if (IsStoredString(stored))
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
    // MakeStoredType in TStreamerElement.cc recognises a string under code kStreamer by
    // kSTLstringType or the name "string"; keep these values in step with it.
    d.fSTLType = kSTLstringType;
    d.fCtype = kSTLstring;
  }


  void
  StdStringType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    // The returned position goes back to SetByteCount once the characters are written, since the
    // length is unknown before.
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
    if (IsStoredString(stored))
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
    // One header and one byte count enclose the whole column: three objects give one header, then
    // three strings. With n of 0 the header and count are still written.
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
    // A stored TString column has no shared header to read, so it and the mismatches go to the
    // base class.
    if (stored.fKind != StoredType::eStdString) {
      MemberType::ReadColumn(b, objs, n, offset, stored);
      return;
    }
    bool memberWise = false;
    const ReadBuffer::Version v = ReadSTLHeader(b, memberWise);
    // No string count is read here: n must match the number written, and CheckEnd compares the end
    // reached with the header.
    for (std::size_t i = 0; i < n; ++i)
      *reinterpret_cast<std::string*>(static_cast<char*>(objs[i]) + offset) = b.ReadTString();
    b.CheckEnd(v, "string");
  }

}
