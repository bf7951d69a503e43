#ifndef _aires_cio2utils_h_
#define _aires_cio2utils_h_

// Moving through the records of an open compressed file without decoding
// them (rewinding, going to a record by its number, finding the next
// record of a type, counting), reading the current record again, finding a
// field by its name, the record structure, the version numbers and the
// printed listings of a file.
//
// Records are numbered from 1 over every type; the current record is the
// one consumed last (0 before the first): positioned after record n, the
// next read delivers record n + 1.

#include <io/AiresLibrary/Field.h>
#include <io/AiresLibrary/ciomgr0.h>

namespace aires {

  /// Positions the channel before its first record. irc 0; 3 not open;
  /// 10000 + status (9999 end of file) when the file cannot be moved (the
  /// channel is then closed).
  void crorewind(const int& channel, const int& vrb, int& irc);

  /// Positions the channel after record recnumber (a lower number rewinds
  /// first); irc the record's type. false when the file ends before it.
  bool crogotorec(const int& channel, const int& recnumber, const int& vrb, int& irc);

  /// Skips one record: rectype its type and infield1 its particle code (0
  /// for another record); false with rectype -1 at the end of the file,
  /// kDamagedRecord or 10000 + status.
  bool getcrorectype(const int& channel, const int& vrb, int& infield1, int& rectype);

  /// Skips to the next record of type intype, which becomes the current
  /// record; false (rectype as getcrorectype's) when there is none.
  bool crorecfind(const int& channel, const int& intype, const int& vrb, int& infield1, int& rectype);

  /// The number of the current record; -1 and irc 3 when not open.
  int crorecnumber(const int& channel, const int& vrb, int& irc);

  /// Counts the records of each type from the current position on, leaving
  /// the channel at the end of the file: nrtype the highest type, nrec[t]
  /// the count of type t. irc 0; 12 not open; the failure of a record.
  void croreccount(const int& channel, const int& vrb, int& nrtype, int (&nrec)[kRecordTypes], int& irc);

  /// Reads the current record again (as getcrorecord).
  bool regetcrorecord(const int& channel, int* intfields, double* realfields, int& altrec, const int& vrb,
                      int& irc, const int& introom, const int& realroom);

  /// Position (from 1) of the field that fieldname abbreviates among the
  /// values a read of rectype returns; datype 1 integer, 2 date and time
  /// (6 integers), 3 real, 4 the first of the variable list; 0 with irc 7
  /// (ambiguous), 8 (not found), 10 (no such type) or 12 (not open).
  int crofieldindex(const int& channel, const int& rectype, const CField& fieldname, const int& vrb,
                    int& datype, int& irc);

  /// How many integer and real values a read of each type returns.
  void crorecstruct(const int& channel, int& nrtype, int (&nintfields)[kRecordTypes],
                    int (&nrealfields)[kRecordTypes], int& irc);

  /// The version number of the program that wrote the channel's file; -1
  /// when not open.
  int crofileversion(const int& channel);
  /// 2080401, the number of "2.8.4a".
  int thisairesversion();

  /// Prints the number of records of each type on the streams of ouflag,
  /// then leaves the channel at the end of the file (poskey below 1),
  /// rewound (1) or where it was (above 1).
  void crorecninfo(const int& channel, const int& poskey, const int& ouflag, const int& vrb, int& irc);
  /// Prints the record structure of the channel's file.
  void crofileinfo(const int& channel, const int& ouflag, const int& vrb, int& irc);
  /// Prints the header of the file whose header is current.
  void croheaderinfo(const int& ouflag, const int& vrb, int& irc);

}

#endif
