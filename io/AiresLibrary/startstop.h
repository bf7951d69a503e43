#ifndef _aires_startstop_h_
#define _aires_startstop_h_

// Start-up and shutdown of the AIRES library, its log file (stream 7) and
// its banners, and the private scratch files it keeps while it runs.
//
// These records, like all of the library's state, are process-wide: the
// library must not be used from two threads at once.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Room for the full path of a scratch file in the temporary folder.
  const int kScratchNameLength = 1024;

  struct auxfi_c2_t {
    int logclosed;                                 // 1 after closelog
    int logreporting;                              // open failures reported through errprint
    int third;
    FixedText<16> scratchbase;                     // "__Aires", pgmcode, "_", four digits
    FixedText<kScratchNameLength> remarksfile;     // stream 58
    FixedText<kScratchNameLength> showerfile;      // stream 20
    FixedText<kScratchNameLength> tmpfile;         // shell output of the global variables
    FixedText<184> filename;                       // the log's name; opencrofile's full path
    FixedText<384> line;                           // a directive or print-out line
    FixedText<512> value;                          // a global variable's value
  };

  struct main_c1_t {
    int pgmcode;                                   // 3001 for this library
  };

  struct filenames_c1_t {
    int outdirlength;
    int tasknamelength;
    int tasknamestatus;
    int taskversion;
    FixedText<96> outdir;
    FixedText<64> taskname;
    int stemlength;                                // the log file's name stem
    FixedText<184> stem;
  };

  struct miscinit_c_t {
    int remarks;                                   // the file header carries remarks
  };

  struct userandhost_t {
    int userlength;
    int hostlength;
    FixedText<24> user;
    FixedText<64> host;
  };

  extern auxfi_c2_t auxfi_c2;
  extern main_c1_t main_c1;
  extern int main_c4;
  extern filenames_c1_t filenames_c1;
  extern miscinit_c_t miscinit_c;
  extern userandhost_t userandhost;

  /// Fills the unit and particle tables and makes the scratch files.
  void basicstart0();
  /// Removes the scratch files and closes the log.
  void airesshutdown();

  /// Opens the log (the stem and ".lgf") on stream 7: from its beginning
  /// when access is "SEQUENTIAL", else appending.
  void openlog(const CField& access);
  void closelog();
  /// One line on the streams of selector, after "> " and the date when
  /// withdate is nonzero, else after two blanks.
  void putlog(const int& selector, const int& withdate, const CField& text);
  void aireslogo(const int& stream, int& nlines);
  void welcome(const int& stream, const CField& prefixchar, int& nlines);

  /// The scratch files of the library. They live in the temporary folder
  /// ($TMPDIR, else /tmp) under names made by mkstemp, so that they are
  /// private to the process, and they go at shutdown.
  enum ScratchFile { eRemarksScratch, eShowerScratch, eTemporaryScratch };

  /// Makes sure the scratch file exists as a private file of this process,
  /// made afresh (under a new name in auxfi_c2) when it was removed, before
  /// a routine writes it by name. Returns 0, or the system's error number.
  int ReadyScratchFile(ScratchFile which);

  /// Removes every scratch file (closing stream 58, the remarks'; stream
  /// 20, where the program writes its shower file, is a compressed-file
  /// channel here and stays as it is).
  void RemoveScratchFiles();

}

#endif
