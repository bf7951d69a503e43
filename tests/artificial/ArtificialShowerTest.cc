/*
 * Checks a generated air shower source that draws its particles at random instead of reading them
 * from disk. Parameters come from the central configuration or from constructor arguments; the
 * iterator turns them into a particle count and then draws particles one at a time, either
 * directly or through a ShowerParticleList that Walk copies into plain records. The file class
 * wraps such a source as a single event, and the last test reaches it through the generic
 * EventFile. Configuration and random engine are shared by the whole process, so a configuration
 * has to be loaded before the object that reads it is built, and the engine's state decides what a
 * walk yields.
 */
#include <gtest/gtest.h>

#include <io/ArtificialShowerFile.h>
#include <io/ArtificialShowerFileParticleIterator.h>
#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <fwk/CentralConfig.h>
#include <fwk/RandomEngineRegistry.h>
#include <utl/CoordinateTransformer.h>
#include <utl/IOFailureException.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>

#include <tests/common/Raised.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace io;

namespace {

  // The tests use this one system both to place the particles and to read them back, so the
  // expected coordinates need no transformation.
  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  using testdata::Raised;


  // Holds plain numbers, so that walks can be compared after the iterator has moved on or started
  // again. Walk fills it by position in a braced list, so a change in the order of the fields
  // needs the same change there.
  struct Seen {
    int fType;
    double fX;
    double fY;
    double fZ;
    double fDirX;
    double fDirY;
    double fDirZ;
    double fTime;
    double fWeight;
    double fKineticEnergy;
  };

  // Walks a list whose particles are placed through the core system cs.
  std::vector<Seen>
  Walk(const utl::ShowerParticleList& list, const utl::CoordinateSystemPtr& cs)
  {
    std::vector<Seen> seen;
    for (auto it = list.ParticlesBegin(); it != list.ParticlesEnd(); ++it) {
      const utl::Point& p = it->GetPosition();
      const utl::Vector& d = it->GetDirection();
      seen.push_back({ it->GetType(), p.GetX(cs), p.GetY(cs), p.GetZ(cs), d.GetX(cs), d.GetY(cs), d.GetZ(cs),
                       it->GetTime().GetInterval(), it->GetWeight(), it->GetKineticEnergy() });
    }
    return seen;
  }


  // The configuration and the detector engine are process-wide: every test
  // starts from the empty configuration and a fixed seed.
  class Artificial : public ::testing::Test {
  protected:
    void
    SetUp()
      override
    {
      fwk::CentralConfig::GetInstance()->Clear();
      fwk::RandomEngineRegistry::GetInstance().SetSeed(fwk::RandomEngineRegistry::eDetector, 20061);
    }

    // Clears once more on the way out, so that tests outside this fixture in the same process do
    // not inherit the last configuration.
    void TearDown() override { fwk::CentralConfig::GetInstance()->Clear(); }

    // The children are pasted in as raw XML and have to be well formed. Elements left out keep
    // their defaults. The default constructors read the configuration while they run, so a call
    // made after the object is built comes too late for it.
    static void
    Configure(const std::string& children)
    {
      fwk::CentralConfig::GetInstance()->LoadText("<config><ArtificialShowerFile>" + children +
                                                  "</ArtificialShowerFile></config>");
    }
  };

}


TEST_F(Artificial, ParticleCountOfAWalk)
{
  // The count is the density sum times the disk area, cut down to a whole number: 15079644.7
  // becomes 15079644 here, and 188.5 becomes 188 below.
  EXPECT_EQ(15079644u, ArtificialShowerFileParticleIterator().GetTotalParticles()) << "the defaults";
  // (0.1 + 0.2 + 0.3) * 10 * 10 * pi = 188.5
  Configure("<ShowerRadius>10</ShowerRadius><MuonDensity>0.1</MuonDensity>"
            "<PhotonDensity>0.2</PhotonDensity><ElectronDensity>0.3</ElectronDensity>");
  ArtificialShowerFileParticleIterator it;
  EXPECT_EQ(188u, it.GetTotalParticles());
  // Walked directly, the iterator is handed its coordinate system here; the other tests set one on
  // the ShowerParticleList instead.
  it.SetExternalShowerCoordinateSystem(Root());
  unsigned int n = 0;
  while (it.GetOneParticle())
    ++n;
  EXPECT_EQ(188u, n);
  EXPECT_FALSE(it.GetOneParticle()) << "the walk stays at its end";

  // A radius of zero or densities that are all zero give an empty shower and no error. The third
  // case has an area of 3.14 at density 1 and keeps 3 particles.
  EXPECT_EQ(0u, ArtificialShowerFileParticleIterator(0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, false).GetTotalParticles());
  EXPECT_EQ(0u, ArtificialShowerFileParticleIterator(50, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, false).GetTotalParticles());
  EXPECT_EQ(3u, ArtificialShowerFileParticleIterator(1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, false).GetTotalParticles());
}


TEST_F(Artificial, InvalidParametersAreRefused)
{
  const std::string prefix = "Artificial IO Exception: Invalid configuration of ArtificialShowerFile: ";
  const struct {
    // Elements placed inside ArtificialShowerFile; what they leave out stays at its default.
    const char* fXML;
    // The end of the expected message, following the common prefix and including its line break.
    const char* fText;
  } cases[] = {
    { "<ShowerRadius>-5</ShowerRadius>", "ShowerRadius must be a finite value of at least 0, not -5.\n" },
    { "<MuonDensity>-0.1</MuonDensity>", "MuonDensity must be a finite value of at least 0, not -0.1.\n" },
    { "<ElectronDensity unit=\"m\">-1e-300</ElectronDensity>",
      "ElectronDensity must be a finite value of at least 0, not -1e-300.\n" },
    { "<ShowerRadius>1e6</ShowerRadius>",
      "the densities and the radius give 942477796077 particles, more than the 4294967295 a shower can hold.\n" },
  };
  for (const auto& c : cases) {
    // Each configuration has to replace the one before it: were the negative MuonDensity still
    // loaded, the radius case would report that instead. With the default densities, which sum to
    // 0.3, a radius of 1e6 gives 0.3 * 1e12 * pi = 942477796077 particles.
    Configure(c.fXML);
    // The iterator and the file have to refuse the same input with the same text, and already in
    // their constructors, before any particle is asked for.
    EXPECT_EQ(prefix + c.fText, Raised([] { ArtificialShowerFileParticleIterator(); })) << c.fXML;
    EXPECT_EQ(prefix + c.fText, Raised([] { ArtificialShowerFile(); })) << c.fXML;
  }
  // values the configuration cannot spell, given directly; a negative
  // density may not be hidden by the others
  EXPECT_EQ(prefix + "PhotonDensity must be a finite value of at least 0, not -0.5.\n",
            Raised([] { ArtificialShowerFileParticleIterator(10, 1, 1, 1, 1, -0.5, 0, 0, 0, 1, 1, false); }));
  // NaN compares false with everything, so a plain test for "less than 0" would let it through;
  // this case keeps the finiteness check in place.
  EXPECT_EQ(prefix + "PhotonDensity must be a finite value of at least 0, not nan.\n",
            Raised([] { ArtificialShowerFileParticleIterator(10, 1, 1, 1, 1, NAN, 0, 0, 0, 1, 1, false); }));
  EXPECT_EQ(prefix + "ShowerRadius must be a finite value of at least 0, not inf.\n",
            Raised([] { ArtificialShowerFileParticleIterator(INFINITY, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, false); }));
  // The radius is finite and passes its own check, but its square overflows to infinity. The limit
  // therefore has to be tested on the floating point product, before it is converted to an
  // integer.
  EXPECT_EQ(prefix + "the densities and the radius give inf particles, more than the 4294967295 a shower can hold.\n",
            Raised([] { ArtificialShowerFileParticleIterator(1e300, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, false); }));
  // the largest count that fits is accepted
  const double r = std::sqrt(4294967295. / M_PI);
  // Shrinking r by 1e-12 lowers the product by about 0.009, far more than the rounding error of
  // the square root, so the value stays just under the limit. Raised returns an empty string when
  // nothing is thrown.
  EXPECT_EQ("", Raised([&] { ArtificialShowerFileParticleIterator(r * (1 - 1e-12), 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, false); }));
}


TEST_F(Artificial, KindsEnergiesPlacesAndTimes)
{
  // densities 1 : 2 : 3 over a disk of 30 m give 1696 particles
  ArtificialShowerFileParticleIterator it(30, 2e9, 8e7, 5e7, 0.1, 0.2, 0.3, 0, 0, 500, 7, false);
  // 0.6 * 30 * 30 * pi = 1696.46, cut to 1696.
  ASSERT_EQ(1696u, it.GetTotalParticles());
  utl::ShowerParticleList list(&it);
  list.SetCoreLocalCoordinateSystem(Root());
  const std::vector<Seen> seen = Walk(list, Root());
  ASSERT_EQ(1696u, seen.size());

  std::map<int, unsigned int> kinds;
  // Both start beyond the far end of the possible range, so the first particle replaces them.
  double minTime = 1e300;
  double maxTime = -1e300;
  double maxRadius = 0;
  for (const Seen& s : seen) {
    ++kinds[s.fType];
    // A type that is neither muon nor photon is compared with the electron energy; the counts by
    // kind after the loop catch a foreign type.
    const double energy = s.fType == utl::Particle::eMuon ? 2e9 : s.fType == utl::Particle::ePhoton ? 8e7 : 5e7;
    EXPECT_NEAR(energy, s.fKineticEnergy, energy * 1e-12);
    EXPECT_EQ(7, s.fWeight);
    EXPECT_NEAR(0, s.fZ, 1e-9);
    // zenith 0: straight down the axis
    EXPECT_NEAR(0, s.fDirX, 1e-12);
    EXPECT_NEAR(0, s.fDirY, 1e-12);
    EXPECT_NEAR(-1, s.fDirZ, 1e-12);
    minTime = std::min(minTime, s.fTime);
    maxTime = std::max(maxTime, s.fTime);
    maxRadius = std::max(maxRadius, std::hypot(s.fX, s.fY));
  }
  // The number of kinds is checked before the lookups below, because operator[] would insert a
  // zero entry for a missing kind and hide that it was absent.
  ASSERT_EQ(3u, kinds.size());
  // expected 283, 565, 848; binomial spreads of about 15, 19 and 21
  EXPECT_NEAR(1696 / 6., kinds[utl::Particle::eMuon], 75);
  // Each tolerance is about five spreads, here 5 * 19 = 95. With the seed fixed the counts repeat
  // from run to run, so a failure points to a change in how particles are drawn.
  EXPECT_NEAR(1696 / 3., kinds[utl::Particle::ePhoton], 95);
  EXPECT_NEAR(1696 / 2., kinds[utl::Particle::eElectron], 105);
  EXPECT_GE(minTime, 0);
  EXPECT_LE(maxTime, 500);
  EXPECT_LT(minTime, 50) << "times fill the window";
  EXPECT_GT(maxTime, 450);
  EXPECT_LE(maxRadius, 30 + 1e-9);
  // The ring between 25 m and 30 m holds 1 - (25 / 30)^2, or 31%, of the disk's area, so about 500
  // of the 1696 particles should land there.
  EXPECT_GT(maxRadius, 25) << "places fill the disk";
}


TEST_F(Artificial, DirectionsFollowTheShowerAxis)
{
  // particles at zenith 90 degrees with random azimuths move in the x-y
  // plane of the shower system
  ArtificialShowerFileParticleIterator flat(10, 1e9, 1e9, 1e9, 1, 0, 0, M_PI / 2, 0, 1, 1, true);
  // The list works on a pointer to the iterator, which is declared first and so outlives it.
  utl::ShowerParticleList list(&flat);
  list.SetCoreLocalCoordinateSystem(Root());
  double minX = 1;
  double maxX = -1;
  for (const Seen& s : Walk(list, Root())) {
    EXPECT_NEAR(0, s.fDirZ, 1e-12);
    EXPECT_NEAR(1, std::hypot(s.fDirX, s.fDirY), 1e-12);
    minX = std::min(minX, s.fDirX);
    maxX = std::max(maxX, s.fDirX);
  }
  // The limits are met by azimuths within about 26 degrees of the x axis on either side, some 14%
  // of the circle each way, and 314 particles are drawn. An empty walk would leave 1 and -1 in
  // place and fail here too.
  EXPECT_LT(minX, -0.9);
  EXPECT_GT(maxX, 0.9);

  // a shower from zenith 60 degrees, azimuth 90 degrees: the particles at
  // zenith 0 travel along the axis, down and towards -y
  ArtificialShowerFileParticleIterator down(10, 1e9, 1e9, 1e9, 0.1, 0, 0, 0, 0, 1, 1, false);
  down.SetShowerZenith(M_PI / 3);
  down.SetShowerAzimuth(M_PI / 2);
  utl::ShowerParticleList inclined(&down);
  inclined.SetCoreLocalCoordinateSystem(Root());
  const std::vector<Seen> seen = Walk(inclined, Root());
  // Without particles the loop below would check nothing and pass.
  ASSERT_FALSE(seen.empty());
  for (const Seen& s : seen) {
    EXPECT_NEAR(0, s.fDirX, 1e-12);
    // The travel direction is the negated axis, -(sin 60 * cos 90, sin 60 * sin 90, cos 60) = (0,
    // -0.866, -0.5).
    EXPECT_NEAR(-std::sin(M_PI / 3), s.fDirY, 1e-12);
    EXPECT_NEAR(-0.5, s.fDirZ, 1e-12);
  }
}


TEST_F(Artificial, WalksAreFreshSamplesAndRepeatWithTheSeed)
{
  ArtificialShowerFileParticleIterator it(5, 1e9, 1e9, 1e9, 0.1, 0.1, 0.1, 0, 0, 100, 1, true);
  utl::ShowerParticleList list(&it);
  list.SetCoreLocalCoordinateSystem(Root());
  const std::vector<Seen> first = Walk(list, Root());
  const std::vector<Seen> second = Walk(list, Root());
  ASSERT_EQ(first.size(), second.size());
  ASSERT_EQ(23u, first.size());
  // The second walk continues with the engine where the first one left it, so it draws new places
  // although the count stays at 23.
  EXPECT_NE(first[0].fX, second[0].fX);

  // The same seed as in SetUp. The first walk came after the iterator and list were built, so the
  // match also requires that building them draws no random numbers.
  fwk::RandomEngineRegistry::GetInstance().SetSeed(fwk::RandomEngineRegistry::eDetector, 20061);
  const std::vector<Seen> repeated = Walk(list, Root());
  ASSERT_EQ(first.size(), repeated.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly and without a tolerance, because equal draws go through equal arithmetic.
    EXPECT_EQ(first[i].fType, repeated[i].fType);
    EXPECT_EQ(first[i].fX, repeated[i].fX);
    EXPECT_EQ(first[i].fY, repeated[i].fY);
    EXPECT_EQ(first[i].fDirX, repeated[i].fDirX);
    EXPECT_EQ(first[i].fTime, repeated[i].fTime);
  }
}


TEST_F(Artificial, OneEventInTheSourcesLife)
{
  Configure("<PrimaryEnergy>3e18</PrimaryEnergy><PrimaryZenith>0.5</PrimaryZenith>"
            "<PrimaryAzimuth>1.5</PrimaryAzimuth><ShowerRadius>2</ShowerRadius>");
  ArtificialShowerFile file("ignored", eRead);
  EXPECT_EQ(1, file.GetNEvents());
  EXPECT_EQ(eSuccess, file.FindEvent(1));
  EXPECT_EQ(eFail, file.FindEvent(2));
  EXPECT_EQ(eFail, file.FindEvent(0));
  // Any position is accepted, even beyond the single event, and the Read below still delivers that
  // event.
  EXPECT_EQ(eSuccess, file.GotoPosition(17));

  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  ASSERT_TRUE(event.HasSimShower());
  const evt::ShowerSimData& shower = event.GetSimShower();
  EXPECT_EQ(utl::Particle::eProton, shower.GetPrimaryParticle());
  EXPECT_EQ(3e18, shower.GetEnergy());
  EXPECT_EQ(0.5, shower.GetZenith());
  EXPECT_EQ(1.5, shower.GetAzimuth());
  EXPECT_EQ(1, shower.GetShowerNumber());
  EXPECT_EQ("1", shower.GetShowerRunId());
  ASSERT_TRUE(shower.HasGroundParticles());
  // The shower is held by const reference but belongs to a non-const event, so casting the const
  // away is well defined; setting the list's core system needs it.
  utl::ShowerParticleList& list = const_cast<evt::ShowerSimData&>(shower).GetGroundParticles();
  ASSERT_TRUE(list.GetFileInterface());
  list.SetCoreLocalCoordinateSystem(Root());
  // 0.3 * 4 * pi
  EXPECT_EQ(3u, Walk(list, Root()).size());

  // A fresh event, so that a shower found in it could only have come from the Read at the end.
  evt::Event again;
  EXPECT_EQ(eEOF, file.Read(again));
  EXPECT_FALSE(again.HasSimShower());
  file.Close();
  EXPECT_EQ("Artificial IO Exception: ArtificiaFileShower is already closed.\n", Raised([&] { file.GetNEvents(); }));
  // Reopening after Close is allowed but does not bring the event back: the object remembers that
  // it was delivered. Opening it while it is open raises.
  file.Open("ignored", eRead);
  EXPECT_EQ(eEOF, file.Read(again));
  EXPECT_EQ("Artificial IO Exception: ArtificiaFileShower has already been opened.\n",
            Raised([&] { file.Open("ignored", eRead); }));
}


TEST_F(Artificial, ModesAndWriting)
{
  const std::string noWrite = "Artificial IO Exception: Cannot write to Artificial files.\n";
  // Write mode is refused by the constructor itself. The other modes open normally and refuse at
  // the call to Write.
  EXPECT_EQ(noWrite, Raised([] { ArtificialShowerFile("x", eWrite); }));
  for (const Mode mode : { eRead, eNew, eAppend }) {
    ArtificialShowerFile file("x", mode);
    EXPECT_EQ(1, file.GetNEvents());
    EXPECT_EQ(noWrite, Raised([&] { file.Write(evt::Event()); }));
  }
  // Built without a name the file is not open, and it reports the same error as one that was
  // closed.
  ArtificialShowerFile closed;
  EXPECT_EQ("Artificial IO Exception: ArtificiaFileShower is already closed.\n", Raised([&] { closed.GetNEvents(); }));
}


TEST_F(Artificial, ThroughTheEventFileHandle)
{
  EventFile file("anything", eRead, eArtificial);
  EXPECT_EQ(1, file.GetNEvents());
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  // SetUp left the configuration empty, so this is the default primary energy.
  EXPECT_EQ(1e19, event.GetSimShower().GetEnergy());
  EXPECT_EQ(eEOF, file.Read(event));
}
