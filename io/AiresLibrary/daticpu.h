#ifndef _aires_daticpu_h_
#define _aires_daticpu_h_

// CPU time and the date-and-time text of the AIRES library's reports.
// lastcputime is process-wide state of the library: the library must not be
// used from two threads at once.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// CPU time saved by the last cputime call that asked for saving.
  extern double lastcputime;

  /// total = the CPU time now; delta = total - lastcputime; save nonzero
  /// makes total the new lastcputime.
  void cputime(const int& save, double& total, double& delta);

  /// The local date and time: year, month, day, hour, minute, second.
  void intdati(int (&values)[6]);

  /// The 20-character text "dd/Mon/yyyy hh:mm:ss" of six date values; a
  /// month outside 1..12 shows as "???".
  void datifmt(const int (&values)[6], const Field& text);

  /// The date-and-time text of now.
  void dati(const Field& text);

}

#endif
