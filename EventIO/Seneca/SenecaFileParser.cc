/*
 * Reads the showers of a binary Seneca file whose numbers are stored as three-byte words.
 * OpenSenecaFile checks and decodes the file header, then ProcessFile scans the records and notes
 * the byte position where each shower starts. GotoEvent jumps to a shower and decodes its header,
 * after which ReadParticle takes one record per call until it returns eFail. Decoded data stays in
 * members, which the getters hand out by pointer while a validity flag is set and which later
 * reads overwrite. The methods share one stream, so whatever moves its position also decides what
 * ReadParticle reads next.
 */
#include <io/SenecaFileParser.h>

#include <utl/IOFailureException.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

using namespace std;

namespace io {

  namespace {

    const string kPrefix = "Seneca IO Exception: ";

    [[noreturn]] void
    Raise(const string& text)
    {
      throw utl::IOFailureException(kPrefix + text + "\n");
    }


    // Goes through unsigned char so that a byte of 0x80 or more is not sign-extended: 0xFF must
    // give 255, as -1 would set all the higher bits when bytes are joined.
    unsigned int
    Byte(const char* p, const unsigned int i)
    {
      return static_cast<unsigned char>(p[i]);
    }


    // Compares exactly length bytes, so the field needs no terminating zero and whatever follows
    // the name is ignored.
    bool
    Matches(const char* field, const char* name, const size_t length)
    {
      return memcmp(field, name, length) == 0;
    }


    unsigned char
    HadronicModel(const char* field)
    {
      if (Matches(field, "QGS98", 5))
        return eSenecaQGS98;
      if (Matches(field, "QGS01", 5))
        return eSenecaQGS01;
      if (Matches(field, "SIB21", 5))
        return eSenecaSib21;
      if (Matches(field, "NEX2", 4))
        return eSenecaNex2;
      if (Matches(field, "NEX397", 6))
        return eSenecaNex397;
      return eSenecaUnknown;
    }


    unsigned char
    EMModel(const char* field)
    {
      if (Matches(field, "GHEISHA", 7))
        return eSenecaGheisha;
      // the name's terminating zero is part of the comparison
      if (Matches(field, "GFLUKA", 7))
        return eSenecaGFluka;
      if (Matches(field, "GCALOR", 6))
        return eSenecaGCalor;
      if (Matches(field, "URQMD", 5))
        return eSenecaURQMD;
      return 0;
    }


    // The version is written as text after the magic word; the number ends
    // where the model name begins. Copied out so that the parse cannot run
    // past the block.
    float
    VersionText(const char* text, const size_t length)
    {
      // The string supplies the terminating zero strtof needs; text that does not start with a
      // number gives 0.
      const string copy(text, length);
      return strtof(copy.c_str(), nullptr);
    }

  }


  SenecaFileParser::SenecaFileParser() :
    fFileHeaderValid(false),
    fEventHeaderValid(false),
    fParticleRecordValid(false),
    fEventPositions(),
    fFileOpen(false),
    fNumberEvents(0),
    fCurrentEvent(0),
    fNextEvent(0),
    fFileSize(0),
    fCurrentPosition(0)
  { }


  SenecaFileParser::SenecaFileParser(const string& name, const Mode mode) :
    SenecaFileParser()
  {
    OpenSenecaFile(name, mode);
  }


  // Never returns, as Raise throws; OpenSenecaFile relies on this to stop at a refused file.
  void
  SenecaFileParser::Refuse(const string& why)
  {
    // a refused file leaves the parser closed and ready for another open
    fSenecaFile.close();
    fSenecaFile.clear();
    fFileOpen = false;
    fFileHeaderValid = false;
    fEventHeaderValid = false;
    fParticleRecordValid = false;
    fSenecaFileName.clear();
    fNumberEvents = 0;
    Raise(why);
  }


  Status
  SenecaFileParser::OpenSenecaFile(const string& name, const Mode mode)
  {
    // These checks come before any member is changed, so a file that is already open stays usable
    // when a second open is refused.
    if (fSenecaFile.is_open())
      Raise("Failed to open " + name + " because " + fSenecaFileName + " is already open.");
    if (fSenecaFile.fail())
      Raise("Failed to open " + name + ".");
    if (mode != eRead)
      Raise("Failed to open " + name + " for writing. Currently read only.");

    fFileOpen = false;
    fSenecaFile.open(name, ios::in | ios::binary);
    if (!fSenecaFile.is_open())
      Raise("Failed to open " + name + ". Does it exist?");

    const string notSeneca = "Error reading from " + name + ". Either not a Seneca file or unsupported version.";
    char block[kHeaderSize];
    const bool whole = ReadBlock(block, kHeaderSize);
    fFileHeaderValid = false;
    fEventHeaderValid = false;
    fParticleRecordValid = false;
    if (!whole || DecodeFileHeader(block) != eSuccess)
      Refuse(notSeneca);
    fFileHeaderValid = true;

    fSenecaFile.clear();
    fSenecaFile.seekg(0, ios::end);
    const streamoff length = fSenecaFile.tellg();
    if (length < 0)
      Refuse(notSeneca);
    // byte positions of the scan and of GotoPosition are 32-bit
    if (static_cast<uint64_t>(length) > numeric_limits<uint32_t>::max())
      Refuse("Failed to open " + name + ": files of 4 GiB or more are not supported.");

    fFileOpen = true;
    fSenecaFileName = name;
    fCurrentPosition = kHeaderSize;
    fNextEvent = 0;
    fCurrentEvent = 0;
    // Seeds the scan: ProcessFile starts at this entry and then overwrites it with the position of
    // the first shower it finds.
    fEventPositions[0] = kHeaderSize;
    fFileSize = static_cast<uint32_t>(length);
    Seek(kHeaderSize);
    return ProcessFile();
  }


  void
  SenecaFileParser::CloseSenecaFile()
  {
    fSenecaFile.close();
    // close() sets the fail bit when no file was open, and OpenSenecaFile refuses a stream in that
    // state.
    fSenecaFile.clear();
    fSenecaFileName.clear();
    fFileHeaderValid = false;
    fEventHeaderValid = false;
    fParticleRecordValid = false;
    fFileOpen = false;
  }


  Status
  SenecaFileParser::ProcessFile()
  {
    if (!fFileOpen)
      return eFail;

    fNumberEvents = 0;
    const uint64_t start = fEventPositions[0];
    Seek(start);

    // Only whole records are looked at: a last record cut short by a
    // truncated file is neither a marker nor the second half of a header.
    const uint64_t records = start < fFileSize ? (fFileSize - start) / kRecordSize : 0;
    const uint64_t kChunkRecords = 4096;
    vector<char> chunk(kChunkRecords * kRecordSize);

    // a shower begins with a -990 record followed by a -998 record; any
    // other follower is skipped together with the -990 record
    bool afterEventMarker = false;
    // Flag and position live outside the chunk loop, so that a -990 record at the end of one chunk
    // still pairs with a -998 record at the start of the next.
    uint64_t markerPosition = 0;
    for (uint64_t done = 0; done < records; ) {
      const uint64_t n = min(kChunkRecords, records - done);
      if (!ReadBlock(chunk.data(), n * kRecordSize))
        break;  // the file shrank while open: index what was seen
      for (uint64_t i = 0; i < n; ++i) {
        const int word = SenecaDecodeInt(&chunk[i * kRecordSize]);
        const uint64_t position = start + (done + i) * kRecordSize;
        if (afterEventMarker) {
          afterEventMarker = false;
          if (word == kEventHeaderMarker) {
            // Tested before the write, so exactly kMaxEvents showers still fit into the table. The
            // name is copied because CloseSenecaFile clears it.
            if (fNumberEvents == kMaxEvents) {
              const string name = fSenecaFileName;
              CloseSenecaFile();
              Raise(name + " holds more than " + to_string(kMaxEvents) +
                    " showers; longer files are not supported.");
            }
            fEventPositions[fNumberEvents++] = markerPosition;
          }
        } else if (word == kEventMarker) {
          afterEventMarker = true;
          markerPosition = position;
        }
      }
      done += n;
    }

    // The scan has moved the stream; go back to where reading stood, which after an open is just
    // behind the file header.
    Seek(fCurrentPosition);
    return eSuccess;
  }


  // Showers count from 1 for the caller and from 0 inside: with 3 showers, GotoEvent(3) stores 2
  // as ID and as fCurrentEvent, GotoEvent(4) returns eEOF and GotoEvent(0) eFail. On success the
  // stream stands behind the header block, where ReadParticle goes on.
  Status
  SenecaFileParser::GotoEvent(const unsigned int n)
  {
    if (!fFileOpen)
      return eFail;
    if (n > fNumberEvents)
      return eEOF;
    if (n == 0)
      return eFail;

    Seek(fEventPositions[n - 1]);
    char block[kHeaderSize];
    const bool whole = ReadBlock(block, kHeaderSize);
    fCurrentPosition = GetPosition();
    if (whole && DecodeEventHeader(block) == eSuccess) {
      fEventHeader.ID = n - 1;
      fEventHeaderValid = true;
      fCurrentEvent = n - 1;
      fNextEvent = n;
      return eSuccess;
    }
    // Without a valid header ReadParticle returns eFail until a later GotoEvent succeeds.
    fEventHeaderValid = false;
    fCurrentEvent = 0;
    return eFail;
  }


  // eFail means that no shower is selected, that the file has ended or that a marker record was
  // met. The marker record has then been consumed, so a caller goes on with GotoEvent rather than
  // with another read. A record cut short by the end of the file raises an exception instead.
  Status
  SenecaFileParser::ReadParticle()
  {
    if (!fFileOpen || !fEventHeaderValid)
      return eFail;

    // Taken before the read for the error message, since after a short read tellg answers -1.
    const uint64_t position = GetPosition();
    char record[kRecordSize];
    fSenecaFile.read(record, kRecordSize);
    const streamsize got = fSenecaFile.gcount();
    fCurrentPosition = GetPosition();
    if (got == 0) {
      // the shower was the last of the file and ends with it
      fParticleRecordValid = false;
      return eFail;
    }
    if (got != kRecordSize) {
      fParticleRecordValid = false;
      Raise("Error reading from " + fSenecaFileName + ". The file ends inside the particle record at byte " +
            to_string(position) + ".");
    }
    if (DecodeParticleRecord(record) != eSuccess) {
      fParticleRecordValid = false;
      return eFail;
    }
    fParticleRecordValid = true;
    return eSuccess;
  }


  // Accepts p equal to the file size, where the next read finds nothing. p is not checked against
  // record boundaries, and the selected shower and its header stay as they are.
  Status
  SenecaFileParser::GotoPosition(const unsigned int p)
  {
    if (!fFileOpen)
      return eFail;
    if (p > fFileSize)
      return eEOF;
    Seek(p);
    return eSuccess;
  }


  unsigned int
  SenecaFileParser::GetPosition()
  {
    const streamoff p = fSenecaFile.tellg();
    // a stream that met the end answers -1; positions never exceed the
    // 32-bit file size
    return p < 0 ? fFileSize : static_cast<unsigned int>(p);
  }


  unsigned int
  SenecaFileParser::GetCurrentPosition()
  {
    return fSenecaFile.is_open() ? GetPosition() : 0;
  }


  // eEOF appears only once a read has tried to pass the end; a stream standing exactly at the end
  // still gives eSuccess.
  Status
  SenecaFileParser::FileStatus()
    const
  {
    if (!fSenecaFile.is_open())
      return eFail;
    if (fSenecaFile.eof())
      return eEOF;
    return eSuccess;
  }


  unsigned int
  SenecaFileParser::GetNumberEvents()
    const
  {
    if (!fSenecaFile.is_open())
      Raise("No file is open. No number of events.");
    return fNumberEvents;
  }


  unsigned int
  SenecaFileParser::GetCurrentEvent()
    const
  {
    if (!fSenecaFile.is_open())
      Raise("No file is open. No event open.");
    return fCurrentEvent + 1;
  }


  const SenecaHeaderRecord*
  SenecaFileParser::GetFileHeader()
    const
  {
    return fFileOpen && fFileHeaderValid ? &fFileHeader : nullptr;
  }


  const SenecaEventHeaderRecord*
  SenecaFileParser::GetCurrentEventHeader()
    const
  {
    return fFileOpen && fEventHeaderValid ? &fEventHeader : nullptr;
  }


  const SenecaParticleRecord*
  SenecaFileParser::GetParticleRecord()
    const
  {
    return fFileOpen && fParticleRecordValid ? &fParticleRecord : nullptr;
  }


  Status
  SenecaFileParser::DecodeFileHeader(const char (&block)[kHeaderSize])
  {
    if (SenecaDecodeInt(block) != kFileMagic)
      return eFail;

    SenecaHeaderRecord& h = fFileHeader;
    // The version has bytes 7 to 10 before the first model name at byte 11; the second model name
    // starts at byte 17 and must end before the word at byte 24.
    h.SenecaVersion = VersionText(block + 7, kHeaderSize - 7);
    h.HadronicSim = HadronicModel(block + 11);
    h.EMSim = EMModel(block + 17);
    h.ID = SenecaDecodeInt(block + 24);
    // The numeric fields are read only behind this marker; a header without it still returns
    // eSuccess, with those fields untouched.
    if (h.ID == kFileHeaderMarker) {
      h.HGround = SenecaDecodeFloat(block + 27);
      h.HObs = SenecaDecodeFloat(block + 30);
      h.HCore = SenecaDecodeFloat(block + 33);
      h.HINJ = SenecaDecodeFloat(block + 36);
      h.ILowHadr = SenecaDecodeInt(block + 39);
      h.IOHadr = SenecaDecodeInt(block + 42);
      h.IVersion = SenecaDecodeInt(block + 45);
    }
    return eSuccess;
  }


  Status
  SenecaFileParser::DecodeEventHeader(const char (&block)[kHeaderSize])
  {
    if (SenecaDecodeInt(block) != kEventMarker)
      return eFail;

    // The ID is left to GotoEvent, which knows the index of the shower.
    SenecaEventHeaderRecord& h = fEventHeader;
    h.E0 = SenecaDecodeFloat(block + 27);
    h.ID0 = SenecaDecodeInt(block + 30);
    h.Theta = SenecaDecodeFloat(block + 33);
    h.Phi = SenecaDecodeFloat(block + 36);
    return eSuccess;
  }


  Status
  SenecaFileParser::DecodeParticleRecord(const char (&block)[kRecordSize])
  {
    const int id = SenecaDecodeInt(block);
    if (IsMarker(id))
      return eFail;

    SenecaParticleRecord& p = fParticleRecord;
    p.ID = id;
    p.Weight = SenecaDecodeFloat(block + 3);
    p.X = SenecaDecodeFloat(block + 6);
    p.Y = SenecaDecodeFloat(block + 9);
    p.T = SenecaDecodeFloat(block + 12);
    p.Px = SenecaDecodeFloat(block + 15);
    p.Py = SenecaDecodeFloat(block + 18);
    p.Pz = SenecaDecodeFloat(block + 21);
    return eSuccess;
  }


  // The lowest byte comes first. Both stored forms of -990 decode alike: two's complement is
  // 0xFFFC22, where bit 22 is set and subtracting 2^24 gives -990; sign and magnitude is 0x8003DE,
  // where bit 22 is clear and the lower bits give 990, which is negated.
  int
  SenecaFileParser::SenecaDecodeInt(const char* const word)
  {
    const int v = Byte(word, 0) | Byte(word, 1) << 8 | Byte(word, 2) << 16;
    const int kBit23 = 1 << 23;
    const int kBit22 = 1 << 22;
    if (!(v & kBit23))
      return v;
    // writers differ in how they store negative numbers: two's complement
    // keeps bit 22 set for every value the format uses, sign and magnitude
    // leaves it clear
    if (v & kBit22)
      return v - (1 << 24);
    return -(v - kBit23);
  }


  // The word holds a sign bit, a 7-bit exponent with bias 63 and a 16-bit fraction, which are
  // moved into the fields of an IEEE single; adding 64 turns the bias into 127. Bytes 00 80 BF
  // give sign 1, exponent 63 + 64 = 127 and fraction 0x400000, hence -1.5.
  float
  SenecaFileParser::SenecaDecodeFloat(const char* const word)
  {
    const uint32_t b0 = Byte(word, 0);
    const uint32_t b1 = Byte(word, 1);
    const uint32_t b2 = Byte(word, 2);
    // Zero needs its own case: by the general rule three zero bytes would give exponent 64 and so
    // 2^-63.
    if (!b0 && !b1 && !b2)
      return 0;
    const uint32_t sign = b2 >> 7;
    const uint32_t exponent = (b2 & 0x7F) + 64;
    const uint32_t fraction = (b0 | b1 << 8) << 7;
    const uint32_t bits = sign << 31 | exponent << 23 | fraction;
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
  }


  bool
  SenecaFileParser::IsMarker(const int word)
  {
    return word == kEventMarker || word == kEventHeaderMarker || word == kFileHeaderMarker;
  }


  // False on a short read, which also leaves the fail bit set until Seek or a close clears it.
  bool
  SenecaFileParser::ReadBlock(char* const buffer, const streamsize n)
  {
    fSenecaFile.read(buffer, n);
    return fSenecaFile.gcount() == n;
  }


  void
  SenecaFileParser::Seek(const uint64_t p)
  {
    // Must come first: seekg does nothing on a stream whose fail bit is set.
    fSenecaFile.clear();
    fSenecaFile.seekg(static_cast<streamoff>(p));
  }

}
