#ifndef _aires_libutils_h_
#define _aires_libutils_h_

// Observing levels: the crossing key of a particle record, the shower
// axis at each level, special-particle codes, and the reading of a
// longitudinal particle file level by level, a record that stands for
// several crossed levels handed out once per level whose particles were
// saved. Lengths in metres, times in nanoseconds, angles in degrees.
//
// The reader's records, like all of the library's state, are process-wide:
// one reader per process, on one channel at a time. Level k (1 to 511) of
// a table is element [k - 1].

#include <io/AiresLibrary/Field.h>

namespace aires {

  const int kMaxCrossedLevels = 511;
  const int kSavedFields = 48;
  /// Return code of a record that names no level whose particles were
  /// saved, and of one the reader cannot place (its file lacks a field
  /// the reader needs, or its levels are not the input data's).
  const int kNoSavedLevel = 108;
  const int kNoSavingRoom = 22;

  struct getlgt_c0_t {
    int fetch;                               // 1: the next call reads a record
    int extrapolate;                         // the level handed out is not the record's own
    int firstcrossing;                       // direction and point still to be worked out
    int nsaved;                              // saved levels of the current record
    int index;                               // of the level handed out last, from 1
    int firstlevel;
    int lastlevel;
    int direction;                           // +1 upward, -1 downward
    int savedlevel[kMaxCrossedLevels];
  };

  struct getlgt_c1_t {
    double reals[kSavedFields];
    int ints[kSavedFields];
    int nfields;
  };

  /// Positions (from 1) of the fields the reader uses, and two flags.
  struct getlgt_c2_t {
    int obslevels;
    int x;
    int y;
    int time;
    int dirx;
    int diry;
    int energy;
    int pcode;
    int primzenith;
    int primazimuth;
    int hasdirection;
    int energyusable;
  };

  struct getlgt_c3_t {
    double altitude[kMaxCrossedLevels];
    double xaxis[kMaxCrossedLevels];
    double yaxis[kMaxCrossedLevels];
    double zaxis[kMaxCrossedLevels];
    double tshift[kMaxCrossedLevels];
    double mx[kMaxCrossedLevels];
    double my[kMaxCrossedLevels];
    int nlevels;
  };

  struct getlgt_c4_t {
    double groundz;
    double injz;
    double axis[3];                          // toward the injection point
  };

  struct getlgt_c5_t {
    double direction[3];
    double timepermetre;
    double x;
    double y;
    double t;
    double z;
  };

  extern getlgt_c0_t getlgt_c0;
  extern getlgt_c1_t getlgt_c1;
  extern getlgt_c2_t getlgt_c2;
  extern getlgt_c3_t getlgt_c3;
  extern getlgt_c4_t getlgt_c4;
  extern getlgt_c5_t getlgt_c5;

  /// The key 512 * last + first (+ 262144 upward) as direction (+1 up, -1
  /// down), first and last level.
  void olcrossed(const int& olkey, int& updown, int& firstol, int& lastol);
  /// The levels of a key and the third component of the unit direction
  /// (ux, uy), negative for a downward key.
  void olcrossedu(const int& olkey, const double& ux, const double& uy, double& uz, int& firstol, int& lastol);

  /// The axis crossing (x, y, z), the front's time shift and the tilt of
  /// the tangent plane of each of the nobslev levels of altitudes olzv;
  /// irc 0, or 5 for a ground below -200 m or not below the injection.
  void olcoord(const int& nobslev, const double* olzv, const double& groundz, const double& injz,
               const double& zenith, const double& azimuth, double* xaxis, double* yaxis, double* zaxis,
               double* tshift, double* mx, double* my, int& irc);

  /// Whether pcode is one of the file's special particles; splabel its
  /// number from 1 (0 otherwise).
  bool crospcode(const int& pcode, int& splabel);

  /// Prepares the level-by-level reader for an open channel. irc 0; 22
  /// when a particle record has more than 48 fields of a kind; crooldata's
  /// 12 without input data.
  void getlgtinit(const int& channel, const int& vrb, int& irc);

  /// Hands out the next crossing: level and direction, the record's fields
  /// (getcrorecord's arguments, rooms included). getlgtrecord also moves
  /// the position and time of a crossing to its level.
  bool getlgtrecord0(const int& channel, int& level, int& direction, int* intfields, double* realfields,
                     int& altrec, const int& vrb, int& irc, const int& introom, const int& realroom);
  bool getlgtrecord(const int& channel, int& level, int& direction, int* intfields, double* realfields,
                    int& altrec, const int& vrb, int& irc, const int& introom, const int& realroom);

}

#endif
