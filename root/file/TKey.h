#ifndef _root_TKey_h_
#define _root_TKey_h_

#include <TNamed.h>

#include <cstdint>
#include <string>
#include <vector>

class TClass;
class TDirectory;
class TFile;
namespace rootio { class ReadBuffer; class WriteBuffer; }

/// Header of one record of a file and the way to its data.
///
/// On disk: i32 fNbytes, i16 version (4; 1004 for 64-bit seeks), i32 fObjlen,
/// u32 fDatime, i16 fKeylen, i16 fCycle, fSeekKey and fSeekPdir (i32, or i64
/// in the long form), then the class name, name and title as TStrings. The
/// record's data (fNbytes - fKeylen bytes) follows the header; it is
/// compressed exactly when its stored size differs from fObjlen.
///
/// Writing a record (objects, baskets): set the names and version, call
/// ComputeKeylen(), stream the object into a WriteBuffer whose origin is
/// fKeylen, then WriteRecord() compresses, places and writes it.
class TKey : public TNamed {
public:
  TKey() = default;
  /// A key for a new record of `className` in `motherDir`; picks the long
  /// form when the file is already past 2 GB and computes fKeylen.
  TKey(const char* name, const char* title, const char* className, TDirectory* motherDir);
  virtual ~TKey();

  Int_t GetNbytes() const { return fNbytes; }
  Int_t GetObjlen() const { return fObjlen; }
  Int_t GetKeylen() const { return fKeylen; }
  Short_t GetCycle() const { return fCycle; }
  Version_t GetKeyVersion() const { return fVersion; }
  UInt_t GetDatime() const { return fDatime; }
  Long64_t GetSeekKey() const { return fSeekKey; }
  Long64_t GetSeekPdir() const { return fSeekPdir; }
  const char* GetClassName() const { return fClassName.Data(); }
  TDirectory* GetMotherDir() const { return fMotherDir; }
  TFile* GetFile() const;
  Bool_t IsCompressed() const { return fObjlen != fNbytes - fKeylen; }
  Bool_t IsLongForm() const { return fVersion > 1000; }

  void SetCycle(Short_t c) { fCycle = c; }
  void SetMotherDir(TDirectory* d) { fMotherDir = d; }
  void SetClassName(const char* c) { fClassName = c; }
  void SetDatime(UInt_t d) { fDatime = d; }
  void SetSeekPdir(Long64_t s) { fSeekPdir = s; }
  /// Switches to the long form (64-bit seeks), as baskets always use.
  void SetLongForm() { if (fVersion < 1000) fVersion += 1000; ComputeKeylen(); }

  /// Reads the object of this record (through the class dictionary);
  /// returns null when its class does not derive from TObject. The caller
  /// owns the object. Throws rootio::RootIOException on malformed data.
  TObject* ReadObj();
  /// Reads the object as `expected` (any registered class), or as the
  /// key's class when `expected` is null; the caller owns it.
  void* ReadObjectAny(const TClass* expected = nullptr);

  // --- record level -------------------------------------------------------

  /// Parses a key header starting at the cursor of `b`. The header of a
  /// basket kept inside its tree's record (`inRecord` false) describes no
  /// record yet: its record length is 0.
  void ReadKeyHeader(rootio::ReadBuffer& b, bool inRecord = true);
  /// Appends the key header (fKeylen bytes) to `b`.
  void FillKeyHeader(rootio::WriteBuffer& b) const;
  /// fKeylen from the version and the three names; stores and returns it.
  Int_t ComputeKeylen();
  /// The record's data, decompressed: exactly fObjlen bytes.
  std::vector<char> ReadObjectBytes() const;
  /// Compresses `n` bytes of data (`settings` = 100*algorithm+level, kept
  /// raw when compression does not shrink them), sets fObjlen and fNbytes,
  /// places the record in the file and writes header and data. The key
  /// length must be final. `extraHeader` bytes (a basket's own header
  /// fields, part of fKeylen) are written right after the key header.
  /// `unlisted`: no record on disk points at this one yet, so it may be
  /// held back (TFile::WriteUnlistedRecord).
  void WriteRecord(const char* data, std::size_t n, Int_t settings,
                   const std::vector<char>& extraHeader = std::vector<char>(), bool unlisted = false);
  /// Gives the record's space back to the file's free list.
  void Delete(Option_t* option = "") override;

  ClassDefOverride(TKey, 4)

protected:
  Version_t fVersion = 4;
  Int_t fNbytes = 0;
  Int_t fObjlen = 0;
  UInt_t fDatime = 0;
  Short_t fKeylen = 0;
  Short_t fCycle = 0;
  Long64_t fSeekKey = 0;
  Long64_t fSeekPdir = 0;
  TString fClassName;
  TDirectory* fMotherDir = nullptr;

private:
  /// Sets fObjlen and fNbytes for `n` bytes of data kept in `stored` bytes
  /// and places the record in the file.
  void PlaceRecord(std::size_t n, std::size_t stored);
  /// The record's header: the key header, then `extraHeader`.
  rootio::WriteBuffer MakeRecordHeader(const std::vector<char>& extraHeader);
};

#endif
