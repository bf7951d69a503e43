#ifndef _utl_ReferenceEllipsoid_h_
#define _utl_ReferenceEllipsoid_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Triple.h>

#include <map>

namespace utl {

  class Point;

  /**
     An Earth ellipsoid with its Earth-centred, Earth-fixed (ECEF) system:
     geodetic latitude, longitude (radians) and height above the ellipsoid
     (metres) of points, and the constants of the transverse Mercator
     projection on it.
  */
  class ReferenceEllipsoid {
  public:
    enum EllipsoidID : int {
      eWGS84 = 1
    };

    /// An ellipsoid of this equatorial radius and squared first
    /// eccentricity whose centre and axes are those of ecef.
    ReferenceEllipsoid(double equatorialRadius, double eccentricity2, const CoordinateSystemPtr& ecef);

    /// A registered ellipsoid; unknown ids raise NonExistentComponentException.
    static const ReferenceEllipsoid& Get(EllipsoidID id);
    static const ReferenceEllipsoid& GetWGS84() { return Get(eWGS84); }

    double GetEquatorialRadius() const { return fEquatorialRadius; }
    double GetEccentricity2() const { return fEccentricity2; }
    double GetFlattening() const;
    const CoordinateSystemPtr& GetECEF() const { return fECEF; }

    /// The point at geodetic latitude, longitude and height.
    Point LatitudeLongitudeHeightToPoint(double latitude, double longitude, double height) const;
    /// Geodetic (latitude, longitude, height) of a point; the longitude
    /// lies in (-pi, pi].
    Triple PointToLatitudeLongitudeHeight(const Point& point) const;

    /// Third flattening n and the coefficients of the Krüger series of the
    /// transverse Mercator projection (forward alpha, backward beta).
    static constexpr int kSeriesOrder = 6;
    double GetThirdFlattening() const { return fThirdFlattening; }
    /// Radius of the rectifying sphere: the meridian quadrant over pi/2.
    double GetRectifyingRadius() const { return fRectifyingRadius; }
    const double* GetAlpha() const { return fAlpha; }
    const double* GetBeta() const { return fBeta; }

  private:
    double fEquatorialRadius;
    double fEccentricity2;
    CoordinateSystemPtr fECEF;

    double fThirdFlattening;
    double fRectifyingRadius;
    double fAlpha[kSeriesOrder];
    double fBeta[kSeriesOrder];

    typedef std::map<EllipsoidID, const ReferenceEllipsoid*> Registry;
    static Registry* gfRegistry;
  };

}

#endif
