#ifndef _aires_importvar_h_
#define _aires_importvar_h_

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// The environment variable name (without its trailing blanks) into
  /// value, blank when unset; length: position of its last non-blank.
  void importvar(const CField& name, const Field& value, int& length);

}

#endif
