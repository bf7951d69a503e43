/*
 * Converts between geodetic coordinates and Cartesian points relative to an Earth ellipsoid, and
 * prepares the constants of the transverse Mercator series. The constructor derives these once
 * from the squared eccentricity. Both conversions work in the ECEF system given at construction;
 * the way back to latitude iterates, because the radius of curvature it needs depends on the
 * latitude sought. Shared ellipsoids come from a registry that Get fills on first use.
 */
#include <utl/ReferenceEllipsoid.h>

#include <utl/CoordinateTransformer.h>
#include <utl/GeometryException.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Point.h>

#include <cmath>
#include <sstream>

namespace utl {

  ReferenceEllipsoid::Registry* ReferenceEllipsoid::gfRegistry = nullptr;


  ReferenceEllipsoid::ReferenceEllipsoid(const double equatorialRadius, const double eccentricity2,
                                         const CoordinateSystemPtr& ecef) :
    fEquatorialRadius(equatorialRadius),
    fEccentricity2(eccentricity2),
    fECEF(ecef)
  {
    CoordinateSystemValid(ecef);
    // Written as negated conditions so that NaN, for which these comparisons are false, is
    // rejected too. Eccentricity 0, a sphere, is allowed; 1 is not, as it would flatten the
    // ellipsoid to a disc.
    if (!(equatorialRadius > 0) || !(eccentricity2 >= 0 && eccentricity2 < 1)) {
      std::ostringstream msg;
      msg << "Invalid reference ellipsoid: radius " << equatorialRadius
          << ", squared eccentricity " << eccentricity2;
      throw GeometryException(msg.str());
    }

    // Krüger's series of the transverse Mercator projection in the third
    // flattening n, to sixth order (errors far below a millimetre over a
    // UTM zone).
    const double f = GetFlattening();
    const double n = f / (2 - f);
    fThirdFlattening = n;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n3 * n;
    const double n5 = n4 * n;
    const double n6 = n5 * n;
    fRectifyingRadius = equatorialRadius / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256);

    // Entry k starts at order n^(k+1), so later entries shrink quickly; for a sphere n = 0 and all
    // of them vanish.
    fAlpha[0] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800;
    fAlpha[1] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360;
    fAlpha[2] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440;
    fAlpha[3] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
    fAlpha[4] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
    fAlpha[5] = 212378941 * n6 / 319334400;

    fBeta[0] = n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800;
    fBeta[1] = n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720;
    fBeta[2] = 17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720;
    fBeta[3] = 4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600;
    fBeta[4] = 4583 * n5 / 161280 - 108847 * n6 / 3991680;
    fBeta[5] = 20648693 * n6 / 638668800;
  }


  const ReferenceEllipsoid&
  ReferenceEllipsoid::Get(const EllipsoidID id)
  {
    if (!gfRegistry) {
      // Built on first use and kept for the life of the process, so that
      // the references handed out stay valid in static destructors too.
      gfRegistry = new Registry;
      // The constructor wants the squared eccentricity: e2 = f (2 - f), about 0.00669438 here,
      // because 1 - e2 = (1 - f)^2.
      const double f = 1 / 298.257223563;
      (*gfRegistry)[eWGS84] =
        new ReferenceEllipsoid(6378137, f * (2 - f), CoordinateTransformer::GetRootCoordinateSystem());
    }
    const Registry::const_iterator it = gfRegistry->find(id);
    if (it == gfRegistry->end()) {
      std::ostringstream msg;
      msg << "No reference ellipsoid with id " << int(id);
      throw NonExistentComponentException(msg.str());
    }
    return *it->second;
  }


  double
  ReferenceEllipsoid::GetFlattening()
    const
  {
    // The root is the polar over the equatorial radius, so this inverts e2 = f (2 - f).
    return 1 - std::sqrt(1 - fEccentricity2);
  }


  Point
  ReferenceEllipsoid::LatitudeLongitudeHeightToPoint(const double latitude, const double longitude,
                                                     const double height)
    const
  {
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    // radius of curvature in the prime vertical
    const double nu = fEquatorialRadius / std::sqrt(1 - fEccentricity2 * sinLat * sinLat);
    const double r = (nu + height) * cosLat;
    // For WGS84, latitude, longitude and height 0 give (6378137, 0, 0). At a pole with height 0, z
    // has the size a sqrt(1 - e2), the polar radius.
    return Point(r * std::cos(longitude), r * std::sin(longitude),
                 (nu * (1 - fEccentricity2) + height) * sinLat, fECEF);
  }


  Triple
  ReferenceEllipsoid::PointToLatitudeLongitudeHeight(const Point& point)
    const
  {
    // Asking for ECEF components lets the point be held in another coordinate system.
    const double x = point.GetX(fECEF);
    const double y = point.GetY(fECEF);
    const double z = point.GetZ(fECEF);
    const double p = std::hypot(x, y);
    const double longitude = std::atan2(y, x);

    // Fixed-point iteration on the latitude; it gains a factor of about the
    // squared eccentricity per step near the surface of the Earth.
    double latitude = std::atan2(z, p * (1 - fEccentricity2));
    // The starting value is exact for height 0, so points near the surface need few steps; the cap
    // of 30 ends the loop should the step not fall below 1e-15.
    for (int i = 0; i < 30; ++i) {
      const double sinLat = std::sin(latitude);
      const double nu = fEquatorialRadius / std::sqrt(1 - fEccentricity2 * sinLat * sinLat);
      const double next = std::atan2(z + fEccentricity2 * nu * sinLat, p);
      const bool done = std::fabs(next - latitude) < 1e-15;
      latitude = next;
      if (done)
        break;
    }
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    // Recomputed for the final latitude. The height below follows from p cosLat + z sinLat =
    // height + a^2 / nu, which avoids dividing by cosLat, zero at the poles.
    const double nu = fEquatorialRadius / std::sqrt(1 - fEccentricity2 * sinLat * sinLat);
    // valid at every latitude, the poles included
    const double height = p * cosLat + z * sinLat - fEquatorialRadius * fEquatorialRadius / nu;
    return Triple(latitude, longitude, height);
  }

}
