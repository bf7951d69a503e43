#ifndef _io_SenecaFileParser_h_
#define _io_SenecaFileParser_h_

#include <io/Mode.h>
#include <io/SenecaEventHeaderRecord.h>
#include <io/SenecaHeaderRecord.h>
#include <io/SenecaParticleRecord.h>
#include <io/Status.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace io {

  /// Opens a SENECA ground-particle file, indexes its showers and decodes its
  /// records. The file is a sequence of 24-byte records of eight 3-byte
  /// words; a file header of two records is followed by showers, each a
  /// two-record header and its particle records.
  ///
  /// Every failure is raised as utl::IOFailureException with a text that
  /// begins "Seneca IO Exception: "; nothing is logged.
  class SenecaFileParser {
  public:
    static const unsigned int kWordSize = 3;
    static const unsigned int kRecordSize = 24;
    /// the file header and every shower header span two records
    static const unsigned int kHeaderSize = 2 * kRecordSize;
    static const unsigned int kMaxEvents = 1024;

    /// "sen" read as an integer word
    static const int kFileMagic = 7234931;
    static const int kEventMarker = -990;
    static const int kEventHeaderMarker = -998;
    static const int kFileHeaderMarker = -999;

    SenecaFileParser();
    SenecaFileParser(const std::string& name, io::Mode mode);
    SenecaFileParser(const SenecaFileParser&) = delete;
    SenecaFileParser& operator=(const SenecaFileParser&) = delete;

    io::Status OpenSenecaFile(const std::string& name, io::Mode mode);
    void CloseSenecaFile();

    /// Builds the index of the showers of the open file.
    io::Status ProcessFile();

    /// Reads the header of shower n (counted from 1) and makes it current.
    io::Status GotoEvent(unsigned int n);
    io::Status GetNextEvent() { return GotoEvent(fNextEvent + 1); }

    /// Decodes the next particle record of the current shower; eFail at the
    /// next marker record or at the end of the file.
    io::Status ReadParticle();

    /// Moves the stream to byte p.
    io::Status GotoPosition(unsigned int p);
    unsigned int GetPosition();
    unsigned int GetCurrentPosition();

    io::Status FileStatus() const;

    unsigned int GetNumberEvents() const;
    unsigned int GetCurrentEvent() const;

    const SenecaHeaderRecord* GetFileHeader() const;
    const SenecaEventHeaderRecord* GetCurrentEventHeader() const;
    const SenecaParticleRecord* GetParticleRecord() const;

    io::Status DecodeFileHeader(const char (&block)[kHeaderSize]);
    io::Status DecodeEventHeader(const char (&block)[kHeaderSize]);
    io::Status DecodeParticleRecord(const char (&block)[kRecordSize]);

    /// The three bytes at word, as a 24-bit integer in either sign form.
    static int SenecaDecodeInt(const char* word);
    /// The three bytes at word, as a float of 16 fraction bits.
    static float SenecaDecodeFloat(const char* word);

  private:
    static bool IsMarker(int word);

    /// Reads n bytes at the stream position; false when fewer are there.
    bool ReadBlock(char* buffer, std::streamsize n);
    /// Moves the stream to byte p, also after a read that met the end.
    void Seek(std::uint64_t p);

    [[noreturn]] void Refuse(const std::string& why);

    bool fFileHeaderValid;
    bool fEventHeaderValid;
    bool fParticleRecordValid;
    std::ifstream fSenecaFile;
    std::string fSenecaFileName;
    std::uint64_t fEventPositions[kMaxEvents];
    SenecaEventHeaderRecord fEventHeader;
    SenecaHeaderRecord fFileHeader;
    SenecaParticleRecord fParticleRecord;
    bool fFileOpen;
    unsigned int fNumberEvents;
    unsigned int fCurrentEvent;
    unsigned int fNextEvent;
    std::uint32_t fFileSize;
    std::uint64_t fCurrentPosition;
  };

}

#endif
