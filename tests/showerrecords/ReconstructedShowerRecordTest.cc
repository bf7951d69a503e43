// Reconstructed shower records: the shower, its fluorescence and surface
// parts and the laser data.

#include "RecordRoundTrip.h"
#include "ShowerRecordTestAccess.h"
#include "ShowerTestData.h"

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

  typedef evt::ShowerFRecData F;
  typedef evt::ShowerSRecData S;

  void
  SetFluorescence(evt::ShowerFRecData& f)
  {
    f.MakeEnergyDeposit();
    f.GetEnergyDeposit() = MakeFunctionErrors(1e15);
    f.MakeLongitudinalProfile();
    f.GetLongitudinalProfile() = MakeFunctionErrors(1e9);
    f.MakeFluorescencePhotons();
    f.GetFluorescencePhotons() = MakeFunctionErrors(5e3);

    evt::GaisserHillas4Parameter gh;
    gh.SetXMax(7.5e39, 1e38);
    gh.SetNMax(2e9, 1e8, true);
    gh.SetXZero(-50, 5);
    gh.SetLambda(60, 2);
    f.MakeGHParameters(gh);
    evt::GaisserHillas6Parameter alternative;
    alternative.SetA(40, 1);
    f.GetMultipleGHParameters().Add(alternative);
    f.GetMultipleGHParameters().Add(gh);
    f.GetMultipleGHParameters().SetChi2Improvement(12);

    f.SetAxis(MakeVector(0.1, 0.2, 0.97));
    f.SetAxisError(MakeVector(0.01, 0.02, 0.001));
    f.SetCorePosition(MakePoint(1200, -3400, 10));
    f.SetCoreError(MakeVector(30, 40, 0));
    f.SetCoreTime(utl::TimeStamp(1000, 250.75), utl::TimeInterval(33.5));

    f.SetEmEnergy(1e19, 1e18, F::eTotal);
    f.SetEmEnergyError(2e17, F::eAtmospheric);
    f.SetTotalEnergy(1.1e19, 1.5e18, F::eTotal);
    f.SetTotalEnergyError(3e17, F::eStatistical);
    f.SetXmaxError(20, F::eTotal);
    f.SetXmaxError(8, F::eAtmospheric);
    f.SetEnergyCutoff(1e6);
    f.SetCorrelationXY(-0.3);
    f.SetCorrelationThetaPhi(0.25);
    f.SetSDTimeResidual(-12);
    for (const unsigned short id : { 101, 7, 101 })
      f.AddStationId(id);
  }

  void
  SetSurface(evt::ShowerSRecData& s)
  {
    s.MakeLDF();
    s.GetLDF() = MakeFunctionErrors(20);
    s.SetCorePosition(MakePoint(1300, -3300, 0));
    s.SetCoreError(MakeVector(15, 20, 0));
    s.SetCorrelationXY(0.4);
    s.SetCoreTime(utl::TimeStamp(7, 0.9), utl::TimeInterval(25));
    s.SetAxis(MakeVector(0.11, 0.19, 0.975));
    s.SetBeta(-2.1, 0.1);
    s.SetBetaSystematics(0.05);
    s.SetCurvature(1e-4, 1e-5);
    s.SetShowerSizeType(S::eS450);
    s.SetShowerSize(42, 3);
    s.SetShowerSizeSystematics(1.5);
    s.SetLDFOptimumDistance(450);
    s.SetLDFChi2(10, 8);
    s.SetLDFLikelihood(77);
    s.SetThetaError(0.01);
    s.SetPhiError(0.02);
    s.SetCorrelationThetaPhi(-0.1);
    s.SetAngleChi2(5, 6);
    s.SetTimeResidualMean(1);
    s.SetTimeResidualSpread(20);
    s.SetEnergy(9e18, 1e18);
    s.SetNumberOfActiveStations(9);
    s.SetT4Trigger(3);
    s.SetT5Trigger(1);
    s.SetReconstructionSeed({ 3, 5, 9 });
    s.SetLDFRecStage(3.1);
    s.SetBadPeriodId(17);
    s.MakeRiseTime1000();
    s.GetRiseTime1000().SetRiseTime1000(300, 10);
    s.MakeFootprintData();
    s.GetFootprintData().SetLength(4000);
  }

  evt::ShowerRecData
  MakeFullShower()
  {
    evt::ShowerRecData rec;
    rec.SetEnergy(1.05e19, 1e18);
    rec.SetCorePosition(MakePoint(1250, -3350, 5));
    rec.SetAxis(MakeVector(0.1, 0.2, 0.97));
    rec.MakeFRecShower();
    SetFluorescence(rec.GetFRecShower());
    rec.MakeSRecShower();
    SetSurface(rec.GetSRecShower());
    rec.MakeLaserData();
    rec.GetLaserData().SetLaserWavelength(355);
    rec.GetLaserData().SetPolarizationStatus(true);
    rec.GetLaserData().SetPolarizationVector(MakeVector(0, 1, 0));
    return rec;
  }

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

  std::map<int, double>
  Uncertainties(F::UncertaintyIterator it, const F::UncertaintyIterator end)
  {
    std::map<int, double> m;
    for (; it != end; ++it)
      m[it->first] = it->second;
    return m;
  }

}


TEST(ReconstructedShowerRecord, FullShowerComesBackThroughTheAccessors)
{
  const evt::ShowerRecData rec = MakeFullShower();
  const evt::ShowerRecData back = ReadBack(rec);

  EXPECT_EQ(back.GetEnergy(), 1.05e19);
  EXPECT_EQ(back.GetEnergyError(), 1e18);
  EXPECT_EQ(SiteCoordinates(back.GetCorePosition()), SiteCoordinates(rec.GetCorePosition()));
  EXPECT_EQ(SiteCoordinates(back.GetAxis()), SiteCoordinates(rec.GetAxis()));
  ASSERT_TRUE(back.HasLaserData());
  EXPECT_EQ(back.GetLaserData().GetLaserWavelength(), 355);
  EXPECT_TRUE(back.GetLaserData().IsPolarized());
  EXPECT_EQ(SiteCoordinates(back.GetLaserData().GetPolarizationVector()), (std::vector<double>{ 0, 1, 0 }));

  ASSERT_TRUE(back.HasFRecShower());
  const F& f = back.GetFRecShower();
  const F& fIn = rec.GetFRecShower();
  ASSERT_TRUE(f.HasEnergyDeposit());
  ExpectSameFunction(f.GetEnergyDeposit(), fIn.GetEnergyDeposit());
  ASSERT_TRUE(f.HasLongitudinalProfile());
  ExpectSameFunction(f.GetLongitudinalProfile(), fIn.GetLongitudinalProfile());
  ASSERT_TRUE(f.HasFluorescencePhotons());
  ExpectSameFunction(f.GetFluorescencePhotons(), fIn.GetFluorescencePhotons());
  EXPECT_FALSE(f.HasCherenkovPhotons());
  ASSERT_TRUE(f.HasGHParameters());
  const auto* const gh = dynamic_cast<const evt::GaisserHillas4Parameter*>(&f.GetGHParameters());
  ASSERT_TRUE(gh);
  EXPECT_EQ(gh->GetXMax(), 7.5e39);
  EXPECT_EQ(gh->GetLambda(), 60);
  const auto& fits = f.GetMultipleGHParameters().GetVirtualParameters();
  ASSERT_EQ(fits.size(), 2u);
  EXPECT_TRUE(dynamic_cast<const evt::GaisserHillas6Parameter*>(&*fits[0]));
  EXPECT_TRUE(dynamic_cast<const evt::GaisserHillas4Parameter*>(&*fits[1]));
  EXPECT_EQ(f.GetMultipleGHParameters().GetChi2Improvement(), 12);

  EXPECT_EQ(SiteCoordinates(f.GetAxis()), SiteCoordinates(fIn.GetAxis()));
  EXPECT_EQ(SiteCoordinates(f.GetAxisError()), SiteCoordinates(fIn.GetAxisError()));
  EXPECT_EQ(SiteCoordinates(f.GetCorePosition()), SiteCoordinates(fIn.GetCorePosition()));
  EXPECT_EQ(SiteCoordinates(f.GetCoreError()), SiteCoordinates(fIn.GetCoreError()));
  EXPECT_EQ(f.GetCoreTime().GetGPSSecond(), 1000u);
  EXPECT_EQ(f.GetCoreTime().GetGPSNanoSecond(), 250);
  EXPECT_EQ(f.GetCoreTimeError().GetInterval(), 33.5);

  EXPECT_EQ(f.GetEmEnergy(), 1e19);
  EXPECT_EQ(Uncertainties(f.GetEmEnergyErrorsBegin(), f.GetEmEnergyErrorsEnd()),
            (std::map<int, double>{ { F::eTotal, 1e18 }, { F::eAtmospheric, 2e17 } }));
  EXPECT_EQ(f.GetTotalEnergy(), 1.1e19);
  EXPECT_EQ(Uncertainties(f.GetTotalEnergyErrorsBegin(), f.GetTotalEnergyErrorsEnd()),
            (std::map<int, double>{ { F::eTotal, 1.5e18 }, { F::eStatistical, 3e17 } }));
  EXPECT_EQ(Uncertainties(f.GetXmaxErrorsBegin(), f.GetXmaxErrorsEnd()),
            (std::map<int, double>{ { F::eTotal, 20 }, { F::eAtmospheric, 8 } }));
  EXPECT_EQ(f.GetEnergyCutoff(), 1e6);
  EXPECT_EQ(f.GetCorrelationXY(), -0.3);
  EXPECT_EQ(f.GetCorrelationThetaPhi(), 0.25);
  EXPECT_EQ(f.GetSDTimeResidual(), -12);
  EXPECT_EQ(f.GetStationIds(), (std::vector<unsigned short>{ 101, 7, 101 }));

  ASSERT_TRUE(back.HasSRecShower());
  const S& s = back.GetSRecShower();
  const S& sIn = rec.GetSRecShower();
  ASSERT_TRUE(s.HasLDF());
  ExpectSameFunction(s.GetLDF(), sIn.GetLDF());
  EXPECT_EQ(SiteCoordinates(s.GetCorePosition()), SiteCoordinates(sIn.GetCorePosition()));
  EXPECT_EQ(SiteCoordinates(s.GetCoreError()), SiteCoordinates(sIn.GetCoreError()));
  EXPECT_EQ(SiteCoordinates(s.GetAxis()), SiteCoordinates(sIn.GetAxis()));
  EXPECT_EQ(s.GetCorrelationXY(), 0.4);
  EXPECT_EQ(s.GetCoreTime().GetGPSSecond(), 7u);
  EXPECT_EQ(s.GetCoreTime().GetGPSNanoSecond(), 0);
  EXPECT_EQ(s.GetCoreTimeError().GetInterval(), 25);
  EXPECT_EQ(s.GetBeta(), -2.1);
  EXPECT_EQ(s.GetBetaError(), 0.1);
  EXPECT_EQ(s.GetBetaSystematics(), 0.05);
  EXPECT_EQ(s.GetCurvature(), 1e-4);
  EXPECT_EQ(s.GetCurvatureError(), 1e-5);
  EXPECT_EQ(s.GetShowerSizeType(), S::eS450);
  EXPECT_EQ(s.GetShowerSize(), 42);
  EXPECT_EQ(s.GetShowerSizeError(), 3);
  EXPECT_EQ(s.GetShowerSizeSystematics(), 1.5);
  EXPECT_EQ(s.GetLDFOptimumDistance(), 450);
  EXPECT_EQ(s.GetLDFChi2(), 10);
  EXPECT_EQ(s.GetLDFNdof(), 8);
  EXPECT_EQ(s.GetLDFLikelihood(), S().GetLDFLikelihood());
  EXPECT_EQ(s.GetThetaError(), 0.01);
  EXPECT_EQ(s.GetPhiError(), 0.02);
  EXPECT_EQ(s.GetCorrelationThetaPhi(), -0.1);
  EXPECT_EQ(s.GetAngleChi2(), 5);
  EXPECT_EQ(s.GetAngleNdof(), 6);
  EXPECT_EQ(s.GetTimeResidualMean(), 1);
  EXPECT_EQ(s.GetTimeResidualSpread(), 20);
  EXPECT_EQ(s.GetEnergy(), 9e18);
  EXPECT_EQ(s.GetEnergyError(), 1e18);
  EXPECT_EQ(s.GetNumberOfActiveStations(), 9);
  EXPECT_EQ(s.GetT4Trigger(), 3);
  EXPECT_EQ(s.GetT5Trigger(), 1);
  EXPECT_EQ(s.GetReconstructionSeed(), (std::vector<int>{ 3, 5, 9 }));
  EXPECT_EQ(s.GetLDFRecStage(), 3.1);
  EXPECT_EQ(s.GetBadPeriodId(), 17);
  ASSERT_TRUE(s.HasRiseTime1000());
  EXPECT_EQ(s.GetRiseTime1000().GetRiseTime1000(), 300);
  ASSERT_TRUE(s.HasFootprintData());
  EXPECT_EQ(s.GetFootprintData().GetLength(), 4000);
}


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


TEST(FluorescenceRecord, EmptyListOfFitsIsNotStoredAndComesBackEmpty)
{
  evt::ShowerFRecData f;
  SetFluorescence(f);
  f.GetMultipleGHParameters().Clear();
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


TEST(SurfaceRecord, OnlyAThreeStationSeedWithAFirstIdIsRestored)
{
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
  EXPECT_EQ(back.GetShowerSizeType(), S::eS1000);
  EXPECT_TRUE(back.GetReconstructionSeed().empty());
}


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
