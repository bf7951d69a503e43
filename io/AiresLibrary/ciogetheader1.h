#ifndef _aires_ciogetheader1_h_
#define _aires_ciogetheader1_h_

// The input data of the simulation that wrote a compressed file, as the
// file's header carries it right after its first line: who ran which task
// when, the primaries, the input directives and parameter values (records
// of initutils.h), the sites, the special particles, the global variables
// (initutils2.h), the remarks and the observing levels.
//
// These records, like all of the library's state, are process-wide and
// keep what the last file's input data left: the library must not be used
// from two threads at once.

#include <io/AiresLibrary/Field.h>
#include <io/AiresLibrary/obslevrecords.h>

namespace aires {

  const int kMaxPrimaries = 32;
  const int kMaxSites = 25;
  /// Longest remark: the input summary reads one into a line of 384.
  const int kMaxRemarkLength = 384;

  /// Run control: [0] total number of showers, [1] showers per run, [2]
  /// runs per process, [5] the first shower number minus one; statuses of
  /// the total number of showers, showers per run, runs per process and CPU
  /// time per run.
  struct mandatory1_t {
    int runcontrol[6];
    int status[4];
  };

  struct mandatory2a_t {
    double energy;                           // GeV; the lower limit of a range
    int status;
  };

  /// Primary i (1 to count) at [i - 1].
  struct mandatory2b_t {
    double weight[kMaxPrimaries];
    int code[kMaxPrimaries];
    int count;
  };

  struct maintimes_t {
    FixedText<20> startdate;
  };

  /// Sites 0 to 24 at [0] to [24].
  struct libsites_c0_t {
    FixedText<16> name[kMaxSites];
    int value[kMaxSites];
    int nsites;                              // sites 1 to nsites beside site 0
  };

  struct libsites_c1_t {
    double latitude[kMaxSites];
    double longitude[kMaxSites];
    double third[kMaxSites];
  };

  struct obslev_c1_t {
    double firstdepth;
    double firstsecond;
    double lastdepth;
    double lastsecond;
    int nlevels;
    int further;
    int status;
  };

  struct obslev_c2_t {
    int value;
  };

  /// Whether particles are saved at level k (1 to nlevels), at [k - 1].
  struct obslev_f1_t {
    int mark[kMaxObservingLevels];
  };

  extern mandatory1_t mandatory1;
  extern mandatory2a_t mandatory2a;
  extern mandatory2b_t mandatory2b;
  extern maintimes_t maintimes;
  extern libsites_c0_t libsites_c0;
  extern libsites_c1_t libsites_c1;
  extern obslev_c1_t obslev_c1;
  extern obslev_c2_t obslev_c2;
  extern obslev_f1_t obslev_f1;

  /// Reads the input-data section of the file on channel (stream: channel
  /// + 10), positioned at its first line, into the records. irc 0; 10 for
  /// a line whose values cannot be read (the stream left open); 10 also
  /// for a section beyond the records' capacities, 10000 for a value the
  /// section refuses, 10000 + status (9999 at the end of the file) for a
  /// line that cannot be read: these three close the stream and set
  /// channel to -1. The remarks go to the remarks scratch file (stream 58);
  /// when it cannot be written, a fatal report.
  void ciogetheader1(int& channel, const int& stream, int& irc);

}

#endif
