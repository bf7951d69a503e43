#ifndef _utl_identity_h_
#define _utl_identity_h_

namespace utl {

  /// The transformation of a histogram axis that leaves values as they are
  struct identity {
    template<typename T>
    const T& operator()(const T& value) const { return value; }
  };

}

#endif
