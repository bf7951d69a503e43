#ifndef _root_WriteBuffer_h_
#define _root_WriteBuffer_h_

#include <BigEndian.h>
#include <RootFormat.h>
#include <RootIOException.h>
#include <Rtypes.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TClass;
class TFile;

namespace rootio {

  /// Growing big-endian output buffer of one ROOT record, with byte-count
  /// back-patching and the maps that turn repeated objects and classes into
  /// reference tags.
  ///
  /// Positions are in buffer coordinates: the first byte written sits at
  /// `origin`. For an object written into a key, the origin is the key
  /// length, since tags count from the start of the key.
  ///
  /// Writing an object with a byte count:
  ///   const std::size_t c = b.WriteVersion(3);   // reserves the count, writes 3
  ///   ... members ...
  ///   b.SetByteCount(c);
  class WriteBuffer {
  public:
    static const std::size_t kNoByteCount = std::size_t(-1);

    explicit WriteBuffer(std::size_t origin = 0, std::size_t reserve = 1024);

    TFile* GetParent() const { return fParent; }
    void SetParent(TFile* const f) { fParent = f; }

    std::size_t GetOrigin() const { return fOrigin; }
    std::size_t GetPos() const { return fOrigin + fLength; }
    /// Bytes written (not counting the origin).
    std::size_t Length() const { return fLength; }
    const char* Data() const { return fData.data(); }
    char* Data() { return fData.data(); }
    /// Forgets the contents (and the maps) but keeps the allocation.
    void Clear() { fLength = 0; ResetMap(); }
    /// Forgets the contents and restarts at a new origin.
    void Reset(std::size_t origin) { fOrigin = origin; Clear(); }

    template<typename T>
    void
    Write(const T v)
    {
      char* const p = Extend(sizeof(T));
      StoreBigEndian<T>(p, v);
    }
    void WriteUInt8(const std::uint8_t v) { Write(v); }
    void WriteInt8(const std::int8_t v) { Write(v); }
    void WriteInt16(const std::int16_t v) { Write(v); }
    void WriteUInt16(const std::uint16_t v) { Write(v); }
    void WriteInt32(const std::int32_t v) { Write(v); }
    void WriteUInt32(const std::uint32_t v) { Write(v); }
    void WriteInt64(const std::int64_t v) { Write(v); }
    void WriteUInt64(const std::uint64_t v) { Write(v); }
    void WriteFloat(const float v) { Write(v); }
    void WriteDouble(const double v) { Write(v); }
    void WriteBool(const bool v) { Write<std::uint8_t>(v ? 1 : 0); }

    template<typename T>
    void
    WriteArray(const T* const src, const std::size_t n)
    {
      char* const p = Extend(n * sizeof(T));
      StoreBigEndianArray(p, src, n);
    }
    void WriteArray(const bool* src, std::size_t n);
    void WriteRaw(const void* src, std::size_t n);

    /// TString encoding (u8 length, or 255 and an i32 length).
    void WriteTString(const char* s, std::size_t n);
    void WriteTString(const std::string& s) { WriteTString(s.data(), s.size()); }
    /// Characters and a terminating NUL (class names after a new-class tag).
    void WriteCString(const std::string& s);

    /// Reserves 4 bytes for a byte count; returns their position.
    std::size_t ReserveByteCount();
    /// Patches the count reserved at `countPos` to cover everything written
    /// since, with the byte-count bit set.
    void SetByteCount(std::size_t countPos);
    /// Byte count (reserved) and version; returns the count position for
    /// SetByteCount. Version <= 0 is followed by `checkSum`, as ROOT writes
    /// classes without ClassDef.
    std::size_t WriteVersion(Version_t version, std::uint32_t checkSum = 0);
    /// A bare version word (no count), with the checksum for version <= 0
    /// when `withCheckSum`.
    void WriteBareVersion(Version_t version, bool withCheckSum = false, std::uint32_t checkSum = 0);

    /// Overwrites already written bytes (positions in buffer coordinates).
    template<typename T>
    void
    Patch(const std::size_t pos, const T v)
    {
      if (pos < fOrigin || pos - fOrigin + sizeof(T) > fLength)
        throw RootIOException("WriteBuffer: patch outside the written data");
      StoreBigEndian<T>(fData.data() + (pos - fOrigin), v);
    }

    /// Room for n more bytes; returns where they go. The bytes count as
    /// written.
    char* Extend(std::size_t n);

    // Maps of objects and classes already written, giving their tags.
    void MapObject(const void* object, std::size_t countPos);
    /// The tag of an object already written, or 0.
    std::uint32_t FindObjectTag(const void* object) const;
    void MapClass(const TClass* cl, std::size_t tagPos);
    /// The tag of a class already written, or 0.
    std::uint32_t FindClassTag(const TClass* cl) const;
    void ResetMap() { fObjects.clear(); fClasses.clear(); }

    /// Classes whose objects went into this buffer; the file lists their
    /// StreamerInfo.
    void NoteClass(const TClass* cl);
    const std::vector<const TClass*>& GetClassesUsed() const { return fClassesUsed; }
    void ClearClassesUsed() { fClassesUsed.clear(); }

  private:
    std::vector<char> fData;
    std::size_t fLength = 0;
    std::size_t fOrigin;
    TFile* fParent = nullptr;
    std::unordered_map<const void*, std::uint32_t> fObjects;
    std::unordered_map<const TClass*, std::uint32_t> fClasses;
    std::vector<const TClass*> fClassesUsed;
    const TClass* fLastNoted = nullptr;
  };

}

#endif
