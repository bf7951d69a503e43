#ifndef _utl_DerivedCSPolicy_h_
#define _utl_DerivedCSPolicy_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Transformation.h>

namespace utl {

  /// Makes systems derived from an existing one by a fixed map of
  /// coordinates (new coordinates -> coordinates of the reference).
  class DerivedCSPolicy {
  public:
    static CoordinateSystemPtr Create(const CoordinateSystemPtr& reference,
                                      const Transformation& toReference);
  };

}

#endif
