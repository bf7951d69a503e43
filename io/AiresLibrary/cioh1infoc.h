#ifndef _aires_cioh1infoc_h_
#define _aires_cioh1infoc_h_

namespace aires {

  /// crotaskid with NUL-terminated texts: taskname receives namelen
  /// characters (at most 64) and a NUL (room for 65), startdate 20
  /// characters and a NUL (room for 21).
  void crotaskidc(char* taskname, int& namelen, int& taskversion, char* startdate);

  /// idlcheck of a NUL-terminated directive name: its characters up to the
  /// NUL, the 23rd, or the first byte above 127, blank-padded to 24.
  int idlcheckc(const char* name);

}

#endif
