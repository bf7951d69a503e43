/*
 * Builds an east-north-up frame at a point. The point's latitude and longitude fix the directions
 * of the axes, its ECEF coordinates fix the shift, and both go into one transformation relative to
 * ECEF.
 */
#include <utl/LocalCoordinateSystem.h>

#include <utl/DerivedCSPolicy.h>
#include <utl/Point.h>
#include <utl/ReferenceEllipsoid.h>

#include <CLHEP/Vector/Rotation.h>
#include <CLHEP/Vector/ThreeVector.h>

#include <cmath>

namespace utl {

  CoordinateSystemPtr
  LocalCoordinateSystem::Create(const Point& origin, const ReferenceEllipsoid& ellipsoid)
  {
    const CoordinateSystemPtr& ecef = ellipsoid.GetECEF();
    // The height is not used, since the shift takes the point's full coordinates.
    const Triple geodetic = ellipsoid.PointToLatitudeLongitudeHeight(origin);
    const double sinLat = std::sin(std::get<0>(geodetic));
    const double cosLat = std::cos(std::get<0>(geodetic));
    const double sinLon = std::sin(std::get<1>(geodetic));
    const double cosLon = std::cos(std::get<1>(geodetic));

    // the local axes in ECEF components are the columns of the rotation
    const CLHEP::Hep3Vector east(-sinLon, cosLon, 0);
    const CLHEP::Hep3Vector north(-sinLat * cosLon, -sinLat * sinLon, cosLat);
    const CLHEP::Hep3Vector up(cosLat * cosLon, cosLat * sinLon, sinLat);
    // Keep this order: at latitude and longitude 0 the columns are (0, 1, 0), (0, 0, 1) and (1, 0,
    // 0), a right-handed set.
    const CLHEP::HepRotation rotation(east, north, up);
    const CLHEP::Hep3Vector shift(origin.GetX(ecef), origin.GetY(ecef), origin.GetZ(ecef));
    return DerivedCSPolicy::Create(ecef, Transformation(rotation, shift));
  }

}
