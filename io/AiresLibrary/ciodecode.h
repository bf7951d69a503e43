#ifndef _aires_ciodecode_h_
#define _aires_ciodecode_h_

// Reading the data part of a compressed file: lines into a channel's line
// buffer, records decoded into a list of integers and a list of reals, the
// decoders of the seven field kinds, header texts through the file's
// character table, and the coding system in which particle codes come out.
//
// A record is read only when all of it lies within its line and every
// character of it belongs to the file's digit alphabet; the caller says how
// much room its two lists have, and a record that needs more is not
// decoded.

#include <io/AiresLibrary/Field.h>
#include <io/AiresLibrary/FreeFormat.h>

#include <string>

namespace aires {

  /// Return code of a damaged record or line: a line shorter than the
  /// header says, a record running past its line, a character outside the
  /// file's alphabet.
  const int kDamagedRecord = 100;
  /// Return code of a record that needs more room than the caller's lists
  /// have.
  const int kRecordTooLarge = 101;

  /// Replaces each character of text by the one it stands for in the file
  /// of the active channel (unless that file's translation is the identity).
  void restring(const Field& text);

  /// Reads the channel's next line. irc 0; -1 at the end of the file;
  /// kDamagedRecord for a line shorter than the file's line length; 10000 +
  /// status after a read error.
  bool ciorebuffer(const int& channel, const int& vrb, int& irc);

  /// Reads the channel's next record into intfields (room for introom
  /// values) and realfields (realroom values), positions from 1 at [0].
  /// altrec 1 and irc the record type for an alternative record; altrec 0
  /// and irc 0 for a default record; false with ciorebuffer's code,
  /// kDamagedRecord or kRecordTooLarge when no record was read.
  bool getcrorecord(const int& channel, int* intfields, double* realfields, int& altrec,
                    const int& vrb, int& irc, const int& introom, const int& realroom);

  /// Reads up to records records of the channel into rows of the lists,
  /// row k at intfields + k introom and realfields + k realroom: the first
  /// as getcrorecord reads it, then, after a default record, the default
  /// records that follow it on the same line, as getcrorecord would read
  /// them. Stops before any record that getcrorecord would refuse, or that
  /// is of another type or on another line, which the next call reads
  /// first. Returns the number of rows read, 0 when the first record could
  /// not be (with getcrorecord's irc); altrec and irc are those of the last
  /// row. The row after the last one read may hold values of the record
  /// that stopped the run.
  int getcrorecords(const int& channel, const int& records, int* intfields, double* realfields, int& altrec,
                    const int& vrb, int& irc, const int& introom, const int& realroom);

  /// Selects the system of the particle codes that records return. irc 0,
  /// or 1 when codsys is unknown (system 1 is then selected).
  void ciosetpclecoding(const int& codsys, const int& vrb, int& irc);

  // The decoders of the field kinds: n groups from line after its first p
  // characters, p advanced past them. The tables are those of the active
  // channel. A group that would lie outside the line is not decoded: the
  // result is then false and nothing is written.
  bool intintdecode4(const int& n, const CField& line, int& p, int* firsts, int* seconds);
  bool intintdecode5(const int& n, const CField& line, int& p, int* values);
  bool intdecode2(const int& n, const CField& line, int& p, int* values);
  bool fltfltdecode5(const int& n, const int* flags, const CField& line, int& p, double* values);
  bool fltdecode2(const int& n, const int* flags, const CField& line, int& p, double* values);
  bool fltdecode5(const int& n, const CField& line, int& p, double* values);
  bool datidecode(const CField& line, int& p, int* values);

  /// Whether characters from + 1 to "to" of the channel's line lie within
  /// its line length and belong to its file's alphabet.
  bool LineCharactersValid(int channel, int from, int to);

  /// Reads one header line of the channel's stream into area: width
  /// characters, a shorter line padded with blanks, translated (restring).
  /// Returns 0, -1 at the end of the file, or the system's error number.
  int ReadHeaderLine(int stream, int width, std::string& area);

  /// The lines of a header section, read in order from a stream into one
  /// reused area.
  class HeaderLines {
  public:
    explicit HeaderLines(const int stream) : fStream(stream) { }

    /// Reads the next line of width characters (ReadHeaderLine); false,
    /// with Status() the reason, when it cannot be read.
    bool
    Next(const int width)
    {
      fStatus = ReadHeaderLine(fStream, width, fArea);
      return fStatus == 0;
    }

    CField Text() const { return CField(fArea); }
    FreeFormat Values() const { return FreeFormat(CField(fArea)); }
    /// Whether the line begins with the five characters of marker.
    bool BeginsWith(const char* const marker) const { return fArea.compare(0, 5, marker) == 0; }
    /// 0, -1 (end of file) or the system's error number of the last read.
    int Status() const { return fStatus; }

  private:
    int fStream;
    int fStatus = 0;
    std::string fArea;
  };

}

#endif
