#ifndef _aires_sysspawn_h_
#define _aires_sysspawn_h_

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Runs command (its whole field) through the system shell, with its
  /// input from infile and its output and error output into outfile when
  /// they are not blank; the names reach the shell quoted, as one literal
  /// word each. The line is cut at 512 characters. rc: the shell call's
  /// status, 0 when the command succeeded.
  void sysspawn(const CField& command, const CField& infile, const CField& outfile, int& rc);

}

#endif
