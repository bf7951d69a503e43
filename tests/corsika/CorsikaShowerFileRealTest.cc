// The real CORSIKA files of the shared data, read as their MANIFEST
// describes them.

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/SharedData.h"
#include "corsika/CorsikaFileWriter.h"

#include <io/CorsikaShowerFile.h>
#include <io/CorsikaShowerFileParticleIterator.h>
#include <io/CorsikaUtilities.h>
#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

using namespace io;
using testcorsika::ScratchDir;

namespace {

  // Reads real CORSIKA files through EventFile and CorsikaShowerFile and compares showers,
  // particles, fits and profiles with recorded values. The first tests take the files as they are;
  // later ones write copies into a scratch directory, either to pair a particle file with its
  // ".long" file or to cut and damage the bytes first. Particles and CountParticles walk the
  // ground particles of the shower that was read last into an event, and TagOffsets finds the
  // sub-blocks to damage. A test is skipped when its shared data is not there. Messages are
  // captured from before the file is opened, since truncation is reported at that point.
  const double kGramPerSquareCentimeter = 6.241509744511525e37;

  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  // The event needs a shower with ground particles from a file. The coordinate system is set
  // before any particle is fetched, so that positions and momenta can be compared in the root
  // system, and the rewind makes every call start at the first particle again.
  utl::VShowerFileParticleIterator&
  Particles(evt::Event& event)
  {
    utl::VShowerFileParticleIterator* const it =
      event.GetSimShower().GetGroundParticles().GetFileInterface();
    it->SetExternalShowerCoordinateSystem(Root());
    it->Rewind();
    return *it;
  }

  // Runs through all particles until the iterator returns null, so the iterator stands at the end
  // afterwards.
  unsigned int
  CountParticles(evt::Event& event)
  {
    utl::VShowerFileParticleIterator& it = Particles(event);
    unsigned int n = 0;
    while (it.GetOneParticle())
      ++n;
    return n;
  }

  // Expected content of one file. A check is skipped when its value is 0 or its list is empty. A
  // list that is given needs one entry per shower, because it is read with at(), which throws when
  // it is too short.
  struct RealFile {
    const char* fName;
    unsigned int fShowers;
    // Codes of nuclei are 100 times the mass number plus the charge: 5426 is mass 56, charge 26.
    // The test converts the code to PDG before comparing.
    int fPrimary;               // CORSIKA code
    double fEnergy;             // GeV, of every shower; 0 when they differ
    std::vector<double> fEnergies;
    std::vector<unsigned int> fParticles;   // empty: not a particle file
  };

  // A particle count of 0, as for the second shower of panama_DAT000031, is a valid shower that
  // must still be read with success.
  const RealFile kRealFiles[] = {
    { "corsika757_particle", 10, 14, 200, { }, { 28, 17, 11, 13, 6, 7, 7, 4, 42, 3 } },
    { "corsika_77500_particle", 5, 1, 10000, { }, { 1360, 3595, 594, 450, 895 } },
    { "corsika76900_thin", 5, 14, 0, { 978285, 193059, 107308, 195339, 123363 },
      { 2226, 783, 662, 431, 1658 } },
    { "panama_DAT000031", 5, 2814, 0, { }, { 31, 0, 12, 38, 0 } },
    { "panama_DAT000045", 5, 5426, 0, { }, { 0, 0, 0, 0, 46 } },
    { "panama_noEHIST_DAT101001", 1, 1, 100, { }, { 513 } },
    { "panama_compare_DAT000000", 3, 14, 0, { }, { 4, 830, 1161 } },
    { "corsika75700", 10, 14, 200, { }, { } },
    { "cer_corsika76900_thin", 200, 14, 0, { }, { } },
    { "corsika74100", 20, 14, 2000, { }, { } },
  };

}


TEST(CorsikaShowerFileReal, EveryFileReadsAsItsManifestSays)
{
  SKIP_WITHOUT_SHARED("corsika/MANIFEST.txt");
  testdata::LogCapture log;
  for (const RealFile& f : kRealFiles) {
    SCOPED_TRACE(f.fName);
    EventFile file(testdata::SharedFile(std::string("corsika/") + f.fName), eRead, eCorsika);
    EXPECT_EQ(file.GetNEvents(), int(f.fShowers));
    evt::Event event;
    unsigned int showers = 0;
    // Any status but success ends the loop, a failure as well as the end of the file. The shower
    // count and the end-of-file check after it tell the two apart.
    while (file.Read(event) == eSuccess) {
      ASSERT_TRUE(event.HasSimShower());
      const evt::ShowerSimData& shower = event.GetSimShower();
      EXPECT_EQ(shower.GetShowerNumber(), int(showers + 1));
      EXPECT_EQ(shower.GetPrimaryParticle(), io::Corsika::CorsikaToPDG(f.fPrimary));
      if (f.fEnergy) {
        // GeV to eV, with a relative tolerance of 1e-6. The listed energies below are rounded to
        // whole GeV and get a tolerance of 1 GeV instead.
        EXPECT_NEAR(shower.GetEnergy(), f.fEnergy * 1e9, f.fEnergy * 1e9 * 1e-6);
      }
      if (!f.fEnergies.empty()) {
        EXPECT_NEAR(shower.GetEnergy(), f.fEnergies.at(showers) * 1e9, 1e9);
      }
      ASSERT_TRUE(shower.HasGroundParticles());
      if (!f.fParticles.empty()) {
        EXPECT_EQ(CountParticles(event), f.fParticles.at(showers)) << "shower " << showers + 1;
      }
      ++showers;
    }
    EXPECT_EQ(showers, f.fShowers);
    EXPECT_EQ(file.Read(event), eEOF);
  }
}


TEST(CorsikaShowerFileReal, FirstParticleOfTheThinnedFile)
{
  SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
  testdata::LogCapture log;
  CorsikaShowerFile file(testdata::SharedFile("corsika/corsika76900_thin"), eRead, true);
  evt::Event event;
  ASSERT_EQ(file.Read(event), eSuccess);
  const utl::Particle* const p = Particles(event).GetOneParticle();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetType(), utl::Particle::eMuon);
  EXPECT_EQ(p->GetSource(), utl::Particle::eShower);
  const utl::Vector momentum = p->GetMomentum();
  EXPECT_NEAR(momentum.GetX(Root()), 4.479e9, 1e6);
  EXPECT_NEAR(momentum.GetY(Root()), 8.689e9, 1e6);
  // Negative because the particle moves downwards while the z axis points up.
  EXPECT_NEAR(momentum.GetZ(Root()), -42.27e9, 1e7);
  EXPECT_NEAR(p->GetPosition().GetX(Root()), -0.8953, 1e-4);
  EXPECT_NEAR(p->GetPosition().GetY(Root()), -21.976, 1e-3);
  EXPECT_NEAR(p->GetWeight(), 2.0881, 1e-4);
  // times count from the arrival of the front at the core: a flat run with
  // the first interaction at 24352.8 m, observation level 4 m, zenith 0.224848
  const double shift = (float(2.43528e6f * 0.01) - float(400 * 0.01)) /
    (0.299792458 * std::cos(0.224848));
  EXPECT_NEAR(p->GetTime().GetInterval() + shift, 83301.48, 0.5);
  EXPECT_TRUE(log.Contains("Loaded atmosphere parameters:"));
}


TEST(CorsikaShowerFileReal, TrailerFitWithoutProfileFile)
{
  SKIP_WITHOUT_SHARED("corsika/corsika_77500_particle");
  testdata::LogCapture log;
  CorsikaShowerFile file(testdata::SharedFile("corsika/corsika_77500_particle"), eRead, true);
  evt::Event event;
  ASSERT_EQ(file.Read(event), eSuccess);
  // The profile is looked for under the particle file's name plus ".long". The shared profiles
  // have "_slant" or "_vertical" in their names, so none is found here and the fit has to come
  // from the event trailer.
  EXPECT_TRUE(log.Contains("Cannot find file: " + testdata::SharedFile("corsika/corsika_77500_particle.long")));
  EXPECT_TRUE(log.Contains("Take GH parameters from CORSIKA event trailer!"));
  const evt::ShowerSimData& shower = event.GetSimShower();
  ASSERT_TRUE(shower.HasGHParameters());
  // the trailer holds the same fit as the profile file
  EXPECT_NEAR(shower.GetGHParameters().GetNMax(), 9172.7, 1);
  EXPECT_NEAR(shower.GetGHParameters().GetXMax() / kGramPerSquareCentimeter, 478.57, 0.01);
  // The trailer supplies the fit alone; without the profile file there are no tables.
  EXPECT_FALSE(shower.HasLongitudinalProfile(evt::ShowerSimData::eCharged));
}


TEST(CorsikaShowerFileReal, SlantProfileOfTheCompanionFile)
{
  SKIP_WITHOUT_SHARED("corsika/corsika_77500_particle");
  SKIP_WITHOUT_SHARED("corsika/corsika_77500_particle_slant.long");
  ScratchDir dir;
  // Both copies get the same base name, which is how the reader finds the profile that belongs to
  // a particle file.
  testcorsika::CopyFile(testdata::SharedFile("corsika/corsika_77500_particle"), dir.File("DAT000002"));
  testcorsika::CopyFile(testdata::SharedFile("corsika/corsika_77500_particle_slant.long"),
                        dir.File("DAT000002.long"));
  testdata::LogCapture log;
  EventFile file(dir.File("DAT000002"), eRead, eCorsika);
  // A 0 means that Nmax is not compared for that shower. The event is reused, so the different
  // second value would also reveal a fit left over from the first shower.
  const double nMax[5] = { 9.1727e3, 1.0063e4, 0, 0, 0 };
  evt::Event event;
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(s + 1);
    ASSERT_EQ(file.Read(event), eSuccess);
    const evt::ShowerSimData& shower = event.GetSimShower();
    for (const evt::ShowerSimData::ProfileType type :
           { evt::ShowerSimData::eCharged, evt::ShowerSimData::eMuon, evt::ShowerSimData::ePhoton,
             evt::ShowerSimData::eElectron, evt::ShowerSimData::eEnergyDeposit }) {
      ASSERT_TRUE(shower.HasLongitudinalProfile(type));
      // The file has 105 rows, from 10 to 1050 g/cm^2, and the reader appends two bins, at 1060
      // and 1070. Deposits sit half a step lower, which puts the last one at 1065.
      EXPECT_EQ(shower.GetLongitudinalProfile(type).GetNPoints(), 107u) << type;
    }
    const utl::TabulatedFunction& charged = shower.GetLongitudinalProfile(evt::ShowerSimData::eCharged);
    EXPECT_NEAR(charged[0].X() / kGramPerSquareCentimeter, 10, 1e-9);
    EXPECT_NEAR(charged[104].X() / kGramPerSquareCentimeter, 1050, 1e-9);
    EXPECT_NEAR(charged[105].X() / kGramPerSquareCentimeter, 1060, 1e-9);
    EXPECT_NEAR(charged[106].X() / kGramPerSquareCentimeter, 1070, 1e-9);
    const utl::TabulatedFunction& dEdX = shower.GetdEdX();
    EXPECT_NEAR(dEdX[0].X() / kGramPerSquareCentimeter, 5, 1e-9);
    EXPECT_NEAR(dEdX[106].X() / kGramPerSquareCentimeter, 1065, 1e-9);
    EXPECT_GT(shower.GetCalorimetricEnergy(), 0);
    EXPECT_LT(shower.GetCalorimetricEnergy(), shower.GetEnergy());
    ASSERT_TRUE(shower.HasGHParameters());
    const evt::GaisserHillas6Parameter& gh =
      dynamic_cast<const evt::GaisserHillas6Parameter&>(shower.GetGHParameters());
    if (nMax[s]) {
      EXPECT_NEAR(gh.GetNMax(), nMax[s], 0.5);
    }
    // The number of rows in the file, without the two appended bins. The chi square of the first
    // shower is the file's value per degree of freedom times this number.
    EXPECT_EQ(gh.GetNdof(), 105u);
    if (s == 0) {
      EXPECT_NEAR(gh.GetXMax() / kGramPerSquareCentimeter, 478.57, 1e-3);
      EXPECT_NEAR(gh.GetXZero() / kGramPerSquareCentimeter, -152.61, 1e-3);
      EXPECT_NEAR(gh.GetChiSquare(), 105 * 2.0595, 1e-3);
      EXPECT_NEAR(gh.GetA() / kGramPerSquareCentimeter, 23.037, 1e-4);
    }
  }
  EXPECT_FALSE(log.Contains("Take GH parameters from CORSIKA event trailer!"));
  EXPECT_TRUE(log.Contains(" (SLANT DEPTH)"));
  EXPECT_EQ(file.Read(event), eEOF);
}


TEST(CorsikaShowerFileReal, TruncatedCopiesKeepTheirCompleteShowers)
{
  SKIP_WITHOUT_SHARED("corsika/corsika757_particle");
  SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
  // A record takes 22940 bytes unthinned and 26216 thinned. Each cut has to be shorter than the
  // file, since that many bytes are written from the buffer. The first three cuts all leave two
  // whole records, so the same 8 showers are expected.
  const struct {
    const char* fName;
    size_t fCut;
    unsigned int fComplete;     // showers readable before the cut
  } cases[] = {
    { "corsika757_particle", 2 * 22940, 8 },         // whole records: the 9th shower is cut
    { "corsika757_particle", 2 * 22940 + 5000, 8 },  // the partial record is lost
    { "corsika757_particle", 3 * 22940 - 100, 8 },
    { "corsika76900_thin", 5 * 26216, 0 },
    { "corsika76900_thin", 6 * 26216, 1 },
  };
  const unsigned int particles757[] = { 28, 17, 11, 13, 6, 7, 7, 4, 42, 3 };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fName) + " cut at " + std::to_string(c.fCut));
    ScratchDir dir;
    const std::string bytes = testcorsika::ReadBytes(testdata::SharedFile(std::string("corsika/") + c.fName));
    {
      std::ofstream out(dir.File("cut").c_str(), std::ios::binary);
      out.write(bytes.data(), c.fCut);
    }
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("cut"), eRead, true);
    EXPECT_TRUE(log.Contains("Corsika file is truncated"));
    evt::Event event;
    for (unsigned int s = 0; s < c.fComplete; ++s) {
      ASSERT_EQ(file.Read(event), eSuccess) << s;
      if (c.fName == std::string("corsika757_particle")) {
        EXPECT_EQ(CountParticles(event), particles757[s]);
      }
      event = evt::Event();
    }
    // Drops the message from opening the file, so that the one checked below must come from the
    // read of the cut shower.
    log.Clear();
    EXPECT_EQ(file.Read(event), eFail) << "the shower at the cut";
    EXPECT_TRUE(log.Contains("is truncated: the file ends before its event trailer"));
    // The failed read has moved on: the cut shower is reported once and not again.
    EXPECT_EQ(file.Read(event), eEOF);
  }
}


namespace {

  // Byte offsets of the sub-blocks of a thinned file that carry the tag.
  std::vector<size_t>
  TagOffsets(const std::string& bytes, const char* const tag)
  {
    // A thinned sub-block has 312 words of 4 bytes. A record is 21 of them with a 4-byte length
    // marker before and after, 26216 bytes in all.
    const size_t sub = 312 * 4;
    const size_t record = 21 * sub + 8;
    std::vector<size_t> at;
    // Covers whole records only, so the comparison below stays inside the string.
    for (size_t r = 0; (r + 1) * record <= bytes.size(); ++r)
      for (size_t i = 0; i < 21; ++i) {
        // Skips the leading marker: sub-block 1 of record 1 starts at 26216 + 4 + 1248 = 27468.
        const size_t o = r * record + 4 + i * sub;
        if (!bytes.compare(o, 4, tag))
          at.push_back(o);
      }
    return at;
  }

}


TEST(CorsikaShowerFileReal, DamagedTagsLoseOnlyTheirShower)
{
  SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
  const std::string original = testcorsika::ReadBytes(testdata::SharedFile("corsika/corsika76900_thin"));
  const unsigned int particles[] = { 2226, 783, 662, 431, 1658 };
  // One damage pattern and the results that successive reads must give. A lost header or trailer
  // costs its own shower one failed read. In the last case showers 2 and 3 run into each other and
  // share a single failure, so there are four results instead of five. Positions in the messages
  // count from 0, shower numbers from 1.
  const struct {
    const char* fWhat;
    std::vector<std::pair<const char*, unsigned int>> fDamage;   // tag, shower index
    std::vector<int> fShowers;                                   // numbers read, 0 for a failure
    const char* fText;
  } cases[] = {
    { "header of shower 3", { { "EVTH", 2 } }, { 1, 2, 0, 4, 5 },
      "is damaged: its event trailer (sub-block " },
    { "trailer of shower 2", { { "EVTE", 1 } }, { 1, 0, 3, 4, 5 },
      "is damaged: no event trailer follows its event header (sub-block " },
    { "trailer of the last shower", { { "EVTE", 4 } }, { 1, 2, 3, 4, 0 },
      "CORSIKA shower 5 at position 4 is damaged: no event trailer follows" },
    { "trailer of shower 2 and header of shower 3", { { "EVTE", 1 }, { "EVTH", 2 } }, { 1, 0, 4, 5 },
      "CORSIKA shower 2 at position 1 is damaged: the event trailer (sub-block " },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWhat);
    std::string bytes = original;
    // Offsets come from the untouched bytes, so damage done earlier in the loop cannot shift the
    // index of a later one. The last letter of the tag changes case, which is enough for the tag
    // not to be recognised.
    for (const auto& d : c.fDamage)
      bytes[TagOffsets(original, d.first).at(d.second) + 3] ^= 0x20;   // EVTH -> EVTh
    ScratchDir dir;
    {
      std::ofstream out(dir.File("damaged").c_str(), std::ios::binary);
      out.write(bytes.data(), bytes.size());
    }
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("damaged"), eRead, true);
    for (unsigned int k = 0; k < c.fShowers.size(); ++k) {
      evt::Event event;
      const int number = c.fShowers[k];
      if (!number) {
        log.Clear();
        EXPECT_EQ(file.Read(event), eFail) << k;
        EXPECT_TRUE(log.Contains(c.fText)) << log.Text();
        continue;
      }
      ASSERT_EQ(file.Read(event), eSuccess) << k;
      EXPECT_EQ(event.GetSimShower().GetShowerNumber(), number);
      // The counts are looked up by shower number and not by read order, and show that the
      // neighbours of a damaged shower keep all their particles.
      EXPECT_EQ(CountParticles(event), particles[number - 1]);
    }
    evt::Event event;
    EXPECT_EQ(file.Read(event), eEOF);
    // the whole showers are found by their numbers
    EXPECT_EQ(file.FindEvent(4), eSuccess);
    evt::Event fourth;
    ASSERT_EQ(file.Read(fourth), eSuccess);
    EXPECT_EQ(fourth.GetSimShower().GetShowerNumber(), 4);
  }
}


TEST(CorsikaShowerFileReal, ImpossibleHeaderValuesFailTheirShower)
{
  SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
  const std::string original = testcorsika::ReadBytes(testdata::SharedFile("corsika/corsika76900_thin"));
  const double energies[] = { 978285, 193059, 107308, 195339, 123363 };
  // One header word is overwritten while the tag stays intact, so the shower is still found and
  // fails on its value alone. NaN is a case of its own because every ordered comparison with it is
  // false, and a plain test for energies at or below 0 would let it pass.
  const struct {
    unsigned int fShower;     // index
    unsigned int fWord;
    float fValue;
    const char* fText;
  } cases[] = {
    { 1, 3, std::nanf(""), "CORSIKA shower 2 at position 1 has values that no shower can have: "
                           "primary energy nan (GeV, above 0)" },
    { 2, 10, 1e30f, "CORSIKA shower 3 at position 2 has values that no shower can have: "
                    "zenith angle 1e+30 (rad, 0 to 90 degrees)" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fText);
    std::string bytes = original;
    // Words count from the start of the sub-block, where the tag is word 0: word 3 lies 12 bytes
    // behind it.
    std::memcpy(&bytes[TagOffsets(original, "EVTH").at(c.fShower) + 4 * c.fWord], &c.fValue, 4);
    ScratchDir dir;
    {
      std::ofstream out(dir.File("damaged").c_str(), std::ios::binary);
      out.write(bytes.data(), bytes.size());
    }
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("damaged"), eRead, true);
    for (unsigned int k = 0; k < 5; ++k) {
      evt::Event event;
      if (k == c.fShower) {
        log.Clear();
        EXPECT_EQ(file.Read(event), eFail);
        EXPECT_TRUE(log.Contains(c.fText)) << log.Text();
        continue;
      }
      ASSERT_EQ(file.Read(event), eSuccess) << k;
      // The other four showers are compared at their own index, so the failed read must have used
      // up exactly one position.
      EXPECT_NEAR(event.GetSimShower().GetEnergy(), energies[k] * 1e9, 1e9);
    }
    evt::Event event;
    EXPECT_EQ(file.Read(event), eEOF);
  }
}


TEST(CorsikaShowerFileReal, VerticalProfileWithoutParticleFile)
{
  SKIP_WITHOUT_SHARED("corsika/corsika_77500_particle_vertical.long");
  ScratchDir dir;
  testcorsika::CopyFile(testdata::SharedFile("corsika/corsika_77500_particle_vertical.long"),
                        dir.File("DAT000003.long"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("DAT000003"), eRead, false);
  // The same file object serves both angles and has to return the same shower twice, with Nmax
  // 57722 each time: ReadProfile does not move on to the next shower. The second angle doubles the
  // depths.
  for (const double zenith : { 0., 3.14159265358979323846 / 3 }) {
    SCOPED_TRACE(zenith);
    const double stretch = 1 / std::cos(zenith);
    evt::Event event;
    event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();
    shower.SetZenith(zenith);
    ASSERT_EQ(file.ReadProfile(shower), eSuccess);
    const utl::TabulatedFunction& charged = shower.GetLongitudinalProfile(evt::ShowerSimData::eCharged);
    // 208 rows in steps of 5 g/cm^2, the last at 1040, plus the two appended bins up to 1050.
    ASSERT_EQ(charged.GetNPoints(), 210u);
    EXPECT_NEAR(charged[0].X() / kGramPerSquareCentimeter, 5 * stretch, 1e-9);
    EXPECT_NEAR(charged[207].X() / kGramPerSquareCentimeter, 1040 * stretch, 1e-6);
    EXPECT_NEAR(charged[209].X() / kGramPerSquareCentimeter, 1050 * stretch, 1e-4);
    EXPECT_EQ(shower.GetdEdX().GetNPoints(), 210u);
    ASSERT_TRUE(shower.HasGHParameters());
    const evt::GaisserHillas6Parameter& gh =
      dynamic_cast<const evt::GaisserHillas6Parameter&>(shower.GetGHParameters());
    EXPECT_NEAR(gh.GetNMax(), 5.7722e4, 1);
    // 446.69 g/cm^2 at zenith 0 and 893.38 at 60 degrees, while X0 below is expected unstretched
    // at both angles.
    EXPECT_NEAR(gh.GetXMax() / kGramPerSquareCentimeter, 446.69 * stretch, 1e-3);
    EXPECT_NEAR(gh.GetXZero() / kGramPerSquareCentimeter, -39.655, 1e-4);
    EXPECT_NEAR(gh.GetChiSquare(), 208 * 21.752, 1e-2);
    EXPECT_EQ(gh.GetNdof(), 208u);
  }
  EXPECT_TRUE(log.Contains(" (VERTICAL DEPTH)"));
}
