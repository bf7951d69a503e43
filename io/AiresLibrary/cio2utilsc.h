#ifndef _aires_cio2utilsc_h_
#define _aires_cio2utilsc_h_

namespace aires {

  /// Longest field name crofieldindexc takes.
  const int kFieldNameCodes = 41;

  /// crofieldindex with a NUL-terminated field name: its characters up to
  /// the NUL, the 41st, or the first byte above 127, always matched as an
  /// abbreviation.
  int crofieldindexc(const int& channel, const int& rectype, const char* fieldname, const int& vrb,
                     int& datype, int& irc);

}

#endif
