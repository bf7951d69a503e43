/*
 * Offers the global variable and input parameter functions to callers with C strings. Each
 * function turns its text arguments into arrays of integer codes, calls the matching fc function,
 * and, where text comes back, converts the returned codes into the caller's character array.
 */
#include <io/AiresLibrary/initutilsc.h>
#include <io/AiresLibrary/initutilsfc.h>
#include <io/AiresLibrary/str2iarray.h>

namespace aires {

  namespace {

    // Serves for directive names as well as variable names. The temporaries made from it live
    // until the end of the call expression, so fCodes is valid only during the call.
    typedef TextCodes<kGlobalNameCodes> Name;

  }


  void
  setrealglobalc(const char* const name, const double& value, int& rc)
  {
    fcsetrealglobal(Name(name).fCodes, value, rc);
  }


  void
  setintglobalc(const char* const name, const int& value, int& rc)
  {
    fcsetintglobal(Name(name).fCodes, value, rc);
  }


  void
  setglobalc(const char* const name, const char* const value, int& rc)
  {
    fcsetglobal(Name(name).fCodes, TextCodes<kGlobalValueCodes>(value).fCodes, rc);
  }


  double
  getrealfromglobalc(const char* const name, const double& defaultvalue, int& rc)
  {
    return fcgetrealfromglobal(Name(name).fCodes, defaultvalue, rc);
  }


  int
  getintfromglobalc(const char* const name, const int& defaultvalue, int& rc)
  {
    return fcgetintfromglobal(Name(name).fCodes, defaultvalue, rc);
  }


  void
  getglobalc(const char* const name, int& kind, char* const value, int& valuelen)
  {
    int codes[kGlobalValueOutCodes] = { };
    fcgetglobal(Name(name).fCodes, kind, codes, valuelen);
    // The size passed is a constant, not the caller's own, so value must have room for
    // kGlobalValueOutCodes characters.
    iarray2str(codes, kGlobalValueOutCodes, value, kGlobalValueOutCodes);
  }


  void
  getinpstringc(const char* const dirname, char* const value, int& slen)
  {
    int codes[kParameterValueCodes] = { };
    fcgetinpstring(Name(dirname).fCodes, codes, slen);
    // Here the caller's array has to hold kParameterValueCodes characters.
    iarray2str(codes, kParameterValueCodes, value, kParameterValueCodes);
  }


  bool
  getinpswitchc(const char* const dirname)
  {
    return fcgetinpswitch(Name(dirname).fCodes);
  }


  int
  getinpintc(const char* const dirname)
  {
    return fcgetinpint(Name(dirname).fCodes);
  }


  double
  getinprealc(const char* const dirname)
  {
    return fcgetinpreal(Name(dirname).fCodes);
  }

}
