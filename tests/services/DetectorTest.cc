/*
 * Exercises the detector description, the random engine registry, a single random engine and the
 * formatting of id lists. The detector and the registry are singletons shared by the tests of this
 * program, so state left behind by one test is visible to the next. For that reason the station
 * test empties the list at both ends and the registry test finishes with a reset. Draw supplies
 * the number sequences that the registry test compares for exact equality.
 */
#include <gtest/gtest.h>

#include <det/Detector.h>
#include <fwk/RandomEngineRegistry.h>
#include <sdet/SDetector.h>
#include <sdet/Station.h>
#include <utl/NonExistentComponentException.h>
#include <utl/RandomEngine.h>
#include <utl/ReferenceEllipsoid.h>
#include <utl/ToStringOfIds.h>
#include <utl/UTMPoint.h>

#include <CLHEP/Random/RandFlat.h>

#include <list>
#include <set>
#include <vector>

namespace {

  det::Detector& TheDetector() { return utl::Singleton<det::Detector>::GetInstance(); }

  // Looks up the eDetector engine by reference and advances it, so each call continues where that
  // stream stands. Two calls give equal values only if the stream was reset or reseeded in
  // between.
  std::vector<double>
  Draw(const int n)
  {
    CLHEP::HepRandomEngine& engine =
      utl::Singleton<fwk::RandomEngineRegistry>::GetInstance().Get(fwk::RandomEngineRegistry::eDetector).GetEngine();
    std::vector<double> values;
    // Passing the engine makes CLHEP draw from it and not from its static default generator.
    for (int i = 0; i < n; ++i)
      values.push_back(CLHEP::RandFlat::shoot(&engine, 2, 5));
    return values;
  }

}


TEST(Detector, SiteSystemIsAnchoredForUTM)
{
  const utl::CoordinateSystemPtr site = TheDetector().GetSiteCoordinateSystem();
  // Fatal check, because the points below are built on this pointer.
  ASSERT_TRUE(site);
  EXPECT_EQ(site, TheDetector().GetSiteCoordinateSystem());
  const utl::ReferenceEllipsoid& wgs84 = utl::ReferenceEllipsoid::GetWGS84();

  const utl::UTMPoint origin(utl::Point(0, 0, 0, site), wgs84);
  EXPECT_NEAR(origin.GetNorthing(), det::Detector::kSiteNorthing, 1e-6);
  EXPECT_NEAR(origin.GetEasting(), det::Detector::kSiteEasting, 1e-6);
  EXPECT_NEAR(origin.GetHeight(), det::Detector::kSiteHeight, 1e-6);
  EXPECT_EQ(origin.GetZone(), det::Detector::kSiteZone);
  EXPECT_EQ(origin.GetBand(), det::Detector::kSiteBand);

  // 1.5 km east of the origin: east on the UTM grid too, up to the
  // meridian convergence and scale
  const utl::UTMPoint east(utl::Point(1500, 0, 0, site), wgs84);
  // The UTM scale of 0.9996 at the central meridian alone shortens 1500 m by 0.6 m, within the 2 m
  // allowed. The 15 m allowed in northing corresponds to a rotation of about 0.01 rad over that
  // distance.
  EXPECT_NEAR(east.GetEasting() - origin.GetEasting(), 1500, 2);
  EXPECT_NEAR(east.GetNorthing() - origin.GetNorthing(), 0, 15);
}


TEST(Detector, StationListCanBeSet)
{
  sdet::SDetector& sd = TheDetector().GetSDetector();
  // The singleton may already hold stations, which would spoil the count expected below.
  sd.ClearStations();
  const utl::CoordinateSystemPtr site = TheDetector().GetSiteCoordinateSystem();
  sd.AddStation(sdet::Station(101, "Alma", utl::Point(100, 200, 3, site)));
  sd.AddStation(sdet::Station(102, "Bruno", utl::Point(-1500, 0, 0, site)));
  // Adding an id a second time replaces the station: the count stays at 2 and the name becomes
  // "Alma II".
  sd.AddStation(sdet::Station(101, "Alma II", utl::Point(1, 2, 3, site)));

  const sdet::SDetector& constSd = static_cast<const det::Detector&>(TheDetector()).GetSDetector();
  EXPECT_EQ(constSd.GetNStations(), 2u);
  EXPECT_EQ(constSd.GetStation(101).GetName(), "Alma II");
  EXPECT_EQ(constSd.GetStation(101).GetId(), 101);
  EXPECT_EQ(constSd.GetStation(102).GetPosition().GetX(site), -1500);
  EXPECT_TRUE(constSd.HasStation(102));
  EXPECT_FALSE(constSd.HasStation(7));
  try {
    constSd.GetStation(7);
    // ADD_FAILURE records the failure without leaving the test, so the clean-up at the end still
    // runs.
    ADD_FAILURE() << "no exception";
  } catch (const utl::NonExistentComponentException& e) {
    EXPECT_STREQ(e.what(), "Station 7 is not in the surface detector description");
  }
  sd.RemoveStation(101);
  // The const reference was taken before the removal and still sees it, so it is a view of the
  // same object.
  EXPECT_THROW(constSd.GetStation(101), utl::NonExistentComponentException);
  sd.ClearStations();
  EXPECT_EQ(constSd.GetNStations(), 0u);
}


TEST(Detector, StationConstants)
{
  EXPECT_EQ(sdet::Station::GetFirstPMTId(), 1u);
  EXPECT_EQ(sdet::Station::GetNPMTs(), 3u);
  EXPECT_EQ(sdet::Station::GetFADCTraceLength(), 768u);
  EXPECT_EQ(sdet::Station::GetFADCBinSize(), sdet::Station::kFADCBinSize);
  EXPECT_EQ(sdet::Station::GetFADCBinSize(), 25);
}


TEST(RandomEngineRegistry, SeededStreamsRepeat)
{
  fwk::RandomEngineRegistry& registry = utl::Singleton<fwk::RandomEngineRegistry>::GetInstance();
  registry.Reset();
  const std::vector<double> first = Draw(100);
  registry.Reset();
  EXPECT_EQ(Draw(100), first);
  for (const double x : first) {
    EXPECT_GE(x, 2);
    EXPECT_LT(x, 5);
  }
  // Allows a few coinciding values but catches a stream that repeats itself.
  EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 95u);

  registry.SetSeed(fwk::RandomEngineRegistry::eDetector, 12345);
  const std::vector<double> seeded = Draw(20);
  EXPECT_NE(seeded, std::vector<double>(first.begin(), first.begin() + 20));
  registry.SetSeed(fwk::RandomEngineRegistry::eDetector, 12345);
  EXPECT_EQ(Draw(20), seeded);

  // streams are independent: drawing from one leaves the other alone
  registry.Reset();
  CLHEP::HepRandomEngine& physics = registry.Get(fwk::RandomEngineRegistry::ePhysics).GetEngine();
  CLHEP::RandFlat::shoot(&physics);
  EXPECT_EQ(Draw(100), first);
  EXPECT_NE(&physics, &registry.Get(fwk::RandomEngineRegistry::eDetector).GetEngine());

  EXPECT_THROW(registry.Get(fwk::RandomEngineRegistry::RandomEngineID(5)), utl::NonExistentComponentException);
  // The draws above moved the shared engines on, so put them back at their start.
  registry.Reset();
}


TEST(ToStringOfIds, BlankSeparated)
{
  EXPECT_EQ(utl::ToStringOfIds(std::vector<int>{ 7, 9 }), "7 9");
  EXPECT_EQ(utl::ToStringOfIds(std::vector<int>()), "");
  EXPECT_EQ(utl::ToStringOfIds(std::list<unsigned int>{ 101 }), "101");
  EXPECT_EQ(utl::ToStringOfIds(std::vector<int>{ -1, 0, 1 }), "-1 0 1");
}


TEST(RandomEngine, ReseedingRestartsTheStreamInPlace)
{
  utl::RandomEngine engine(99);
  // Kept to show that SetSeed reuses the engine object, so references handed out earlier stay
  // usable.
  CLHEP::HepRandomEngine* const address = &engine.GetEngine();
  const double a = engine.GetEngine().flat();
  const double b = engine.GetEngine().flat();
  // Moves the stream far from its start, so that seeing a and b again has to come from the
  // reseeding.
  for (int i = 0; i < 1000; ++i)
    engine.GetEngine().flat();
  engine.SetSeed(99);
  EXPECT_EQ(&engine.GetEngine(), address);
  EXPECT_EQ(engine.GetSeed(), 99);
  EXPECT_EQ(engine.GetEngine().flat(), a);
  EXPECT_EQ(engine.GetEngine().flat(), b);
}
