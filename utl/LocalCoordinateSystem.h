#ifndef _utl_LocalCoordinateSystem_h_
#define _utl_LocalCoordinateSystem_h_

#include <utl/CoordinateSystemPtr.h>

namespace utl {

  class Point;
  class ReferenceEllipsoid;

  /// Local systems on the Earth's surface.
  class LocalCoordinateSystem {
  public:
    /// The system with its origin at the point and its x, y and z axes
    /// pointing east, north and up (along the ellipsoid's normal), derived
    /// from the ellipsoid's ECEF system.
    static CoordinateSystemPtr Create(const Point& origin, const ReferenceEllipsoid& ellipsoid);
  };

}

#endif
