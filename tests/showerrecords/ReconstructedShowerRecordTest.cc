// Reconstructed shower records: the shower, its fluorescence and surface
// parts and the laser data.

#include "RecordRoundTrip.h"
#include "ShowerRecordTestAccess.h"
#include "ShowerTestEvents.h"

#include <io/LaserData_ROOT.h>
#include <io/ShowerFRecData_ROOT.h>
#include <io/ShowerRecData_ROOT.h>
#include <io/ShowerSRecData_ROOT.h>

#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/LaserData.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSRecData.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

using io::ShowerFRecData_ROOT;
using io::ShowerRecData_ROOT;
using io::ShowerRecordTestAccess;
using io::ShowerSRecData_ROOT;
using namespace showertest;

namespace {

  // Takes a shower through record, storage and back. EXPECT is used because ASSERT cannot return
  // from a function with a result. When nothing was read, the caller gets a default shower and its
  // own comparisons fail, instead of a null pointer being followed.
  evt::ShowerRecData
  ReadBack(const evt::ShowerRecData& rec)
  {
    const auto read = RoundTrip(ShowerRecData_ROOT(&rec));
    EXPECT_TRUE(read);
    evt::ShowerRecData back;
    if (read) {
      EXPECT_EQ(read->Fill(&back), 0);
    }
    return back;
  }

}


TEST(ReconstructedShowerRecord, FullShowerComesBackThroughTheAccessors)
{
  const evt::ShowerRecData rec = MakeFullRecShower();
  ExpectRecShowerAsWritten(rec, ReadBack(rec));
}


// The parts are optional: without them the record holds none, and reading must not create empty
// ones. The values set on the shower itself have to survive regardless.
TEST(ReconstructedShowerRecord, ShowerWithoutPartsKeepsCoreAxisAndEnergy)
{
  evt::ShowerRecData rec;
  rec.SetEnergy(3e18, 4e17);
  rec.SetCorePosition(MakePoint(-10, 20, 30));
  rec.SetAxis(MakeVector(0, 0, 1));
  const ShowerRecData_ROOT record(&rec);
  EXPECT_FALSE(ShowerRecordTestAccess::HasFRec(record));
  EXPECT_FALSE(ShowerRecordTestAccess::HasSRec(record));

  const evt::ShowerRecData back = ReadBack(rec);
  EXPECT_FALSE(back.HasFRecShower());
  EXPECT_FALSE(back.HasSRecShower());
  EXPECT_FALSE(back.HasLaserData());
  EXPECT_EQ(back.GetEnergy(), 3e18);
  EXPECT_EQ(back.GetEnergyError(), 4e17);
  EXPECT_EQ(SiteCoordinates(back.GetCorePosition()), (std::vector<double>{ -10, 20, 30 }));
  EXPECT_EQ(SiteCoordinates(back.GetAxis()), (std::vector<double>{ 0, 0, 1 }));
}


// The total error exists twice in the record, as a scalar and as the eTotal entry of the map, and
// the two must agree when written. The station ids are a plain list: 101, 7, 101 must be neither
// sorted nor made unique.
TEST(FluorescenceRecord, TotalEntryOfTheMapsIsTheScalarErrorAndIdsKeepOrderAndRepeats)
{
  evt::ShowerFRecData f;
  SetFluorescence(f);
  ShowerFRecData_ROOT record(&f);
  EXPECT_EQ(ShowerRecordTestAccess::EmEnergyErrors(record),
            (std::map<int, double>{ { F::eTotal, 1e18 }, { F::eAtmospheric, 2e17 } }));
  EXPECT_EQ(ShowerRecordTestAccess::StationIds(record), (std::vector<UShort_t>{ 101, 7, 101 }));
  EXPECT_EQ(ShowerRecordTestAccess::CoreNanosecond(record), 250u);

  evt::ShowerFRecData back;
  RoundTrip(record)->Fill(&back);
  EXPECT_EQ(back.GetEmEnergyError(F::eTotal), 1e18);
  EXPECT_EQ(back.GetEmEnergyError(F::eAtmospheric), 2e17);
  EXPECT_EQ(back.GetTotalEnergyError(F::eTotal), 1.5e18);
  EXPECT_EQ(back.GetStationIds(), (std::vector<unsigned short>{ 101, 7, 101 }));
}


// Pins down which copy wins when the two disagree. The eTotal entry 7 gives way to the scalar
// 1e18, and 8 gives way to 1.5e18, while the entries for other error kinds still come from the
// maps.
TEST(FluorescenceRecord, ScalarTotalErrorsDecideTheTotalEntriesOverTheMaps)
{
  evt::ShowerFRecData f;
  SetFluorescence(f);
  ShowerFRecData_ROOT record(&f);
  // a file whose maps disagree with the scalar errors
  ShowerRecordTestAccess::EmEnergyErrors(record)[F::eTotal] = 7;
  ShowerRecordTestAccess::TotalEnergyErrors(record)[F::eTotal] = 8;
  evt::ShowerFRecData back;
  // Filled straight from the changed record, without storing it, as the precedence is decided in
  // Fill.
  record.Fill(&back);
  EXPECT_EQ(back.GetEmEnergyError(F::eTotal), 1e18);
  EXPECT_EQ(back.GetTotalEnergyError(F::eTotal), 1.5e18);
  EXPECT_EQ(back.GetEmEnergyError(F::eAtmospheric), 2e17);
  EXPECT_EQ(back.GetTotalEnergyError(F::eStatistical), 3e17);
}


// A default-constructed record has no axis or core. Fill must then leave the geometry that the
// target already has, so each target gets distinct values first and is compared with them
// afterwards.
TEST(ReconstructedShowerRecord, RecordsWithoutGeometryLeaveTheShowersGeometry)
{
  // records never written so, as a damaged file may give them
  evt::ShowerRecData rec;
  rec.SetCorePosition(MakePoint(1, 2, 3));
  rec.SetAxis(MakeVector(0, 0, 1));
  ShowerRecData_ROOT().Fill(&rec);
  EXPECT_EQ(SiteCoordinates(rec.GetCorePosition()), (std::vector<double>{ 1, 2, 3 }));
  EXPECT_EQ(SiteCoordinates(rec.GetAxis()), (std::vector<double>{ 0, 0, 1 }));
  EXPECT_FALSE(rec.HasFRecShower());

  evt::ShowerFRecData f;
  f.SetAxis(MakeVector(0, 1, 0));
  f.SetCorePosition(MakePoint(4, 5, 6));
  ShowerFRecData_ROOT().Fill(&f);
  EXPECT_EQ(SiteCoordinates(f.GetAxis()), (std::vector<double>{ 0, 1, 0 }));
  EXPECT_EQ(SiteCoordinates(f.GetCorePosition()), (std::vector<double>{ 4, 5, 6 }));
  EXPECT_FALSE(f.HasGHParameters());

  evt::ShowerSRecData s;
  // The correlation belongs to the core, so it must stay at 0.5 and not be overwritten from a
  // record that has no core.
  s.SetCorrelationXY(0.5);
  s.SetAxis(MakeVector(1, 0, 0));
  ShowerSRecData_ROOT().Fill(&s);
  EXPECT_EQ(s.GetCorrelationXY(), 0.5);
  EXPECT_EQ(SiteCoordinates(s.GetAxis()), (std::vector<double>{ 1, 0, 0 }));
}


// A list part that exists but holds no fit is treated like a missing one, so the part itself is
// gone after reading. Code that needs the list has to ask HasMultipleGHParameters() first.
TEST(FluorescenceRecord, EmptyListOfFitsIsNotStoredAndComesBackEmpty)
{
  evt::ShowerFRecData f;
  SetFluorescence(f);
  f.GetMultipleGHParameters().Clear();
  // A part that is present, next to the list that is not, shows that leaving one out does not
  // disturb the other.
  f.MakeCherenkovPhotons();
  f.GetCherenkovPhotons() = MakeFunction(3);
  const ShowerFRecData_ROOT record(&f);
  EXPECT_FALSE(ShowerRecordTestAccess::HasMultipleFits(record));
  EXPECT_TRUE(ShowerRecordTestAccess::HasCherenkovPhotons(record));

  evt::ShowerFRecData back;
  RoundTrip(record)->Fill(&back);
  EXPECT_FALSE(back.HasMultipleGHParameters());
  ASSERT_TRUE(back.HasCherenkovPhotons());
  ExpectSameFunction(back.GetCherenkovPhotons(), f.GetCherenkovPhotons());
}


// The record has room for exactly three ids, and a first id of 0 means that there is no seed.
// Seeds of any other length are stored as zeros and come back empty.
TEST(SurfaceRecord, OnlyAThreeStationSeedWithAFirstIdIsRestored)
{
  // One seed with what the record must store and what must be read back. The last two differ where
  // information is lost: { 0, 5, 9 } is stored unchanged but read as no seed, while { 3, 5 } is
  // already stored as { 0, 0, 0 }.
  struct Case {
    std::vector<int> fSeed;
    std::array<Int_t, 3> fStored;
    std::vector<int> fRead;
  };
  const Case cases[] = {
    { { 3, 5, 9 }, { 3, 5, 9 }, { 3, 5, 9 } },
    { { 0, 5, 9 }, { 0, 5, 9 }, { } },
    { { 3, 5 }, { 0, 0, 0 }, { } },
    { { 3, 5, 9, 11 }, { 0, 0, 0 }, { } },
    { { }, { 0, 0, 0 }, { } },
  };
  for (const Case& c : cases) {
    // Names the seed in a failure message, since all cases share the same checks.
    SCOPED_TRACE(::testing::PrintToString(c.fSeed));
    evt::ShowerSRecData s;
    s.SetReconstructionSeed(c.fSeed);
    const ShowerSRecData_ROOT record(&s);
    EXPECT_EQ(ShowerRecordTestAccess::Seed(record), c.fStored);
    evt::ShowerSRecData back;
    RoundTrip(record)->Fill(&back);
    EXPECT_EQ(back.GetReconstructionSeed(), c.fRead);
  }
}


// Covers the values written for a filled surface part, and then what a record gives when nothing
// was read into it.
TEST(SurfaceRecord, SizeTypeAndTruncatedCoreTime)
{
  evt::ShowerSRecData s;
  SetSurface(s);
  ShowerSRecData_ROOT record(&s);
  EXPECT_EQ(ShowerRecordTestAccess::ShowerSizeType(record), 1);
  EXPECT_EQ(ShowerRecordTestAccess::S1000(record), 42);
  EXPECT_EQ(ShowerRecordTestAccess::CoreNanosecond(record), 0u);

  // what a record from a file without the size type reads as
  ShowerSRecData_ROOT old;
  evt::ShowerSRecData back;
  old.Fill(&back);
  // A member missing from a file keeps the value from the record's construction, so the default
  // itself has to mean eS1000 for older files to be understood.
  EXPECT_EQ(back.GetShowerSizeType(), S::eS1000);
  // The default seed starts with 0 and therefore reads as none.
  EXPECT_TRUE(back.GetReconstructionSeed().empty());
}


// Setting just the shower size must not bring a lateral distribution, rise time or footprint into
// being, neither in the record nor in the shower read back.
TEST(SurfaceRecord, PartWithoutOptionalChildrenComesBackWithoutThem)
{
  evt::ShowerSRecData s;
  s.SetShowerSize(10, 1);
  const ShowerSRecData_ROOT record(&s);
  EXPECT_FALSE(ShowerRecordTestAccess::HasLDF(record));
  EXPECT_FALSE(ShowerRecordTestAccess::HasRiseTime(record));
  EXPECT_FALSE(ShowerRecordTestAccess::HasFootprint(record));
  evt::ShowerSRecData back;
  RoundTrip(record)->Fill(&back);
  EXPECT_FALSE(back.HasLDF());
  EXPECT_FALSE(back.HasRiseTime1000());
  EXPECT_FALSE(back.HasFootprintData());
  EXPECT_EQ(back.GetShowerSize(), 10);
}


// Unlike the shower geometry, which a record may lack, the laser data are overwritten in full: 337
// becomes 0, the polarised status becomes false and the vector becomes zero. The record holds its
// polarisation vector by value, so there is no missing state that could leave the old one in
// place.
TEST(LaserRecord, DefaultIsUnpolarisedAtZeroWavelength)
{
  evt::LaserData laser;
  laser.SetLaserWavelength(337);
  laser.SetPolarizationStatus(true);
  io::LaserData_ROOT().Fill(&laser);
  EXPECT_EQ(laser.GetLaserWavelength(), 0);
  EXPECT_FALSE(laser.IsPolarized());
  EXPECT_EQ(SiteCoordinates(laser.GetPolarizationVector()), (std::vector<double>{ 0, 0, 0 }));
}
