// The reader on a real AIRES run (../shared/aires, see its MANIFEST): one
// proton shower of 1 EeV at zenith 80 degrees, its ground particles, the
// run's input data, and cut copies of the file.

#include "AiresReaderFixture.h"

#include <io/AiresUtilities.h>

#include <utl/IOFailureException.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace std;
using namespace testaires;

namespace {

  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  class AiresRealFile : public AiresReaderTest { };


  TEST_F(AiresRealFile, OneProtonShowerAsTheSummaryGivesIt)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    io::EventFile file(RealFile(), io::eRead, io::eAires);
    EXPECT_EQ(file.GetNEvents(), 1);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    const evt::ShowerSimData& shower = event.GetSimShower();
    EXPECT_EQ(shower.GetShowerRunId(), "test");
    EXPECT_EQ(shower.GetShowerNumber(), 1);
    EXPECT_EQ(shower.GetPrimaryParticle(), 2212);
    EXPECT_NEAR(shower.GetEnergy() / 1e18, 1, 1e-6);
    EXPECT_NEAR(shower.GetZenith(), 80 * kDegree, 1e-6);
    // azimuth 0 from geographic north, declination 0
    EXPECT_DOUBLE_EQ(io::Aires::kMagneticFieldDeclination, 0);
    EXPECT_NEAR(shower.GetAzimuth(), io::Aires::AiresAzimuthToNorix(0), 1e-6);
    EXPECT_NEAR(shower.GetAzimuth(), kPi / 2, 1e-6);
    // vertical depth of the first interaction
    EXPECT_NEAR(shower.GetXFirst() / kGramPerSquareCentimeter, 7.631, 1e-3);
    EXPECT_EQ(shower.GetMinRadiusCut(), 250);
    EXPECT_EQ(shower.GetMaxRadiusCut(), 12000);
    // "Shower maximum: No data available": the end record's fit failed,
    // and there are no tables
    EXPECT_FALSE(shower.HasGHParameters());
    EXPECT_FALSE(shower.HasLongitudinalProfile(evt::ShowerSimData::eCharged));
    // the inner cut is far above a metre
    EXPECT_EQ(shower.GetMuonNumber(), 0);
    EXPECT_EQ(file.Read(event), io::eEOF);
  }


  TEST_F(AiresRealFile, GroundParticlesAreTheFilesParticleRecords)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    io::EventFile file(RealFile(), io::eRead, io::eAires);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    const vector<utl::Particle> particles = Walk(event.GetSimShower().GetGroundParticles());
    // the file's 350 particle records (352 records with the beginning and
    // end of the shower)
    ASSERT_EQ(particles.size(), 350u);
    map<int, int> count;
    double muonWeight = 0;
    double weight = 0;
    for (const utl::Particle& p : particles) {
      ++count[p.GetType()];
      weight += p.GetWeight();
      if (abs(p.GetType()) == 13)
        muonWeight += p.GetWeight();
      const double x = p.GetPosition().GetX(Root());
      const double y = p.GetPosition().GetY(Root());
      // on the ground plane, within the file's radial limits or resampled
      // just inside the inner one, moving down
      EXPECT_EQ(p.GetPosition().GetZ(Root()), 0);
      EXPECT_GT(hypot(x, y), 100);
      EXPECT_LT(hypot(x, y), 12000);
      EXPECT_LE(p.GetDirection().GetZ(Root()), 0);
      EXPECT_NEAR(p.GetDirection().GetMag(), 1, 1e-4);
      EXPECT_GE(p.GetWeight(), 1);
      EXPECT_GT(p.GetKineticEnergy(), 8e4);   // the cuts: 80 keV for gammas and e+-
    }
    const map<int, int> expected = { { 22, 63 }, { 11, 26 }, { -11, 3 }, { 13, 123 }, { -13, 135 } };
    EXPECT_EQ(count, expected);
    // The summary's table of unweighted ground entries (80 gamma, 31 e-,
    // 6 e+, 158 mu-, 167 mu+: 442) counts every particle that reached the
    // ground; the file keeps those of its radial limits, thinned near the
    // core: fewer entries of each kind, with weights that carry almost all
    // of the weighted numbers (522.2863e3 muons, 4932.666e3 particles).
    EXPECT_LE(count.at(22), 80);
    EXPECT_LE(count.at(11), 31);
    EXPECT_LE(count.at(-11), 6);
    EXPECT_LE(count.at(13), 158);
    EXPECT_LE(count.at(-13), 167);
    EXPECT_NEAR(muonWeight / 522.2863e3, 1, 0.05);
    EXPECT_NEAR(weight / 4932.666e3, 1, 0.05);
  }


  TEST_F(AiresRealFile, TablesBesideACopyOfTheRunAreItsProfiles)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const string path = Put("test.grdpcles", ReadBytes(RealFile()));
    // the run's 19 observing levels, as whole-run tables
    for (const char* const suffix : { ".t1291", ".t7991", ".t1001", ".t1205", ".t1207" }) {
      string text = "# table\n";
      char row[120];
      for (int i = 1; i <= 19; ++i) {
        snprintf(row, sizeof(row), "%d %.6f %g 0 0 0 0\n", i, 52.59585 + 51.763 * (i - 1), 1000.0 * i);
        text += row;
      }
      WriteBytes(fScratch.File(string("test") + suffix), text);
    }
    io::EventFile file(path, io::eRead, io::eAires);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    const evt::ShowerSimData& shower = event.GetSimShower();
    ASSERT_TRUE(shower.HasdEdX());
    const utl::TabulatedFunction& deposit = shower.GetdEdX();
    ASSERT_EQ(deposit.GetNPoints(), 19u);
    const double cosZenith = cos(shower.GetZenith());
    EXPECT_NEAR(deposit[0].X() / kGramPerSquareCentimeter, 52.59585 / cosZenith, 1e-6);
    // the deposit per g/cm2 of slant depth over the ground's 1036.1 g/cm2
    // in 19 steps
    const double step = 1036.1 / 19 / cosZenith;
    EXPECT_NEAR(deposit[4].Y() / (5000 / step * 1e9 / kGramPerSquareCentimeter), 1, 1e-9);
    EXPECT_EQ(shower.GetLongitudinalProfile(evt::ShowerSimData::eMuon)[18].Y(), 19000);
  }


  // Every cut of the real file opens and reads cleanly or fails with the
  // framework's exception: no crash, no hang, no particle beyond the
  // file's.
  TEST_F(AiresRealFile, CutCopiesFailCleanly)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const string bytes = ReadBytes(RealFile());
    const string path = fScratch.File("cut.grdpcles");
    int opened = 0;
    int refused = 0;
    int complete = 0;
    for (size_t size = 0; size < bytes.size(); size += size < 30000 ? 53 : 23) {
      WriteBytes(path, bytes.substr(0, size));
      try {
        io::EventFile file(path, io::eRead, io::eAires);
        ++opened;
        for (int reads = 0; reads < 3; ++reads) {
          evt::Event event;
          const io::Status status = file.Read(event);
          if (status == io::eEOF)
            break;
          if (status != io::eSuccess)
            continue;
          const size_t n = Walk(event.GetSimShower().GetGroundParticles()).size();
          EXPECT_LE(n, 350u) << size;
          complete += n == 350;
        }
      } catch (const utl::IOFailureException&) {
        ++refused;
      }
    }
    EXPECT_GT(opened, 0);
    // only the whole file holds the whole shower with its end record
    EXPECT_EQ(complete, 0);
  }

}
