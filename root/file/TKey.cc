#include <TKey.h>

#include <Compression.h>
#include <ReadBuffer.h>
#include <RootMessages.h>
#include <RootFormat.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TDatime.h>
#include <TFile.h>
#include <WriteBuffer.h>

#include <cstring>


TKey::TKey(const char* const name, const char* const title, const char* const className,
           TDirectory* const motherDir) :
  TNamed(name, title),
  fDatime(TDatime().Get()),
  fClassName(className),
  fMotherDir(motherDir)
{
  TFile* const f = GetFile();
  if (f && f->GetEND() > rootio::kStartBigFile)
    fVersion += 1000;
  const TDirectoryFile* const dir = dynamic_cast<const TDirectoryFile*>(motherDir);
  fSeekPdir = dir ? dir->GetSeekDir() : 0;
  ComputeKeylen();
}


TKey::~TKey() = default;


TFile*
TKey::GetFile()
  const
{
  return fMotherDir ? fMotherDir->GetFile() : nullptr;
}


Int_t
TKey::ComputeKeylen()
{
  const auto stringLength = [](const TString& s) { return Int_t(s.Length() >= 255 ? 5 : 1) + s.Length(); };
  const Int_t n = (IsLongForm() ? 34 : 26) + stringLength(fClassName) + stringLength(fName) +
                  stringLength(fTitle);
  if (n > 0x7FFF)
    throw rootio::RootIOException("TKey: names too long for a key header");
  fKeylen = Short_t(n);
  return n;
}


void
TKey::ReadKeyHeader(rootio::ReadBuffer& b, const bool inRecord)
{
  const std::size_t start = b.GetPos();
  fNbytes = b.ReadInt32();
  fVersion = b.ReadInt16();
  fObjlen = b.ReadInt32();
  fDatime = b.ReadUInt32();
  fKeylen = b.ReadInt16();
  fCycle = b.ReadInt16();
  if (fVersion > 1000) {
    fSeekKey = b.ReadInt64();
    // The top 16 bits of the long parent seek carry a process-id offset.
    fSeekPdir = b.ReadInt64() & 0x0000FFFFFFFFFFFFLL;
  } else {
    fSeekKey = b.ReadInt32();
    fSeekPdir = b.ReadInt32();
  }
  fClassName = b.ReadTString();
  fName = b.ReadTString();
  fTitle = b.ReadTString();
  // The copy in a keys list may differ from the record's own header (ROOT 5
  // listed subdirectories as TDirectoryFile but wrote TDirectory), so the
  // key length is only checked for sense; the record's data starts there.
  (void)start;
  std::string problem;
  if (fKeylen < 26)
    problem = "key length " + std::to_string(fKeylen) + " shorter than any key header";
  else if (fObjlen < 0 || std::size_t(fObjlen) > rootio::kMaxRecordBytes)
    problem = "object length " + std::to_string(fObjlen) + " out of range";
  else if (inRecord && fNbytes < fKeylen)
    problem = "record length " + std::to_string(fNbytes) + " shorter than its key (" +
              std::to_string(fKeylen) + ")";
  else if (fSeekKey < 0 || fSeekPdir < 0)
    problem = "negative seek";
  if (!problem.empty())
    b.Fail("key '" + std::string(fName.Data()) + "': " + problem);
}


void
TKey::FillKeyHeader(rootio::WriteBuffer& b)
  const
{
  b.WriteInt32(fNbytes);
  b.WriteInt16(fVersion);
  b.WriteInt32(fObjlen);
  b.WriteUInt32(fDatime);
  b.WriteInt16(fKeylen);
  b.WriteInt16(fCycle);
  if (IsLongForm()) {
    b.WriteInt64(fSeekKey);
    b.WriteInt64(fSeekPdir);
  } else {
    b.WriteInt32(Int_t(fSeekKey));
    b.WriteInt32(Int_t(fSeekPdir));
  }
  b.WriteTString(fClassName.GetString());
  b.WriteTString(fName.GetString());
  b.WriteTString(fTitle.GetString());
}


std::vector<char>
TKey::ReadObjectBytes()
  const
{
  TFile* const f = GetFile();
  if (!f)
    throw rootio::RootIOException("TKey: key '" + std::string(GetName()) + "' belongs to no file");
  const Long64_t stored = Long64_t(fNbytes) - fKeylen;
  std::vector<char> raw = f->ReadBytes(fSeekKey + fKeylen, stored);
  if (!IsCompressed())
    return raw;
  const std::string context = std::string(f->GetName()) + ": key '" + GetName() + "'";
  return rootio::Decompress(raw.data(), raw.size(), std::size_t(fObjlen), context.c_str());
}


void
TKey::WriteRecord(const char* const data, const std::size_t n, const Int_t settings,
                  const std::vector<char>& extraHeader, const bool unlisted)
{
  TFile* const f = GetFile();
  if (!f || !f->IsWritable())
    throw rootio::RootIOException("TKey: no writable file for key '" + std::string(GetName()) + "'");
  if (n > rootio::kMaxRecordBytes)
    throw rootio::RootIOException("TKey: object too large for a ROOT record");
  // A record that may wait is made right in the file's room for it: its
  // blocks are not copied there afterwards.
  if (char* const room = unlisted ? f->GetUnlistedRoom(std::size_t(fKeylen) + n) : nullptr) {
    char* const dst = room + fKeylen;
    std::size_t stored = rootio::CompressInto(data, n, settings, dst);
    if (!stored) {
      std::memcpy(dst, data, n);
      stored = n;
    }
    PlaceRecord(n, stored);
    const rootio::WriteBuffer header = MakeRecordHeader(extraHeader);
    std::memcpy(room, header.Data(), std::size_t(fKeylen));
    f->TakeUnlistedRoom(fSeekKey, room, std::size_t(fNbytes));
    return;
  }
  // kept from record to record: baskets are written by the thousand
  thread_local std::vector<char> compressed;
  const bool isCompressed = rootio::Compress(data, n, settings, compressed);
  const std::size_t stored = isCompressed ? compressed.size() : n;
  PlaceRecord(n, stored);
  const rootio::WriteBuffer header = MakeRecordHeader(extraHeader);
  const char* const storedData = isCompressed ? compressed.data() : data;
  if (unlisted) {
    f->WriteUnlistedRecord(fSeekKey, header.Data(), fKeylen, storedData, Long64_t(stored));
    return;
  }
  // The data before the header: a writer stopped between the two leaves
  // no header naming missing data, so the record is simply not there for
  // the walk that recovers a file not closed.
  f->WriteBuffer(storedData, fSeekKey + fKeylen, Long64_t(stored));
  f->WriteBuffer(header.Data(), fSeekKey, fKeylen);
}


void
TKey::PlaceRecord(const std::size_t n, const std::size_t stored)
{
  TFile* const f = GetFile();
  fObjlen = Int_t(n);
  fNbytes = Int_t(std::size_t(fKeylen) + stored);
  fSeekKey = f->AllocateSegment(fNbytes);
  // A short key cannot point past 2^31; the key form is fixed before the
  // object is streamed (its tags count from the key start), so refuse.
  if (!IsLongForm() && fSeekKey > 0x7FFFFFFFLL) {
    f->FreeSegment(fSeekKey, fNbytes);
    throw rootio::RootIOException("TKey: key '" + std::string(GetName()) +
                                  "' in the short form placed beyond 2 GB");
  }
}


rootio::WriteBuffer
TKey::MakeRecordHeader(const std::vector<char>& extraHeader)
{
  rootio::WriteBuffer header(0, fKeylen);
  FillKeyHeader(header);
  header.WriteRaw(extraHeader.data(), extraHeader.size());
  if (header.Length() != std::size_t(fKeylen))
    throw rootio::RootIOException("TKey: header length differs from the key length");
  return header;
}


void
TKey::Delete(Option_t*)
{
  TFile* const f = GetFile();
  if (f && f->IsWritable() && fSeekKey > 0 && fNbytes > 0)
    f->FreeSegment(fSeekKey, fNbytes);
  fSeekKey = 0;
}


void*
TKey::ReadObjectAny(const TClass* expected)
{
  TClass* const stored = TClass::GetClass(fClassName.Data());
  const TClass* const cl = expected ? expected : stored;
  if (!cl) {
    rootio::Error("TKey::ReadObjectAny", "unknown class '" + std::string(fClassName.Data()) +
                                           "' of key '" + GetName() + "'");
    return nullptr;
  }
  if (expected && stored && stored != expected && !stored->InheritsFrom(expected)) {
    rootio::Error("TKey::ReadObjectAny", "key '" + std::string(GetName()) + "' holds a " +
                                           fClassName.Data() + ", not a " + expected->GetName());
    return nullptr;
  }
  const std::vector<char> data = ReadObjectBytes();
  TFile* const f = GetFile();
  rootio::ReadBuffer b(data.data(), data.size(), std::size_t(fKeylen),
                       std::string(f ? f->GetName() : "") + ": key '" + GetName() + ";" +
                         std::to_string(fCycle) + "' (" + fClassName.Data() + ")");
  b.SetParent(f);
  // The object is of the stored class when we know it (a derived class
  // read through its base), else of the class asked for.
  const TClass* const readAs = stored ? stored : cl;
  void* const obj = rootio::ReadKeyObject(b, readAs);
  if (obj && readAs->GetDirectoryAutoAdd())
    readAs->GetDirectoryAutoAdd()(obj, fMotherDir);
  if (!obj || readAs == cl)
    return obj;
  return rootio::CastToBase(obj, readAs, cl);
}


TObject*
TKey::ReadObj()
{
  TClass* const cl = TClass::GetClass(fClassName.Data());
  if (!cl || !cl->IsTObject()) {
    if (!cl)
      rootio::Error("TKey::ReadObj", "unknown class '" + std::string(fClassName.Data()) +
                                       "' of key '" + GetName() + "'");
    return nullptr;
  }
  return cl->ToTObject(ReadObjectAny(cl));
}


ClassImp(TKey)
ClassDictionary(TKey)
{
  BaseClass(TNamed);
}
