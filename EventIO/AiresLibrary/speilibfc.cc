/*
 * Each function fetches its text through the speilib routine into a fixed-size buffer, then hands
 * it on as integer codes with a corrected length. The caller's array needs N + 1 cells for a text
 * of up to N characters, since that is the size given to fcharc.
 */
#include <io/AiresLibrary/speilibfc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/speilib.h>

#include <algorithm>

namespace aires {

  namespace {

    /// The text of a buffer into its code array: length becomes the length
    /// of the text handed on.
    template<int N>
    void
    HandOn(const Text<N>& buffer, int& length, int* const codes)
    {
      // The reported length is forced into 0..N before it serves as a count: with N = 10, 15
      // becomes 10 and -1 becomes 0.
      length = std::max(0, std::min(length, N));
      fcharc(buffer, length, codes, N + 1);
    }

  }


  void
  fcspeigetpars(int* const parstring, int& pstrlen)
  {
    Text<kModuleParameterBuffer> buffer;
    speigetpars(buffer, pstrlen);
    HandOn(buffer, pstrlen, parstring);
  }


  void
  fcspeigetmodname(int* const mn, int& mnlen, int* const mnfull, int& mnfullen)
  {
    Text<kModuleNameBuffer> name;
    Text<kModuleFullNameBuffer> fullname;
    speigetmodname(name, mnlen, fullname, mnfullen);
    HandOn(name, mnlen, mn);
    HandOn(fullname, mnfullen, mnfull);
  }


  void
  fcspeitask(int* const taskn, int& tasklen, int& tver)
  {
    Text<kSpecialTaskBuffer> buffer;
    speitask(buffer, tasklen, tver);
    HandOn(buffer, tasklen, taskn);
  }


  void
  fcsprimname(int* const pname, int& pnamelen)
  {
    Text<kSpecialNameBuffer> buffer;
    sprimname(buffer, pnamelen);
    HandOn(buffer, pnamelen, pname);
  }

}
