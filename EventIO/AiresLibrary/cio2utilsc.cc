/*
 * Finds a record field's index from a C-string name by passing it on to crofieldindex.
 */
#include <io/AiresLibrary/cio2utilsc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/cio2utils.h>

namespace aires {

  int
  crofieldindexc(const int& channel, const int& rectype, const char* const fieldname, const int& vrb,
                 int& datype, int& irc)
  {
    Text<kFieldNameCodes> name;
    const int n = CopyPlainText(fieldname, name);
    // Cut to the n that CopyPlainText returned, leaving out the buffer's remainder.
    return crofieldindex(channel, rectype, name.F().Sub(1, n), vrb, datype, irc);
  }

}
