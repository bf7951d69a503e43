#ifndef _aires_obslevrecords_h_
#define _aires_obslevrecords_h_

// The records of the observing levels and of the longitudinal tables that
// the library's routines share: the level geometry read with a file's input
// data, the tables a program that links the library fills level by level,
// and the scratch arrays in which a table is handed to the Gaisser-Hillas
// fit. Like all of the library's state they are process-wide and
// zero-filled when the library is loaded: the library must not be used
// from two threads at once.
//
// A record's fields come in the order the library lays them out; routines
// that need more of a record add its fields after those below.

namespace aires {

  /// Capacity of the level tables (level numbers are 1 to 511 in a crossing
  /// key, the tables hold 512).
  const int kMaxObservingLevels = 512;
  /// Columns of a longitudinal table: the kinds of profile a table holds.
  const int kLongiColumns = 5;
  const int kLongiTables = 44;

  /// Kernel values; the first are the start depths of the columns of the
  /// longitudinal tables, indexed by kind (element kind - 1).
  struct kernelmisc_c_t {
    double startdepth[kLongiColumns];
  };

  /// Level spacing from the input data, then the linear map from a
  /// depth to a level number of the longitudinal tables and their level
  /// count.
  struct obslev_ic1_t {
    double depthstep;
    double lastaltitude;
    double firstaltitude;
    double levelslope;
    double leveloffset;
    int nlevels;
  };

  /// Depth of each level of the longitudinal tables (element level - 1).
  struct obslev_cd_t {
    double depth[kMaxObservingLevels];
  };

  /// The longitudinal tables, indexed (column, level, table) with the column
  /// running fastest: element [table - 1][level - 1][column - 1].
  struct longitable_cn_t {
    double value[kLongiTables][kMaxObservingLevels][kLongiColumns];
  };

  /// Which table (1 to kLongiTables) the table fit works on.
  struct showerx_t {
    int table;
  };

  /// The levels handed to the fit: depth, value and weight (element
  /// level - 1).
  struct obslscr_t {
    double depth[kMaxObservingLevels];
    double value[kMaxObservingLevels];
    double weight[kMaxObservingLevels];
  };

  extern kernelmisc_c_t kernelmisc_c;
  extern obslev_ic1_t obslev_ic1;
  extern obslev_cd_t obslev_cd;
  extern longitable_cn_t longitable_cn;
  extern showerx_t showerx;
  extern obslscr_t obslscr;

}

#endif
