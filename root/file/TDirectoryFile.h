#ifndef _root_TDirectoryFile_h_
#define _root_TDirectoryFile_h_

#include <TDatime.h>
#include <TDirectory.h>
#include <TUUID.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace rootio { class ReadBuffer; class WriteBuffer; }

/// A directory of a file: its keys (ROOT's order: new names at the end, a
/// new cycle of an existing name in front of the older cycles) and its
/// directory record.
///
/// Directory record (60 bytes, class version 5; 1005 with 64-bit seeks):
/// u16 version, u32 fDatimeC, u32 fDatimeM, i32 fNbytesKeys, i32 fNbytesName,
/// fSeekDir, fSeekParent, fSeekKeys, u16 UUID version, 16 UUID bytes, then
/// zero padding up to 60 bytes.
class TDirectoryFile : public TDirectory {
public:
  /// The directory record's size in files of version >= 40000.
  static const Int_t kRecordSize = 60;

  TDirectoryFile() = default;
  virtual ~TDirectoryFile();

  TFile* GetFile() const override { return fFile; }
  Bool_t IsWritable() const override;
  TList* GetListOfKeys() const override { return const_cast<TList*>(&fKeys); }
  Int_t GetNkeys() const override { return fKeys.GetSize(); }
  TKey* GetKey(const char* name, Short_t cycle = 9999) const override;
  TObject* Get(const char* namecycle) override;
  void* GetObjectChecked(const char* namecycle, const TClass* expected) override;
  TDirectory* GetDirectory(const char* path) override;
  Int_t WriteTObject(const TObject* obj, const char* name = nullptr, Option_t* option = "",
                     Int_t bufsize = 0) override;
  Int_t WriteObjectAny(const void* obj, const TClass* cl, const char* name,
                       Option_t* option = "", Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  void Close(Option_t* option = "") override;

  /// A new subdirectory (written at once), or the existing one of that name.
  virtual TDirectory* mkdir(const char* name, const char* title = "");

  Long64_t GetSeekDir() const { return fSeekDir; }
  Long64_t GetSeekKeys() const { return fSeekKeys; }
  Int_t GetNbytesKeys() const { return fNbytesKeys; }
  Int_t GetNbytesName() const { return fNbytesName; }
  const TUUID& GetUUID() const { return fUUID; }

  /// Adds a key under ROOT's order rules and gives it its cycle (one more
  /// than the highest existing cycle of its name) unless it has one.
  void AppendKey(TKey* key);
  /// Takes a key out of the list (the caller owns it afterwards).
  void RemoveKey(TKey* key);

  // --- record level, used by TFile ----------------------------------------
  void FillDirectoryRecord(rootio::WriteBuffer& b) const;
  void ReadDirectoryRecord(rootio::ReadBuffer& b);
  /// Reads the keys list at fSeekKeys (and the subdirectories lazily).
  void ReadKeys();
  /// Writes the keys list (freeing the old one) and the directory record.
  void SaveDirectory();
  /// Writes the directory record in place.
  void WriteDirectoryHeader();
  void SetModified() { fModified = kTRUE; }

protected:
  /// Splits "name;cycle".
  static void DecodeNameCycle(const char* namecycle, std::string& name, Short_t& cycle);
  /// A read subdirectory for a key of class TDirectory(File).
  TDirectoryFile* OpenSubdirectory(TKey* key);

  TFile* fFile = nullptr;
  TDatime fDatimeC;
  TDatime fDatimeM;
  Int_t fNbytesKeys = 0;
  Int_t fNbytesName = 0;
  Long64_t fSeekDir = 0;
  Long64_t fSeekParent = 0;
  Long64_t fSeekKeys = 0;
  TUUID fUUID;
  TList fKeys;
  /// The keys of each name (any order), for lookups without a scan.
  std::unordered_map<std::string, std::vector<TKey*>> fKeysByName;
  /// Deletes every key.
  void DeleteKeys();
  Bool_t fModified = kFALSE;
  /// Subdirectories read or made, owned.
  TList fSubdirectories;
};

#endif
