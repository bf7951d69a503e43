/*
 * Each entry point has its "fc" counterpart fill a local array of codes, then turns the codes into
 * a zero-terminated string in the caller's memory. Lengths and version numbers pass straight
 * through by reference, so they come back as the counterpart set them. The caller's buffer needs
 * room for N + 1 characters, N being the size constant of that text.
 */
#include <io/AiresLibrary/speilibc.h>
#include <io/AiresLibrary/speilibfc.h>
#include <io/AiresLibrary/str2iarray.h>

namespace aires {

  namespace {

    /// The codes of a text of a buffer of N characters, as the "fc" entry
    /// points fill them.
    template<int N>
    struct Codes {
      void Into(char* const text) const { iarray2str(fCodes, N + 1, text, N + 1); }
      // Zeroed at construction, so that an array the callee leaves untouched reads as an empty
      // text.
      int fCodes[N + 1] = { };
    };

  }


  void
  speigetparsc(char* const parstring, int& pstrlen)
  {
    Codes<kModuleParameterBuffer> codes;
    fcspeigetpars(codes.fCodes, pstrlen);
    codes.Into(parstring);
  }


  void
  speigetmodnamec(char* const mn, int& mnlen, char* const mnfull, int& mnfullen)
  {
    Codes<kModuleNameBuffer> name;
    Codes<kModuleFullNameBuffer> fullname;
    fcspeigetmodname(name.fCodes, mnlen, fullname.fCodes, mnfullen);
    name.Into(mn);
    fullname.Into(mnfull);
  }


  void
  speitaskc(char* const taskn, int& tasklen, int& tver)
  {
    Codes<kSpecialTaskBuffer> codes;
    fcspeitask(codes.fCodes, tasklen, tver);
    codes.Into(taskn);
  }


  void
  sprimnamec(char* const pname, int& pnamelen)
  {
    Codes<kSpecialNameBuffer> codes;
    fcsprimname(codes.fCodes, pnamelen);
    codes.Into(pname);
  }

}
