/*
 * Builds showers from fixed values and checks a copy that was read back against them. The full
 * simulated shower extends the bare one, the full reconstructed shower takes its fluorescence and
 * surface parts from two setters, and the event builder places both showers beside the other event
 * parts. The two Expect functions compare partly with the shower passed in and partly with
 * literals repeated from the builders, so a value changed in a builder may need the same change in
 * its check. Comparisons are exact, and some fields set here are expected back cut, absent or at
 * their default.
 */
#ifndef _tests_showerrecords_ShowerTestEvents_h_
#define _tests_showerrecords_ShowerTestEvents_h_

// Simulated and reconstructed showers with every part the records store,
// and the check that a shower read back is the one written.

#include "ShowerTestData.h"

#include <evt/Event.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/Header.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/LaserData.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSRecData.h>
#include <evt/ShowerSimData.h>
#include <fevt/Eye.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <sevt/SdFootprintData.h>
#include <utl/Particle.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace showertest {

  // Short names for the three shower classes, used mainly to reach their enumerators and iterator
  // types.
  typedef evt::ShowerSimData Sim;
  typedef evt::ShowerFRecData F;
  typedef evt::ShowerSRecData S;

  // The profile types the full shower sets and its check walks through. The hadron type is set
  // like the others but expected to be missing after reading, so the check treats it apart. A type
  // added here is both written and expected back.
  const Sim::ProfileType kAllProfiles[] = {
    Sim::eCharged, Sim::eEnergyDeposit, Sim::ePhoton, Sim::eMuon,
    Sim::eElectron, Sim::eHadron, Sim::eMuonProduction
  };

  // A shower with only a primary, an energy and two energy cutoffs. Tests rely on the rest being
  // unset, among it position, direction, time stamp, profiles, photons, fit and laser data.
  inline evt::ShowerSimData
  MakeBareSimShower()
  {
    evt::ShowerSimData sim;
    sim.SetPrimaryParticle(utl::Particle::eProton);
    sim.SetEnergy(1e19);
    sim.SetEnergyCutoff(2.5e5, Sim::eElectron);
    sim.SetEnergyCutoff(1e8, Sim::eMuon);
    return sim;
  }

  inline evt::ShowerSimData
  MakeFullSimShower()
  {
    evt::ShowerSimData sim = MakeBareSimShower();
    // Replaces the proton of the bare shower; the energy of 1e19 and the two cutoffs stay and are
    // checked with the full shower.
    sim.SetPrimaryParticle(utl::Particle::eIron);
    sim.SetMuonNumber(1.5e7);
    sim.SetMuonWeightScale(0.5);
    sim.SetCalorimetricEnergy(9e18);
    sim.SetAzimuth(1.2);
    sim.SetZenith(0.6);
    sim.SetMinRadiusCut(50);
    sim.SetMaxRadiusCut(5000);
    sim.SetXFirst(2.5e38);
    sim.SetShowerNumber(17);
    // The length is given because the id has a null character inside: the seven characters are r,
    // u, n, null, -, 4, 2. Built from the literal alone, the string would end at "run", and the
    // check could not tell whether the rest survives storage.
    sim.SetShowerRunId(std::string("run\0-42", 7));
    sim.MakePosition(MakePoint(100, -200, 0));
    sim.MakeDirection(MakeVector(0, 0.6, -0.8));
    // The fraction of a nanosecond is there to be lost: the check expects 999, which tells cutting
    // from rounding to 1000.
    sim.MakeTimeStamp(utl::TimeStamp(12, 999.9));
    // The scale follows the enumerator value, so each type gets its own curve and two profiles
    // swapped in storage would show up as different y values.
    for (const Sim::ProfileType type : kAllProfiles)
      sim.MakeLongitudinalProfile(MakeFunction(type + 1), type);
    // The scales 10 to 15 are used once each, so photons that land in the wrong set or under the
    // wrong wavelength are noticed. Fluorescence and beam production get two wavelengths, the
    // other two sets one.
    sim.AddFluorescencePhotons(MakeFunction(10), 337);
    sim.AddFluorescencePhotons(MakeFunction(11), 357);
    sim.AddCherenkovPhotons(MakeFunction(12), 400);
    sim.AddCherenkovBeamPhotons(MakeFunction(13), 300);
    sim.AddCherenkovBeamProductionPhotons(MakeFunction(14), 350);
    sim.AddCherenkovBeamProductionPhotons(MakeFunction(15), 450);
    evt::GaisserHillas4Parameter gh;
    // 7.5e39 lies beyond the range of a single-precision float, so the exact check on XMax fails
    // if the value passes through one on its way.
    gh.SetXMax(7.5e39, 1e38);
    gh.SetNMax(6e9, 1e8);
    gh.SetXZero(-50, 5);
    gh.SetLambda(60, 2);
    // Set to a value that is not expected back: the check wants the correlation of a
    // default-constructed fit instead.
    gh.SetNMaxLambdaCorrelation(0.7);
    sim.MakeGHParameters(gh);
    sim.MakeLaserData();
    sim.GetLaserData().SetLaserWavelength(355);
    sim.GetLaserData().SetPolarizationVector(MakeVector(1, 0, 0));
    return sim;
  }

  // Fills the fluorescence part. Each profile is made before it is assigned through its getter.
  // Cherenkov photons are left out, and the check expects them to be absent after reading as well.
  inline void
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
    // The list of fits mixes both forms, the six-parameter one first. The check looks at the type
    // at each index, so the order of the two Add calls matters.
    evt::GaisserHillas6Parameter alternative;
    alternative.SetA(40, 1);
    f.GetMultipleGHParameters().Add(alternative);
    f.GetMultipleGHParameters().Add(gh);
    f.GetMultipleGHParameters().SetChi2Improvement(12);

    f.SetAxis(MakeVector(0.1, 0.2, 0.97));
    f.SetAxisError(MakeVector(0.01, 0.02, 0.001));
    f.SetCorePosition(MakePoint(1200, -3400, 10));
    f.SetCoreError(MakeVector(30, 40, 0));
    // The time comes back as 250 whole nanoseconds, while its error keeps the half in 33.5.
    f.SetCoreTime(utl::TimeStamp(1000, 250.75), utl::TimeInterval(33.5));

    // The setter stores its second argument as the error of the given kind, and the next call adds
    // another kind. The energy then has two errors, 1e18 for total and 2e17 for atmospheric, and
    // the check expects exactly these.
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
    // The repeated 101 and the unsorted order show that the ids are kept as a plain sequence: the
    // check expects 101, 7, 101 again, neither sorted nor made unique.
    for (const unsigned short id : { 101, 7, 101 })
      f.AddStationId(id);
  }

  // Fills the surface part, with values that differ from the fluorescence part in core, axis and
  // energy so that the two cannot be mistaken for each other.
  inline void
  SetSurface(evt::ShowerSRecData& s)
  {
    s.MakeLDF();
    s.GetLDF() = MakeFunctionErrors(20);
    s.SetCorePosition(MakePoint(1300, -3300, 0));
    s.SetCoreError(MakeVector(15, 20, 0));
    s.SetCorrelationXY(0.4);
    // Less than one nanosecond, so the stored time is expected to be 7 seconds and 0 nanoseconds.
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
    // Not expected back: the check wants the likelihood of a default-constructed shower, not 77.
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
    // Three seeds, as many as the test access reads from the record's array; their order is
    // checked too.
    s.SetReconstructionSeed({ 3, 5, 9 });
    // Neither an integer nor a single-precision float can hold 3.1 as the double does, so the
    // exact check would show either.
    s.SetLDFRecStage(3.1);
    s.SetBadPeriodId(17);
    s.MakeRiseTime1000();
    s.GetRiseTime1000().SetRiseTime1000(300, 10);
    s.MakeFootprintData();
    s.GetFootprintData().SetLength(4000);
    // The only optional parameter set, and the check expects the read footprint to list this one
    // and no other.
    s.GetFootprintData().SetParameter(sevt::SdFootprintEnumerations::eEarlyAoPSum, 4.5);
  }

  inline evt::ShowerRecData
  MakeFullRecShower()
  {
    evt::ShowerRecData rec;
    // The energy and core of the shower itself differ from those of both parts made below, so a
    // reader that takes them from the wrong level fails the check.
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

  // Photon y values by wavelength label. Being a map, it compares equal whatever order the
  // iterators deliver the entries in.
  typedef std::map<int, std::vector<double>> PhotonSet;

  inline PhotonSet
  Photons(Sim::ConstPhotonIterator it, const Sim::ConstPhotonIterator end)
  {
    // Only the y values are kept, so x values need a check of their own. If a label came twice,
    // the later entry would replace the earlier.
    PhotonSet set;
    for (; it != end; ++it)
      set[it->GetLabel()] = Ys(it->GetTabulatedFunction());
    return set;
  }

  inline std::map<int, double>
  Uncertainties(F::UncertaintyIterator it, const F::UncertaintyIterator end)
  {
    // Copied into a map with int keys, so that the result can be compared with a list written out
    // from enumerators. An empty range gives an empty map.
    std::map<int, double> m;
    for (; it != end; ++it)
      m[it->first] = it->second;
    return m;
  }


  /// An event with both showers beside every other part built from the
  /// records: header, surface event with station 101, fluorescence event
  /// with eye 2.
  inline evt::Event
  MakeEventWithEveryPart(const std::string& id)
  {
    evt::Event event;
    event.GetHeader().SetId(id);
    event.GetHeader().SetTime(utl::TimeStamp(1000000000, 5));
    // Each part is made first and then assigned or filled through its getter; the same pattern
    // holds for the other parts below.
    event.MakeSimShower();
    event.GetSimShower() = MakeFullSimShower();
    event.MakeRecShower();
    event.GetRecShower() = MakeFullRecShower();
    event.MakeSEvent();
    event.GetSEvent().GetHeader().SetId(4242);
    event.GetSEvent().GetHeader().SetTime(utl::TimeStamp(1000000000, 5));
    // The same id also stands in the station list of the fluorescence reconstruction.
    event.GetSEvent().MakeStation(101);
    event.MakeFEvent();
    event.GetFEvent().GetHeader().SetId(77);
    event.GetFEvent().GetHeader().SetTime(utl::TimeStamp(1000000000, 5));
    event.GetFEvent().MakeEye(2);
    return event;
  }


  /// What a simulated shower read back holds of the full one written.
  inline void
  ExpectSimShowerAsWritten(const evt::ShowerSimData& sim, const evt::ShowerSimData& back)
  {

    EXPECT_EQ(back.GetPrimaryParticle(), utl::Particle::eIron);
    EXPECT_EQ(back.GetEnergy(), 1e19);
    EXPECT_EQ(back.GetMuonNumber(), 1.5e7);
    EXPECT_EQ(back.GetMuonWeightScale(), 0.5);
    EXPECT_EQ(back.GetCalorimetricEnergy(), 9e18);
    EXPECT_EQ(back.GetAzimuth(), 1.2);
    EXPECT_EQ(back.GetZenith(), 0.6);
    EXPECT_EQ(back.GetEnergyCutoff(Sim::eElectron), 2.5e5);
    EXPECT_EQ(back.GetEnergyCutoff(Sim::eMuon), 1e8);
    EXPECT_EQ(back.GetMinRadiusCut(), 50);
    EXPECT_EQ(back.GetMaxRadiusCut(), 5000);
    EXPECT_EQ(back.GetXFirst(), 2.5e38);
    EXPECT_EQ(back.GetShowerNumber(), 17);
    EXPECT_EQ(back.GetShowerRunId(), std::string("run\0-42", 7));
    // An ASSERT leaves only this function, which therefore has to return void; the calling test
    // goes on. It guards the getter that follows, which needs the part to be there.
    ASSERT_TRUE(back.HasPosition());
    EXPECT_EQ(SiteCoordinates(back.GetPosition()), (std::vector<double>{ 100, -200, 0 }));
    ASSERT_TRUE(back.HasDirection());
    EXPECT_EQ(SiteCoordinates(back.GetDirection()), (std::vector<double>{ 0, 0.6, -0.8 }));
    ASSERT_TRUE(back.HasTimeStamp());
    EXPECT_EQ(back.GetTimeStamp().GetGPSSecond(), 12u);
    EXPECT_EQ(back.GetTimeStamp().GetGPSNanoSecond(), 999);

    // six of the seven profiles: the hadron profile is not stored
    for (const Sim::ProfileType type : kAllProfiles) {
      SCOPED_TRACE(type);
      if (type == Sim::eHadron) {
        EXPECT_FALSE(back.HasLongitudinalProfile(type));
        continue;
      }
      ASSERT_TRUE(back.HasLongitudinalProfile(type));
      const utl::TabulatedFunction& profile = back.GetLongitudinalProfile(type);
      // Compared with the profile that was written, while the order and tolerance below are fixed
      // values that the read profile must have.
      ExpectSameFunction(profile, sim.GetLongitudinalProfile(type));
      EXPECT_EQ(profile.GetInterpolationOrder(), 1u);
      EXPECT_EQ(profile.GetBoundaryTolerance(), 0.001);
    }

    EXPECT_EQ(Photons(back.FirstFluorescenceWavelength(), back.LastFluorescenceWavelength()),
              Photons(sim.FirstFluorescenceWavelength(), sim.LastFluorescenceWavelength()));
    EXPECT_EQ(Photons(back.FirstCherenkovWavelength(), back.LastCherenkovWavelength()),
              (PhotonSet{ { 400, Ys(MakeFunction(12)) } }));
    EXPECT_EQ(Photons(back.FirstCherenkovBeamWavelength(), back.LastCherenkovBeamWavelength()),
              (PhotonSet{ { 300, Ys(MakeFunction(13)) } }));
    EXPECT_EQ(Photons(back.FirstCherenkovBeamProductionWavelength(), back.LastCherenkovBeamProductionWavelength()),
              (PhotonSet{ { 350, Ys(MakeFunction(14)) }, { 450, Ys(MakeFunction(15)) } }));
    // The sets above compare y values alone, so the x values are checked here for one wavelength.
    EXPECT_EQ(Xs(back.GetFluorescencePhotons(357)), Xs(MakeFunction(11)));

    ASSERT_TRUE(back.HasGHParameters());
    // The getter returns the fit through a more general type; the cast shows that the
    // four-parameter form itself was restored and gives access to its own values.
    const auto* const gh = dynamic_cast<const evt::GaisserHillas4Parameter*>(&back.GetGHParameters());
    ASSERT_TRUE(gh);
    EXPECT_EQ(gh->GetXMax(), 7.5e39);
    EXPECT_EQ(gh->GetXZero(), -50);
    EXPECT_EQ(gh->GetLambda(), 60);
    EXPECT_EQ(gh->GetNMaxLambdaCorrelation(), evt::GaisserHillas4Parameter().GetNMaxLambdaCorrelation());

    ASSERT_TRUE(back.HasLaserData());
    EXPECT_EQ(back.GetLaserData().GetLaserWavelength(), 355);
    EXPECT_EQ(SiteCoordinates(back.GetLaserData().GetPolarizationVector()), (std::vector<double>{ 1, 0, 0 }));
  }


  /// What a reconstructed shower read back holds of the full one written.
  inline void
  ExpectRecShowerAsWritten(const evt::ShowerRecData& rec, const evt::ShowerRecData& back)
  {

    EXPECT_EQ(back.GetEnergy(), 1.05e19);
    EXPECT_EQ(back.GetEnergyError(), 1e18);
    // Geometry is compared with the coordinates of the input rather than with the literals, so
    // both sides go through the same conversion.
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
    // Fatal on a wrong size, because the next two lines index the list.
    ASSERT_EQ(fits.size(), 2u);
    // Dereferencing the element and taking the address gives a plain pointer that dynamic_cast
    // accepts.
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
    // Comparing whole maps also catches an error kind that was never set but appears after
    // reading.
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
    // Holds only if unset parameters are not reported as present with some filler value.
    EXPECT_EQ(s.GetFootprintData().GetParameterVector(),
              std::vector<sevt::SdFootprintEnumerations::Parameter>{ sevt::SdFootprintEnumerations::eEarlyAoPSum });
  }

}

#endif
