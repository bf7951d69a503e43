#ifndef _aires_cioh1infofc_h_
#define _aires_cioh1infofc_h_

namespace aires {

  const int kTaskNameCodes = 65;
  const int kDateCodes = 21;

  /// crotaskid into code arrays (fcharc) of kTaskNameCodes and kDateCodes
  /// slots: the first namelen characters of the name, the 20 of the date.
  void fccrotaskid(int* taskname, int& namelen, int& taskversion, int* startdate);

}

#endif
