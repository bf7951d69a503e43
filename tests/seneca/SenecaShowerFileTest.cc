/*
 * Checks SenecaShowerFile, both directly and through EventFile, on a small file of three showers.
 * Read fills the event's shower header, while the ground particles stay in the file and are
 * fetched when the list is walked. All lists of one file therefore share its stream and follow the
 * shower read last, so a test walks an event before reading the next one unless it wants to show
 * that effect. The remaining tests cover repositioning, a file without showers, refused operations
 * and the state after Close.
 */
#include <gtest/gtest.h>

#include <tests/common/Raised.h>
#include "seneca/SenecaFileWriter.h"

#include <io/EventFile.h>
#include <io/SenecaShowerFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/IOFailureException.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>

#include <string>
#include <vector>

using namespace io;
using testseneca::FileWriter;
using testseneca::ScratchDir;

namespace {

  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  using testdata::Raised;


  // Types and x positions (in the root system) of the particles of the
  // event's shower.
  std::vector<std::pair<int, double>>
  Walk(evt::Event& event)
  {
    // Must follow a successful Read, which gives the event its shower. The coordinate system is
    // set before the iteration so that x can be compared in the root system, where its sign is
    // opposite to the file's.
    utl::ShowerParticleList& list = event.GetSimShower().GetGroundParticles();
    list.SetCoreLocalCoordinateSystem(Root());
    std::vector<std::pair<int, double>> seen;
    for (auto it = list.ParticlesBegin(); it != list.ParticlesEnd(); ++it)
      seen.emplace_back(it->GetType(), it->GetPosition().GetX(Root()));
    return seen;
  }


  class SenecaFile : public ::testing::Test {
  protected:
    // Three showers: a proton with two particles, a photon with one and an
    // iron nucleus (not a primary the reader knows) with none.
    void
    SetUp()
      override
    {
      // Energies are in GeV, so 1e3 is expected back as 1e12 eV. The energies and angles all fit
      // sixteen fraction bits, which is why the tests can compare them with EXPECT_EQ. The
      // differing particle counts of 2, 1 and 0 tell the showers apart.
      FileWriter w;
      w.Event(1e3f, 1120, 0.5f, 1.25f).Particle(14, 1, 10, 0, 0, 0, 0, 1).Particle(10, 1, 20, 0, 0, 0, 0, 1);
      w.Event(2e3f, 10, 0.25f, -2).Particle(-14, 1, 30, 0, 0, 0, 0, 1);
      w.Event(4e3f, 5626, 0, 0);
      fName = fDir.File("three.sen");
      w.Write(fName);
    }

    ScratchDir fDir;
    std::string fName;
  };

}


TEST(SenecaPrimaryCodes, Conversion)
{
  // Primaries have a narrower table than ground particles: 11, 20 and -1120 give 0 here, although
  // the particle iterator converts them. A 0 means that the code is not known as a primary.
  const int table[][2] = {
    { 10, 22 }, { 12, 11 }, { -12, -11 }, { 14, 13 }, { -14, -13 }, { 110, 111 }, { 120, 211 },
    { -120, -211 }, { 130, 321 }, { -130, -321 }, { 220, 221 }, { 1120, 2212 }, { 1220, 2112 },
    { 2130, 3122 }, { 230, 0 }, { -230, 0 }, { 330, 0 }, { 1130, 0 }, { 1230, 0 }, { 11, 0 },
    { 20, 0 }, { -1120, 0 }, { 5626, 0 }, { 0, 0 },
  };
  for (const auto& c : table)
    EXPECT_EQ(c[1], SenecaShowerFile::SenecaParticleIDToNorix(c[0])) << c[0];
}


TEST_F(SenecaFile, ReadsTheShowersInOrder)
{
  EventFile file(fName, eRead, eSeneca);
  EXPECT_EQ(3, file.GetNEvents());
  EXPECT_EQ("", file.GetFilename()) << "the base keeps no name";

  const struct {
    int fPrimary;
    double fEnergy;
    double fZenith;
    double fAzimuth;
    size_t fParticles;
  } expected[] = {
    { utl::Particle::eProton, 1e12, 0.5, 1.25, 2 },
    { utl::Particle::ePhoton, 2e12, 0.25, -2, 1 },
    { utl::Particle::eUndefined, 4e12, 0, 0, 0 },
  };
  evt::Event event;
  // The same event is passed to each Read, so values left over from the previous shower would show
  // up as mismatches.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(eSuccess, file.Read(event)) << n;
    ASSERT_TRUE(event.HasSimShower());
    const evt::ShowerSimData& shower = event.GetSimShower();
    const auto& e = expected[n - 1];
    EXPECT_EQ(e.fPrimary, shower.GetPrimaryParticle());
    EXPECT_EQ(e.fEnergy, shower.GetEnergy());
    EXPECT_EQ(e.fZenith, shower.GetZenith());
    EXPECT_EQ(e.fAzimuth, shower.GetAzimuth());
    EXPECT_EQ(n, shower.GetShowerNumber());
    EXPECT_EQ("1", shower.GetShowerRunId());
    EXPECT_EQ(e.fParticles, Walk(event).size());
  }
  // A fourth Read finds no shower, and the event has lost the third one.
  EXPECT_EQ(eEOF, file.Read(event));
  EXPECT_FALSE(event.HasSimShower()) << "the handle resets the event before reading";
}


TEST_F(SenecaFile, ParticlesBelongToTheShowerLastRead)
{
  // Uses the reader directly, without the EventFile handle, so the event is not reset between
  // reads.
  SenecaShowerFile file(fName, eRead);
  evt::Event first;
  ASSERT_EQ(eSuccess, file.Read(first));
  const std::vector<std::pair<int, double>> seen = Walk(first);
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(utl::Particle::eMuon, seen[0].first);
  EXPECT_NEAR(-10, seen[0].second, 1e-9);
  EXPECT_EQ(utl::Particle::ePhoton, seen[1].first);
  EXPECT_EQ(seen, Walk(first)) << "rewinding walks the same particles";

  // the next Read moves the shared stream: every list walks the new shower
  evt::Event second;
  ASSERT_EQ(eSuccess, file.Read(second));
  ASSERT_EQ(1u, Walk(second).size());
  // The first event's list now delivers the second shower's single particle, code -14.
  EXPECT_EQ(utl::Particle::eAntiMuon, Walk(first).at(0).first);

  // an existing shower is filled in place
  ASSERT_EQ(eSuccess, file.Read(second));
  // The third shower has no particles, so its number is checked as well to show that the Read took
  // place.
  EXPECT_EQ(3, second.GetSimShower().GetShowerNumber());
  EXPECT_TRUE(Walk(second).empty());
}


TEST_F(SenecaFile, FindEventSetsTheNextShower)
{
  SenecaShowerFile file(fName, eRead);
  // Showers count from 1, and 4 is past the last of three.
  EXPECT_EQ(eFail, file.FindEvent(0));
  EXPECT_EQ(eEOF, file.FindEvent(4));
  // FindEvent(n) places the file at shower n and the following Read moves on to the next: 2 leads
  // to shower 3, and 1 to shower 2.
  ASSERT_EQ(eSuccess, file.FindEvent(2));
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  EXPECT_EQ(3, event.GetSimShower().GetShowerNumber());
  EXPECT_EQ(eEOF, file.Read(event));
  // Repositioning also has to work after a Read has reached the end of the file.
  ASSERT_EQ(eSuccess, file.FindEvent(1));
  ASSERT_EQ(eSuccess, file.Read(event));
  EXPECT_EQ(2, event.GetSimShower().GetShowerNumber());
}


TEST_F(SenecaFile, EmptyFileAndRefusals)
{
  const std::string empty = fDir.File("empty.sen");
  // The writer's constructor alone produces the file header, two records or 48 bytes, with no
  // shower after it.
  FileWriter().Write(empty);
  {
    EventFile file(empty, eRead, eSeneca);
    EXPECT_EQ(0, file.GetNEvents());
    evt::Event event;
    EXPECT_EQ(eEOF, file.Read(event));
  }

  EXPECT_EQ("Seneca IO Exception: Failed to open " + fName + " for writing. Currently read only.\n",
            Raised([&] { EventFile f(fName, eNew, eSeneca); }));
  SenecaShowerFile file(fName, eRead);
  EXPECT_EQ("Seneca IO Exception: Cannot write to Seneca files.\n", Raised([&] { file.Write(evt::Event()); }));
  // Open does not replace a file that is already open; the same call succeeds further down, after
  // Close.
  EXPECT_EQ("Seneca IO Exception: Failed to open " + empty + " because " + fName + " is already open.\n",
            Raised([&] { file.Open(empty, eRead); }));

  file.Close();
  evt::Event event;
  // With no file open, Read, FindEvent and GotoPosition report eFail, whereas GetNEvents returns a
  // count and throws instead.
  EXPECT_EQ(eFail, file.Read(event));
  EXPECT_FALSE(event.HasSimShower());
  EXPECT_EQ("Seneca IO Exception: No file is open. No number of events.\n", Raised([&] { file.GetNEvents(); }));
  EXPECT_EQ(eFail, file.FindEvent(1));
  EXPECT_EQ(eFail, file.GotoPosition(0));
  file.Open(empty, eRead);
  EXPECT_EQ(0, file.GetNEvents());
}
