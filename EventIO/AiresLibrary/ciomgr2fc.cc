/*
 * Turns the directory and file name, each given as an array of kPathCodes integer codes, back into
 * text and passes them on to opencrofile.
 */
#include <io/AiresLibrary/ciomgr2fc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/ciomgr2.h>

namespace aires {

  void
  fcopencrofile(const int* const wdir, const int* const filename, const int& header1, const int& logbase,
                const int& vrb, int& channel, int& irc)
  {
    const CodeText<kPathCodes> dir(wdir, kPathCodes);
    const CodeText<kPathCodes> name(filename, kPathCodes);
    opencrofile(dir.Get(), name.Get(), header1, logbase, vrb, channel, irc);
  }

}
