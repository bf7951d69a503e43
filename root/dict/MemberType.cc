/*
 * Holds helpers the member kinds share and the defaults of MemberType itself. STL members are
 * framed by the header functions: the writer reserves a byte count and returns its place, to be
 * filled in after the body, and the reader returns the span the body must end at. The column
 * defaults loop over Write and Read, so a kind that shares one header per column has to override
 * both.
 */
#include <MemberType.h>

#include <ElementCodes.h>
#include <ReadBuffer.h>
#include <RootMessages.h>
#include <StreamerEngine.h>
#include <WriteBuffer.h>

#include <cxxabi.h>
#include <cstdlib>
#include <mutex>
#include <set>

namespace rootio {

  std::string
  DemangledName(const std::type_info& t)
  {
    int status = 0;
    char* const d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : t.name();
    // The demangler allocates with malloc, so its buffer is released with free; after a failure it
    // is null, which free accepts.
    std::free(d);
    return name;
  }


  void
  WarnMismatch(const std::string& ourType, const StoredType& stored)
  {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> warned;
    std::unique_lock<std::mutex> lock(mutex);
    const bool first = warned.insert(std::make_pair(ourType, stored.fTypeName)).second;
    // Unlocked before the message goes out, so that output does not hold up other threads' checks.
    lock.unlock();
    if (first)
      Warning("StreamerInfo", "a member stored as '" + stored.fTypeName +
                                "' cannot be read into a member of type '" + ourType +
                                "'; it keeps its default value");
  }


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
    // The version word alone takes 2 bytes, so a smaller count cannot be valid.
    if (n < 2 || n > b.GetRemaining())
      b.Fail("container byte count " + std::to_string(n) + " does not fit the buffer");
    v.fEnd = b.GetPos() + n;
    const std::uint16_t version = b.ReadUInt16();
    memberWise = (version & kStreamedMemberWise) != 0;
    v.fVersion = Version_t(version & ~kStreamedMemberWise);
    return v;
  }


  std::shared_ptr<const StoredType>
  MemberType::GetStoredType()
    const
  {
    ElementDescription d;
    Describe(d);
    auto s = std::make_shared<StoredType>(*StoredType::FromTypeName(GetTypeName()));
    // Copied before it is changed: the description FromTypeName returns is held through a shared
    // pointer.
    if (fKind == eBasicPointer) {
      s->fKind = StoredType::eBasicPointer;
      s->fCode = fCode;
      s->fCountName = fCountName;
    }
    return s;
  }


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

}
