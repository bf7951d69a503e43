#ifndef _utl_Plural_h_
#define _utl_Plural_h_

namespace utl {

  /// The English plural suffix for a count: "s" for more than one, else "".
  inline
  const char*
  Plural(const int n)
  {
    return n > 1 ? "s" : "";
  }

}

#endif
