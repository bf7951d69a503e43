/*
 * Checks the conversions between Earth-centred points, geodetic coordinates, UTM coordinates and
 * local frames, and the wrapping of angles. Most UTM tests go from degrees through FromGeodetic to
 * a point in space and then to the projection, so an error in either step shows. The expected
 * numbers do not rest on the projection code: they come from a numerical integral, published
 * examples, symmetries and round trips. Geodetic triples hold latitude, longitude and height in
 * this order, with angles in radians.
 */
#include <gtest/gtest.h>

#include <utl/CoordinateTransformer.h>
#include <utl/GeometryException.h>
#include <utl/GeometryUtilities.h>
#include <utl/LocalCoordinateSystem.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Point.h>
#include <utl/ReferenceEllipsoid.h>
#include <utl/UTMPoint.h>

#include <cmath>

using namespace utl;

namespace {

  const double kPi = 3.14159265358979323846;
  const double kDeg = kPi / 180;

  const ReferenceEllipsoid& WGS84() { return ReferenceEllipsoid::GetWGS84(); }

  UTMPoint
  FromGeodetic(const double latDeg, const double lonDeg, const double height,
               const ReferenceEllipsoid& e = WGS84())
  {
    // The same ellipsoid places the point and projects it; using two different ones would shift
    // the result.
    return UTMPoint(e.LatitudeLongitudeHeightToPoint(latDeg * kDeg, lonDeg * kDeg, height), e);
  }

  // Meridian arc from the equator, by Simpson's rule on the radius of
  // curvature in the meridian: independent of the projection's series.
  double
  MeridianArc(const ReferenceEllipsoid& e, const double latitude)
  {
    const double a = e.GetEquatorialRadius();
    const double e2 = e.GetEccentricity2();
    // For WGS84 this radius is about 6335 km at the equator and grows towards the poles, so the
    // arc is not simply proportional to latitude.
    const auto rho = [&](const double phi) {
      const double s = std::sin(phi);
      return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    // Simpson's rule needs an even number of intervals: interior points weigh 4 and 2 in turn, and
    // the two ends 1. At 45 degrees a step is about 250 m. Latitude 0 gives h = 0 and thus an arc
    // of 0.
    const int n = 20000;
    const double h = latitude / n;
    double sum = rho(0) + rho(latitude);
    for (int i = 1; i < n; ++i)
      sum += (i % 2 ? 4 : 2) * rho(i * h);
    return sum * h / 3;
  }

}


TEST(ReferenceEllipsoid, WGS84Constants)
{
  EXPECT_EQ(WGS84().GetEquatorialRadius(), 6378137);
  EXPECT_NEAR(1 / WGS84().GetFlattening(), 298.257223563, 1e-8);
  EXPECT_EQ(WGS84().GetECEF(), CoordinateTransformer::GetRootCoordinateSystem());
  EXPECT_EQ(&ReferenceEllipsoid::Get(ReferenceEllipsoid::eWGS84), &WGS84());
  // The cast makes a value that names no known ellipsoid, which must raise.
  EXPECT_THROW(ReferenceEllipsoid::Get(ReferenceEllipsoid::EllipsoidID(7)), NonExistentComponentException);
}


TEST(ReferenceEllipsoid, GeodeticRoundTrip)
{
  const double cases[][3] = {
    { 0, 0, 0 }, { -35.2, -69.3, 1400 }, { 89.9999, 10, -50 }, { -90, 0, 3000 },
    { 45, 179.9, 8848 }, { 12.5, -120, -400 }, { 60, 90, 4e5 }
  };
  for (const auto& c : cases) {
    const Point p = WGS84().LatitudeLongitudeHeightToPoint(c[0] * kDeg, c[1] * kDeg, c[2]);
    const Triple g = WGS84().PointToLatitudeLongitudeHeight(p);
    // An angle of 1e-13 rad is less than a micrometre on the ground.
    EXPECT_NEAR(std::get<0>(g), c[0] * kDeg, 1e-13) << c[0];
    // At the pole itself every longitude describes the same point, so the one that comes back is
    // not compared.
    if (std::fabs(c[0]) < 90) {
      EXPECT_NEAR(std::get<1>(g), c[1] * kDeg, 1e-13) << c[1];
    }
    EXPECT_NEAR(std::get<2>(g), c[2], 1e-6) << c[2];
  }
  // the pole lies one polar radius from the centre
  const Point pole = WGS84().LatitudeLongitudeHeightToPoint(kPi / 2, 0, 0);
  EXPECT_NEAR(pole.GetZ(WGS84().GetECEF()), 6356752.314245, 1e-5);
}


TEST(UTMPoint, CentralMeridianNorthingIsTheScaledMeridianArc)
{
  for (const double lat : { 0., 1., 10., -33.5, 45., 60., 83.9 }) {
    // zone 19 has its central meridian at 69 W
    const UTMPoint u = FromGeodetic(lat, -69, 123);
    EXPECT_EQ(u.GetZone(), 19);
    // On the central meridian the projected x is 0, which leaves just the false easting of 500000
    // m.
    EXPECT_NEAR(u.GetEasting(), 500000, 1e-6);
    const double arc = 0.9996 * MeridianArc(WGS84(), std::fabs(lat) * kDeg);
    // South of the equator the northing counts down from 1e7, which keeps it positive: at -33.5
    // degrees the scaled arc is about 3.71e6 and the northing about 6.29e6.
    EXPECT_NEAR(u.GetNorthing(), lat < 0 ? 1e7 - arc : arc, 1e-4) << lat;
    EXPECT_NEAR(u.GetHeight(), 123, 1e-6);
  }
}


TEST(UTMPoint, PublishedExampleOnClarke1866)
{
  // The worked example of the ellipsoidal transverse Mercator projection in
  // Snyder's "Map Projections: A Working Manual" (USGS 1987): 40 deg 30' N,
  // 73 deg 30' W on the Clarke 1866 ellipsoid with k0 = 0.9996 and the
  // central meridian 75 W gives x = 127106.5 m, y = 4484124.4 m.
  const ReferenceEllipsoid clarke(6378206.4, 0.00676866, CoordinateTransformer::GetRootCoordinateSystem());
  const UTMPoint u = FromGeodetic(40.5, -73.5, 0, clarke);
  EXPECT_EQ(u.GetZone(), 18);
  EXPECT_EQ(u.GetBand(), 'T');
  // The published x is measured from the central meridian, so the false easting has to be added.
  EXPECT_NEAR(u.GetEasting(), 500000 + 127106.5, 0.05);
  EXPECT_NEAR(u.GetNorthing(), 4484124.4, 0.05);
}


TEST(UTMPoint, PublishedExampleOnWGS84)
{
  // The CN Tower, 43 deg 38' 33.24" N, 79 deg 23' 13.7" W, is quoted at
  // 17T 630084 m E, 4833438 m N (whole metres).
  const UTMPoint u = FromGeodetic(43 + 38 / 60. + 33.24 / 3600, -(79 + 23 / 60. + 13.7 / 3600), 0);
  EXPECT_EQ(u.GetZone(), 17);
  EXPECT_EQ(u.GetBand(), 'T');
  // Centring on 630084.5 with half a metre to either side accepts values that give 630084 when the
  // fraction is cut off.
  EXPECT_NEAR(u.GetEasting(), 630084.5, 0.5);
  EXPECT_NEAR(u.GetNorthing(), 4833438.5, 0.5);
}


TEST(UTMPoint, SymmetriesOfTheProjection)
{
  // the equator maps to northing 0, mirror longitudes to mirror eastings
  const UTMPoint east = FromGeodetic(0, -69 + 2.5, 0);
  const UTMPoint west = FromGeodetic(0, -69 - 2.5, 0);
  EXPECT_NEAR(east.GetNorthing(), 0, 1e-6);
  EXPECT_NEAR(east.GetEasting() - 500000, 500000 - west.GetEasting(), 1e-6);
  const UTMPoint north = FromGeodetic(20, -67, 0);
  const UTMPoint south = FromGeodetic(-20, -67, 0);
  // Northern northings count up from 0 and southern ones down from 1e7, so at mirrored latitudes
  // the two add up to 1e7.
  EXPECT_NEAR(north.GetNorthing(), 1e7 - south.GetNorthing(), 1e-6);
  EXPECT_NEAR(north.GetEasting(), south.GetEasting(), 1e-6);
}


TEST(UTMPoint, RoundTripThroughUTMCoordinates)
{
  for (double lat = -79.5; lat < 84; lat += 7.3)
    for (double dLon = -3.5; dLon <= 3.5; dLon += 0.7) {
      const double lon = -69 + dLon;
      const UTMPoint u = FromGeodetic(lat, lon, 1400);
      // The constructor takes the northing before the easting. The band is needed too, as the same
      // northing occurs in both hemispheres.
      const UTMPoint v(u.GetNorthing(), u.GetEasting(), u.GetHeight(), u.GetZone(), u.GetBand(), WGS84());
      const Triple g = v.GetGeodeticCoordinates();
      EXPECT_NEAR(std::get<0>(g), lat * kDeg, 1e-14) << lat << " " << lon;
      EXPECT_NEAR(std::get<1>(g), lon * kDeg, 1e-14) << lat << " " << lon;
      const Point back = v.GetPoint();
      const Point orig = WGS84().LatitudeLongitudeHeightToPoint(lat * kDeg, lon * kDeg, 1400);
      EXPECT_TRUE(back.IsCloseTo(orig, 1e-6)) << lat << " " << lon;
    }
}


TEST(UTMPoint, ZonesAndBands)
{
  struct Case { double lat, lon; int zone; char band; };
  // Zones are normally 6 degrees wide from 180 W, so -69.3 gives floor(110.7 / 6) + 1 = 19, and
  // longitude 180 wraps to zone 1. The exceptions are band V, where 5.3 E belongs to zone 32
  // instead of 31, and band X, which has no zones 32, 34 and 36. Latitudes -80 and 84 themselves
  // still belong to bands C and X.
  const Case cases[] = {
    { -35.2, -69.3, 19, 'H' }, { 0, 0, 31, 'N' }, { -0.1, 0, 31, 'M' }, { -80, -180, 1, 'C' },
    { 84, 179.99, 60, 'X' }, { 72, 10, 33, 'X' }, { 71.9, 10, 32, 'W' }, { 60.4, 5.3, 32, 'V' },
    { 60.4, 2.9, 31, 'V' }, { 78, 8.9, 31, 'X' }, { 78, 20, 33, 'X' }, { 78, 30, 35, 'X' },
    { 78, 40, 37, 'X' }, { 78, 42, 38, 'X' }, { 10, 180, 1, 'P' }
  };
  for (const Case& c : cases) {
    const UTMPoint u = FromGeodetic(c.lat, c.lon, 0);
    EXPECT_EQ(u.GetZone(), c.zone) << c.lat << " " << c.lon;
    EXPECT_EQ(u.GetBand(), c.band) << c.lat << " " << c.lon;
  }
}


TEST(UTMPoint, OutsideTheUTMLatitudesIsRefused)
{
  EXPECT_THROW(FromGeodetic(84.5, 0, 0), GeometryException);
  EXPECT_THROW(FromGeodetic(-80.5, 0, 0), GeometryException);
  // The other arguments are valid, so the refusal here is due to zone 0, and in the next line to
  // the letter I, which UTM does not use as a band.
  EXPECT_THROW(UTMPoint(0, 500000, 0, 0, 'N', WGS84()), GeometryException);
  EXPECT_THROW(UTMPoint(0, 500000, 0, 19, 'I', WGS84()), GeometryException);
}


TEST(UTMPoint, CoordinatesTripleAndPointsInOtherSystems)
{
  const UTMPoint site(6100000, 450000, 1400, 19, 'H', WGS84());
  const Point origin = site.GetPoint();
  const CoordinateSystemPtr local = LocalCoordinateSystem::Create(origin, WGS84());
  // 1 km east, 2 km north and 100 m up of the origin, given locally
  const Point p(1000, 2000, 100, local);
  const UTMPoint u(p, WGS84());
  const Triple c = u.GetCoordinates3();
  EXPECT_EQ(std::get<0>(c), u.GetNorthing());
  EXPECT_EQ(std::get<1>(c), u.GetEasting());
  EXPECT_EQ(std::get<2>(c), u.GetHeight());
  // grid and true north differ by the meridian convergence (about 0.4 deg
  // here) and the grid scale by about 4e-4: metre-level agreement
  EXPECT_NEAR(u.GetEasting() - 450000, 1000, 20);
  EXPECT_NEAR(u.GetNorthing() - 6100000, 2000, 20);
  // height above the ellipsoid, less the Earth's curvature over 2.2 km
  EXPECT_NEAR(u.GetHeight(), 1500, 1);
  // The point was made in the local system, but building u has left it held in the Earth-centred
  // one. Even a const point can change the system it is stored in while its place in space stays
  // the same.
  EXPECT_TRUE(p.SameCoordinateSystem(WGS84().GetECEF()));
}


TEST(LocalCoordinateSystem, AxesPointEastNorthUp)
{
  const Point origin = WGS84().LatitudeLongitudeHeightToPoint(-35 * kDeg, -69 * kDeg, 1400);
  const CoordinateSystemPtr local = LocalCoordinateSystem::Create(origin, WGS84());
  // Going up along z follows the ellipsoid's normal, so latitude and longitude stay and the height
  // becomes 1400 + 250 = 1650.
  const Triple up = WGS84().PointToLatitudeLongitudeHeight(Point(0, 0, 250, local));
  EXPECT_NEAR(std::get<0>(up), -35 * kDeg, 1e-13);
  EXPECT_NEAR(std::get<1>(up), -69 * kDeg, 1e-13);
  EXPECT_NEAR(std::get<2>(up), 1650, 1e-6);
  const Triple north = WGS84().PointToLatitudeLongitudeHeight(Point(0, 100, 0, local));
  EXPECT_GT(std::get<0>(north), -35 * kDeg);
  EXPECT_NEAR(std::get<1>(north), -69 * kDeg, 1e-13);
  const Triple east = WGS84().PointToLatitudeLongitudeHeight(Point(100, 0, 0, local));
  // Latitude is left out here because a straight step along the tangent to the east also changes
  // it slightly.
  EXPECT_GT(std::get<1>(east), -69 * kDeg);
  EXPECT_TRUE(Point(0, 0, 0, local).IsCloseTo(origin, 1e-8));
}


TEST(GeometryUtilities, NormalizeAngle)
{
  using GeometryUtilities::NormalizeAngle;
  // The result lies in the half-open range from -pi to pi, with pi itself excluded: pi maps to
  // -pi, while the next smaller double stays as it is.
  const double cases[][2] = {
    { 0, 0 }, { 1, 1 }, { -1, -1 }, { kPi, -kPi }, { -kPi, -kPi }, { 3 * kPi, -kPi },
    { -3 * kPi, -kPi }, { 7, 7 - 2 * kPi }, { -7, -7 + 2 * kPi }, { 2 * kPi, 0 },
    { kPi / 2 + 2 * kPi * 1000, kPi / 2 }, { std::nextafter(kPi, 0), std::nextafter(kPi, 0) }
  };
  for (const auto& c : cases) {
    const double r = NormalizeAngle(c[0]);
    EXPECT_NEAR(r, c[1], 1e-11) << c[0];
    EXPECT_GE(r, -kPi);
    EXPECT_LT(r, kPi);
  }
  for (double a = -1e3; a < 1e3; a += 0.37) {
    const double r = NormalizeAngle(a);
    ASSERT_GE(r, -kPi);
    ASSERT_LT(r, kPi);
    // The result may differ from the input by whole turns alone: for 7 it is about 0.717, the
    // difference is -2 pi and the remainder 0.
    EXPECT_NEAR(std::remainder(r - a, 2 * kPi), 0, 1e-11);
  }
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::nan(""))));
  // An infinite angle has no place on the circle, so it yields NaN and neither a number in the
  // range nor an endless loop.
  EXPECT_TRUE(std::isnan(NormalizeAngle(INFINITY)));
}
