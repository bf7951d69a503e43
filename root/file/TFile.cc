/*
 * Manages the file as a whole: its header, the space its records take, its list of class layouts,
 * and the raw reads and writes below them. Opening either creates the top directory or reads the
 * header, and falls back on a walk over the records if the file was not closed. Records get their
 * place from AllocateSegment and return it through FreeSegment, both working on the sorted list
 * fFree, whose last entry is the open end starting at fEND. While a file is being written its
 * header names no free segments record, and Close writes that record and then the header last.
 * Some records are held in memory first, and are sent out before other reads and writes.
 */
#include <TFile.h>

#include <ReadBuffer.h>
#include <RecordWalk.h>
#include <RootFormat.h>
#include <RootMessages.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TKey.h>
#include <TStreamerInfo.h>
#include <WriteBuffer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

  // The small header has eleven 4-byte fields, one byte for the pointer size and 18 bytes of UUID,
  // which makes 63.
  const Int_t kHeaderSmall = 63;
  /// "last" of the open end segment of a small file, and of a large one.
  const Long64_t kEndSegmentSmall = 2000000000LL;
  const Long64_t kEndSegmentLarge = 1000000000000000LL;
  const Int_t kMinNbytesName = 10;
  const Int_t kMaxNbytesName = 100000;
  /// Unlisted records held back before they are written together: large
  /// enough for the kernel to take them in large pages, which costs a third
  /// of what two writes of every basket do.
  const std::size_t kPendingBytes = std::size_t(1) << 20;

  std::string
  Lower(std::string s)
  {
    for (char& c : s)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

}


// The counter is atomic, so files made in different threads get different numbers. The first one
// is 1.
std::uint64_t
TFile::NextSerial()
{
  static std::atomic<std::uint64_t> last(0);
  return ++last;
}


TFile::TFile()
{
  fFile = this;
}


// Failures do not throw: the object becomes a zombie with a message, its descriptor is closed, and
// Init is not reached.
TFile::TFile(const char* const name, Option_t* const option, const char* const title,
             const Int_t compress) :
  fOption(Lower(option ? option : "")),
  fCompress(compress)
{
  fFile = this;
  SetNameTitle(name ? name : "", title ? title : "");
  if (fOption.empty())
    fOption = "read";
  if (fOption == "create")
    fOption = "new";
  if (fOption != "read" && fOption != "new" && fOption != "recreate" && fOption != "update") {
    MakeZombieWith("unknown option '" + fOption + "'");
    return;
  }
  if (!name || !*name) {
    MakeZombieWith("no file name");
    return;
  }
  bool create = false;
  if (fOption == "read")
    fFd = ::open(name, O_RDONLY);
  else if (fOption == "new") {
    // O_EXCL lets the system refuse an existing file in the same step as creating a new one.
    fFd = ::open(name, O_RDWR | O_CREAT | O_EXCL, 0644);
    create = true;
  } else if (fOption == "recreate") {
    fFd = ::open(name, O_RDWR | O_CREAT | O_TRUNC, 0644);
    create = true;
  } else {
    fFd = ::open(name, O_RDWR);
    if (fFd < 0 && errno == ENOENT) {
      // Should the file appear between the two calls, O_EXCL makes this fail and its contents are
      // not taken for a new file.
      fFd = ::open(name, O_RDWR | O_CREAT | O_EXCL, 0644);
      create = true;
    }
  }
  if (fFd < 0) {
    MakeZombieWith(std::string(fOption == "new" && errno == EEXIST ? "file exists"
                                                                    : std::strerror(errno)));
    return;
  }
  struct stat st;
  // A directory can be opened for reading without an error, so it has to be ruled out here.
  if (::fstat(fFd, &st) == 0 && S_ISDIR(st.st_mode)) {
    MakeZombieWith("is a directory");
    return;
  }
  // Set before Init, because making the top directory or starting an update already writes.
  fWritable = fOption != "read";
  Init(create);
}


TFile::~TFile()
{
  try {
    Close();
  } catch (const rootio::RootIOException&) {
    // Close reported it; a destructor cannot pass it on.
  }
  // The cached layouts outlive Close and go only with the object.
  delete fStreamerInfoCache;
}


// Turns a zombie into a null pointer. The caller owns the file it gets.
TFile*
TFile::Open(const char* const name, Option_t* const option, const char* const title,
            const Int_t compress, Int_t)
{
  TFile* const f = new TFile(name, option, title, compress);
  if (f->IsZombie()) {
    delete f;
    return nullptr;
  }
  return f;
}


Bool_t
TFile::IsOpen()
  const
{
  return fFd >= 0 && !IsZombie() && !fClosed;
}


Bool_t
TFile::IsLarge()
  const
{
  return fEND > rootio::kStartBigFile;
}


void
TFile::MakeZombieWith(const std::string& message)
{
  fErrorMessage = message;
  rootio::Error("TFile::TFile", "file " + std::string(GetName()) + ": " + message);
  CloseDescriptor();
  MakeZombie();
}


void
TFile::CloseDescriptor()
{
  if (fFd >= 0)
    ::close(fFd);
  fFd = -1;
}


// Problems with the file's contents arrive here as exceptions and make it a zombie, after dropping
// keys already read. Only a usable file becomes the current directory.
void
TFile::Init(const Bool_t create)
{
  try {
    if (create)
      CreateTopDirectory();
    else {
      ReadHeader();
      if (fWritable)
        BeginUpdate();
    }
  } catch (const rootio::RootIOException& e) {
    DeleteKeys();
    MakeZombieWith(e.what());
    return;
  }
  cd();
}


void
TFile::CreateTopDirectory()
{
  fVersion = kWriterVersion;
  fBEGIN = rootio::kBEGIN;
  fEND = fBEGIN;
  fFree.assign(1, std::make_pair(fBEGIN, kEndSegmentSmall));
  // Room for the header; its final form is written at close.
  const std::vector<char> zeros(std::size_t(fBEGIN), 0);
  WriteBuffer(zeros.data(), 0, fBEGIN);

  TKey key(GetName(), GetTitle(), "TFile", this);
  key.SetCycle(1);
  key.SetSeekPdir(0);
  rootio::WriteBuffer names(0, 256);
  names.WriteTString(fName.GetString());
  names.WriteTString(fTitle.GetString());
  // The file's names lie between the key and the directory record, so both are counted. This and
  // fSeekDir must be set before FillDirectoryRecord, which stores them.
  fNbytesName = key.GetKeylen() + Int_t(names.Length());
  fSeekDir = fBEGIN;
  rootio::WriteBuffer data(0, 256);
  data.WriteRaw(names.Data(), names.Length());
  FillDirectoryRecord(data);
  key.WriteRecord(data.Data(), data.Length(), 0);
  // fSeekDir was written into the record before its place was allocated, so the guess must be
  // confirmed.
  if (key.GetSeekKey() != fBEGIN)
    throw rootio::RootIOException("TFile: top directory record not at the file start");
  // A file closed without any content still gets its keys list and its StreamerInfo record.
  fModified = kTRUE;
  fInfoModified = kTRUE;
  WriteHeader();
}


void
TFile::ReadHeader()
{
  struct stat st;
  if (::fstat(fFd, &st) != 0)
    throw rootio::RootIOException(std::strerror(errno));
  fFileSize = st.st_size;
  if (fFileSize < kHeaderSmall)
    throw rootio::RootIOException("not a ROOT file (too short)");
  // Enough for both layouts: the large one has three 8-byte fields in place of 4-byte ones and
  // takes 75 bytes.
  std::vector<char> h(std::size_t(std::min<Long64_t>(fFileSize, 128)));
  ReadBuffer(h.data(), 0, Long64_t(h.size()));
  if (std::memcmp(h.data(), "root", 4))
    throw rootio::RootIOException("not a ROOT file");
  rootio::ReadBuffer b(h.data(), h.size(), 0, std::string(GetName()) + ": header");
  b.Skip(4);
  Int_t version = b.ReadInt32();
  // The version doubles as the layout flag: 1040000 means version 40000 with 64-bit positions.
  const bool large = version >= 1000000;
  if (large)
    version -= 1000000;
  fVersion = version;
  fBEGIN = b.ReadInt32();
  if (large) {
    fEND = b.ReadInt64();
    fSeekFree = b.ReadInt64();
  } else {
    fEND = b.ReadInt32();
    fSeekFree = b.ReadInt32();
  }
  fNbytesFree = b.ReadInt32();
  b.ReadInt32();  // number of free segments
  fNbytesNameFile = b.ReadInt32();
  const Int_t units = b.ReadUInt8();
  fCompress = b.ReadInt32();
  if (large) {
    fSeekInfo = b.ReadInt64();
  } else
    fSeekInfo = b.ReadInt32();
  fNbytesInfo = b.ReadInt32();
  if (units != (large ? 8 : 4))
    b.Fail("pointer size " + std::to_string(units) + " does not match the header layout");
  if (fBEGIN < kHeaderSmall || fBEGIN >= fFileSize)
    b.Fail("first record at " + std::to_string(fBEGIN) + " outside the file");
  // A writer that did not close the file left no free segments record; a
  // closed file lists its keys and ends where its header says.
  const bool closed = fSeekFree > fBEGIN;
  // Only checked for a closed file, as the end noted in the header of an unclosed one is out of
  // date.
  if (closed && (fEND < fBEGIN || fEND > fFileSize))
    b.Fail("file is truncated: header says " + std::to_string(fEND) + " bytes, file has " +
           std::to_string(fFileSize));
  if (fNbytesNameFile < kMinNbytesName || fNbytesNameFile > kMaxNbytesName)
    b.Fail("implausible directory offset " + std::to_string(fNbytesNameFile));
  if (closed && (fSeekInfo < 0 || fNbytesInfo < 0 || fSeekInfo > fEND || fSeekFree > fEND))
    b.Fail("seek of the StreamerInfo or free segments outside the file");

  // The TFile record: its key, then the file's name and title.
  {
    const std::vector<char> rec = ReadBytes(fBEGIN, std::min<Long64_t>(fNbytesNameFile, fEND - fBEGIN));
    rootio::ReadBuffer rb(rec.data(), rec.size(), 0, std::string(GetName()) + ": file record");
    TKey key;
    key.ReadKeyHeader(rb);
    // The stored file name is read only to get past it; the object keeps the name it was opened
    // with.
    rb.ReadTString();
    SetTitle(rb.ReadTString().c_str());
  }
  // The top directory record follows the TFile key and the file's names.
  fSeekDir = fBEGIN;
  const Long64_t dirPos = fBEGIN + fNbytesNameFile;
  const Long64_t dirLen = std::min<Long64_t>(kRecordSize, (closed ? fEND : fFileSize) - dirPos);
  // A directory record with 64-bit seeks takes 42 bytes without its UUID.
  if (dirLen < 42)
    b.Fail("top directory record cut off");
  const std::vector<char> dir = ReadBytes(dirPos, dirLen);
  rootio::ReadBuffer db(dir.data(), dir.size(), 0, std::string(GetName()) + ": top directory");
  ReadDirectoryRecord(db);
  // The header's value replaces the one from the record, since it is the offset at which the
  // record was found and will be written back.
  fNbytesName = fNbytesNameFile;
  if (!closed || fSeekKeys <= fBEGIN) {
    Recover();
    return;
  }
  if (fSeekKeys > fEND)
    db.Fail("keys list beyond the end of the file");
  ReadKeys();
}


// Rebuilds the top directory's keys, the free segments and the end of the file from a walk over
// the records. It changes nothing on disk: space to be given back is collected in fObsolete for
// BeginUpdate, so a file opened for reading can be recovered too.
void
TFile::Recover()
{
  DeleteKeys();
  fFree.clear();
  fObsolete.clear();
  Long64_t infoSeek = 0;
  Int_t infoBytes = 0;
  Int_t infoObjlen = -1;
  Int_t recovered = 0;
  Long64_t fileRecordEnd = fBEGIN;
  rootio::RecordWalk walk(*this, fBEGIN, fFileSize);
  while (walk.Next()) {
    const Long64_t pos = walk.GetPos();
    const Int_t length = Int_t(walk.GetLength());
    if (walk.IsGap()) {
      // Segments include their last byte: a gap of 100 bytes at 500 becomes 500 to 599.
      fFree.emplace_back(pos, pos + length - 1);
      continue;
    }
    const TKey& key = walk.GetKey();
    const std::string className = key.GetClassName();
    // The file's own record stays. Its end is kept to tell an empty file from one whose records
    // yielded nothing.
    if (pos == fBEGIN) {
      fileRecordEnd = pos + length;
      continue;
    }
    // Only the top directory's keys are rebuilt; baskets belong to the
    // trees that list them.
    if (key.GetSeekPdir() != fSeekDir || className == "TBasket")
      continue;
    // The top directory's keys lists and free segments records, all out
    // of date now.
    if (className == "TFile") {
      fObsolete.emplace_back(pos, length);
      continue;
    }
    if (className == "TList" && !std::strcmp(key.GetName(), "StreamerInfo")) {
      // A writer stopped between writing a new list and freeing the old
      // one leaves both: the new one holds all the old one did.
      if (key.GetObjlen() >= infoObjlen) {
        if (infoSeek > 0)
          fObsolete.emplace_back(infoSeek, infoBytes);
        infoSeek = pos;
        infoBytes = length;
        infoObjlen = key.GetObjlen();
      } else
        fObsolete.emplace_back(pos, length);
      continue;
    }
    // The key passes from the walk to this directory. It keeps the cycle it has on disk.
    AppendKey(walk.TakeKey().release());
    ++recovered;
  }
  // Whatever lies beyond the point where the walk stopped counts as free space.
  fEND = walk.GetEnd();
  fFree.emplace_back(fEND, kEndSegmentSmall);
  fSeekInfo = infoSeek;
  fNbytesInfo = infoBytes;
  // The old keys lists are already in fObsolete. Without the reset SaveDirectory would free one of
  // them a second time.
  fSeekKeys = 0;
  fNbytesKeys = 0;
  fModified = kTRUE;
  fRecovered = kTRUE;
  // Finding no keys is fine if the file holds nothing but its own record.
  if (!recovered && fEND > fileRecordEnd)
    throw rootio::RootIOException("was not closed, and no keys could be recovered from its records");
  rootio::Warning("TFile::Init", "file " + std::string(GetName()) + " was not closed; recovered " +
                                   std::to_string(recovered) + " keys from its records");
}


void
TFile::BeginUpdate()
{
  // Copied first because MarkBeingWritten clears both.
  const Long64_t oldFree = fSeekFree;
  const Int_t oldFreeBytes = fNbytesFree;
  if (!fRecovered)
    ReadFreeSegments();
  // Must come before the frees below: FreeSegment writes markers over old records, which a header
  // still saying "closed" would name.
  MarkBeingWritten();
  // Space the file no longer needs, given back only now that a crash
  // leads to a recovery and no longer to these records.
  if (!fRecovered && oldFree > fBEGIN && oldFreeBytes > 0)
    FreeSegment(oldFree, oldFreeBytes);
  for (const auto& r : fObsolete)
    FreeSegment(r.first, r.second);
  fObsolete.clear();
}


void
TFile::MarkBeingWritten()
{
  // A header without free segments record is that of a file not closed:
  // a file whose writer stops before Close is recovered when next opened.
  fSeekFree = 0;
  fNbytesFree = 0;
  WriteHeader();
}


// Writes the whole header in place, in the layout that fEND calls for at this moment. The padding
// up to fBEGIN overwrites anything left from an earlier header.
void
TFile::WriteHeader()
{
  const bool large = IsLarge();
  rootio::WriteBuffer b(0, std::size_t(fBEGIN));
  b.WriteRaw("root", 4);
  b.WriteInt32(large ? fVersion + 1000000 : fVersion);
  b.WriteInt32(Int_t(fBEGIN));
  if (large) {
    b.WriteInt64(fEND);
    b.WriteInt64(fSeekFree);
  } else {
    b.WriteInt32(Int_t(fEND));
    b.WriteInt32(Int_t(fSeekFree));
  }
  b.WriteInt32(fNbytesFree);
  b.WriteInt32(Int_t(fFree.size()));
  b.WriteInt32(fNbytesName);
  b.WriteUInt8(large ? 8 : 4);
  b.WriteInt32(fCompress);
  if (large)
    b.WriteInt64(fSeekInfo);
  else
    b.WriteInt32(Int_t(fSeekInfo));
  b.WriteInt32(fNbytesInfo);
  fUUID.FillBuffer(b);
  while (b.Length() < std::size_t(fBEGIN))
    b.WriteUInt8(0);
  WriteBuffer(b.Data(), 0, Long64_t(b.Length()));
}


void
TFile::ReadFreeSegments()
{
  fFree.clear();
  const std::vector<char> record = ReadBytes(fSeekFree, fNbytesFree);
  rootio::ReadBuffer b(record.data(), record.size(), 0, std::string(GetName()) + ": free segments");
  TKey key;
  key.ReadKeyHeader(b);
  // The entries start right after the key, at the length it states.
  b.SetPos(std::size_t(key.GetKeylen()));
  // The smallest entry has 10 bytes: a 2-byte version and two 4-byte positions.
  while (b.GetRemaining() >= 10) {
    const Version_t v = b.ReadInt16();
    Long64_t first, last;
    if (v > 1000) {
      first = b.ReadInt64();
      last = b.ReadInt64();
    } else {
      first = b.ReadInt32();
      last = b.ReadInt32();
    }
    if (first < fBEGIN || last < first)
      b.Fail("invalid free segment");
    fFree.emplace_back(first, last);
  }
  // AllocateSegment treats the last segment as the open end and FreeSegment searches by position,
  // so both rely on this order.
  std::sort(fFree.begin(), fFree.end());
  // If no listed segment starts at fEND or later, the open end is added.
  if (fFree.empty() || fFree.back().first < fEND)
    fFree.emplace_back(fEND, kEndSegmentSmall);
}


void
TFile::WriteFreeSegments()
{
  // The old record goes first, as freeing it can merge segments or shorten the file and so change
  // the list about to be written.
  if (fSeekFree > 0 && fNbytesFree > 0)
    FreeSegment(fSeekFree, fNbytesFree);
  fSeekFree = 0;
  fNbytesFree = 0;
  // Placed at the end of the file, so that placing it changes only the
  // open end segment and not the number of segments it lists.
  TKey key(GetName(), GetTitle(), "TFile", this);
  key.SetCycle(1);
  const bool large = fEND > rootio::kStartBigFile;
  const std::size_t segmentSize = large ? 18 : 10;
  const std::size_t n = fFree.size() * segmentSize;
  const Long64_t at = fEND;
  // The list is streamed before its record is placed, so it must already tell where the file will
  // end. With the end at 1000, a key of 60 bytes and two small entries, that is 1000 + 60 + 20 =
  // 1080.
  const Long64_t newEnd = at + key.GetKeylen() + Long64_t(n);
  rootio::WriteBuffer b(std::size_t(key.GetKeylen()), n);
  for (std::size_t i = 0; i < fFree.size(); ++i) {
    const bool isEnd = i + 1 == fFree.size();
    const Long64_t first = isEnd ? newEnd : fFree[i].first;
    const Long64_t last = isEnd ? std::max(fFree[i].second, newEnd) : fFree[i].second;
    if (last > rootio::kStartBigFile || large) {
      b.WriteInt16(1001);
      b.WriteInt64(first);
      b.WriteInt64(last);
    } else {
      b.WriteInt16(1);
      b.WriteInt32(Int_t(first));
      b.WriteInt32(Int_t(last));
    }
  }
  // Keeps AllocateSegment away from the gaps. It is reset on failure too, or later records would
  // go on ignoring free space.
  fAllocateAtEnd = kTRUE;
  try {
    key.WriteRecord(b.Data(), b.Length(), 0);
  } catch (...) {
    fAllocateAtEnd = kFALSE;
    throw;
  }
  fAllocateAtEnd = kFALSE;
  // At any other place the end worked out above would be wrong.
  if (key.GetSeekKey() != at)
    throw rootio::RootIOException("TFile: free segments record not at the end of the file");
  fSeekFree = key.GetSeekKey();
  fNbytesFree = key.GetNbytes();
}


void
TFile::ReadBuffer(char* const dst, const Long64_t pos, const Long64_t n)
  const
{
  if (fFd < 0)
    throw rootio::RootIOException(std::string(GetName()) + ": file is not open");
  // In a file being written, space can be allocated up to fEND before its bytes are there.
  const Long64_t size = fWritable ? std::max(fFileSize, fEND) : fFileSize;
  // Comparing n with size - pos avoids the overflow that pos + n could have.
  if (pos < 0 || n < 0 || pos > size || n > size - pos)
    throw rootio::RootIOException(std::string(GetName()) + ": record of " + std::to_string(n) +
                                  " bytes at " + std::to_string(pos) + " lies outside the file (" +
                                  std::to_string(size) + " bytes)");
  // Held records are not in the file yet, and pread would miss them.
  FlushPending();
  Long64_t done = 0;
  while (done < n) {
    // A read may deliver less than asked, so the loop goes on from what has arrived. Zero bytes
    // means the file ended.
    const ssize_t got = ::pread(fFd, dst + done, std::size_t(n - done), off_t(pos + done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      throw rootio::RootIOException(std::string(GetName()) + ": read failed at " +
                                    std::to_string(pos + done) + ": " +
                                    (got < 0 ? std::strerror(errno) : "the file ended early"));
    done += got;
  }
}


std::vector<char>
TFile::ReadBytes(const Long64_t pos, const Long64_t n)
  const
{
  const Long64_t size = fWritable ? std::max(fFileSize, fEND) : fFileSize;
  // Checked before the vector is made, so that a damaged length cannot ask for a huge amount of
  // memory.
  if (n < 0 || std::size_t(n) > rootio::kMaxRecordBytes || pos < 0 || pos > size || n > size - pos)
    throw rootio::RootIOException(std::string(GetName()) + ": record of " + std::to_string(n) +
                                  " bytes at " + std::to_string(pos) + " lies outside the file (" +
                                  std::to_string(size) + " bytes)");
  std::vector<char> v(static_cast<std::size_t>(n));
  ReadBuffer(v.data(), pos, n);
  return v;
}


void
TFile::CheckWritable()
  const
{
  if (fFd < 0 || !fWritable)
    throw rootio::RootIOException(std::string(GetName()) + ": file is not open for writing");
}


// Writes at an absolute position until all bytes are out, since one call may take only part. It
// neither flushes held records nor updates fFileSize; its callers see to that.
void
TFile::Put(const char* const src, const Long64_t pos, const Long64_t n)
  const
{
  Long64_t done = 0;
  while (done < n) {
    const ssize_t put = ::pwrite(fFd, src + done, std::size_t(n - done), off_t(pos + done));
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      throw rootio::RootIOException(std::string(GetName()) + ": write failed: " + std::strerror(errno));
    done += put;
  }
}


void
TFile::FlushPending()
  const
{
  if (!fPendingSize)
    return;
  try {
    Put(fPending.get(), fPendingSeek, Long64_t(fPendingSize));
  } catch (const rootio::RootIOException&) {
    // Not sent again with the next write: the error is reported once.
    fPendingSize = 0;
    throw;
  }
  fPendingSize = 0;
}


void
TFile::WriteBuffer(const char* const src, const Long64_t pos, const Long64_t n)
{
  CheckWritable();
  // Everything reaches the file in the order it was written.
  FlushPending();
  Put(src, pos, n);
  fFileSize = std::max(fFileSize, pos + n);
}


// Writes a record that appears in no directory's keys list, copying it into the held block if it
// fits or sending it straight to disk if not.
void
TFile::WriteUnlistedRecord(const Long64_t pos, const char* const header, const Int_t keylen,
                           const char* const data, const Long64_t n)
{
  const std::size_t size = std::size_t(keylen) + std::size_t(n);
  char* const room = GetUnlistedRoom(size);
  if (!room) {
    // The data before the header: a writer stopped between the two leaves
    // no header naming missing data, so the record is simply not there for
    // the walk that recovers a file not closed.
    WriteBuffer(data, pos + keylen, n);
    WriteBuffer(header, pos, keylen);
    return;
  }
  std::memcpy(room, header, std::size_t(keylen));
  std::memcpy(room + keylen, data, std::size_t(n));
  TakeUnlistedRoom(pos, room, size);
}


// Gives a place in the held block where a record can be put together, or null if it is larger than
// the block. Nothing is reserved until TakeUnlistedRoom is called, so a second request before that
// gets the same bytes.
char*
TFile::GetUnlistedRoom(const std::size_t bytes)
{
  CheckWritable();
  if (bytes > kPendingBytes)
    return nullptr;
  // With 1000000 bytes held and 100000 wanted, the sum passes 1048576, so the block is sent out
  // and the room starts at its beginning.
  if (fPendingSize + bytes > kPendingBytes)
    FlushPending();
  if (!fPending)
    fPending.reset(new char[kPendingBytes]);
  return fPending.get() + fPendingSize;
}


void
TFile::TakeUnlistedRoom(const Long64_t pos, char* const room, const std::size_t bytes)
{
  const std::size_t at = std::size_t(room - fPending.get());
  // What is held goes out first unless the record follows on, both in the
  // file and in the room (a write in between, such as a gap's marker for
  // the record's own place, has sent the held records out already).
  if (at != fPendingSize || (at > 0 && pos != fPendingSeek + Long64_t(at)))
    FlushPending();
  if (!fPendingSize) {
    // Source and target may overlap, so memcpy would not do.
    if (at)
      std::memmove(fPending.get(), room, bytes);
    fPendingSeek = pos;
  }
  fPendingSize += bytes;
  fFileSize = std::max(fFileSize, pos + Long64_t(bytes));
}


// Takes the first gap that fits, and otherwise extends the file. Callers get the position only;
// the record's own bytes are still to be written.
Long64_t
TFile::AllocateSegment(const Int_t nbytes)
{
  if (nbytes <= 0)
    throw rootio::RootIOException("TFile: record of no bytes");
  if (fFree.empty())
    fFree.emplace_back(fEND, kEndSegmentSmall);
  for (std::size_t i = 0; !fAllocateAtEnd && i + 1 < fFree.size(); ++i) {
    std::pair<Long64_t, Long64_t>& s = fFree[i];
    const Long64_t size = s.second - s.first + 1;
    // A gap must fit exactly or leave at least 4 bytes for the marker of the rest. For a record of
    // 100 bytes, gaps of 100 and 104 will do, but one of 102 is passed over.
    if (size != nbytes && size < Long64_t(nbytes) + 4)
      continue;
    const Long64_t at = s.first;
    s.first += nbytes;
    if (s.first > s.second)
      fFree.erase(fFree.begin() + std::ptrdiff_t(i));
    else {
      // A gap starts with its length as a negative number. Taking 100 bytes from 1000 to 1299
      // leaves 1100 to 1299, marked -200.
      const Int_t marker = -Int_t(std::min<Long64_t>(s.second - s.first + 1, 0x7FFFFFFF));
      char m[4];
      rootio::StoreBigEndian<Int_t>(m, marker);
      WriteBuffer(m, s.first, 4);
    }
    return at;
  }
  const Long64_t at = fEND;
  fEND += nbytes;
  fFree.back().first = fEND;
  // Once the file grows past the small limit, the open end gets the larger one.
  if (fFree.back().second < fEND)
    fFree.back().second = kEndSegmentLarge;
  return at;
}


void
TFile::FreeSegment(const Long64_t pos, const Int_t nbytes)
{
  if (nbytes <= 0 || pos < fBEGIN)
    return;
  Long64_t first = pos;
  Long64_t last = pos + nbytes - 1;
  // Finds the first segment at or after the freed one, so only the segment before it and those
  // from here on can touch it.
  auto it = std::lower_bound(fFree.begin(), fFree.end(), std::make_pair(first, Long64_t(0)));
  // Merge with the neighbours it touches.
  if (it != fFree.begin()) {
    auto prev = it - 1;
    // Ends are inclusive, so neighbours touch when one starts a byte after the other ends. Freeing
    // 200 to 299 between 100 to 199 and 300 to 399 leaves a single 100 to 399.
    if (prev->second + 1 >= first) {
      first = prev->first;
      last = std::max(last, prev->second);
      it = fFree.erase(prev);
    }
  }
  bool reachesEnd = false;
  while (it != fFree.end() && it->first <= last + 1) {
    // Checked before the erase, while the position in the list still tells whether this is the
    // open end.
    reachesEnd = reachesEnd || it + 1 == fFree.end();
    last = std::max(last, it->second);
    it = fFree.erase(it);
  }
  fFree.insert(it, std::make_pair(first, last));
  if (reachesEnd) {
    // Freed space at the end shortens the file.
    fEND = first;
    return;
  }
  const Int_t marker = -Int_t(std::min<Long64_t>(last - first + 1, 0x7FFFFFFF));
  char m[4];
  rootio::StoreBigEndian<Int_t>(m, marker);
  // A gap shorter than the marker gets none, as writing it would damage the record behind.
  if (last - first + 1 >= 4)
    WriteBuffer(m, first, 4);
}


// The setting is algorithm * 100 + level, so level 5 turns 101 into 105. Limiting the level to 99
// keeps it out of the algorithm's digits.
void
TFile::SetCompressionLevel(Int_t level)
{
  if (level < 0)
    level = 0;
  if (level > 99)
    level = 99;
  fCompress = (fCompress / 100) * 100 + level;
}


void
TFile::SetCompressionAlgorithm(const Int_t algorithm)
{
  // Algorithm 4 turns 105 into 405; the level stays.
  fCompress = (algorithm < 0 ? 0 : algorithm) * 100 + fCompress % 100;
}


Int_t
TFile::Write(const char*, const Int_t option, const Int_t bufsize)
  const
{
  TFile* const self = const_cast<TFile*>(this);
  if (!IsWritable() || fClosed) {
    rootio::Error("TFile::Write", "file " + std::string(GetName()) + " is not writable");
    return 0;
  }
  // The objects go first because writing them notes the classes whose layouts come next. The free
  // segments follow once everything else has its place.
  const Int_t nbytes = TDirectoryFile::Write(nullptr, option, bufsize);
  self->WriteStreamerInfo();
  self->WriteFreeSegments();
  self->WriteHeader();
  // Writing goes on: the file is complete on disk now, but what follows
  // may free records its keys list names, so a crash is recovered again.
  const Long64_t freeSeek = fSeekFree;
  const Int_t freeBytes = fNbytesFree;
  self->MarkBeingWritten();
  self->FreeSegment(freeSeek, freeBytes);
  return nbytes;
}


// Finishes the file and lets go of everything read from it. A second call does nothing, and an
// error is reported, leaves the object closed and is then thrown again.
void
TFile::Close(Option_t* const option)
{
  if (fClosed || IsZombie() || fFd < 0) {
    fClosed = kTRUE;
    return;
  }
  try {
    if (IsWritable()) {
      // This can come before the directories here, since closing them writes keys lists but no
      // objects that could add classes.
      WriteStreamerInfo();
      TDirectoryFile::Close(option);
      WriteFreeSegments();
      WriteHeader();
      // Cuts off space freed at the end. WriteHeader has just sent out all held records, so none
      // can lengthen the file afterwards. A failure only leaves extra bytes behind the end named
      // in the header.
      if (::ftruncate(fFd, off_t(fEND)) != 0)
        rootio::Warning("TFile::Close", "cannot cut " + std::string(GetName()) + " to its size");
    } else
      TDirectoryFile::Close(option);
  } catch (const rootio::RootIOException& e) {
    rootio::Error("TFile::Close", e.what());
    // Set before the exception leaves, so that the destructor does not try to close again.
    fClosed = kTRUE;
    // Baskets held back still go out, as they would have without holding.
    try {
      FlushPending();
    } catch (const rootio::RootIOException&) {
    }
    CloseDescriptor();
    ReleaseCurrent();
    throw;
  }
  fSubdirectories.Delete();
  DeleteKeys();
  fClosed = kTRUE;
  CloseDescriptor();
  ReleaseCurrent();
}


// Gives a new list that owns its layouts and belongs to the caller, or null if the file has no
// such record. Errors in reading it are thrown.
TList*
TFile::ReadStreamerInfoRecord()
{
  if (fSeekInfo <= 0 || fNbytesInfo <= 0)
    return nullptr;
  const std::vector<char> head = ReadBytes(fSeekInfo, std::min<Long64_t>(fNbytesInfo, 128));
  rootio::ReadBuffer hb(head.data(), head.size(), 0, std::string(GetName()) + ": StreamerInfo key");
  TKey key;
  key.ReadKeyHeader(hb);
  key.SetMotherDir(this);
  TList* const read = static_cast<TList*>(key.ReadObjectAny(TList::Class()));
  if (!read)
    return nullptr;
  // Keep the layouts; drop the schema rules ROOT appends.
  TList* const infos = new TList();
  infos->SetOwner();
  for (Int_t i = 0; i < read->GetSize(); ++i) {
    TObject* const o = read->At(i);
    if (dynamic_cast<TStreamerInfo*>(o))
      infos->Add(o);
    else {
      // The objects inside a dropped collection are deleted before the collection itself.
      if (TCollection* const c = dynamic_cast<TCollection*>(o))
        c->Delete();
      delete o;
    }
  }
  // The layouts now belong to the new list, so the old one must let go of them before it is
  // deleted.
  read->Clear();
  delete read;
  return infos;
}


TList*
TFile::GetStreamerInfoList()
{
  try {
    return ReadStreamerInfoRecord();
  } catch (const rootio::RootIOException& e) {
    rootio::Error("TFile::GetStreamerInfoList", e.what());
    return nullptr;
  }
}


const TList*
TFile::GetStreamerInfoCache()
{
  if (!fStreamerInfoRead) {
    // Set before the attempt, so a damaged record is reported once and not read again at every
    // lookup.
    fStreamerInfoRead = kTRUE;
    try {
      fStreamerInfoCache = ReadStreamerInfoRecord();
    } catch (const rootio::RootIOException& e) {
      rootio::Warning("TFile::ReadStreamerInfo", e.what());
      fStreamerInfoCache = nullptr;
    }
    if (fStreamerInfoCache)
      for (Int_t i = 0; i < fStreamerInfoCache->GetSize(); ++i) {
        const TStreamerInfo* const info = static_cast<const TStreamerInfo*>(fStreamerInfoCache->At(i));
        // The index only borrows the layouts; the cached list keeps them alive.
        fStreamerInfoByName[info->GetName()].push_back(info);
      }
  }
  return fStreamerInfoCache;
}


// The stored layouts come first, then those of classes written since, which a program reading back
// its own unsaved file needs. Version -1 accepts whatever version the class has.
const TStreamerInfo*
TFile::FindStreamerInfo(const std::string& className, const Int_t version, const UInt_t checkSum)
{
  if (const TStreamerInfo* const stored = FindStoredStreamerInfo(className, version, checkSum))
    return stored;
  // Layouts of classes written into this file and not yet stored.
  for (const TClass* const cl : fClassesWritten)
    if (className == cl->GetName()) {
      const TStreamerInfo* const info = cl->GetStreamerInfo();
      if (version == -1 || info->GetClassVersion() == version ||
          (version <= 0 && checkSum == info->GetCheckSum()))
        return info;
    }
  return nullptr;
}


// A positive version must match exactly; otherwise a nonzero checksum decides, and -1 falls back
// on the highest version. With versions 2 and 5 stored, -1 and no checksum gives 5, while 3 gives
// null.
const TStreamerInfo*
TFile::FindStoredStreamerInfo(const std::string& className, const Int_t version, const UInt_t checkSum)
{
  const TStreamerInfo* best = nullptr;
  // Called for its effect: the first call fills the index used below.
  GetStreamerInfoCache();
  const auto named = fStreamerInfoByName.find(className);
  if (named != fStreamerInfoByName.end()) {
    for (const TStreamerInfo* const info : named->second) {
      if (version > 0 && info->GetClassVersion() == version)
        return info;
      if (version <= 0 && checkSum && info->GetCheckSum() == checkSum)
        return info;
      if (version == -1 && (!best || info->GetClassVersion() > best->GetClassVersion()))
        best = info;
    }
  }
  return best;
}


void
TFile::TagStreamerInfo(const TClass* const cl)
{
  if (!cl || !cl->IsListed() ||
      std::find(fClassesWritten.begin(), fClassesWritten.end(), cl) != fClassesWritten.end())
    return;
  // Added before the bases and members are visited, so a class that refers back to itself ends the
  // recursion.
  fClassesWritten.push_back(cl);
  fInfoModified = kTRUE;
  // What the layout refers to is listed after it: bases, member classes.
  for (const TClass::Base& b : cl->GetBases())
    TagStreamerInfo(b.GetClass());
  TIter next(cl->GetListOfDataMembers());
  while (const TObject* const o = next()) {
    const TDataMember* const m = static_cast<const TDataMember*>(o);
    if (!m->IsPersistent())
      continue;
    const rootio::MemberType& t = m->GetMemberType();
    if (t.GetKind() == rootio::MemberType::eTString)
      TagStreamerInfo(TClass::GetClass("TString"));
    else if (TClass* const member = t.GetClass())
      TagStreamerInfo(member);
  }
}


void
TFile::WriteStreamerInfo()
{
  // Nothing is written if no class is new and the file already has a list.
  if (!IsWritable() || (!fInfoModified && fSeekInfo > 0))
    return;
  TList list;
  // Layouts already stored (update mode) that nothing new replaces.
  if (const TList* const old = fSeekInfo > 0 ? GetStreamerInfoCache() : nullptr)
    for (Int_t i = 0; i < old->GetSize(); ++i) {
      TStreamerInfo* const info = static_cast<TStreamerInfo*>(old->At(i));
      bool replaced = false;
      // A stored layout gives way only to one of the same name and version, so older versions of a
      // class stay readable.
      for (const TClass* const cl : fClassesWritten)
        replaced = replaced || (cl->GetName() == std::string(info->GetName()) &&
                                cl->GetClassVersion() == info->GetClassVersion());
      if (!replaced)
        list.Add(info);
    }
  for (const TClass* const cl : fClassesWritten)
    list.Add(const_cast<TStreamerInfo*>(cl->GetStreamerInfo()));
  // This key joins no directory's list; the record is found again through fSeekInfo in the header.
  TKey key("StreamerInfo", "Doubly linked list", "TList", this);
  key.SetCycle(1);
  rootio::WriteBuffer b(std::size_t(key.GetKeylen()), 4096);
  b.SetParent(this);
  rootio::WriteKeyObject(b, &list, TList::Class());
  const Int_t settings = b.Length() > 256 ? fCompress : 0;
  key.WriteRecord(b.Data(), b.Length(), settings);
  // The list only borrowed the layouts from the cache and the classes, so it forgets them before
  // it goes away.
  list.Clear();
  // The old list goes only once the new one is on disk.
  if (fSeekInfo > 0 && fNbytesInfo > 0)
    FreeSegment(fSeekInfo, fNbytesInfo);
  fSeekInfo = key.GetSeekKey();
  fNbytesInfo = key.GetNbytes();
  fInfoModified = kFALSE;
}
