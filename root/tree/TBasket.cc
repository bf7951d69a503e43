/*
 * Fills, writes, reads and checks the entry buffers of a branch. When filling, BeginEntry and
 * EndEntry bracket the bytes put into the write buffer, WriteToFile turns that buffer into a
 * record, and Reset makes it ready for the next entries. When reading, ReadFromRecord or
 * StreamEmbedded builds an image in a second buffer, from which GetEntryBounds cuts single
 * entries. Both images count positions from the start of the key, so fKeylen is where entries
 * begin and fLast is where they end. Offsets that the writer left out stay pending until
 * SetEntrySizes supplies them; AdoptEntries carries an image read back over to the filling side.
 */
#include <TBasket.h>
#include <TFile.h>

#include <BigEndian.h>
#include <ClassStreamer.h>
#include <Compression.h>
#include <MemberTypes.h>
#include <TClass.h>
#include <RootIOException.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

  const Version_t kBasketVersion = 2;
  /// The I/O feature bits of baskets: ROOT leaves out the entry offsets
  /// that the reader can rebuild from the branch's counts.
  const UChar_t kGenerateOffsetMap = 1;
  const UChar_t kKnownIOBits = kGenerateOffsetMap;
  /// Version, buffer size, fNevBufSize, fNevBuf, fLast and the flag byte.
  const Int_t kBasketHeaderBytes = 2 + 4 + 4 + 4 + 4 + 1;

  [[noreturn]] void
  Corrupt(const std::string& context, const std::string& what)
  {
    throw rootio::RootIOException(context + ": corrupt basket: " + what);
  }

}


namespace {

  /// Baskets appear as objects only inside trees saved without flushing
  /// them (crash recovery, other writers); this layer always writes them
  /// as records of their own.
  class BasketStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer&, const void*)
      const override
    {
      throw rootio::RootIOException("baskets are written as records, never inside the tree");
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      static_cast<TBasket*>(obj)->StreamEmbedded(b);
    }
  };

}


ClassImp(TBasket)

ClassDictionary(TBasket)
{
  BaseClass(TKey);
  builder.CustomStreamer(std::make_shared<BasketStreamer>());
}


TBasket::TBasket() { }


TBasket::TBasket(const char* const branchName, const char* const treeName, TDirectory* const dir,
                 const Int_t bufferSize, const bool withOffsets, const Int_t offsetCapacity) :
  TKey(branchName, treeName, "TBasket", dir),
  fBufferSize(bufferSize),
  fNevBufSize(withOffsets ? offsetCapacity : 0),
  fHasOffsets(withOffsets),
  fWrite(0, std::size_t(bufferSize > 0 ? bufferSize : 1024) + 64)
{
  // baskets always use the long key form, and their own header is part of
  // the key length
  SetLongForm();
  // SetLongForm recomputes fKeylen from the key alone, so the 19 bytes of the basket header have
  // to be added after it. Another ComputeKeylen later would lose them and shift the entries.
  fKeylen = Short_t(fKeylen + kBasketHeaderBytes);
  // With fKeylen as its origin the buffer reports positions as they will be in the record: the
  // first entry starts at fKeylen, not 0.
  fWrite.Reset(std::size_t(fKeylen));
  if (withOffsets)
    fEntryOffset.reserve(std::size_t(offsetCapacity > 0 ? offsetCapacity : 16));
}


TBasket::~TBasket() { }


// Shared by records and embedded baskets. The returned flag byte matters to StreamEmbedded only;
// ReadFromRecord ignores it and judges by the size of the data whether there is an offset table.
Int_t
TBasket::ParseHeader(rootio::ReadBuffer& b, const bool inRecord)
{
  ReadKeyHeader(b, inRecord);
  if (fClassName != "TBasket")
    b.Fail(std::string("record of class \"") + fClassName.Data() + "\" where a basket was expected");
  b.ReadInt16();  // basket version: every version has the same header
  fBufferSize = b.ReadInt32();
  fNevBufSize = b.ReadInt32();
  fIOBits = 0;
  if (fNevBufSize < 0) {
    // ROOT 6.12 on: a negative size announces a byte of I/O features
    if (fNevBufSize == std::numeric_limits<Int_t>::min())
      b.Fail("basket entry size out of range");
    // The sign is only a marker: -1000 means a size of 1000 with a feature byte after it. The
    // smallest Int_t has no positive counterpart, which is why it is refused before this negation.
    fNevBufSize = -fNevBufSize;
    fIOBits = b.ReadUInt8();
    // An unknown feature may change the layout of what follows, so the basket is refused rather
    // than misread.
    if (fIOBits & ~kKnownIOBits)
      b.Fail("basket uses I/O features this reader does not know");
  }
  fNevBuf = b.ReadInt32();
  fLast = b.ReadInt32();
  return b.ReadInt8();
}


void
TBasket::CheckRecordSize(const Int_t nbytes, const std::string& context)
{
  // The 26 bytes are the fixed fields of a short-form key, before its three strings. Anything
  // below 45 bytes cannot hold both headers, and the upper limit bounds the allocation made from
  // this size.
  if (nbytes < kBasketHeaderBytes + 26 || std::size_t(nbytes) > rootio::kMaxRecordBytes)
    Corrupt(context, "record size out of range");
}


void
TBasket::ReadFromFile(TFile& file, const Long64_t seek, const Int_t nbytes, const std::string& context,
                      const bool branchUsesOffsets)
{
  CheckRecordSize(nbytes, context);
  fRecord.resize(static_cast<std::size_t>(nbytes));
  file.ReadBuffer(fRecord.data(), seek, nbytes);
  ReadFromRecord(fRecord.data(), nbytes, context, branchUsesOffsets);
}


void
TBasket::ReadFromRecord(const char* const record, const Int_t nbytes, const std::string& context,
                        const bool branchUsesOffsets)
{
  CheckRecordSize(nbytes, context);
  rootio::ReadBuffer header(record, std::size_t(nbytes), 0, context);
  ParseHeader(header, true);
  if (fNbytes != nbytes)
    Corrupt(context, "key size differs from the branch's basket size");
  // The key must cover at least the header bytes just parsed and end inside the record, so that
  // fNbytes - fKeylen below is not negative.
  if (fKeylen < Int_t(header.GetPos()) || fKeylen > fNbytes)
    Corrupt(context, "key length out of range");
  if (fObjlen < 0 || std::size_t(fObjlen) > rootio::kMaxRecordBytes - std::size_t(fKeylen))
    Corrupt(context, "object length out of range");
  // The entries must end between the key header and the end of the unpacked data; ReadOffsets
  // subtracts fLast from the buffer size and relies on this.
  if (fNevBuf < 0 || fLast < fKeylen || fLast > fKeylen + fObjlen)
    Corrupt(context, "entry count or end of data out of range");

  // The image is the header as stored followed by the unpacked data, so stored offsets index it
  // directly.
  fBuffer.resize(std::size_t(fKeylen) + std::size_t(fObjlen));
  std::memcpy(fBuffer.data(), record, std::size_t(fKeylen));
  rootio::Decompress(record + fKeylen, std::size_t(fNbytes - fKeylen),
                     fBuffer.data() + fKeylen, std::size_t(fObjlen), context.c_str());
  ReadOffsets(context, branchUsesOffsets);
}


void
TBasket::ReadOffsets(const std::string& context, const bool branchUsesOffsets)
{
  fEntryOffset.clear();
  fOffsetsPending = false;
  // Whatever lies after fLast is the offset table. With fKeylen 70, fLast 100 and 3 entries, a
  // table of a count and 4 slots takes 20 bytes, so fObjlen is 50 and the image 120 bytes long.
  const std::size_t tableBytes = fBuffer.size() - std::size_t(fLast);
  fHasOffsets = tableBytes >= 4;
  if (!fHasOffsets) {
    if (branchUsesOffsets && (fIOBits & kGenerateOffsetMap) && fNevBuf > 0) {
      // the writer left the offsets out: they follow from the counts
      fHasOffsets = true;
      fOffsetsPending = true;
      return;
    }
    CheckFixedSize(context);
    return;
  }
  // Read in place, every basket: a reading buffer (with its own copy of
  // the context) is only made to report a table that does not fit.
  const char* const table = fBuffer.data() + fLast;
  const Int_t n = rootio::LoadBigEndian<Int_t>(table);
  // ROOT writes fNevBuf + 1 slots (the last one 0); accept exactly fNevBuf too
  if (n < fNevBuf || n > fNevBuf + 1)
    Corrupt(context, "offset table size differs from the entry count");
  if (std::size_t(n) > (tableBytes - 4) / 4) {
    rootio::ReadBuffer b(table, tableBytes, std::size_t(fLast), context);
    b.Skip(4);
    b.CheckCount(n, 4, "entry offsets");
  }
  // Only one offset per entry is kept; the extra slot is dropped, since the last entry ends at
  // fLast.
  fEntryOffset.resize(std::size_t(fNevBuf));
  Int_t previous = fKeylen;
  for (Int_t i = 0; i < fNevBuf; ++i) {
    const Int_t off = rootio::LoadBigEndian<Int_t>(table + 4 + 4 * std::size_t(i));
    // Equal neighbours are accepted: they describe an empty entry. Order and range together keep
    // the bounds that GetEntryBounds returns inside the data.
    if (off < previous || off > fLast)
      Corrupt(context, "entry offsets out of order or outside the data");
    fEntryOffset[std::size_t(i)] = off;
    previous = off;
  }
}


// GetEntryBounds computes positions from fNevBufSize without looking at the data, so this check
// has to come first. Ten entries of 8 bytes need 80 bytes between fKeylen and fLast. The product
// is taken in 64 bits so that it cannot overflow, and a basket without entries passes with any
// size.
void
TBasket::CheckFixedSize(const std::string& context)
  const
{
  // fixed-size entries: fNevBufSize is the size of each
  if (fNevBuf > 0 &&
      (fNevBufSize <= 0 || Long64_t(fNevBufSize) * fNevBuf > Long64_t(fLast) - Long64_t(fKeylen)))
    Corrupt(context, "entries of fixed size do not fit the data");
}


// Adds up the sizes from fKeylen on. With fKeylen 70, fLast 100 and sizes 10, 0 and 20 the offsets
// become 70, 80 and 80, and the sum ends at 100 as it must.
void
TBasket::SetEntrySizes(const std::vector<Long64_t>& sizes, const std::string& context)
{
  if (sizes.size() != std::size_t(fNevBuf))
    Corrupt(context, "entry sizes do not match the entry count");
  const Long64_t data = Long64_t(fLast) - Long64_t(fKeylen);
  std::vector<Int_t>& offsets = fEntryOffset;
  offsets.resize(sizes.size());
  Long64_t at = fKeylen;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Each size is compared with the data before it is added, so a huge size cannot overflow the
    // sum.
    if (sizes[i] < 0 || sizes[i] > data || at + sizes[i] > fLast) {
      std::ostringstream msg;
      msg << "its entries' counts claim more than the " << data << " bytes of data it holds";
      Corrupt(context, msg.str());
    }
    offsets[i] = Int_t(at);
    at += sizes[i];
  }
  if (at != fLast) {
    std::ostringstream msg;
    msg << "its entries' counts account for " << at - fKeylen << " of its " << data << " bytes of data";
    Corrupt(context, msg.str());
  }
  // Cleared only once the sizes fit exactly; after a failure GetEntryBounds still refuses the
  // basket.
  fOffsetsPending = false;
}


void
TBasket::GetEntryBounds(const Int_t i, std::size_t& start, std::size_t& end)
  const
{
  if (i < 0 || i >= fNevBuf)
    throw rootio::RootIOException("basket entry index out of range");
  if (fOffsetsPending)
    throw rootio::RootIOException("basket entry offsets not rebuilt");
  if (fHasOffsets) {
    start = std::size_t(fEntryOffset[std::size_t(i)]);
    end = i + 1 < fNevBuf ? std::size_t(fEntryOffset[std::size_t(i) + 1]) : std::size_t(fLast);
  } else {
    // With fKeylen 70 and entries of 8 bytes, entry 2 is [86, 94).
    start = std::size_t(fKeylen) + std::size_t(i) * std::size_t(fNevBufSize);
    end = start + std::size_t(fNevBufSize);
  }
}


void
TBasket::BeginEntry()
{
  fEntryStart = fWrite.GetPos();
  if (fHasOffsets)
    fEntryOffset.push_back(Int_t(fEntryStart));
}


Int_t
TBasket::EndEntry()
{
  const Int_t nbytes = Int_t(fWrite.GetPos() - fEntryStart);
  // The first entry after construction or Reset sets the size that the later ones must have.
  if (!fHasOffsets && fNevBuf == 0)
    fNevBufSize = nbytes;
  else if (!fHasOffsets && nbytes != fNevBufSize)
    throw rootio::RootIOException(std::string("branch ") + GetName() +
                                  ": entries of a branch without offsets must have one size");
  ++fNevBuf;
  // With offsets, fNevBufSize is a capacity and is kept above the entry count: at 1000, the
  // thousandth entry raises it to 2000.
  if (fHasOffsets && fNevBuf >= fNevBufSize)
    fNevBufSize = fNevBufSize > 0 ? 2 * fNevBufSize : 10;
  // the object map is per entry, as in ROOT
  fWrite.ResetMap();
  return nbytes;
}


Int_t
TBasket::WriteToFile(const Int_t index, const Int_t settings)
{
  // Taken before the offset table goes into the same buffer, as the position afterwards would
  // include the table.
  fLast = GetLast();
  // data part: the entries, then (in the same buffer) the offset table with
  // one extra, zero slot
  if (fHasOffsets) {
    // The count includes the zero slot: 3 entries give a count of 4, three offsets and a 0, 20
    // bytes in all.
    fWrite.WriteInt32(Int_t(fEntryOffset.size()) + 1);
    fWrite.WriteArray(fEntryOffset.data(), fEntryOffset.size());
    fWrite.WriteInt32(0);
  }
  rootio::WriteBuffer header(0, kBasketHeaderBytes);
  header.WriteInt16(kBasketVersion);
  header.WriteInt32(fBufferSize);
  header.WriteInt32(fNevBufSize);
  header.WriteInt32(fNevBuf);
  header.WriteInt32(fLast);
  header.WriteInt8(0);
  // These 19 bytes are the ones the constructor added to fKeylen; a field added here must be
  // counted in kBasketHeaderBytes too.
  const std::vector<char> extra(header.Data(), header.Data() + header.Length());
  SetCycle(Short_t(index));
  // The tree lists the basket only when it is next saved.
  WriteRecord(fWrite.Data(), fWrite.Length(), settings, extra, true);
  return fNbytes;
}


void
TBasket::Reset(const Int_t offsetCapacity)
{
  // Also drops the offset table that WriteToFile appended, so it must run before the next
  // BeginEntry. The key length still holds, because name, title and form stay the same.
  fWrite.Reset(std::size_t(fKeylen));
  fEntryOffset.clear();
  fNevBuf = 0;
  fNevBufSize = fHasOffsets ? offsetCapacity : 0;
  fLast = 0;
}


void
TBasket::StreamEmbedded(rootio::ReadBuffer& b)
{
  // the key fields as the key streamer writes them, then the basket header
  Int_t flag = ParseHeader(b, false);
  fBuffer.clear();
  fEntryOffset.clear();
  fOffsetsPending = false;
  // flag: 1 with offsets, 2 without; +10 the buffer follows, +40 so do
  // displacements, +80 the offsets were left out to be rebuilt
  const bool generated = flag >= 80;
  if (generated)
    flag -= 80;
  // A flag of 91 becomes 11 once the 80 is taken off: offsets are used and the buffer follows. A
  // flag of 12 means fixed-size entries with the buffer.
  fHasOffsets = flag % 10 != 2;
  if (!flag && !generated)
    return;
  if (fNevBuf < 0 || fLast < 0 || fKeylen < 0)
    b.Fail("embedded basket with negative sizes");
  if (fHasOffsets && fNevBuf > 0 && generated) {
    fOffsetsPending = true;
  } else if (fHasOffsets && fNevBuf > 0) {
    const Int_t n = b.ReadInt32();
    if (n < fNevBuf || n > fNevBuf + 1)
      b.Fail("embedded basket offset table size differs from the entry count");
    // Checked before the resize, so a wrong count is not turned into a large allocation.
    b.CheckCount(n, 4, "entry offsets");
    fEntryOffset.resize(std::size_t(n));
    b.ReadArray(fEntryOffset.data(), std::size_t(n));
    fEntryOffset.resize(std::size_t(fNevBuf));
    if (flag > 40) {
      const Int_t nd = b.ReadInt32();
      b.CheckCount(nd, 4, "entry displacements");
      b.Skip(std::size_t(nd) * 4);
    }
  }
  if (flag == 1 || flag > 10) {
    // The buffer starts at the key, so fLast is its full length, key header included. Offsets are
    // not compared with it here; CheckEmbedded does that.
    b.CheckCount(fLast, 1, "embedded basket buffer");
    fBuffer.resize(std::size_t(fLast));
    b.ReadRaw(fBuffer.data(), std::size_t(fLast));
  }
}


// The first claim sets the owner, and the same branch may claim again. This keeps two branches
// from using one basket object.
bool
TBasket::ClaimFor(const TBranch* const branch)
{
  if (fOwner && fOwner != branch)
    return false;
  fOwner = branch;
  return true;
}


void
TBasket::CheckEmbedded(const std::string& context)
{
  if (fBuffer.empty() && fNevBuf > 0)
    Corrupt(context, "embedded basket without its buffer");
  // A negative fLast turns into a huge unsigned value and fails here as well.
  if (fLast < fKeylen || std::size_t(fLast) > fBuffer.size())
    Corrupt(context, "end of data out of range");
  if (!fHasOffsets) {
    CheckFixedSize(context);
    return;
  }
  Int_t previous = fKeylen;
  // While offsets are pending the table is empty and this loop checks nothing; SetEntrySizes then
  // does the checking.
  for (const Int_t off : fEntryOffset) {
    if (off < previous || off > fLast)
      Corrupt(context, "entry offsets out of order or outside the data");
    previous = off;
  }
}


void
TBasket::AdoptEntries(const TBasket& from, const std::string& context, const bool movable)
{
  if (from.fKeylen != fKeylen && !movable)
    throw rootio::RootIOException(context + ": cannot continue a basket written under a key of another length");
  if (from.fHasOffsets != fHasOffsets || from.fOffsetsPending)
    throw rootio::RootIOException(context + ": cannot continue a basket whose entry offsets differ from the branch's");
  if (from.fLast < from.fKeylen || std::size_t(from.fLast) > from.fBuffer.size())
    Corrupt(context, "end of data out of range");
  fWrite.Reset(std::size_t(fKeylen));
  fWrite.WriteRaw(from.fBuffer.data() + from.fKeylen, std::size_t(from.fLast - from.fKeylen));
  fEntryOffset = from.fEntryOffset;
  // Offsets count from the key start, so they move with the key length: from a key of 70 to one of
  // 78, offset 90 becomes 98. Tags inside the entries are not adjusted, hence the refusal above.
  for (Int_t& off : fEntryOffset)
    off += fKeylen - from.fKeylen;
  fNevBuf = from.fNevBuf;
  // Restores what EndEntry maintains: 25 entries with a capacity of 0 step through 10 and 20 to
  // 40.
  if (!fHasOffsets)
    fNevBufSize = from.fNevBufSize;
  else
    while (fNevBuf >= fNevBufSize)
      fNevBufSize = fNevBufSize > 0 ? 2 * fNevBufSize : 10;
  fBufferSize = std::max(fBufferSize, from.fBufferSize);
}
