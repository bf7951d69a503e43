#ifndef _utl_Triple_h_
#define _utl_Triple_h_

#include <tuple>

namespace utl {

  /// Three numbers, as the geometry types hand out coordinates.
  typedef std::tuple<double, double, double> Triple;

}

#endif
