#ifndef _aires_sysutils_h_
#define _aires_sysutils_h_

// Stored dates, looking for a file along a list of directories, and
// removing files. monthd is process-wide state of the AIRES library: the
// library must not be used from two threads at once.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Month lengths; cvtfltdate sets February for the year it converts.
  extern int monthd[12];

  /// A stored date (a year with fraction, or when negative a packed
  /// year * 512 + month * 32 + day) as year, month and day; returns it as
  /// a year with fraction.
  double cvtfltdate(const double& date, int (&values)[3]);

  /// Looks for filename behind each separator-ended prefix of
  /// dirlist(1..dirlen), then alone.
  void lookforfile(const CField& filename, const CField& dirlist, const int& dirlen,
                   const CField& sep, bool& exists, const Field& fullname, int& fulllen);

  /// Closes the stream and deletes the named file when it exists.
  void rmfile(const int& stream, const CField& name);

  /// Deletes the named file (a link itself, not what it points to) when it
  /// exists.
  void RemoveFile(const CField& name);

}

#endif
