#ifndef _aires_ciomgr2c_h_
#define _aires_ciomgr2c_h_

namespace aires {

  /// opencrofile with the directory and the file name as NUL-terminated
  /// texts. A text longer than opencrofile's fields is refused as too long
  /// (irc 10000 + ENAMETOOLONG) rather than cut to another file's name.
  void opencrofilec(const char* wdir, const char* filename, const int& header1, const int& logbase,
                    const int& vrb, int& channel, int& irc);

}

#endif
