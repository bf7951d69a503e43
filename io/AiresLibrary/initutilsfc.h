#ifndef _aires_initutilsfc_h_
#define _aires_initutilsfc_h_

// Bridges of the entry points of initutilsc.h: texts as code arrays
// (str2iarray, fcharc) of the slots below.

namespace aires {

  const int kGlobalNameCodes = 20;
  const int kGlobalValueCodes = 256;
  const int kGlobalValueOutCodes = 513;
  const int kParameterValueCodes = 257;

  void fcsetrealglobal(const int* name, const double& value, int& rc);
  void fcsetintglobal(const int* name, const int& value, int& rc);
  void fcsetglobal(const int* name, const int* value, int& rc);
  double fcgetrealfromglobal(const int* name, const double& defaultvalue, int& rc);
  int fcgetintfromglobal(const int* name, const int& defaultvalue, int& rc);
  /// value: kGlobalValueOutCodes slots.
  void fcgetglobal(const int* name, int& kind, int* value, int& valuelen);

  /// value: kParameterValueCodes slots.
  void fcgetinpstring(const int* dirname, int* value, int& slen);
  bool fcgetinpswitch(const int* dirname);
  int fcgetinpint(const int* dirname);
  double fcgetinpreal(const int* dirname);

}

#endif
