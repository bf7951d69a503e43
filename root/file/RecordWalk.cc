/*
 * Steps through a file by the signed length word that starts each record: negative means a gap,
 * positive a key. Next() moves fNext only after a record passes its checks, so after a failure
 * GetEnd() still marks the end of the last good one.
 */
#include <RecordWalk.h>

#include <BigEndian.h>
#include <ReadBuffer.h>
#include <RootIOException.h>
#include <TFile.h>
#include <TKey.h>

#include <algorithm>
#include <vector>

namespace rootio {

  namespace {

    /// The fixed part of a key header up to its key length field.
    const Long64_t kKeylenEnd = 16;
    /// The shortest gap a file marks (its length word).
    const Long64_t kShortestGap = 4;

  }


  RecordWalk::RecordWalk(const TFile& file, const Long64_t begin, const Long64_t fileSize) :
    fFile(file),
    fFileSize(fileSize),
    fNext(begin)
  { }


  RecordWalk::~RecordWalk() = default;


  bool
  RecordWalk::Next()
  {
    // Dropped before any check, so after a false return there is no key and GetKey() must not be
    // called.
    fKey.reset();
    if (fNext + kKeylenEnd > fFileSize)
      return false;
    char word[4];
    fFile.ReadBuffer(word, fNext, 4);
    const Int_t nbytes = LoadBigEndian<Int_t>(word);
    if (nbytes < 0) {
      // Widened before negating, since the most negative Int_t has no positive counterpart. A word
      // of -200 is a gap of 200 bytes.
      const Long64_t length = -Long64_t(nbytes);
      if (length < kShortestGap || length > fFileSize - fNext)
        return false;
      fPos = fNext;
      fLength = length;
      fNext += length;
      return true;
    }
    if (nbytes < kKeylenEnd || nbytes > fFileSize - fNext || !ReadKey())
      return false;
    fPos = fNext;
    fLength = nbytes;
    fNext += nbytes;
    return true;
  }


  bool
  RecordWalk::ReadKey()
  {
    char fixed[kKeylenEnd];
    fFile.ReadBuffer(fixed, fNext, kKeylenEnd);
    // The key length is the last two bytes of the 16 read, at offsets 14 and 15.
    const Short_t keylen = LoadBigEndian<Short_t>(fixed + 14);
    const Int_t nbytes = LoadBigEndian<Int_t>(fixed);
    if (keylen < kKeylenEnd || keylen > nbytes)
      return false;
    const std::vector<char> header = fFile.ReadBytes(fNext, keylen);
    ReadBuffer b(header.data(), header.size());
    std::unique_ptr<TKey> key(new TKey);
    try {
      key->ReadKeyHeader(b);
    } catch (const RootIOException&) {
      // A header that cannot be parsed ends the walk instead of throwing to the caller.
      return false;
    }
    // A basket's key length also covers the basket's own header fields.
    if (key->GetNbytes() != nbytes || key->GetKeylen() != keylen || key->GetSeekKey() != fNext ||
        b.GetPos() > std::size_t(keylen))
      return false;
    fKey = std::move(key);
    return true;
  }

}
