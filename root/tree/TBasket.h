#ifndef _root_TBasket_h_
#define _root_TBasket_h_

#include <TKey.h>
#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <string>
#include <vector>

class TBranch;
class TDirectory;
class TFile;

/// A buffer of consecutive entries of one branch.
///
/// In memory a basket holds the image ROOT reads and writes: the key header
/// (fKeylen bytes) followed by the entries, so that entry offsets and the
/// object tags inside entries count from the start of the key, as on disk.
/// Variable-size entries carry an offset table; fixed-size ones do not, and
/// fNevBufSize is then the size of one entry.
///
/// On disk a basket is a long-form key (version 1004) of class "TBasket",
/// named after the branch and titled after the tree, whose header adds
/// version, buffer size, fNevBufSize, fNevBuf, fLast and a flag byte; its
/// data part (entries, then the offset table) may be compressed.
class TBasket : public TKey {
public:
  TBasket();
  /// A basket to fill for a branch, with the key's name (branch) and title
  /// (tree) fixed at once: they decide the key length and so the offsets.
  TBasket(const char* branchName, const char* treeName, TDirectory* dir, Int_t bufferSize,
          bool withOffsets, Int_t offsetCapacity);
  virtual ~TBasket();

  // ---- reading
  /// Reads basket `index` of a branch from its record of `nbytes` at `seek`
  /// and checks every size and offset against what the record holds.
  /// `branchUsesOffsets`: the branch's entries vary in size (its entry
  /// offset length is positive), so a basket without an offset table must
  /// have left it for the reader to rebuild.
  void ReadFromFile(TFile& file, Long64_t seek, Int_t nbytes, const std::string& context,
                    bool branchUsesOffsets = false);
  /// The same from the `nbytes` of the record read already (ahead).
  void ReadFromRecord(const char* record, Int_t nbytes, const std::string& context,
                      bool branchUsesOffsets = false);
  /// Bounds [start, end) of entry i within the buffer image.
  void GetEntryBounds(Int_t i, std::size_t& start, std::size_t& end) const;
  /// The buffer image (key header included).
  const char* GetBufferData() const { return fBuffer.data(); }
  std::size_t GetBufferSize() const { return fBuffer.size(); }

  // ---- writing
  rootio::WriteBuffer& GetWriteBuffer() { return fWrite; }
  /// Marks the start of a new entry.
  void BeginEntry();
  /// Counts the entry just written; returns its size in bytes.
  Int_t EndEntry();
  /// Bytes of the image so far (key header and entries), ROOT's fLast.
  Int_t GetLast() const { return Int_t(fWrite.GetPos()); }
  /// Writes the basket as a record with cycle `index` and the compression
  /// `settings`; returns fNbytes.
  Int_t WriteToFile(Int_t index, Int_t settings);
  /// Empties a written basket for the next entries (keeping its memory).
  void Reset(Int_t offsetCapacity);

  Int_t GetNevBuf() const { return fNevBuf; }
  Int_t GetNevBufSize() const { return fNevBufSize; }
  bool HasOffsets() const { return fHasOffsets; }
  /// Whether the entry offsets are left to the reader (ROOT 6.12's
  /// generated offset map): entries are unreadable until SetEntrySizes.
  bool NeedsEntrySizes() const { return fOffsetsPending; }
  /// Builds the offsets of an entry table left to the reader from the
  /// size of each entry; they must fill the data exactly.
  void SetEntrySizes(const std::vector<Long64_t>& sizes, const std::string& context);
  /// Takes over the entries of `from` (a basket read) to continue filling
  /// after them. Entries holding object tags (counted from the key start)
  /// are not `movable` to a key of another length.
  void AdoptEntries(const TBasket& from, const std::string& context, bool movable);

  /// Reads an embedded basket (a tree saved without flushing its baskets).
  void StreamEmbedded(rootio::ReadBuffer& b);
  /// Marks an embedded basket as owned by `branch`; false when another
  /// branch owns it already.
  bool ClaimFor(const TBranch* branch);
  /// Checks an embedded basket's image and builds its entry table.
  void CheckEmbedded(const std::string& context);

private:
  static void CheckRecordSize(Int_t nbytes, const std::string& context);
  /// Key fields and basket header; returns the flag byte.
  Int_t ParseHeader(rootio::ReadBuffer& b, bool inRecord);
  void ReadOffsets(const std::string& context, bool branchUsesOffsets);
  /// Checks the entries of a basket without offsets against its data.
  void CheckFixedSize(const std::string& context) const;

  // basket header
  Int_t fBufferSize = 0;
  Int_t fNevBufSize = 0;
  Int_t fNevBuf = 0;
  Int_t fLast = 0;
  UChar_t fIOBits = 0;              ///< ROOT 6.12's I/O features of the basket
  bool fHasOffsets = false;
  bool fOffsetsPending = false;

  std::vector<char> fBuffer;        ///< image read (key header + data)
  std::vector<char> fRecord;        ///< the record as stored (reused)
  std::vector<Int_t> fEntryOffset;  ///< start of each entry in the image
  rootio::WriteBuffer fWrite;       ///< image being filled (origin = fKeylen)
  std::size_t fEntryStart = 0;
  const TBranch* fOwner = nullptr;

  ClassDefOverride(TBasket, 2)
};

#endif
