/*
 * Lets callers that hold text as arrays of integer character codes use the globals and input
 * directives of the library. A wrapper turns its code arrays into temporary texts, which live
 * until the end of the forwarded call, and passes numbers and return codes straight through. Text
 * results come back the other way, through a local buffer and fcharc.
 */
#include <io/AiresLibrary/initutilsfc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>

#include <algorithm>

namespace aires {

  namespace {

    typedef CodeText<kGlobalNameCodes> Name;

  }


  void
  fcsetrealglobal(const int* const name, const double& value, int& rc)
  {
    setrealglobal(Name(name, kGlobalNameCodes).Get(), value, rc);
  }


  void
  fcsetintglobal(const int* const name, const int& value, int& rc)
  {
    setintglobal(Name(name, kGlobalNameCodes).Get(), value, rc);
  }


  void
  fcsetglobal(const int* const name, const int* const value, int& rc)
  {
    setglobal(Name(name, kGlobalNameCodes).Get(), CodeText<kGlobalValueCodes>(value, kGlobalValueCodes).Get(), rc);
  }


  double
  fcgetrealfromglobal(const int* const name, const double& defaultvalue, int& rc)
  {
    return getrealfromglobal(Name(name, kGlobalNameCodes).Get(), defaultvalue, rc);
  }


  int
  fcgetintfromglobal(const int* const name, const int& defaultvalue, int& rc)
  {
    return getintfromglobal(Name(name, kGlobalNameCodes).Get(), defaultvalue, rc);
  }


  void
  fcgetglobal(const int* const name, int& kind, int* const value, int& valuelen)
  {
    Text<kGlobalValueOutCodes - 1> text;
    getglobal(Name(name, kGlobalNameCodes).Get(), kind, text, valuelen);
    // The count given to fcharc is capped at the capacity of the local text, one less than the
    // caller's array. valuelen itself goes back uncapped, so it is not necessarily the number of
    // characters delivered.
    fcharc(text, std::min(valuelen, kGlobalValueOutCodes - 1), value, kGlobalValueOutCodes);
  }


  void
  fcgetinpstring(const int* const dirname, int* const value, int& slen)
  {
    Text<kParameterValueCodes - 1> text;
    getinpstring(Name(dirname, kGlobalNameCodes).Get(), text, slen);
    // Same rule as in fcgetglobal: the copy is capped, slen is not.
    fcharc(text, std::min(slen, kParameterValueCodes - 1), value, kParameterValueCodes);
  }


  bool
  fcgetinpswitch(const int* const dirname)
  {
    return getinpswitch(Name(dirname, kGlobalNameCodes).Get());
  }


  int
  fcgetinpint(const int* const dirname)
  {
    return getinpint(Name(dirname, kGlobalNameCodes).Get());
  }


  double
  fcgetinpreal(const int* const dirname)
  {
    return getinpreal(Name(dirname, kGlobalNameCodes).Get());
  }

}
