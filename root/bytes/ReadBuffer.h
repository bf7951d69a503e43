#ifndef _root_ReadBuffer_h_
#define _root_ReadBuffer_h_

#include <BigEndian.h>
#include <RootFormat.h>
#include <RootIOException.h>
#include <Rtypes.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TClass;
class TFile;

namespace rootio {

  /// Reading cursor over the bytes of one ROOT buffer (a key's object, a
  /// basket, a keys list...). Every read checks the length against what is
  /// left and throws RootIOException naming the context and the position.
  ///
  /// Positions are in "buffer coordinates": the first byte of the data sits
  /// at `origin`. For a key's object the origin is the key length, because
  /// ROOT counts object and class tags from the start of the key.
  ///
  /// The buffer also holds the maps of the objects and classes read so far,
  /// which the pointer tags of later objects refer to.
  class ReadBuffer {
  public:
    /// The version header of an object: optional byte count, version and,
    /// for version <= 0 with a byte count, the class checksum.
    struct Version {
      Version_t fVersion = 0;
      std::uint32_t fCheckSum = 0;
      std::size_t fStart = 0;   ///< position of the first byte of the header
      std::size_t fEnd = 0;     ///< position just past the object; 0 without byte count
      bool HasByteCount() const { return fEnd != 0; }
    };

    /// An entry of the object map: the object read at a tag and its class.
    struct MappedObject {
      void* fObject = nullptr;
      const TClass* fClass = nullptr;
      /// Read only to be dropped (or inside such an object): it goes with
      /// the buffer, so nothing that outlives the read may refer to it.
      bool fDropped = false;
      /// Read whole where a reference was expected and adopted (see
      /// AdoptionScope): one owning slot may still take it, once.
      bool fAdopted = false;
      bool fClaimed = false;
    };

    /// `data` holds `size` bytes, which must stay valid while reading.
    /// `context` names what is read (file and key) in error messages.
    ReadBuffer(const char* data, std::size_t size, std::size_t origin = 0,
               std::string context = std::string());

    const std::string& GetContext() const { return fContext; }
    void SetContext(const std::string& c) { fContext = c; }

    /// The file the buffer was read from (for its StreamerInfo), if any.
    TFile* GetParent() const { return fParent; }
    void SetParent(TFile* const f) { fParent = f; }

    std::size_t GetOrigin() const { return fOrigin; }
    std::size_t GetPos() const { return fOrigin + fCur; }
    std::size_t GetEnd() const { return fOrigin + fSize; }
    std::size_t GetRemaining() const { return fSize - fCur; }
    /// Moves to a position in buffer coordinates, within [origin, end].
    void SetPos(std::size_t pos);
    void Skip(std::size_t n);

    /// Pointer to the next n bytes (checked), without consuming them.
    const char* Peek(std::size_t n) const { Need(n); return fData + fCur; }
    const char* GetCurrent() const { return fData + fCur; }

    template<typename T>
    T
    Read()
    {
      Need(sizeof(T));
      const T v = LoadBigEndian<T>(fData + fCur);
      fCur += sizeof(T);
      return v;
    }
    std::uint8_t ReadUInt8() { return Read<std::uint8_t>(); }
    std::int8_t ReadInt8() { return Read<std::int8_t>(); }
    std::int16_t ReadInt16() { return Read<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return Read<std::uint16_t>(); }
    std::int32_t ReadInt32() { return Read<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }
    std::int64_t ReadInt64() { return Read<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return Read<std::uint64_t>(); }
    float ReadFloat() { return Read<float>(); }
    double ReadDouble() { return Read<double>(); }
    /// One byte; any non-zero value is true.
    bool ReadBool() { return Read<std::uint8_t>() != 0; }

    /// n big-endian values into dst (n is checked against what is left).
    template<typename T>
    void
    ReadArray(T* const dst, const std::size_t n)
    {
      NeedElements(n, sizeof(T));
      LoadBigEndianArray(dst, fData + fCur, n);
      fCur += n * sizeof(T);
    }
    void ReadArray(bool* dst, std::size_t n);
    void ReadRaw(void* dst, std::size_t n);

    /// A count read from the file that announces n elements of `elementSize`
    /// bytes each: throws unless that many bytes are left. Use it before
    /// allocating for the elements.
    std::size_t CheckCount(std::int64_t n, std::size_t elementSize, const char* what) const;

    /// TString encoding: u8 length (255: an i32 length follows), then bytes.
    std::string ReadTString();
    /// A NUL-terminated string of at most maxLength characters.
    std::string ReadCString(std::size_t maxLength = 1024);
    /// As ReadCString, but the characters stay where they are in the
    /// buffer's data (followed by their NUL), valid as long as that data.
    std::string_view ReadCStringView(std::size_t maxLength = 1024);

    /// Reads a version header. Without the byte-count bit the 16-bit word is
    /// a bare version and the count is absent.
    Version ReadVersion();
    /// A version written bare, without byte count (TObject, member-wise
    /// element classes); version <= 0 is followed by a checksum when
    /// `checksumForZero`.
    Version ReadBareVersion(bool checksumForZero);
    /// Throws unless the cursor is exactly at the end the header announced.
    void CheckEnd(const Version& v, const char* className) const;
    /// Moves to the end the header announced (for objects that are skipped).
    void SkipTo(const Version& v);

    /// Throws RootIOException "<context>: <what> at offset <pos>".
    [[noreturn]] void Fail(const std::string& what) const;

    // Maps of objects and classes read, keyed by their tag (position + kMapOffset).
    void MapObject(std::uint32_t tag, void* object, const TClass* cl);
    const MappedObject* FindObject(std::uint32_t tag) const;
    void MapClass(std::uint32_t tag, const TClass* cl);
    /// Whether a class was mapped at the tag; `cl` may then be null for a
    /// class unknown to the dictionary.
    bool FindClass(std::uint32_t tag, const TClass*& cl) const;
    void ResetMap();
    /// Destroys an object read only to be dropped, with all it holds.
    typedef void (*Destroy)(void* object, const TClass* cl);
    /// Keeps an object that was read only to be dropped until the buffer
    /// goes away (then `destroy` gets it), so that tags pointing into it
    /// stay valid meanwhile; the objects mapped from `fromTag` on (it and
    /// what it holds) are marked as dropped.
    void DropLater(void* object, const TClass* cl, Destroy destroy, std::uint32_t fromTag);
    ~ReadBuffer();
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    /// What an object pointer read here may be. A slot that owns its
    /// object takes only an object of its own (a reference to one read
    /// before would make a second owner, or make an object own itself or
    /// its owner), or once an adopted object; a slot that refers to an
    /// object owned elsewhere (a tree's list of its branches' leaves, a
    /// leaf's count leaf) takes only a reference, or where an enclosing
    /// reader adopts them an object written whole in its place; an object
    /// read to be dropped may be either.
    enum EPointerSlots { eOwningSlots, eReferenceSlots, eAdoptingSlots, eDroppedSlots };
    EPointerSlots GetPointerSlots() const { return fSlots; }
    /// Sets what the pointers read while the scope lives may be; the
    /// contents of an object read anew are its own again (owning).
    class SlotScope {
    public:
      SlotScope(ReadBuffer& b, const EPointerSlots slots) : fBuffer(b), fSaved(b.fSlots) { b.fSlots = slots; }
      ~SlotScope() { fBuffer.fSlots = fSaved; }
      SlotScope(const SlotScope&) = delete;
      SlotScope& operator=(const SlotScope&) = delete;
    private:
      ReadBuffer& fBuffer;
      EPointerSlots fSaved;
    };
    /// Forgets the objects mapped at tags from `tag` on: a failed read
    /// destroyed them, and a later reference must not reach them.
    void ForgetObjectsFrom(std::uint32_t tag);

    /// Collects the objects read whole where only a reference to an object
    /// owned elsewhere was expected (ROOT writes a tree's count leaf first
    /// inside the leaf that counts by it), for the enclosing reader that
    /// can tell their owners; outside such a scope they are refused.
    class AdoptionScope {
    public:
      explicit AdoptionScope(ReadBuffer& b) : fBuffer(b), fOuter(b.fAdoption) { b.fAdoption = this; }
      ~AdoptionScope() { fBuffer.fAdoption = fOuter; }
      AdoptionScope(const AdoptionScope&) = delete;
      AdoptionScope& operator=(const AdoptionScope&) = delete;
      std::vector<std::pair<void*, const TClass*>> fObjects;
    private:
      friend class ReadBuffer;
      ReadBuffer& fBuffer;
      AdoptionScope* fOuter;
    };
    bool CanAdopt() const { return fAdoption != nullptr; }
    /// Hands such an object to the enclosing scope; false when there is none.
    bool Adopt(void* object, const TClass* cl);
    /// Lets an owning slot take the adopted object at `tag` (from then on
    /// the slot's own, no longer the adopting scope's); false when it is not
    /// adopted or another slot took it already.
    bool ClaimAdopted(std::uint32_t tag);

    /// Guards the depth of nested objects against hostile recursion.
    class NestingGuard {
    public:
      explicit NestingGuard(ReadBuffer& b);
      ~NestingGuard() { --fBuffer.fDepth; }
      NestingGuard(const NestingGuard&) = delete;
      NestingGuard& operator=(const NestingGuard&) = delete;
    private:
      ReadBuffer& fBuffer;
    };

  private:
    void
    Need(const std::size_t n)
      const
    {
      if (n > fSize - fCur)
        FailShort(n);
    }
    void NeedElements(std::size_t n, std::size_t elementSize) const;
    [[noreturn]] void FailShort(std::size_t n) const;

    const char* fData;
    std::size_t fSize;
    std::size_t fCur = 0;
    std::size_t fOrigin;
    std::string fContext;
    TFile* fParent = nullptr;
    int fDepth = 0;
    EPointerSlots fSlots = eOwningSlots;
    AdoptionScope* fAdoption = nullptr;
    // Sorted by tag. An entry maps a few objects and classes, mostly in the
    // order of their tags: two arrays cost an allocation or two per
    // buffer, where hash maps took one per object.
    std::vector<std::pair<std::uint32_t, MappedObject>> fObjects;
    std::vector<std::pair<std::uint32_t, const TClass*>> fClasses;
    struct DroppedObject {
      void* fObject;
      const TClass* fClass;
      Destroy fDestroy;
    };
    std::vector<DroppedObject> fDropped;
  };

}

#endif
