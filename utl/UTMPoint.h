#ifndef _utl_UTMPoint_h_
#define _utl_UTMPoint_h_

#include <utl/Triple.h>

namespace utl {

  class Point;
  class ReferenceEllipsoid;

  /**
     A position in Universal Transverse Mercator coordinates on a reference
     ellipsoid: northing and easting (metres, with the false easting of
     500 km and, south of the equator, the false northing of 10000 km),
     height above the ellipsoid, zone number (1 to 60, with the Norwegian
     and Svalbard exceptions) and latitude band letter ('C' to 'X').
  */
  class UTMPoint {
  public:
    /// The UTM position of a point on the ellipsoid. Points outside the
    /// latitudes of UTM (80 S to 84 N) raise GeometryException.
    UTMPoint(const Point& point, const ReferenceEllipsoid& ellipsoid);
    /// A position given by its UTM coordinates; the band letter tells the
    /// hemisphere. An invalid zone or band raises GeometryException.
    UTMPoint(double northing, double easting, double height, int zone, char band,
             const ReferenceEllipsoid& ellipsoid);
    ~UTMPoint() { }

    double GetNorthing() const { return fNorthing; }
    double GetEasting() const { return fEasting; }
    double GetHeight() const { return fHeight; }
    int GetZone() const { return fZone; }
    char GetBand() const { return fBand; }
    const ReferenceEllipsoid& GetEllipsoid() const { return *fEllipsoid; }

    /// (northing, easting, height)
    Triple GetCoordinates3() const { return Triple(fNorthing, fEasting, fHeight); }
    /// (latitude, longitude, height), angles in radians.
    Triple GetGeodeticCoordinates() const;
    /// The position as a point (held in the ellipsoid's ECEF system).
    Point GetPoint() const;

    static constexpr double kScaleFactor = 0.9996;
    static constexpr double kFalseEasting = 500e3;
    static constexpr double kFalseNorthingSouth = 10000e3;

    /// Zone and band of a geodetic position (radians).
    static int ComputeZone(double latitude, double longitude);
    static char ComputeBand(double latitude);

  private:
    void SetFromCartesian(const Point& point);
    static double CentralMeridian(int zone);

    double fNorthing;
    double fEasting;
    double fHeight;
    int fZone;
    char fBand;
    const ReferenceEllipsoid* fEllipsoid;
  };

}

#endif
