#ifndef _utl_CoordinateSystemPtr_h_
#define _utl_CoordinateSystemPtr_h_

#include <utl/CoordinateSystemException.h>

#include <memory>

namespace utl {

  class CoordinateTransformer;

  /// Shared handle to a coordinate system. Two handles denote the same
  /// system exactly when they point to the same object.
  typedef std::shared_ptr<const CoordinateTransformer> CoordinateSystemPtr;

  inline
  void
  CoordinateSystemValid(const CoordinateSystemPtr& cs)
  {
    if (!cs)
      throw CoordinateSystemException("NULL coordinate system pointer;");
  }

}

#endif
