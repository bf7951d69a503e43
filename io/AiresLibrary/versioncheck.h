#ifndef _aires_versioncheck_h_
#define _aires_versioncheck_h_

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// The version number of this library's program version, "2.8.4a".
  const int kAiresVersion = 2080401;

  /// The number of a version text (major * 1000000 + minor * 10000 + patch
  /// * 100 + letter, "a" = 1) and how it compares with this version:
  /// check 0 for "2.8.4a" itself; 1 (2 with a trailing "+") for another
  /// text of the same number; 5 (6) for an older version; 99 for a newer
  /// one; 999 for a text that is no version (number 0).
  void versioncheck(const CField& version, int& number, int& check);

}

#endif
