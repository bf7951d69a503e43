/*
 * Reads big-endian record data from a block of memory it does not copy, checking each size against
 * the bytes left before moving fCur. Positions seen from outside are absolute and start at
 * fOrigin; fCur counts from the start of the block. Two tables sorted by tag remember the objects
 * and classes already met, so that later references can find them. Flags on the mapped objects,
 * together with the adoption scopes and the dropped list, track who must destroy what. Errors end
 * in Fail, which throws with the context and the offset.
 */
#include <ReadBuffer.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>

namespace rootio {

  ReadBuffer::ReadBuffer(const char* const data, const std::size_t size, const std::size_t origin,
                         std::string context) :
    fData(data), fSize(size), fOrigin(origin), fContext(std::move(context))
  {
    // A null pointer is accepted for an empty buffer.
    if (!data && size)
      throw RootIOException("ReadBuffer: null data");
  }


  namespace {

    /// The first of the tag-sorted pairs whose tag is not below `tag`.
    template<class Pairs>
    auto
    FirstFrom(Pairs& pairs, const std::uint32_t tag) -> decltype(pairs.begin())
    {
      // Tags mostly come in rising: the end is where most go.
      if (pairs.empty() || pairs.back().first < tag)
        return pairs.end();
      // Finds the insertion point for a tag in the middle, which keeps the table sorted.
      return std::lower_bound(pairs.begin(), pairs.end(), tag,
                              [](const typename Pairs::value_type& p, const std::uint32_t t) { return p.first < t; });
    }

    /// The value mapped at `tag`, made (default) when there is none.
    template<class Pairs>
    typename Pairs::value_type::second_type&
    MappedAt(Pairs& pairs, const std::uint32_t tag)
    {
      // The first insertion makes room for 16 entries, saving the small reallocations.
      if (pairs.capacity() == 0)
        pairs.reserve(16);
      const auto it = FirstFrom(pairs, tag);
      if (it != pairs.end() && it->first == tag)
        return it->second;
      // The returned reference points into the table, so use it before anything else is inserted.
      return pairs.insert(it, typename Pairs::value_type(tag, typename Pairs::value_type::second_type()))->second;
    }

    /// The pair mapped at `tag`, or null.
    template<class Pairs>
    auto
    FindAt(Pairs& pairs, const std::uint32_t tag) -> decltype(&*pairs.begin())
    {
      const auto it = FirstFrom(pairs, tag);
      return it != pairs.end() && it->first == tag ? &*it : nullptr;
    }

  }


  // Dropped objects live as long as the buffer and are destroyed here, the latest dropped first.
  ReadBuffer::~ReadBuffer()
  {
    for (auto it = fDropped.rbegin(); it != fDropped.rend(); ++it)
      it->fDestroy(it->fObject, it->fClass);
  }


  // Postpones destroying an object while table entries may still point to it, and flags every
  // object mapped at fromTag or later as dropped. With a null object or class nothing is queued,
  // but the flags are still set.
  void
  ReadBuffer::DropLater(void* const object, const TClass* const cl, const Destroy destroy,
                        const std::uint32_t fromTag)
  {
    if (object && cl)
      fDropped.push_back(DroppedObject { object, cl, destroy });
    for (auto it = FirstFrom(fObjects, fromTag); it != fObjects.end(); ++it)
      it->second.fDropped = true;
  }


  void
  ReadBuffer::SetPos(const std::size_t pos)
  {
    // The first test keeps the subtraction from wrapping. With origin 100 and size 50, positions
    // 100 to 150 are valid, the end included, and 120 sets fCur to 20.
    if (pos < fOrigin || pos - fOrigin > fSize) {
      std::ostringstream msg;
      msg << "position " << pos << " outside the buffer [" << fOrigin << ", " << GetEnd() << "]";
      Fail(msg.str());
    }
    fCur = pos - fOrigin;
  }


  void
  ReadBuffer::Skip(const std::size_t n)
  {
    Need(n);
    fCur += n;
  }


  void
  ReadBuffer::ReadArray(bool* const dst, const std::size_t n)
  {
    NeedElements(n, 1);
    // Converted one by one because a bool may hold just 0 or 1, while a stored byte can have
    // another value; any non-zero byte becomes true.
    for (std::size_t i = 0; i < n; ++i)
      dst[i] = fData[fCur + i] != 0;
    fCur += n;
  }


  void
  ReadBuffer::ReadRaw(void* const dst, const std::size_t n)
  {
    Need(n);
    if (n)
      std::memcpy(dst, fData + fCur, n);
    fCur += n;
  }


  // Checks a count taken from the data before anything is allocated for it. An elementSize of 0
  // skips the comparison with the bytes left, but the upper limit still applies.
  std::size_t
  ReadBuffer::CheckCount(const std::int64_t n, const std::size_t elementSize, const char* const what)
    const
  {
    // Must come before the cast, which would turn a negative count into a huge one.
    if (n < 0) {
      std::ostringstream msg;
      msg << "negative " << what << " " << n;
      Fail(msg.str());
    }
    const std::size_t un = std::size_t(n);
    // Dividing avoids the overflow a product could have. With 10 bytes left and 4-byte elements, 2
    // pass and 3 fail.
    if (elementSize && un > GetRemaining() / elementSize) {
      std::ostringstream msg;
      msg << what << " " << n << " needs " << (elementSize > 1 ? "more than " : "")
          << "the " << GetRemaining() << " bytes left";
      Fail(msg.str());
    }
    if (un > kMaxRecordBytes) {
      std::ostringstream msg;
      msg << what << " " << n << " is too large";
      Fail(msg.str());
    }
    return un;
  }


  std::string
  ReadBuffer::ReadTString()
  {
    // Lengths up to 254 fit in this byte; 300 is stored as 255 followed by a four-byte 300.
    std::size_t n = ReadUInt8();
    if (n == 255) {
      const std::int32_t len = ReadInt32();
      n = CheckCount(len, 1, "string length");
    }
    Need(n);
    std::string s(fData + fCur, n);
    fCur += n;
    return s;
  }


  std::string
  ReadBuffer::ReadCString(const std::size_t maxLength)
  {
    return std::string(ReadCStringView(maxLength));
  }


  // Returns a view into the buffer's own memory, so it must not outlive that data; ReadCString
  // makes a copy instead.
  std::string_view
  ReadBuffer::ReadCStringView(const std::size_t maxLength)
  {
    // One more than maxLength leaves room for the terminator, and the search stops at the end of
    // the data.
    const std::size_t limit = std::min(maxLength + 1, GetRemaining());
    const void* const nul = limit ? std::memchr(fData + fCur, 0, limit) : nullptr;
    if (!nul)
      Fail("unterminated string");
    const std::size_t n = static_cast<const char*>(nul) - (fData + fCur);
    const std::string_view s(fData + fCur, n);
    // Steps over the terminator too: "abc" moves the position by 4.
    fCur += n + 1;
    return s;
  }


  ReadBuffer::Version
  ReadBuffer::ReadVersion()
  {
    Version v;
    v.fStart = GetPos();
    Need(2);
    // Peeks without moving fCur, because the same two bytes are either a version or the upper half
    // of a four-byte byte count.
    const std::uint16_t first = LoadBigEndian<std::uint16_t>(fData + fCur);
    if (first & kByteCountVMask) {
      const std::uint32_t count = ReadUInt32() & ~kByteCountMask;
      // The count covers what follows it, so it must hold at least the two-byte version.
      if (count < 2 || count > GetRemaining()) {
        std::ostringstream msg;
        msg << "byte count " << count << " does not fit the " << GetRemaining() << " bytes left";
        Fail(msg.str());
      }
      // Taken after the count has been read: a header starting at 100 with count 10 ends at 104 +
      // 10 = 114.
      v.fEnd = GetPos() + count;
      v.fVersion = ReadInt16();
      // Such a version identifies the class by checksum, whose four bytes must lie within the
      // counted range.
      if (v.fVersion <= 0) {
        if (GetPos() + 4 > v.fEnd)
          Fail("missing class checksum after version 0");
        v.fCheckSum = ReadUInt32();
      }
    } else
      v.fVersion = ReadInt16();
    return v;
  }


  // For headers that have no byte count. The caller says whether a checksum follows a version of 0
  // or below, since nothing in the data tells.
  ReadBuffer::Version
  ReadBuffer::ReadBareVersion(const bool checksumForZero)
  {
    Version v;
    v.fStart = GetPos();
    v.fVersion = ReadInt16();
    if (v.fVersion <= 0 && checksumForZero)
      v.fCheckSum = ReadUInt32();
    return v;
  }


  void
  ReadBuffer::CheckEnd(const Version& v, const char* const className)
    const
  {
    // Without a byte count the expected end is unknown, so nothing can be checked.
    if (!v.HasByteCount() || v.fEnd == GetPos())
      return;
    std::ostringstream msg;
    msg << "object of class " << className << " (version " << v.fVersion << ") read "
        << (GetPos() < v.fEnd ? "too few" : "too many") << " bytes: ended at " << GetPos()
        << " instead of " << v.fEnd;
    Fail(msg.str());
  }


  // Moves to the recorded end from wherever reading stopped, before or past it.
  void
  ReadBuffer::SkipTo(const Version& v)
  {
    if (!v.HasByteCount())
      Fail("cannot skip an object written without byte count");
    SetPos(v.fEnd);
  }


  // Does not return: callers such as ReadCStringView go on to use values that are valid only if it
  // throws.
  void
  ReadBuffer::Fail(const std::string& what)
    const
  {
    std::ostringstream msg;
    msg << (fContext.empty() ? std::string("ROOT buffer") : fContext) << ": " << what
        << " (at offset " << GetPos() << ")";
    throw RootIOException(msg.str());
  }


  void
  ReadBuffer::FailShort(const std::size_t n)
    const
  {
    std::ostringstream msg;
    msg << "truncated data: " << n << " bytes needed, " << GetRemaining() << " left";
    Fail(msg.str());
  }


  void
  ReadBuffer::NeedElements(const std::size_t n, const std::size_t elementSize)
    const
  {
    // Divides for the same reason as CheckCount, so elementSize must not be 0.
    if (n > GetRemaining() / elementSize) {
      std::ostringstream msg;
      msg << "truncated data: " << n << " elements of " << elementSize << " bytes needed, "
          << GetRemaining() << " bytes left";
      Fail(msg.str());
    }
  }


  void
  ReadBuffer::MapObject(const std::uint32_t tag, void* const object, const TClass* const cl)
  {
    // A tag that is already mapped is reused, and all its flags start afresh.
    MappedObject& m = MappedAt(fObjects, tag);
    m.fObject = object;
    m.fClass = cl;
    m.fDropped = false;
    m.fAdopted = false;
    m.fClaimed = false;
  }


  // Dropped objects are found as well, so the caller has to look at fDropped. The pointer leads
  // into the table and may go stale when another object is mapped.
  const ReadBuffer::MappedObject*
  ReadBuffer::FindObject(const std::uint32_t tag)
    const
  {
    const auto* const p = FindAt(fObjects, tag);
    return p ? &p->second : nullptr;
  }


  void
  ReadBuffer::MapClass(const std::uint32_t tag, const TClass* const cl)
  {
    MappedAt(fClasses, tag) = cl;
  }


  // The result is separate from cl because a tag can be mapped to a null class; cl is left alone
  // when the tag is unknown.
  bool
  ReadBuffer::FindClass(const std::uint32_t tag, const TClass*& cl)
    const
  {
    const auto* const p = FindAt(fClasses, tag);
    if (!p)
      return false;
    cl = p->second;
    return true;
  }


  // Hands the object to the current adoption scope. False means there is no scope and nothing was
  // recorded.
  bool
  ReadBuffer::Adopt(void* const object, const TClass* const cl)
  {
    if (!fAdoption)
      return false;
    fAdoption->fObjects.emplace_back(object, cl);
    // Goes through the whole table because one object can be mapped at several tags.
    for (auto& m : fObjects)
      if (m.second.fObject == object)
        m.second.fAdopted = true;
    return true;
  }


  // Takes an adopted object back out of the scope that keeps it, searching from the current scope
  // outwards. If an object adopted once is mapped at two tags, the first claim removes it and a
  // claim by the other tag returns false.
  bool
  ReadBuffer::ClaimAdopted(const std::uint32_t tag)
  {
    auto* const it = FindAt(fObjects, tag);
    if (!it || !it->second.fAdopted || it->second.fClaimed)
      return false;
    // The adopting scope no longer keeps it.
    for (AdoptionScope* s = fAdoption; s; s = s->fOuter) {
      auto& v = s->fObjects;
      for (auto o = v.begin(); o != v.end(); ++o)
        if (o->first == it->second.fObject) {
          // The erase invalidates the loop's iterators, so the function has to return without
          // another step.
          v.erase(o);
          it->second.fClaimed = true;
          return true;
        }
    }
    return false;
  }


  void
  ReadBuffer::ForgetObjectsFrom(const std::uint32_t tag)
  {
    // Sorting by tag makes these entries the tail of the table. They are just forgotten: no object
    // is destroyed, and classes stay mapped.
    fObjects.erase(FirstFrom(fObjects, tag), fObjects.end());
  }


  // Leaves fDropped alone, so objects waiting there are still destroyed with the buffer.
  void
  ReadBuffer::ResetMap()
  {
    fObjects.clear();
    fClasses.clear();
  }


  ReadBuffer::NestingGuard::NestingGuard(ReadBuffer& b) :
    fBuffer(b)
  {
    if (++fBuffer.fDepth > kMaxNestingDepth) {
      // Undone by hand, because the destructor does not run for a guard whose constructor throws.
      --fBuffer.fDepth;
      fBuffer.Fail("objects nested too deeply");
    }
  }

}
