#ifndef _root_TFile_h_
#define _root_TFile_h_

#include <TDirectoryFile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TStreamerInfo;

/// A ROOT file: header, top directory, keys, free segments and the list of
/// class layouts (StreamerInfo) of the objects stored.
///
/// Options: "read" (or ""), "new"/"create" (fails on an existing file),
/// "recreate", "update" (keeps the keys, adds new ones; creates the file
/// when absent). A file that cannot be opened or is not a valid ROOT file
/// is a zombie; TFile::Open returns null for those.
///
/// Closing a writable file writes the StreamerInfo record, the keys list
/// and directory record of every modified directory, the free segments and
/// the header. A file destroyed without Close closes itself.
///
/// While a file is open for writing, its header on disk names no free
/// segments record, as that of a file not closed. Opening a file that was
/// not closed (its writer killed, a power cut), for reading or update,
/// recovers it as ROOT does: its records are walked from the first one, and
/// the keys of the top directory and the StreamerInfo record found make up
/// the file again, with a warning; the walk ends at the first bytes that are
/// no record, and a recovered file opened for update is written on from
/// there (and properly closed at Close). Trees save themselves every so
/// often (TTree::SetAutoSave) so that a recovered file holds their entries
/// up to the last save.
class TFile : public TDirectoryFile {
public:
  /// Version written into the header (6.06/00), whose record layouts this
  /// layer writes.
  static const Int_t kWriterVersion = 60600;

  TFile();
  TFile(const char* name, Option_t* option = "", const char* title = "", Int_t compress = 1);
  virtual ~TFile();

  static TFile* Open(const char* name, Option_t* option = "", const char* title = "",
                     Int_t compress = 1, Int_t netopt = 0);

  Bool_t IsOpen() const;
  Bool_t IsWritable() const override { return fWritable && fFd >= 0; }
  TFile* GetFile() const override { return const_cast<TFile*>(this); }
  void Close(Option_t* option = "") override;
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  /// Why the file is a zombie (empty otherwise).
  const std::string& GetErrorMessage() const { return fErrorMessage; }
  const char* GetOption() const { return fOption.c_str(); }

  Int_t GetVersion() const { return fVersion; }
  Long64_t GetEND() const { return fEND; }
  Long64_t GetSize() const { return fFileSize; }
  Int_t GetCompressionSettings() const { return fCompress; }
  Int_t GetCompressionLevel() const { return fCompress % 100; }
  Int_t GetCompressionAlgorithm() const { return fCompress / 100; }
  void SetCompressionLevel(Int_t level);
  void SetCompressionAlgorithm(Int_t algorithm);
  void SetCompressionSettings(Int_t settings) { fCompress = settings; }
  Long64_t GetSeekInfo() const { return fSeekInfo; }
  Int_t GetNbytesInfo() const { return fNbytesInfo; }
  Long64_t GetSeekFree() const { return fSeekFree; }
  Int_t GetNbytesFree() const { return fNbytesFree; }
  /// Free segments [first, last] (last inclusive); the last one is the
  /// open end of the file.
  const std::vector<std::pair<Long64_t, Long64_t>>& GetFreeSegments() const { return fFree; }

  /// A new list (the caller owns it and its elements) of the class layouts
  /// stored in the file, each a TStreamerInfo with the class name and class
  /// version; null when the file has none or cannot be read.
  TList* GetStreamerInfoList();
  /// The file's layouts, read once and kept by the file (null if none).
  const TList* GetStreamerInfoCache();
  /// Writes the StreamerInfo record when classes were added since it was
  /// last written (the old record is freed once the new one is on disk).
  void WriteStreamerInfo();
  /// Whether the file was not closed and was recovered when opened.
  Bool_t IsRecovered() const { return fRecovered; }
  /// The file's layout of `className` at `version`, or (version -1) the
  /// only or highest one; matches `checkSum` when it is non-zero and the
  /// version is <= 0. Null when the file has none.
  const TStreamerInfo* FindStreamerInfo(const std::string& className, Int_t version,
                                        UInt_t checkSum = 0);
  /// FindStreamerInfo among the layouts the file holds on disk only (not
  /// those of classes written into it since): what it gives for a class
  /// stays the same while the file is open.
  const TStreamerInfo* FindStoredStreamerInfo(const std::string& className, Int_t version,
                                              UInt_t checkSum = 0);
  /// A number no other file object of the process had: it tells a file
  /// from one opened later at the same place in memory.
  std::uint64_t GetSerial() const { return fSerial; }
  /// Marks the layout of `cl` (and what it depends on) as stored in this
  /// file, so that the StreamerInfo record lists it.
  void TagStreamerInfo(const TClass* cl);

  // --- record level: used by keys, directories and baskets ----------------

  /// Reads `n` bytes at `pos`; throws rootio::RootIOException when the range
  /// lies outside the file.
  void ReadBuffer(char* dst, Long64_t pos, Long64_t n) const;
  std::vector<char> ReadBytes(Long64_t pos, Long64_t n) const;
  /// Writes `n` bytes at `pos`.
  void WriteBuffer(const char* src, Long64_t pos, Long64_t n);
  /// Writes a record at `pos`: its `keylen` header bytes and its `n` bytes
  /// of data right after. Only for a record that nothing on disk points at
  /// yet (a basket, until its tree is next saved): it may wait in memory,
  /// with the records written after it, until the next other write, read or
  /// close, so that a tree's baskets reach the file in a few large writes.
  /// A writer killed meanwhile leaves the file it would have left killed
  /// before the first of them.
  void WriteUnlistedRecord(Long64_t pos, const char* header, Int_t keylen, const char* data, Long64_t n);
  /// Room for such a record of up to `bytes` bytes, for it to be made in
  /// place (its header, then its data) and handed over by TakeUnlistedRoom;
  /// null for a record too large to wait, which WriteUnlistedRecord writes
  /// at once. The room stays valid until the next unlisted record.
  char* GetUnlistedRoom(std::size_t bytes);
  /// Takes the record of `bytes` bytes at `pos` made in `room`, as
  /// WriteUnlistedRecord takes one.
  void TakeUnlistedRoom(Long64_t pos, char* room, std::size_t bytes);
  /// Space for a record of `nbytes`: a gap that fits (exactly, or leaving
  /// room for a gap marker) or the end of the file.
  Long64_t AllocateSegment(Int_t nbytes);
  /// Returns a record's space to the free list and marks the gap on disk.
  void FreeSegment(Long64_t pos, Int_t nbytes);
  /// Large files (64-bit pointers) once past 2 GB.
  Bool_t IsLarge() const;

private:
  void Init(Bool_t create);
  void ReadHeader();
  void WriteHeader();
  void ReadFreeSegments();
  void WriteFreeSegments();
  /// Rebuilds the keys of the top directory and the place of the
  /// StreamerInfo record from the records of a file that was not closed.
  void Recover();
  /// Readies an existing file for writing: its free segments (unless it
  /// was recovered), its header marked as that of a file being written.
  void BeginUpdate();
  void MarkBeingWritten();
  TList* ReadStreamerInfoRecord();
  void CreateTopDirectory();
  void MakeZombieWith(const std::string& message);
  void CloseDescriptor();
  void CheckWritable() const;
  /// pwrite of all `n` bytes.
  void Put(const char* src, Long64_t pos, Long64_t n) const;
  /// Writes the records waiting in memory. Const: it changes what is in
  /// the file no more than a read does (both are the file's bytes).
  void FlushPending() const;

  int fFd = -1;
  std::string fOption;
  std::string fErrorMessage;
  Bool_t fWritable = kFALSE;
  Bool_t fClosed = kFALSE;
  Int_t fVersion = kWriterVersion;
  Long64_t fBEGIN = 100;
  Long64_t fEND = 0;
  Long64_t fFileSize = 0;
  Long64_t fSeekFree = 0;
  Int_t fNbytesFree = 0;
  Int_t fNbytesNameFile = 0;
  Int_t fCompress = 1;
  Long64_t fSeekInfo = 0;
  Int_t fNbytesInfo = 0;
  std::vector<std::pair<Long64_t, Long64_t>> fFree;
  TList* fStreamerInfoCache = nullptr;
  /// The stored layouts of each class, in the order of the record: every
  /// object read looks its layout up.
  std::unordered_map<std::string, std::vector<const TStreamerInfo*>> fStreamerInfoByName;
  Bool_t fStreamerInfoRead = kFALSE;
  /// Classes whose layout this file lists, in the order first used.
  std::vector<const TClass*> fClassesWritten;
  Bool_t fInfoModified = kFALSE;
  /// Set while the free segments record is placed: it goes at the end.
  Bool_t fAllocateAtEnd = kFALSE;
  Bool_t fRecovered = kFALSE;
  std::uint64_t fSerial = NextSerial();

  static std::uint64_t NextSerial();
  /// Records a recovery found out of date (keys lists, free segments, an
  /// older StreamerInfo), freed when the file is opened for update.
  std::vector<std::pair<Long64_t, Int_t>> fObsolete;
  /// Unlisted records waiting to be written: fPendingSize bytes from
  /// fPendingSeek on (room made once, never zeroed).
  mutable std::unique_ptr<char[]> fPending;
  mutable std::size_t fPendingSize = 0;
  mutable Long64_t fPendingSeek = 0;
};

#endif
