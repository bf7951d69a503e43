// Reading a shower of an AIRES file into the event's simulated shower.

#include "AiresReaderFixture.h"

#include <io/AiresUtilities.h>

#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/VGaisserHillasParameter.h>

#include <cmath>
#include <fstream>

using namespace std;
using namespace testaires;

namespace {

  class AiresShowerRead : public AiresReaderTest { };


  TEST_F(AiresShowerRead, TheBeginningRecordGivesPrimaryEnergyAndDirection)
  {
    struct Case {
      int fAires;
      int fPrimary;
      double fEnergy;      // GeV
      double fZenith;      // degrees
      double fAzimuth;     // degrees
      double fDepth;       // g/cm2
    };
    const Case cases[] = {
      { 31, 2212, 1e9, 80, 0, 7.631 },
      { 944, utl::Particle::NucleusCode(26, 56), 1.04e9, 0, -90, 20.5 },
      { 1, 22, 5.1e8, 45.5, 179, 100 },
      { -2, 11, 7.7e8, 89.9, -179.5, 1 },
      { 5, 0, 6e8, 10, 12.5, 50 },            // no framework code
    };
    vector<Shower> showers;
    for (size_t i = 0; i < size(cases); ++i) {
      Shower s = ShowerOf(int(i) + 1, 2);
      s.primary = cases[i].fAires;
      s.energy = cases[i].fEnergy;
      s.zenith = cases[i].fZenith;
      s.azimuth = cases[i].fAzimuth;
      s.firstInteraction = cases[i].fDepth;
      showers.push_back(s);
    }
    InputValues values;
    values.minRadius = 120;
    values.maxRadius = 8000;
    io::AiresShowerFile file(PutShowers("run.grdpcles", showers, MakeInputData(values)), io::eRead);
    for (const Case& c : cases) {
      evt::Event event;
      ASSERT_EQ(file.Read(event), io::eSuccess);
      const evt::ShowerSimData& shower = event.GetSimShower();
      EXPECT_EQ(shower.GetPrimaryParticle(), c.fPrimary) << c.fAires;
      EXPECT_NEAR(shower.GetEnergy() / (c.fEnergy * 1e9), 1, 1e-5) << c.fAires;
      EXPECT_NEAR(shower.GetZenith(), c.fZenith * kDegree, 1e-5) << c.fAires;
      EXPECT_NEAR(shower.GetAzimuth(), io::Aires::AiresAzimuthToNorix(c.fAzimuth * kDegree), 1e-5) << c.fAires;
      // a real of the short kind: four to five digits
      EXPECT_NEAR(shower.GetXFirst() / kGramPerSquareCentimeter / c.fDepth, 1, 1e-4) << c.fAires;
      EXPECT_EQ(shower.GetMinRadiusCut(), 120);
      EXPECT_EQ(shower.GetMaxRadiusCut(), 8000);
      EXPECT_EQ(shower.GetShowerRunId(), "test");
    }
  }


  TEST_F(AiresShowerRead, TheEndRecordGivesTheMaximumWhenItsFitSucceeded)
  {
    Shower fitted = ShowerOf(1, 2);
    fitted.fitCode = 0;
    fitted.xmax = 812.5;
    fitted.nmax = 6.5e8;
    Shower failed = ShowerOf(2, 2);
    failed.fitCode = 107;
    io::AiresShowerFile file(PutShowers("run.grdpcles", { fitted, failed }), io::eRead);

    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    const evt::ShowerSimData& shower = event.GetSimShower();
    ASSERT_TRUE(shower.HasGHParameters());
    const evt::VGaisserHillasParameter& gh = shower.GetGHParameters();
    EXPECT_NE(dynamic_cast<const evt::GaisserHillas2Parameter*>(&gh), nullptr);
    EXPECT_NEAR(gh.GetXMax() / kGramPerSquareCentimeter, 812.5, 1e-3);
    EXPECT_EQ(gh.GetXMaxError(), 0);
    EXPECT_NEAR(gh.GetNMax(), 6.5e8, 1e3);
    EXPECT_EQ(gh.GetNMaxError(), 0);

    evt::Event second;
    ASSERT_EQ(file.Read(second), io::eSuccess);
    EXPECT_FALSE(second.GetSimShower().HasGHParameters());
  }


  TEST_F(AiresShowerRead, MuonsAreCountedWhenTheInnerCutIsAtMostAMetre)
  {
    Shower s = ShowerOf(1, 0);
    const struct { int code; double weight; } particles[] = {
      { 3, 2.5 }, { -3, 4 }, { 1, 100 }, { 2, 7 }, { -2, 9 }, { 3, 10.5 }, { 31, 3 }
    };
    for (const auto& p : particles) {
      AiresGroundParticle g;
      g.code = p.code;
      g.weight = p.weight;
      s.particles.push_back(g);
    }
    for (const double cut : { 0.0, 1.0, 1.001, 1.0011, 250.0 }) {
      InputValues values;
      values.minRadius = cut;
      io::AiresShowerFile file(PutShowers("run.grdpcles", { s }, MakeInputData(values)), io::eRead);
      LogCapture log;
      evt::Event event;
      ASSERT_EQ(file.Read(event), io::eSuccess);
      const bool counted = cut <= 1.001;
      EXPECT_EQ(log.Contains(" m is small [max: 1 meter]: computing total number of muons at ground level"),
                counted) << cut;
      EXPECT_NEAR(event.GetSimShower().GetMuonNumber(), counted ? 17 : 0, 1e-2) << cut;
      // the list's walk is not disturbed by the count
      EXPECT_EQ(Walk(event.GetSimShower().GetGroundParticles()).size(), size(particles)) << cut;
    }
  }


  TEST_F(AiresShowerRead, TheParticlesAreLeftToTheList)
  {
    io::AiresShowerFile file(PutShowers("run.grdpcles", { ShowerOf(1, 25), ShowerOf(2, 0) }), io::eRead);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    ASSERT_TRUE(event.GetSimShower().HasGroundParticles());
    EXPECT_EQ(Walk(event.GetSimShower().GetGroundParticles()).size(), 25u);
    evt::Event empty;
    ASSERT_EQ(file.Read(empty), io::eSuccess);
    EXPECT_TRUE(Walk(empty.GetSimShower().GetGroundParticles()).empty());
  }


  TEST_F(AiresShowerRead, ParametersTheShowerAlreadyHasAreKept)
  {
    Shower s = ShowerOf(1, 2);
    s.xmax = 600;
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    event.MakeSimShower();
    evt::GaisserHillas4Parameter kept;
    kept.SetXMax(123, 0);
    event.GetSimShower().MakeGHParameters(kept);
    ASSERT_EQ(file.Read(event), io::eSuccess);
    EXPECT_EQ(event.GetSimShower().GetGHParameters().GetXMax(), 123);
  }


  // The end record of a big shower (on a line of its own, beyond what the
  // open read) damaged after the file was opened.
  TEST_F(AiresShowerRead, UnreadableEndRecordFailsTheReadAndMakesNoShower)
  {
    Shower a = ShowerOf(1, 20000);
    Shower b = a;
    b.fitCode = 5;
    b.nmax = 1234;
    AiresFileWriter wa(ReaderHeader(MakeInputData()));
    AddShower(wa, a);
    AddShower(wa, ShowerOf(2, 3));
    AiresFileWriter wb(ReaderHeader(MakeInputData()));
    AddShower(wb, b);
    AddShower(wb, ShowerOf(2, 3));
    const string good = wa.Bytes();
    const string other = wb.Bytes();
    ASSERT_EQ(good.size(), other.size());
    const string path = Put("run.grdpcles", good);

    io::AiresShowerFile file(path, io::eRead);
    ASSERT_EQ(file.GetNEvents(), 2);
    string damaged = good;
    for (size_t i = 0; i < good.size(); ++i)
      if (good[i] != other[i])
        damaged[i] = '\x01';
    {
      std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
      out.write(damaged.data(), streamsize(damaged.size()));
    }
    LogCapture log;
    evt::Event event;
    EXPECT_EQ(file.Read(event), io::eFail);
    EXPECT_TRUE(log.Contains("Error attempting to retrieve header for shower from AIRES data file."));
    EXPECT_FALSE(event.HasSimShower());
    // the records after the damage cannot be reached
    log.Clear();
    EXPECT_EQ(file.Read(event), io::eFail);
    EXPECT_TRUE(log.Contains("Error in positioning with AIRES data file."));
    EXPECT_FALSE(event.HasSimShower());
    EXPECT_EQ(file.Read(event), io::eEOF);
  }

}
