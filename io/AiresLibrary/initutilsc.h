#ifndef _aires_initutilsc_h_
#define _aires_initutilsc_h_

// The global variables and input parameters with NUL-terminated texts.
// Names are taken up to 19 characters, setglobalc's value up to 255; the
// texts given back are NUL-terminated (getglobalc's value in a buffer of
// 513 characters, getinpstringc's in one of 257).

namespace aires {

  void setrealglobalc(const char* name, const double& value, int& rc);
  void setintglobalc(const char* name, const int& value, int& rc);
  void setglobalc(const char* name, const char* value, int& rc);
  double getrealfromglobalc(const char* name, const double& defaultvalue, int& rc);
  int getintfromglobalc(const char* name, const int& defaultvalue, int& rc);
  void getglobalc(const char* name, int& kind, char* value, int& valuelen);

  void getinpstringc(const char* dirname, char* value, int& slen);
  bool getinpswitchc(const char* dirname);
  int getinpintc(const char* dirname);
  double getinprealc(const char* dirname);

}

#endif
