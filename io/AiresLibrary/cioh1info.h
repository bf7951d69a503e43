#ifndef _aires_cioh1info_h_
#define _aires_cioh1info_h_

// Queries of the input data that the last compressed file opened with
// its input data left in the library's records: the main parameters, the
// observing levels, the special particles, the task's identity and a
// printed header block.

#include <io/AiresLibrary/Field.h>
#include <io/AiresLibrary/ciogetheader1.h>

namespace aires {

  const int kInputInts = 15;
  const int kInputReals = 37;

  /// The main parameters as two arrays (GeV, metres, g/cm2, degrees) and
  /// the primaries' codes (in the particle coding in effect) and weights,
  /// primary i at [i - 1].
  void croinputdata0(int (&intdata)[kInputInts], double (&realdata)[kInputReals],
                     int (&shprimcode)[kMaxPrimaries], double (&shprimwt)[kMaxPrimaries]);

  /// The observing levels' depths, evenly spaced from the first to the
  /// last, and their altitudes, level i at [i - 1]. irc 0, or 12 when no
  /// input data was read.
  void crooldata(const int& vrb, int& nobslev, double (&olzv)[kMaxObservingLevels],
                 double (&oldepth)[kMaxObservingLevels], int& irc);

  /// Whether particles are saved at level obslev. irc 0; 2 index out of
  /// range; 12 no file header.
  bool olsavemarked(const int& obslev, const int& vrb, int& irc);

  /// nsp the number of special particles; their names into the room
  /// elements of names, each namelength characters (cut or blank-padded).
  void crospnames(int& nsp, char* names, const int& namelength, const int& room);

  /// The module name and parameter text of the special particle spname;
  /// irc 8 (lengths 0, texts untouched) when there is none.
  void crospmodinfo(const CField& spname, const Field& modname, int& modnamelen, const Field& modpars,
                    int& modparslen, int& irc);

  /// The task name (cut or blank-padded), its stored length, its version
  /// number and the start date (20 characters).
  void crotaskid(const Field& taskname, int& namelen, int& taskversion, const Field& startdate);

  /// Prints who created the input data and when on the streams of ouflag,
  /// then the summary of the input parameters (inpsry).
  void croheader1info(const int& ouflag);

}

#endif
