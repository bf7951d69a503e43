#ifndef _aires_ciomgr2fc_h_
#define _aires_ciomgr2fc_h_

namespace aires {

  /// Room of the code arrays of opencrofilec: more than opencrofile's
  /// 200-character fields take, so that a longer text reaches it whole
  /// enough to be refused.
  const int kPathCodes = 402;

  /// opencrofile with the directory and the file name as code arrays
  /// (str2iarray) of kPathCodes slots each.
  void fcopencrofile(const int* wdir, const int* filename, const int& header1, const int& logbase,
                     const int& vrb, int& channel, int& irc);

}

#endif
