/*
 * Encodes the directory and file name as integer code arrays of kPathCodes elements and lets
 * fcopencrofile open the file and set channel and irc.
 */
#include <io/AiresLibrary/ciomgr2c.h>
#include <io/AiresLibrary/ciomgr2fc.h>
#include <io/AiresLibrary/str2iarray.h>

namespace aires {

  void
  opencrofilec(const char* const wdir, const char* const filename, const int& header1, const int& logbase,
               const int& vrb, int& channel, int& irc)
  {
    const TextCodes<kPathCodes> dir(wdir);
    const TextCodes<kPathCodes> name(filename);
    fcopencrofile(dir.fCodes, name.fCodes, header1, logbase, vrb, channel, irc);
  }

}
