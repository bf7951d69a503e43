#ifndef _aires_ciomgr0_h_
#define _aires_ciomgr0_h_

// The state of the AIRES library's compressed-file system: its ten
// channels, the built-in tables, each channel's character tables and record
// layout, and the particle coding; with the routines that build the
// tables (cioinit0, cioinitr), read a file's header section (ciogetheaders)
// and complete a channel's record layout (cio2zero, cioinit2).
//
// Channel c (1 to 10) is element [c - 1] of every per-channel array, record
// type t (0 to 8) element [t], field kind j (1 to 7) of a per-kind array
// element [j] (slot 0 has a meaning of its own), field definition k (1 to
// 30) element [k - 1].
//
// These records, like all of the library's state, are process-wide and
// zero-filled when the library is loaded: the library must not be used
// from two threads at once.

#include <io/AiresLibrary/Field.h>

#include <cstdint>

namespace aires {

  const int kChannels = 10;
  /// Channel c reads its file through stream c + kChannelStreamBase.
  const int kChannelStreamBase = 10;
  const int kMaxLineLength = 4096;
  const int kRecordTypes = 9;
  const int kMaxFieldDefs = 30;
  const int kFieldKinds = 7;
  const int kDigits = 225;
  const int kMaxEndCode = 3374;
  const int kRawCodes = kMaxEndCode + 1;
  /// The value of cio0_c.readymarker once the tables are built, and once
  /// a particle coding is selected as well.
  const int kTablesBuilt = 3966;
  const int kSystemReady = 4167;

  struct cio20_c_t {
    int activechannel;                       // channel being opened or read
    int headerchannel;                       // last successful open; -1 none
    int inputchannel;                        // its input data in effect; -1 none
    int channelopen[kChannels];
    int recordstart[kChannels];              // where the current record begins
    int linepos[kChannels];                  // characters of the line consumed
    int recordcount[kChannels];              // records read since the open
    FixedText<kMaxLineLength> linebuffer[kChannels];
    /// Where the data lines begin in the file (bytes), so that a rewind
    /// goes straight back there.
    long long datastart[kChannels];
  };

  struct cio2_c0_t {
    int defaultdigits[kChannels];
    int identitytransl[kChannels];
    /// Digit value of each character code; 0 outside the file's alphabet.
    int digitvalue[kChannels][256];
    FixedText<kDigits> digitchars[kChannels];
    FixedText<256> transl[kChannels];
    FixedText<6> rangechars[kChannels];
    FixedText<32> specialchars[kChannels];
    /// 1 for the character codes of the file's alphabet: a record holding
    /// any other character is a damaged one.
    unsigned char indigits[kChannels][256];
    /// Both in one entry, for the record decoders: the digit value in the
    /// low 32 bits, kOutsideAlphabet for a character outside the alphabet.
    /// A record's characters are then looked up once, and the check of all
    /// of them is the OR of their entries.
    std::uint64_t digitentry[kChannels][256];
  };

  const std::uint64_t kOutsideAlphabet = std::uint64_t(1) << 32;

  /// The built-in tables.
  struct cio_c0_t {
    int digitvalue[256];
    FixedText<kDigits> digitchars;
    FixedText<256> transl;
    FixedText<6> rangechars;
    FixedText<32> specialchars;
  };

  /// Codes of "0", "9", "a", "z", "A", "Z" and of the 32 special characters.
  struct cio_c0a_t {
    int codes[38];
  };

  struct cio_c1_t {
    double pow15[115];                       // entry k = 15^(k - 2)
    int lodigit[kDigits];                    // v mod 15
    int hidigit[kDigits];                    // v div 15
    double fraction[kDigits];                // v / 225
    double lowfraction[kDigits];             // (v mod 15) / 15
    /// The factor of a short real's exponent code e (0 to 14): [0][e] for
    /// a signed value (codes 8 to 14 negative), [1][e] for an unsigned one.
    double shortscale[2][15];
    FixedText<kDigits> digitchars;
  };

  struct cio_pc1_t {
    int codeoffset;                          // 31: added to particle codes
    int firstnucleus;                        // 139
    int lastnucleus;                         // 1283
  };

  /// The seven field kinds, kind j at [j - 1].
  struct cio_c2_t {
    int code[kFieldKinds];
    int nchars[kFieldKinds];
    int nvalues[kFieldKinds];
    int intmax[3];                           // kinds 1 to 3
    /// Kinds 4 to 6: largest positive (signed use), largest negative
    /// magnitude, largest unsigned.
    double realmax[3][3];
  };

  struct cio0_c_t {
    int readymarker;
  };

  struct cio2file_c1_t {
    int nextensions[kChannels];
    int fileversion[kChannels];
    int filenumber[kChannels];               // -99 when not listed
    FixedText<180> fullpath[kChannels];
    FixedText<12> extension[kChannels];
    FixedText<64> filetitle[kChannels];
    /// The three further texts of the input data's creator line.
    FixedText<11> creatortext1[kChannels];
    FixedText<48> creatortext2[kChannels];
    FixedText<8> creatortext3[kChannels];
  };

  struct cio2_lbc_t {
    double lnlogbase[kChannels];             // ln(base), 1 when base < 2
    int logbase[kChannels];
  };

  struct cio0_buf_t {
    FixedText<200> directory;
    FixedText<200> filename;
  };

  /// Record layout, part 1. Slot j (1 to 7) of fieldgroups and fieldstart
  /// is kind j; slot 0 of fieldgroups is the kind-1 groups a type has
  /// beyond those of type 0, slot 0 of fieldstart the kind-1 groups of
  /// type 0.
  struct cio2file_c2_t {
    int linelength[kChannels];
    int lastrectype[kChannels];
    int reclen[kChannels][kRecordTypes];
    int linelimit[kChannels][kRecordTypes];
    int nfielddefs[kChannels][kRecordTypes];
    int enclen[kChannels][kRecordTypes];
    int fieldgroups[kChannels][kRecordTypes][8];
    int fieldstart[kChannels][kRecordTypes][8];
  };

  struct cio2file_c3_t {
    double fieldreals1[kChannels][kRecordTypes][kMaxFieldDefs][6];
    int convfirst[kChannels][kRecordTypes];
    int intcount[kChannels][kRecordTypes];
    int convspan[kChannels][kRecordTypes];
    int rescalecount[kChannels][kRecordTypes];
    int varlist[kChannels][kRecordTypes];
    int hasvarlist[kChannels][kRecordTypes];
    int varfield[kChannels][kRecordTypes];
    /// Room a read of each type fills in the integer and the real list
    /// (the variable list not counted), worked out at the open.
    int introom[kChannels][kRecordTypes];
    int realroom[kChannels][kRecordTypes];
  };

  struct cio2file_c4_t {
    double fieldreals7[kChannels][kRecordTypes][kMaxFieldDefs][2];
    double fieldscale[kChannels][kRecordTypes][kMaxFieldDefs];
    double fieldoffset[kChannels][kRecordTypes][kMaxFieldDefs];
    int fieldflag[kChannels][kRecordTypes][kMaxFieldDefs];
    FixedText<42> rectypename[kChannels][kRecordTypes];
    FixedText<42> fieldname[kChannels][kRecordTypes][kMaxFieldDefs];
  };

  /// The unsigned flags of the real values of kinds 4 ([0]) and 5 ([1]),
  /// value i of the kind at [i - 1].
  struct cio2file_c5_t {
    int unsignedflag[kChannels][kRecordTypes][2][kMaxFieldDefs];
  };

  struct cio2file_c9_t {
    int endcode[kChannels];                  // raw first codes from here: filler
    int firstaltcode[kChannels];             // endcode - lastrectype
  };

  /// Particle coding: the code returned for each raw code (particle code
  /// + 31), -999999 where there is none.
  struct cio2_pdc_t {
    int code[kRawCodes];
    int system;
  };

  extern cio20_c_t cio20_c;
  extern cio2_c0_t cio2_c0;
  extern cio_c0_t cio_c0;
  extern cio_c0a_t cio_c0a;
  extern cio_c1_t cio_c1;
  extern cio_pc1_t cio_pc1;
  extern cio_c2_t cio_c2;
  extern cio0_c_t cio0_c;
  extern cio2file_c1_t cio2file_c1;
  extern cio2_lbc_t cio2_lbc;
  extern cio0_buf_t cio0_buf;
  extern cio2file_c2_t cio2file_c2;
  extern cio2file_c3_t cio2file_c3;
  extern cio2file_c4_t cio2file_c4;
  extern cio2file_c5_t cio2file_c5;
  extern cio2file_c9_t cio2file_c9;
  extern cio2_pdc_t cio2_pdc;

  /// Builds the built-in tables; readymarker = 3966.
  void cioinit0();

  /// One channel's character tables from its first header line's digit
  /// alphabet (225 characters), range characters (6) and special
  /// characters (32). irc 0, or 12 when the alphabet or a range is invalid.
  void cioinitr(const CField& digits, const CField& ranges, const CField& specials,
                int& defaultdigits, int& identitytransl, int (&digitvalue)[256],
                const Field& transl, const int& vrb, int& irc);

  /// Group counts of every type: one group of kind 1, none of the others.
  void cio2zero(const int& channel);

  /// Reads the header section after the first line (stream: channel + 10;
  /// header1 negative skips the input data). irc 0, a check's code, or
  /// 10000 + status when a line could not be read (the file then closed
  /// and channel -1).
  void ciogetheaders(int& channel, const int& stream, const int& header1, int& irc);

  /// Completes the channel's record layout after its header section.
  void cioinit2(const int& channel, const int& logbase);

  /// Whether the completed layout of every record type of the channel
  /// stays within the layout tables and reads and writes only positions
  /// from 1 on; fills the room each type needs (introom, realroom) and
  /// places the kinds a type has no groups of at 1.
  bool LayoutIsSound(int channel);

}

#endif
