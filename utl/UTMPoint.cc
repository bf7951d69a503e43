/*
 * Converts between points on a reference ellipsoid and UTM northing, easting, zone and band.
 * Construction from a point finds the geodetic angles, then band and zone, then projects about
 * that zone's central meridian. The way back takes the hemisphere from the band and the meridian
 * from the zone, so both must belong to the stored northing and easting. The ellipsoid is held by
 * pointer and must outlive the object.
 */
#include <utl/UTMPoint.h>

#include <utl/GeometryException.h>
#include <utl/Point.h>
#include <utl/ReferenceEllipsoid.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace utl {

  namespace {

    constexpr double kPi = 3.14159265358979323846;
    constexpr double kDegree = kPi / 180;
    // Bands of 8 degrees from 80 S upwards; index 10, letter N, starts at the equator.
    const char* const kBands = "CDEFGHJKLMNPQRSTUVWX";

  }


  UTMPoint::UTMPoint(const Point& point, const ReferenceEllipsoid& ellipsoid) :
    fNorthing(0),
    fEasting(0),
    fHeight(0),
    fZone(0),
    fBand(0),
    fEllipsoid(&ellipsoid)
  {
    SetFromCartesian(point);
  }


  UTMPoint::UTMPoint(const double northing, const double easting, const double height,
                     const int zone, const char band, const ReferenceEllipsoid& ellipsoid) :
    fNorthing(northing),
    fEasting(easting),
    fHeight(height),
    fZone(zone),
    fBand(band),
    fEllipsoid(&ellipsoid)
  {
    // The zero band is tested separately because strchr would find the string's terminating null.
    if (zone < 1 || zone > 60 || !band || !std::strchr(kBands, band)) {
      std::ostringstream msg;
      msg << "Invalid UTM zone " << zone << " or band '" << band << "'";
      throw GeometryException(msg.str());
    }
  }


  double
  UTMPoint::CentralMeridian(const int zone)
  {
    // Zone 31 gives 6 * 31 - 183 = 3 degrees east.
    return (6 * zone - 183) * kDegree;
  }


  char
  UTMPoint::ComputeBand(const double latitude)
  {
    const double deg = latitude / kDegree;
    // Written as a negation so that a NaN latitude is rejected too.
    if (!(deg >= -80 && deg <= 84)) {
      std::ostringstream msg;
      msg << "Latitude " << deg << " deg lies outside the UTM system";
      throw GeometryException(msg.str());
    }
    // band X stretches over 12 degrees, to 84 N
    const int index = std::min(19, int(std::floor((deg + 80) / 8)));
    // At 84 N, floor(164 / 8) is 20, which the cap lowers to 19, band X.
    return kBands[index];
  }


  int
  UTMPoint::ComputeZone(const double latitude, const double longitude)
  {
    const double lat = latitude / kDegree;
    double lon = std::fmod(longitude / kDegree + 180, 360.);
    // fmod keeps the sign of its argument: -190 degrees gives -10 here, then 350, and finally 170.
    if (lon < 0)
      lon += 360;
    lon -= 180;  // now in [-180, 180)
    int zone = int(std::floor((lon + 180) / 6)) + 1;
    // A tiny negative remainder plus 360 can round to 360, which would give zone 61.
    zone = std::max(1, std::min(60, zone));
    // south-western Norway
    if (lat >= 56 && lat < 64 && lon >= 3 && lon < 12)
      zone = 32;
    // Svalbard
    if (lat >= 72 && lat <= 84 && lon >= 0 && lon < 42) {
      if (lon < 9)
        zone = 31;
      else if (lon < 21)
        zone = 33;
      else if (lon < 33)
        zone = 35;
      else
        zone = 37;
    }
    return zone;
  }


  void
  UTMPoint::SetFromCartesian(const Point& point)
  {
    const Triple geodetic = fEllipsoid->PointToLatitudeLongitudeHeight(point);
    const double latitude = std::get<0>(geodetic);
    const double longitude = std::get<1>(geodetic);
    fHeight = std::get<2>(geodetic);
    // Throws outside the UTM latitudes, which also keeps the poles, where atanh(sinLat) diverges,
    // out of the projection.
    fBand = ComputeBand(latitude);
    fZone = ComputeZone(latitude, longitude);

    // Conformal latitude (as its tangent) and the Krüger series from the
    // Gauss-Schreiber coordinates (xi', eta') to the projection.
    const double e = std::sqrt(fEllipsoid->GetEccentricity2());
    const double sinLat = std::sin(latitude);
    const double t = std::sinh(std::atanh(sinLat) - e * std::atanh(e * sinLat));
    double dLon = longitude - CentralMeridian(fZone);
    // Longitude 180 falls in zone 1, centred on -177; the raw difference of 357 degrees becomes
    // -3.
    dLon = std::remainder(dLon, 2 * kPi);
    const double xiP = std::atan2(t, std::cos(dLon));
    const double etaP = std::atanh(std::sin(dLon) / std::sqrt(1 + t * t));

    const double* const alpha = fEllipsoid->GetAlpha();
    double xi = xiP;
    double eta = etaP;
    for (int j = 1; j <= ReferenceEllipsoid::kSeriesOrder; ++j) {
      xi += alpha[j - 1] * std::sin(2 * j * xiP) * std::cosh(2 * j * etaP);
      eta += alpha[j - 1] * std::cos(2 * j * xiP) * std::sinh(2 * j * etaP);
    }
    // Turns the dimensionless xi and eta into metres.
    const double k0A = kScaleFactor * fEllipsoid->GetRectifyingRadius();
    fEasting = kFalseEasting + k0A * eta;
    fNorthing = k0A * xi + (latitude < 0 ? kFalseNorthingSouth : 0);
  }


  Triple
  UTMPoint::GetGeodeticCoordinates()
    const
  {
    const double k0A = kScaleFactor * fEllipsoid->GetRectifyingRadius();
    // Letters below N are southern: northing 9999999 in band M lies about 1 m south of the
    // equator.
    const bool south = fBand < 'N';
    const double xi = (fNorthing - (south ? kFalseNorthingSouth : 0)) / k0A;
    const double eta = (fEasting - kFalseEasting) / k0A;

    const double* const beta = fEllipsoid->GetBeta();
    double xiP = xi;
    double etaP = eta;
    for (int j = 1; j <= ReferenceEllipsoid::kSeriesOrder; ++j) {
      // The terms are evaluated at the fixed xi and eta, not at the running sums.
      xiP -= beta[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
      etaP -= beta[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
    }
    // conformal latitude and longitude from the central meridian
    const double chi = std::asin(std::sin(xiP) / std::cosh(etaP));
    const double dLon = std::atan2(std::sinh(etaP), std::cos(xiP));

    // Geodetic from conformal latitude: the map
    // atanh(sin phi) = asinh(tan chi) + e atanh(e sin phi) contracts by
    // about e^2 per step.
    const double e = std::sqrt(fEllipsoid->GetEccentricity2());
    const double psi = std::asinh(std::tan(chi));
    double sinLat = std::sin(chi);
    for (int i = 0; i < 30; ++i) {
      const double next = std::tanh(psi + e * std::atanh(e * sinLat));
      // For sines above 0.1, neighbouring doubles differ by more than 1e-17, so the loop stops
      // once two steps agree exactly; the count of 30 bounds it otherwise.
      const bool done = std::fabs(next - sinLat) < 1e-17;
      sinLat = next;
      if (done)
        break;
    }
    const double latitude = std::asin(sinLat);
    // Wraps across the antimeridian: 177 plus 4 degrees becomes -179.
    const double longitude = std::remainder(CentralMeridian(fZone) + dLon, 2 * kPi);
    return Triple(latitude, longitude, fHeight);
  }


  Point
  UTMPoint::GetPoint()
    const
  {
    const Triple geodetic = GetGeodeticCoordinates();
    return fEllipsoid->LatitudeLongitudeHeightToPoint(std::get<0>(geodetic), std::get<1>(geodetic),
                                                      std::get<2>(geodetic));
  }

}
