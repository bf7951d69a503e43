#ifndef _aires_apopen_h_
#define _aires_apopen_h_

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Opens file on stream for writing at its end. status: "UNKNOWN"
  /// (created when missing), "OLD" (must exist), "NEW" (must not exist) or
  /// "REPLACE" (started afresh); form: "FORMATTED" or "UNFORMATTED".
  /// rc: 0, or 10000 plus the system's error number.
  void appendopen(const int& stream, const CField& file, const CField& status,
                  const CField& form, int& rc);

}

#endif
