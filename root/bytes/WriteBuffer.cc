/*
 * Appends big-endian data to a growing byte vector, where fLength marks how much counts as written
 * and the rest is spare room. Writes go through Extend, which alone lengthens the data. Byte
 * counts are first written as zero and patched once the object's end is known, while two maps
 * remember where objects and classes were written, so that later references can use a tag.
 */
#include <WriteBuffer.h>

#include <algorithm>
#include <cstring>

namespace rootio {

  WriteBuffer::WriteBuffer(const std::size_t origin, const std::size_t reserve) :
    fData(std::max<std::size_t>(reserve, 16)),
    fOrigin(origin)
  {
  }


  char*
  WriteBuffer::Extend(const std::size_t n)
  {
    if (n > fData.size() - fLength) {
      // The first test keeps the sum in the second from wrapping for a huge n.
      if (n > kMaxRecordBytes || fLength + n > kMaxRecordBytes)
        throw RootIOException("WriteBuffer: object larger than a ROOT buffer can hold");
      fData.resize(std::max(fData.size() * 2, fLength + n));
    }
    // Taken after the resize, which may move the bytes; a later Extend can move them again, so the
    // pointer serves only until the next write.
    char* const p = fData.data() + fLength;
    fLength += n;
    return p;
  }


  void
  WriteBuffer::WriteArray(const bool* const src, const std::size_t n)
  {
    char* const p = Extend(n);
    for (std::size_t i = 0; i < n; ++i)
      p[i] = src[i] ? 1 : 0;
  }


  void
  WriteBuffer::WriteRaw(const void* const src, const std::size_t n)
  {
    // An empty source may be null, which memcpy must not get even for zero bytes.
    if (!n)
      return;
    char* const p = Extend(n);
    std::memcpy(p, src, n);
  }


  void
  WriteBuffer::WriteTString(const char* const s, const std::size_t n)
  {
    // 254 characters take a one-byte prefix; 255 already take five, since the byte 255 marks the
    // long form.
    if (n >= 255) {
      if (n > 0x7FFFFFFF)
        throw RootIOException("WriteBuffer: string too long");
      WriteUInt8(255);
      WriteInt32(std::int32_t(n));
    } else
      WriteUInt8(std::uint8_t(n));
    WriteRaw(s, n);
  }


  void
  WriteBuffer::WriteCString(const std::string& s)
  {
    WriteRaw(s.data(), s.size());
    WriteUInt8(0);
  }


  std::size_t
  WriteBuffer::ReserveByteCount()
  {
    const std::size_t pos = GetPos();
    WriteUInt32(0);
    return pos;
  }


  void
  WriteBuffer::SetByteCount(const std::size_t countPos)
  {
    // The count leaves out its own four bytes: with countPos 100 and the cursor at 116 it is 12,
    // the version word included.
    const std::size_t count = GetPos() - countPos - 4;
    if (count > kMaxMapCount)
      throw RootIOException("WriteBuffer: byte count too large for ROOT");
    Patch<std::uint32_t>(countPos, std::uint32_t(count) | kByteCountMask);
  }


  std::size_t
  WriteBuffer::WriteVersion(const Version_t version, const std::uint32_t checkSum)
  {
    const std::size_t pos = ReserveByteCount();
    WriteInt16(version);
    if (version <= 0)
      WriteUInt32(checkSum);
    return pos;
  }


  void
  WriteBuffer::WriteBareVersion(const Version_t version, const bool withCheckSum,
                                const std::uint32_t checkSum)
  {
    WriteInt16(version);
    if (version <= 0 && withCheckSum)
      WriteUInt32(checkSum);
  }


  void
  WriteBuffer::MapObject(const void* const object, const std::size_t countPos)
  {
    fObjects[object] = std::uint32_t(countPos + kMapOffset);
  }


  std::uint32_t
  WriteBuffer::FindObjectTag(const void* const object)
    const
  {
    const auto it = fObjects.find(object);
    return it == fObjects.end() ? 0 : it->second;
  }


  void
  WriteBuffer::MapClass(const TClass* const cl, const std::size_t tagPos)
  {
    fClasses[cl] = std::uint32_t(tagPos + kMapOffset);
  }


  std::uint32_t
  WriteBuffer::FindClassTag(const TClass* const cl)
    const
  {
    const auto it = fClasses.find(cl);
    return it == fClasses.end() ? 0 : it->second;
  }


  void
  WriteBuffer::NoteClass(const TClass* const cl)
  {
    if (cl == fLastNoted)
      return;
    fLastNoted = cl;
    if (std::find(fClassesUsed.begin(), fClassesUsed.end(), cl) == fClassesUsed.end())
      fClassesUsed.push_back(cl);
  }

}
