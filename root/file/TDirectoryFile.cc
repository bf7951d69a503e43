/*
 * Reads, looks up and writes the contents of one directory of a file. Lookups split a path or name
 * and cycle, find the key in an index by name, and then read the object or open the subdirectory
 * behind it. Writing goes the other way: an object is streamed into a buffer, its record is placed
 * in the file, and then its key joins the list in memory. The list itself reaches the disk in
 * SaveDirectory, which Write calls at once and Close calls if fModified is set. The ordered list
 * fKeys and the index fKeysByName hold the same keys and must be changed together.
 */
#include <TDirectoryFile.h>

#include <Compression.h>
#include <ReadBuffer.h>
#include <RootFormat.h>
#include <RootMessages.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TFile.h>
#include <TKey.h>
#include <WriteBuffer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

  bool
  IsDirectoryClass(const char* const className)
  {
    return !std::strcmp(className, "TDirectory") || !std::strcmp(className, "TDirectoryFile");
  }

  /// Makes `dir` current for the lifetime of the object.
  class CurrentDirectoryContext {
  public:
    // The member is initialised before the body runs, so fSaved holds the directory that was
    // current before cd(). The destructor puts it back on an exception too.
    explicit CurrentDirectoryContext(TDirectory* dir) : fSaved(TDirectory::CurrentDirectory()) { dir->cd(); }
    ~CurrentDirectoryContext() { TDirectory::CurrentDirectory() = fSaved; }
  private:
    TDirectory* fSaved;
  };

}


TDirectoryFile::~TDirectoryFile()
{
  DeleteMemoryObjects();
  fSubdirectories.Delete();
  DeleteKeys();
  ReleaseCurrent();
}


void
TDirectoryFile::DeleteKeys()
{
  // The index borrows the pointers that fKeys owns, so it is emptied before the keys are deleted.
  fKeysByName.clear();
  fKeys.Delete();
}


Bool_t
TDirectoryFile::IsWritable()
  const
{
  return fFile && fFile->IsWritable();
}


// Splits at the last semicolon, with 9999 standing for "no particular cycle". "h;3" gives "h" and
// 3, while "h", "h;", "h;*", "h;x" and "h;40000" all give "h" and 9999. The suffix is cut off even
// when it is no usable number.
void
TDirectoryFile::DecodeNameCycle(const char* const namecycle, std::string& name, Short_t& cycle)
{
  name = namecycle ? namecycle : "";
  cycle = 9999;
  const std::size_t semi = name.rfind(';');
  if (semi == std::string::npos)
    return;
  const std::string c = name.substr(semi + 1);
  name.erase(semi);
  if (c.empty() || c == "*")
    return;
  char* end = nullptr;
  const long v = std::strtol(c.c_str(), &end, 10);
  // The whole suffix must be digits that fit a Short_t, or the cycle stays at 9999.
  if (end && !*end && v >= 0 && v < 32768)
    cycle = Short_t(v);
}


// For 9999 the whole vector is scanned for the highest cycle, since the index keeps no order. For
// another cycle only an exact match counts, and best is still null when none is found.
TKey*
TDirectoryFile::GetKey(const char* const name, const Short_t cycle)
  const
{
  const auto it = fKeysByName.find(name ? name : "");
  if (it == fKeysByName.end())
    return nullptr;
  TKey* best = nullptr;
  for (TKey* const k : it->second) {
    if (cycle == 9999) {
      if (!best || k->GetCycle() > best->GetCycle())
        best = k;
    } else if (k->GetCycle() == cycle)
      return k;
  }
  return best;
}


void
TDirectoryFile::AppendKey(TKey* const key)
{
  key->SetMotherDir(this);
  std::vector<TKey*>& sameName = fKeysByName[key->GetName()];
  if (sameName.empty()) {
    // A cycle of zero or less means that none has been chosen. WriteObjectAny passes 0 for a new
    // object and the old cycle for an overwritten one, which is kept here.
    if (key->GetCycle() <= 0)
      key->SetCycle(1);
    fKeys.Add(key);
  } else {
    TKey* newest = sameName.front();
    for (TKey* const k : sameName)
      if (k->GetCycle() > newest->GetCycle())
        newest = k;
    if (key->GetCycle() <= 0)
      key->SetCycle(Short_t(newest->GetCycle() + 1));
    // The newest cycle comes first among the keys of a name.
    TObject* firstOfName = nullptr;
    // With a;1, b;1 in the list, a new "a" gets cycle 2 and the order becomes a;2, a;1, b;1. The
    // scan finds a match because the index has just shown that the name is in the list.
    for (Int_t i = 0, n = fKeys.GetSize(); i < n && !firstOfName; ++i)
      if (!std::strcmp(fKeys.At(i)->GetName(), key->GetName()))
        firstOfName = fKeys.At(i);
    fKeys.AddBefore(firstOfName, key);
  }
  sameName.push_back(key);
  fModified = kTRUE;
}


void
TDirectoryFile::RemoveKey(TKey* const key)
{
  fKeys.Remove(key);
  const auto it = fKeysByName.find(key->GetName());
  if (it != fKeysByName.end()) {
    // The key is only taken out and not deleted, and its name must still be readable here. A name
    // left without keys is dropped from the index.
    it->second.erase(std::remove(it->second.begin(), it->second.end(), key), it->second.end());
    if (it->second.empty())
      fKeysByName.erase(it);
  }
  fModified = kTRUE;
}


// Walks the path one component at a time, opening subdirectories on the way. "f.root:/a//b/../c"
// loses everything up to the colon, starts at the file because of the slash, and goes through a,
// b, back to a, then c. The result is null as soon as a component is missing or names something
// other than a directory.
TDirectory*
TDirectoryFile::GetDirectory(const char* const path)
{
  if (!path || !*path || !std::strcmp(path, "."))
    return this;
  std::string p = path;
  if (p.find(':') != std::string::npos)
    p = p.substr(p.find(':') + 1);
  TDirectory* dir = this;
  if (!p.empty() && p[0] == '/') {
    dir = fFile ? static_cast<TDirectory*>(fFile) : this;
    p.erase(0, 1);
  }
  std::size_t start = 0;
  while (dir && start < p.size()) {
    const std::size_t slash = p.find('/', start);
    const std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Moved on before the checks below, so that a skipped component cannot stall the loop.
    start = slash == std::string::npos ? p.size() : slash + 1;
    if (part.empty() || part == ".")
      continue;
    if (part == "..") {
      // At the top ".." stays where it is.
      dir = dir->GetMotherDir() ? dir->GetMotherDir() : dir;
      continue;
    }
    TDirectoryFile* const df = dynamic_cast<TDirectoryFile*>(dir);
    if (!df)
      return nullptr;
    TKey* const key = df->GetKey(part.c_str());
    dir = key && IsDirectoryClass(key->GetClassName()) ? df->OpenSubdirectory(key) : nullptr;
  }
  return dir;
}


// Subdirectories are matched by the position of their record and not by name, so a second request
// for the same key returns the object already in memory.
TDirectoryFile*
TDirectoryFile::OpenSubdirectory(TKey* const key)
{
  for (Int_t i = 0, n = fSubdirectories.GetSize(); i < n; ++i) {
    TDirectoryFile* const d = static_cast<TDirectoryFile*>(fSubdirectories.At(i));
    if (d->GetSeekDir() == key->GetSeekKey())
      return d;
  }
  TDirectoryFile* const d = new TDirectoryFile();
  // Set before the reads below, as ReadKeys fetches its bytes through fFile.
  d->fFile = fFile;
  d->fMother = this;
  d->SetNameTitle(key->GetName(), key->GetTitle());
  d->fSeekDir = key->GetSeekKey();
  d->fNbytesName = key->GetKeylen();
  // Until it is added to fSubdirectories the new directory has no owner, so a failed read must
  // delete it here.
  try {
    const std::vector<char> data = key->ReadObjectBytes();
    rootio::ReadBuffer b(data.data(), data.size(), 0,
                         std::string(fFile->GetName()) + ": directory '" + key->GetName() + "'");
    d->ReadDirectoryRecord(b);
    d->ReadKeys();
  } catch (...) {
    delete d;
    throw;
  }
  fSubdirectories.Add(d);
  return d;
}


TObject*
TDirectoryFile::Get(const char* const namecycle)
{
  if (!namecycle || !*namecycle)
    return nullptr;
  std::string path = namecycle;
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    TDirectory* const d = GetDirectory(path.substr(0, slash).c_str());
    return d ? d->Get(path.substr(slash + 1).c_str()) : nullptr;
  }
  std::string name;
  Short_t cycle;
  DecodeNameCycle(namecycle, name, cycle);
  // An object in memory stands in for the newest cycle only; asking for "h;2" goes to the file
  // even if an "h" is in memory.
  if (cycle == 9999)
    if (TObject* const o = fList.FindObject(name.c_str()))
      return o;
  TKey* const key = GetKey(name.c_str(), cycle);
  if (!key)
    return nullptr;
  if (IsDirectoryClass(key->GetClassName()))
    return OpenSubdirectory(key);
  return key->ReadObj();
}


// Finds the name as Get does, but returns an untyped pointer, so the caller must use it as the
// class it passed in `expected`. Keys are read with ReadObjectAny, with no separate branch for
// directories.
void*
TDirectoryFile::GetObjectChecked(const char* const namecycle, const TClass* const expected)
{
  if (!namecycle || !*namecycle)
    return nullptr;
  std::string path = namecycle;
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    TDirectory* const d = GetDirectory(path.substr(0, slash).c_str());
    return d ? d->GetObjectChecked(path.substr(slash + 1).c_str(), expected) : nullptr;
  }
  std::string name;
  Short_t cycle;
  DecodeNameCycle(namecycle, name, cycle);
  if (cycle == 9999)
    if (TObject* const o = fList.FindObject(name.c_str()))
      return expected ? expected->ToVoid(o) : o;
  TKey* const key = GetKey(name.c_str(), cycle);
  if (!key)
    return nullptr;
  return key->ReadObjectAny(expected);
}


Int_t
TDirectoryFile::WriteTObject(const TObject* const obj, const char* const name, Option_t* const option,
                             const Int_t bufsize)
{
  if (!obj)
    return 0;
  const TClass* const cl = obj->IsA();
  return WriteObjectAny(cl->ToVoid(obj), cl, name && *name ? name : obj->GetName(), option, bufsize);
}


// Returns the size of the new record, or 0 if nothing was written. Failures while streaming or
// writing come out as exceptions.
Int_t
TDirectoryFile::WriteObjectAny(const void* const obj, const TClass* const cl, const char* const name,
                               Option_t* const option, Int_t)
{
  if (!obj || !cl)
    return 0;
  if (!IsWritable()) {
    rootio::Error("TDirectoryFile::WriteObjectAny",
                  "directory '" + std::string(GetName()) + "' of a file opened read-only");
    return 0;
  }
  const std::string opt = option ? option : "";
  Short_t cycle = 0;
  if (opt.find("overwrite") != std::string::npos || opt.find("Overwrite") != std::string::npos ||
      opt.find("WriteDelete") != std::string::npos) {
    // Only the newest cycle is replaced, and its number is reused: with cycles 1 and 2 present,
    // overwriting leaves 1 and writes a new 2.
    if (TKey* const old = GetKey(name)) {
      cycle = old->GetCycle();
      old->Delete();
      RemoveKey(old);
      delete old;
    }
  }
  const TObject* const tobj = cl->IsTObject() ? cl->ToTObject(const_cast<void*>(obj)) : nullptr;
  const char* const title = tobj ? tobj->GetTitle() : "object title";
  TKey* const key = new TKey(name, title, cl->GetName(), this);
  key->SetCycle(cycle);
  try {
    rootio::WriteBuffer b(std::size_t(key->GetKeylen()), 4096);
    b.SetParent(fFile);
    rootio::WriteKeyObject(b, obj, cl);
    // ROOT leaves small objects raw.
    const Int_t settings = b.Length() > 256 ? fFile->GetCompressionSettings() : 0;
    key->WriteRecord(b.Data(), b.Length(), settings);
    // Remembers the classes used, so that their layouts go into the file's StreamerInfo list when
    // that is next written.
    for (const TClass* const used : b.GetClassesUsed())
      fFile->TagStreamerInfo(used);
  } catch (...) {
    delete key;
    throw;
  }
  // Listed only after the record has been written, so a failed write leaves no key that points to
  // nothing.
  AppendKey(key);
  return key->GetNbytes();
}


Int_t
TDirectoryFile::Write(const char*, const Int_t option, const Int_t bufsize)
  const
{
  TDirectoryFile* const self = const_cast<TDirectoryFile*>(this);
  if (!IsWritable())
    return 0;
  Int_t nbytes = 0;
  {
    // The objects are written with this directory as the current one. The scope ends before the
    // subdirectories, which set their own.
    CurrentDirectoryContext context(self);
    TIter next(&fList);
    while (TObject* const o = next())
      nbytes += o->Write(nullptr, option, bufsize);
  }
  TIter nextDir(&fSubdirectories);
  while (TObject* const d = nextDir())
    nbytes += d->Write(nullptr, option, bufsize);
  // Saved whatever fModified says, and after the objects, whose new keys must be in the list.
  self->SaveDirectory();
  return nbytes;
}


void
TDirectoryFile::Close(Option_t*)
{
  if (IsWritable()) {
    TIter nextDir(&fSubdirectories);
    // Closed first, while the file can still take their keys lists.
    while (TObject* const d = nextDir())
      static_cast<TDirectoryFile*>(d)->Close();
    if (fModified)
      SaveDirectory();
  }
  DeleteMemoryObjects();
  ReleaseCurrent();
}


// An existing directory of that name is opened, even in a read-only file, but a name taken by
// another kind of object gives null. Paths with a slash are refused, so nested directories are
// made one level at a time.
TDirectory*
TDirectoryFile::mkdir(const char* const name, const char* const title)
{
  if (!name || !*name || std::strchr(name, '/'))
    return nullptr;
  if (TKey* const key = GetKey(name))
    return IsDirectoryClass(key->GetClassName()) ? OpenSubdirectory(key) : nullptr;
  if (!IsWritable())
    return nullptr;
  TDirectoryFile* const d = new TDirectoryFile();
  d->fFile = fFile;
  d->fMother = this;
  d->SetNameTitle(name, title ? title : "");
  d->fSeekParent = fSeekDir;
  TKey* const key = new TKey(name, d->GetTitle(), "TDirectory", this);
  // No names precede the directory record here, so it starts right behind the key, at fSeekDir +
  // fNbytesName.
  d->fNbytesName = key->GetKeylen();
  // The record must exist before its seek can go into it: write a first
  // image, then the final one in place.
  std::vector<char> placeholder(kRecordSize, 0);
  key->WriteRecord(placeholder.data(), placeholder.size(), 0);
  d->fSeekDir = key->GetSeekKey();
  // Makes Close write a keys list for the new directory even if nothing is ever put into it.
  d->fModified = kTRUE;
  d->WriteDirectoryHeader();
  AppendKey(key);
  fSubdirectories.Add(d);
  return d;
}


void
TDirectoryFile::FillDirectoryRecord(rootio::WriteBuffer& b)
  const
{
  // One large seek switches all three to 64 bits. The short form takes 30 bytes and the UUID 18,
  // which is 48 padded to 60; the long form takes 42 + 18 = 60. Both fill the same space, so a
  // record can change form in place.
  const bool isLong = fSeekDir > rootio::kStartBigFile || fSeekParent > rootio::kStartBigFile ||
                      fSeekKeys > rootio::kStartBigFile;
  const std::size_t start = b.GetPos();
  b.WriteInt16(Short_t(isLong ? 1005 : 5));
  b.WriteUInt32(fDatimeC.Get());
  b.WriteUInt32(fDatimeM.Get());
  b.WriteInt32(fNbytesKeys);
  b.WriteInt32(fNbytesName);
  if (isLong) {
    b.WriteInt64(fSeekDir);
    b.WriteInt64(fSeekParent);
    b.WriteInt64(fSeekKeys);
  } else {
    b.WriteInt32(Int_t(fSeekDir));
    b.WriteInt32(Int_t(fSeekParent));
    b.WriteInt32(Int_t(fSeekKeys));
  }
  fUUID.FillBuffer(b);
  while (b.GetPos() - start < std::size_t(kRecordSize))
    b.WriteUInt8(0);
}


void
TDirectoryFile::ReadDirectoryRecord(rootio::ReadBuffer& b)
{
  const Version_t version = b.ReadInt16();
  fDatimeC.Set(b.ReadUInt32());
  fDatimeM.Set(b.ReadUInt32());
  fNbytesKeys = b.ReadInt32();
  fNbytesName = b.ReadInt32();
  if (version > 1000) {
    fSeekDir = b.ReadInt64();
    fSeekParent = b.ReadInt64();
    fSeekKeys = b.ReadInt64();
  } else {
    fSeekDir = b.ReadInt32();
    fSeekParent = b.ReadInt32();
    fSeekKeys = b.ReadInt32();
  }
  // The UUID takes 18 bytes, 2 of version and 16 of data. A shorter record leaves fUUID as it was.
  if (b.GetRemaining() >= 18)
    fUUID.ReadBuffer(b);
  if (fNbytesKeys < 0 || fSeekKeys < 0 || fSeekDir < 0)
    b.Fail("directory record with negative sizes or seeks");
}


void
TDirectoryFile::ReadKeys()
{
  DeleteKeys();
  // A directory whose keys list was never saved has no seek, and simply has no keys.
  if (fSeekKeys <= 0)
    return;
  if (fNbytesKeys < 30)
    throw rootio::RootIOException(std::string(fFile->GetName()) + ": directory '" + GetName() +
                                  "': keys list of " + std::to_string(fNbytesKeys) + " bytes");
  const std::vector<char> record = fFile->ReadBytes(fSeekKeys, fNbytesKeys);
  rootio::ReadBuffer hb(record.data(), record.size(), 0,
                        std::string(fFile->GetName()) + ": keys list of '" + GetName() + "'");
  TKey header;
  header.ReadKeyHeader(hb);
  // The sizes below come from this header, so it must not claim more than the bytes read.
  if (header.GetNbytes() > fNbytesKeys)
    hb.Fail("keys list key longer than the record");
  // Declared outside the branch because `data` points into it until the loop below is done.
  std::vector<char> decompressed;
  const char* data = record.data() + header.GetKeylen();
  std::size_t size = std::size_t(header.GetNbytes() - header.GetKeylen());
  if (header.IsCompressed()) {
    decompressed = rootio::Decompress(data, size, std::size_t(header.GetObjlen()), hb.GetContext().c_str());
    data = decompressed.data();
    size = decompressed.size();
  }
  rootio::ReadBuffer b(data, size, std::size_t(header.GetKeylen()), hb.GetContext());
  const std::size_t nkeys = b.CheckCount(b.ReadInt32(), 26, "number of keys");
  for (std::size_t i = 0; i < nkeys; ++i) {
    TKey* const key = new TKey();
    try {
      key->ReadKeyHeader(b);
    } catch (...) {
      delete key;
      throw;
    }
    key->SetMotherDir(this);
    fKeys.Add(key);
    // Added directly and not through AppendKey, which keeps the stored order and cycles and leaves
    // fModified alone.
    fKeysByName[key->GetName()].push_back(key);
  }
}


void
TDirectoryFile::WriteDirectoryHeader()
{
  // A directory without a place in the file yet is passed over silently.
  if (!IsWritable() || fSeekDir <= 0)
    return;
  fDatimeM = TDatime();
  rootio::WriteBuffer b(0, kRecordSize);
  FillDirectoryRecord(b);
  fFile->WriteBuffer(b.Data(), fSeekDir + fNbytesName, Long64_t(b.Length()));
}


void
TDirectoryFile::SaveDirectory()
{
  if (!IsWritable())
    return;
  // Kept before the new values replace them, so that the old list can be freed at the end.
  const Long64_t oldSeek = fSeekKeys;
  const Int_t oldBytes = fNbytesKeys;
  const bool isTop = static_cast<const TDirectoryFile*>(fFile) == this;
  TKey key(GetName(), GetTitle(), isTop ? "TFile" : "TDirectory", this);
  key.SetCycle(1);
  rootio::WriteBuffer b(std::size_t(key.GetKeylen()), 64 + std::size_t(fKeys.GetSize()) * 64);
  b.WriteInt32(fKeys.GetSize());
  for (Int_t i = 0, n = fKeys.GetSize(); i < n; ++i)
    static_cast<const TKey*>(fKeys.At(i))->FillKeyHeader(b);
  key.WriteRecord(b.Data(), b.Length(), 0);
  fSeekKeys = key.GetSeekKey();
  fNbytesKeys = key.GetNbytes();
  WriteDirectoryHeader();
  // The old list goes only once the directory names the new one.
  if (oldSeek > 0 && oldBytes > 0)
    fFile->FreeSegment(oldSeek, oldBytes);
  fModified = kFALSE;
}
