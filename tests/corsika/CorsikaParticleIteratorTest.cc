/*
 * Runs the particle iterator over small synthetic shower files and compares what it hands out with
 * values worked out by hand. A test fills an IteratorShower with header words and particle
 * records; Open then writes the file, reads the event header back and builds and rewinds an
 * iterator on it, and Walk copies the particles until the null pointer at the end. Records and
 * header words therefore have to be set before Open or Walk. The tests cover decoding, selection,
 * projection, the history of muons, the reuse of the particle handed out, errors and coordinate
 * systems.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "corsika/CorsikaFileWriter.h"

#include <io/CorsikaIOException.h>
#include <io/CorsikaRawFile.h>
#include <io/CorsikaShowerFileParticleIterator.h>
#include <io/CorsikaUtilities.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace io;
using namespace io::Corsika;
using testcorsika::FileWriter;
using testcorsika::ScratchDir;

namespace {

  // In metres. The projection test builds its expected positions on this radius, so it has to
  // agree with the one the iterator uses.
  const double kEarthRadius = 6371315;

  // An atmosphere of one exponential law in the four lower layers, so that
  // depths and heights can be worked out here independently.
  AtmosphereParameters
  ExponentialAtmosphere()
  {
    AtmosphereParameters a;
    // Layer boundaries in cm, like the heights in the particle records.
    const double hlay[5] = { 0, 1e6, 2e6, 3e6, 1e7 };
    for (int i = 0; i < 5; ++i) {
      a.HLAY[i] = hlay[i];
      a.AATM[i] = 0;
      a.BATM[i] = 1000;
      a.CATM[i] = 1e6;
      // The depth at each boundary follows from the same law, 1000 exp(-h / 1e6) g/cm^2, for
      // example 367.9 at 1e6 cm. Boundaries that disagree with the layer constants would put a
      // depth into the wrong layer when it is turned back into a height.
      a.ZLAY[i] = 1000 * std::exp(-hlay[i] / 1e6);
    }
    // The top layer of CORSIKA's atmosphere is linear in height, not exponential, so it gets
    // constants of its own. The history records in these tests lie between 0 and 8e5 cm, well
    // below it.
    a.AATM[4] = 0.01;
    a.BATM[4] = 1;
    a.CATM[4] = 1e9;
    return a;
  }

  // One shower in a file of its own, walked by an iterator made as the
  // shower file makes it.
  class IteratorShower {
  public:
    // Puts the run header in sub-block 0 and the event header in sub-block 1, so fHeader is 1 and
    // particles start at 2. The version goes into both headers so that they agree. The observation
    // level of 1.4e5 cm is the 1400 m that the tests subtract from heights.
    explicit IteratorShower(const bool thinned = true, const float version = 7.5f) :
      fWriter(thinned),
      fThinned(thinned)
    {
      fWriter.AddRunHeader(version);
      fHeader = fWriter.AddEventHeader(1, 14, 100, version, 1.4e5f);
    }

    FileWriter& Writer() { return fWriter; }
    // Words are counted from 0. A change counts only if made before Open, which writes the file.
    float& HeaderWord(const unsigned int word) { return fWriter.Word(fHeader, word); }

    // Words left out at the end stay 0, including the weight. Without thinning a record has seven
    // words and the writer drops the eighth.
    void Particle(const std::vector<float>& words) { fWriter.AddParticle(words); }

    // Writes the file and returns an iterator ready for its first particle. It stays owned by this
    // object, so the reference is good only as long as the shower lives and Open is not called
    // again. With close false the file gets no trailers, and a walk runs on to the end of the
    // data.
    CorsikaShowerFileParticleIterator&
    Open(const unsigned int level = 1, const double timeOffset = 0, const bool close = true)
    {
      if (close) {
        fWriter.EndParticles();
        fWriter.AddEventTrailer(1);
        fWriter.AddRunTrailer(1);
      }
      fWriter.Write(fDir.File("DAT000001"));
      fRaw.reset(new RawFile(fDir.File("DAT000001")));
      // The iterator needs the event header, so it is read back from the file by its sub-block
      // index rather than taken from the writer.
      fRaw->SeekTo(fHeader);
      // Thinned sub-blocks have 312 words and unthinned ones 273, so each format has its own block
      // type and read call. The last constructor argument has to match the format.
      if (fThinned) {
        Block b;
        EXPECT_TRUE(fRaw->GetNextBlock(b));
        fIterator.reset(new CorsikaShowerFileParticleIterator(*fRaw, b.AsEventHeader(), ExponentialAtmosphere(),
                                                              timeOffset, fHeader + 1, level, true));
      } else {
        BlockUnthinned b;
        EXPECT_TRUE(fRaw->GetNextBlockUnthinned(b));
        fIterator.reset(new CorsikaShowerFileParticleIterator(*fRaw, b.AsEventHeader(), ExponentialAtmosphere(),
                                                              timeOffset, fHeader + 1, level, false));
      }
      // With the root system as external system, the x and y of a record come out unchanged apart
      // from cm to m, so tests can compare them directly. The system is set before Rewind, as in
      // the test that changes it between walks.
      fIterator->SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
      fIterator->Rewind();
      return *fIterator;
    }

    // Copies each particle, since the iterator refills the same object for the next one; stored
    // pointers would all show later contents. The loop stops at the first null pointer because a
    // further call would raise.
    std::vector<utl::Particle>
    Walk(const unsigned int level = 1, const double timeOffset = 0)
    {
      CorsikaShowerFileParticleIterator& it = Open(level, timeOffset);
      std::vector<utl::Particle> out;
      while (const utl::Particle* const p = it.GetOneParticle())
        out.push_back(*p);
      return out;
    }

  private:
    // Members are destroyed in reverse order: the iterator goes before the raw file it was built
    // on, and the folder is removed last, after the file in it is closed.
    ScratchDir fDir;
    FileWriter fWriter;
    bool fThinned;
    unsigned int fHeader;
    std::unique_ptr<RawFile> fRaw;
    std::unique_ptr<CorsikaShowerFileParticleIterator> fIterator;
  };

  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

}


TEST(CorsikaParticleIterator, DecodesAParticleRecord)
{
  for (const bool thinned : { true, false }) {
    IteratorShower s(thinned);
    // The description is 1000 * code + 10 * generation + level, so 5001 is code 5 at level 1.
    // Lengths are in cm, momenta in GeV and times in ns: 150 becomes 1.5 m, and 3000 less the
    // offset of 1000 gives 2000.
    s.Particle({ 5001, 0.3f, -0.4f, 1.2f, 150, -250, 3000, 7.5f });
    const std::vector<utl::Particle> p = s.Walk(1, 1000);
    ASSERT_EQ(p.size(), 1u) << thinned;
    EXPECT_EQ(p[0].GetType(), utl::Particle::eAntiMuon);
    EXPECT_EQ(p[0].GetSource(), utl::Particle::eShower);
    EXPECT_NEAR(p[0].GetPosition().GetX(Root()), 1.5, 1e-12);
    EXPECT_NEAR(p[0].GetPosition().GetY(Root()), -2.5, 1e-12);
    EXPECT_EQ(p[0].GetPosition().GetZ(Root()), 0);
    // momentum (px, py, -pz): a downward-going particle
    const utl::Vector momentum = p[0].GetMomentum();
    // The tolerance of 100 eV covers the float in the record: 0.3f is off by about 1.2e-8, or 12
    // eV after the conversion from GeV.
    EXPECT_NEAR(momentum.GetX(Root()), 0.3e9, 1e2);
    EXPECT_NEAR(momentum.GetY(Root()), -0.4e9, 1e2);
    EXPECT_NEAR(momentum.GetZ(Root()), -1.2e9, 1e2);
    EXPECT_DOUBLE_EQ(p[0].GetTime().GetInterval(), 2000);
    // The unthinned record has no weight word, so the particle counts as one.
    EXPECT_EQ(p[0].GetWeight(), thinned ? 7.5 : 1);
    EXPECT_FALSE(p[0].HasParent());
    EXPECT_FALSE(p[0].HasProductionPoint());
  }
}


TEST(CorsikaParticleIterator, LevelsEmptySlotsAndUnknownCodesAreSkipped)
{
  // The last digit of the description is the level. Of five records only those at level 1 with a
  // known code are left, and the time of the last one shows that the skipped records did not shift
  // the reading.
  IteratorShower s;
  s.Particle({ 3001, 0, 0, 1, 0, 0, 10 });
  s.Particle({ 3002, 0, 0, 1, 0, 0, 20 });    // level 2
  s.Particle({ 4001, 0, 0, 1, 0, 0, 30 });    // code 4 has no mapping
  s.Particle({ 0, 0, 0, 1, 0, 0, 40 });       // empty slot
  s.Particle({ 1001, 0, 0, 1, 0, 0, 50 });
  std::vector<utl::Particle> p = s.Walk(1);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].GetType(), utl::Particle::eElectron);
  EXPECT_EQ(p[1].GetType(), utl::Particle::ePhoton);
  EXPECT_EQ(p[1].GetTime().GetInterval(), 50);

  // The same kind of file read for level 2 gives the other particle: the level is chosen by the
  // iterator, not by the file.
  IteratorShower s2;
  s2.Particle({ 3001, 0, 0, 1, 0, 0, 10 });
  s2.Particle({ 3002, 0, 0, 1, 0, 0, 20 });
  p = s2.Walk(2);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].GetTime().GetInterval(), 20);
}


TEST(CorsikaParticleIterator, MuonDecayProductsBySourceAndVersion)
{
  // Reads 2511 as code 2, generation 51, level 1. The source depends on three things together:
  // generation 51, a positron, electron or photon, and a version above 6.7. The rows for 6.7 and
  // 6.71 enclose the version limit.
  const struct { float fVersion; float fDescription; utl::Particle::Source fSource; } cases[] = {
    { 6.9f, 2511, utl::Particle::eShowerFromMuonDecay },   // positron, generation 51
    { 6.9f, 3511, utl::Particle::eShowerFromMuonDecay },   // electron
    { 6.9f, 1511, utl::Particle::eShowerFromMuonDecay },   // photon
    { 6.9f, 2501, utl::Particle::eShower },                // generation 50
    { 6.9f, 6511, utl::Particle::eShower },                // a muon is no decay product
    { 6.71f, 2511, utl::Particle::eShowerFromMuonDecay },
    { 6.7f, 2511, utl::Particle::eShower },                // older versions do not mark them
  };
  for (const auto& c : cases) {
    IteratorShower s(true, c.fVersion);
    s.Particle({ c.fDescription, 0, 0, 1, 0, 0, 0, 1 });
    const std::vector<utl::Particle> p = s.Walk();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].GetSource(), c.fSource) << c.fVersion << " " << c.fDescription;
  }
}


TEST(CorsikaParticleIterator, CurvedObservationLevelProjection)
{
  // Flat leaves x and y as they are. The other two take the distance from the core as an arc,
  // eEarth on the Earth's radius and eLevel on the radius of the observation level.
  enum { eFlat, eEarth, eLevel };
  // At 6.98 the projection is applied whatever the flag says, at 6.985 and 6.99 the flag decides,
  // and 6.97 stays flat even with the flag set. Between 6.985 and 6.99 the radius of the arc
  // changes.
  const struct { float fVersion; float fCurvedObsLevel; int fKind; } cases[] = {
    { 6.98f, 0, eEarth },
    { 6.98f, 1, eEarth },
    { 6.985f, 1, eEarth },
    { 6.985f, 0, eFlat },
    { 6.99f, 1, eLevel },
    { 7.5f, 1, eLevel },
    { 6.99f, 0, eFlat },
    { 6.97f, 1, eFlat },
  };
  const double h = 1400;   // level height of the shower (cm 1.4e5)
  for (const auto& c : cases) {
    IteratorShower s(true, c.fVersion);
    s.HeaderWord(167) = c.fCurvedObsLevel;
    // 30 and 40 km make a distance of 50 km, which gives the factors 0.6 and 0.8 below.
    s.Particle({ 1001, 0, 0, 1, 3e6f, 4e6f, 0, 1 });   // 30 km, 40 km
    // At the core the distance is 0 and the direction x / r is undefined, so this record checks
    // that case of the projection.
    s.Particle({ 1001, 0, 0, 1, 0, 0, 0, 1 });
    const std::vector<utl::Particle> p = s.Walk();
    ASSERT_EQ(p.size(), 2u);
    double x = 3e4, y = 4e4, z = 0;
    if (c.fKind != eFlat) {
      // Arc length over radius: 5e4 / 6371315 is about 0.00785 rad. The point then lies about 196
      // m below the plane that touches the level at the core, hence the negative z.
      const double alpha = 5e4 / (c.fKind == eEarth ? kEarthRadius : kEarthRadius + h);
      const double rho = (kEarthRadius + h) * std::sin(alpha);
      x = rho * 0.6;
      y = rho * 0.8;
      z = (kEarthRadius + h) * (std::cos(alpha) - 1);
    }
    EXPECT_NEAR(p[0].GetPosition().GetX(Root()), x, 1e-6) << c.fVersion << " " << c.fCurvedObsLevel;
    EXPECT_NEAR(p[0].GetPosition().GetY(Root()), y, 1e-6) << c.fVersion << " " << c.fCurvedObsLevel;
    EXPECT_NEAR(p[0].GetPosition().GetZ(Root()), z, 1e-6) << c.fVersion << " " << c.fCurvedObsLevel;
    // the core stays where it is
    EXPECT_NEAR(p[1].GetPosition().GetX(Root()), 0, 1e-12);
    EXPECT_NEAR(p[1].GetPosition().GetY(Root()), 0, 1e-12);
    EXPECT_NEAR(p[1].GetPosition().GetZ(Root()), 0, 1e-9);
  }
}


TEST(CorsikaParticleIterator, HistoryRecordsGiveMotherAndGrandmother)
{
  IteratorShower s;
  // mother: pi+ (code 8) at height 5 km; grandmother: proton, 50 g/cm^2 of
  // track above the mother; a third history record is ignored
  s.Particle({ -8001, 0, 0, 2, 100, 200, 5e5f, 3 });
  // In a grandmother's record the sixth word is a depth along the track, here 50 g/cm^2, not a y
  // coordinate. Her x is expected to be the mother's, since the momentum is vertical.
  s.Particle({ -14001, 0, 0, 2, 0, 50, 5e5f, 4 });
  s.Particle({ -13001, 0, 0, 2, 0, 0, 0, 5 });
  // Code 75 carries a position and no particle. It waits, like the mothers, for the next particle
  // handed out.
  s.Particle({ 75001, 0, 0, 0, 300, 400, 8e5f, 0 });   // muon production point
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });           // nothing pending any more
  const std::vector<utl::Particle> p = s.Walk();
  ASSERT_EQ(p.size(), 2u);
  ASSERT_TRUE(p[0].HasParent());
  const utl::Particle& mother = p[0].GetParent();
  EXPECT_EQ(mother.GetType(), utl::Particle::ePiPlus);
  EXPECT_EQ(mother.GetWeight(), 3);
  EXPECT_NEAR(mother.GetPosition().GetX(Root()), 1, 1e-12);
  EXPECT_NEAR(mother.GetPosition().GetY(Root()), 2, 1e-12);
  // Heights in the file count from sea level, while z counts from the observation level, so 5000 m
  // becomes 3600 m.
  EXPECT_NEAR(mother.GetPosition().GetZ(Root()), 5000 - 1400, 1e-9);
  ASSERT_TRUE(mother.HasParent());
  const utl::Particle& grandmother = mother.GetParent();
  EXPECT_EQ(grandmother.GetType(), utl::Particle::eProton);
  EXPECT_EQ(grandmother.GetWeight(), 4);
  // the momentum points down (cos = -1): depth 1000 exp(-0.5) + 50 g/cm^2
  const double depth = 1000 * std::exp(-0.5) + 50;
  // Inverts the exponential law and converts cm to m: 606.5 + 50 = 656.5 g/cm^2 lies at a height
  // of about 4208 m.
  const double height = -1e6 * std::log(depth / 1000) * 0.01;
  const double distance = (height - 5000) / -1;
  EXPECT_NEAR(grandmother.GetPosition().GetZ(Root()), 5000 - 1400 + distance, 1e-6);
  EXPECT_NEAR(grandmother.GetPosition().GetX(Root()), 1, 1e-9);
  EXPECT_FALSE(grandmother.HasParent());
  ASSERT_TRUE(p[0].HasProductionPoint());
  EXPECT_NEAR(p[0].GetProductionPoint().GetX(Root()), 3, 1e-12);
  EXPECT_NEAR(p[0].GetProductionPoint().GetY(Root()), 4, 1e-12);
  EXPECT_NEAR(p[0].GetProductionPoint().GetZ(Root()), 8000 - 1400, 1e-9);
  // History belongs to the one particle that follows it; kept longer, it would give the second
  // muon a false mother.
  EXPECT_FALSE(p[1].HasParent());
  EXPECT_FALSE(p[1].HasProductionPoint());
}


// The particles handed out are refilled in place, with their mothers and
// production points; what a caller copied keeps its own values, whatever
// comes after it.
TEST(CorsikaParticleIterator, CopiesKeepTheirAncestorsAndProductionPoints)
{
  IteratorShower s;
  // The pattern of production points repeats after 3 particles and that of mothers after 4, so 12
  // particles go through each combination once. Particles with and without history alternate,
  // which would show leftovers from an earlier one.
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    // Starting at 1 keeps the values of the first particle apart from the zeros of an unset word.
    const float k = i + 1;
    if (i % 3 != 2)
      s.Particle({ 75001, 0, 0, 0, 10 * k, 20 * k, 8e5f, 0 });   // production point
    if (i % 4 != 3) {
      s.Particle({ -8001, 0, 0, 2, 100 * k, 200, 5e5f, k });     // mother
      if (i % 2)
        s.Particle({ -14001, 0, 0, 2, 0, 50, 5e5f, 2 * k });     // grandmother
    }
    s.Particle({ 6001, 0, 0, 1, 0, 0, 10 * k, 1 });
  }
  CorsikaShowerFileParticleIterator& it = s.Open();
  std::vector<utl::Particle> copies;
  std::vector<const utl::Particle*> handedOut;
  // Works out from the index alone what particle i has to look like, so it serves for fresh
  // particles and for old copies. A failed ASSERT leaves only this lambda, not the test.
  const auto check = [](const utl::Particle& p, const int i) {
    SCOPED_TRACE(i);
    const double k = i + 1;
    EXPECT_EQ(p.GetTime().GetInterval(), 10 * k);
    ASSERT_EQ(p.HasProductionPoint(), i % 3 != 2);
    if (p.HasProductionPoint()) {
      EXPECT_NEAR(p.GetProductionPoint().GetX(Root()), 0.1 * k, 1e-12);
    }
    ASSERT_EQ(p.HasParent(), i % 4 != 3);
    if (!p.HasParent())
      return;
    EXPECT_EQ(p.GetParent().GetType(), utl::Particle::ePiPlus);
    EXPECT_EQ(p.GetParent().GetWeight(), k);
    EXPECT_NEAR(p.GetParent().GetPosition().GetX(Root()), k, 1e-12);
    ASSERT_EQ(p.GetParent().HasParent(), i % 2 == 1);
    if (p.GetParent().HasParent()) {
      EXPECT_EQ(p.GetParent().GetParent().GetWeight(), 2 * k);
    }
    // The production point is that of the muon; the mother must not receive it as well.
    EXPECT_FALSE(p.GetParent().HasProductionPoint());
  };
  for (int i = 0; i < n; ++i) {
    const utl::Particle* const p = it.GetOneParticle();
    ASSERT_NE(p, nullptr);
    check(*p, i);
    // every other particle is kept by the caller
    if (i % 2)
      copies.push_back(*p);
  }
  EXPECT_EQ(it.GetOneParticle(), nullptr);
  // Only odd indices were copied, so copy c is particle 2 c + 1. By now the iterator has refilled
  // its particle many times, and a copy that shared its ancestors would show later values.
  for (size_t c = 0; c < copies.size(); ++c)
    check(copies[c], 2 * c + 1);

  // a second walk hands out the same values
  it.Rewind();
  for (int i = 0; i < n; ++i) {
    const utl::Particle* const p = it.GetOneParticle();
    ASSERT_NE(p, nullptr);
    check(*p, i);
  }
  // The copies are checked again because the second walk has refilled the iterator's particle once
  // more.
  for (size_t c = 0; c < copies.size(); ++c)
    check(copies[c], 2 * c + 1);
}


// What a caller sets on a particle handed out does not come back with the
// next particle.
TEST(CorsikaParticleIterator, WhatTheCallerSetsIsNotHandedOutAgain)
{
  IteratorShower s;
  for (int i = 0; i < 4; ++i)
    s.Particle({ 6001, 0, 0, 1, 0, 0, float(i), 1 });
  CorsikaShowerFileParticleIterator& it = s.Open();
  utl::Particle* p = it.GetOneParticle();
  // No record here has any history, so a parent or production point seen on a later particle can
  // only come from what the caller set.
  p->SetProductionPoint(utl::Point(1, 2, 3, Root()));
  p = it.GetOneParticle();
  EXPECT_FALSE(p->HasProductionPoint());
  // A particle as its own parent is the awkward case for an object that is refilled in place.
  p->SetParent(*p);
  p = it.GetOneParticle();
  EXPECT_FALSE(p->HasParent());
  // Reaches one generation further: a grandmother is set through the parent, and both have to be
  // gone on the next particle.
  p->MakeOwnParent().SetParent(utl::Particle());
  p = it.GetOneParticle();
  EXPECT_FALSE(p->HasParent());
  EXPECT_EQ(p->GetTime().GetInterval(), 3);
}


TEST(CorsikaParticleIterator, SkippedRecordsDropPendingHistory)
{
  IteratorShower s;
  // The mother belongs to the skipped muon at level 2. If she stayed pending, the next muon at
  // level 1 would get a mother that is not its own.
  s.Particle({ -8001, 0, 0, 2, 100, 200, 5e5f, 3 });
  s.Particle({ 6002, 0, 0, 1, 0, 0, 0, 1 });           // other level: skipped
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
  s.Particle({ -8001, 0, 0, 2, 100, 200, 5e5f, 3 });
  s.Particle({ 0, 0, 0, 0, 0, 0, 0, 0 });              // empty slot: skipped
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
  const std::vector<utl::Particle> p = s.Walk();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FALSE(p[0].HasParent());
  EXPECT_FALSE(p[1].HasParent());
}


TEST(CorsikaParticleIterator, CurvedShowersHaveNoHistory)
{
  testdata::LogCapture log;
  IteratorShower s;
  // This header word marks the shower as curved. Mothers and production points are then read past
  // and not attached.
  s.HeaderWord(78) = 2;
  s.Particle({ -8001, 0, 0, 2, 100, 200, 5e5f, 3 });
  s.Particle({ -14001, 0, 0, 2, 0, 50, 5e5f, 4 });
  s.Particle({ 75001, 0, 0, 0, 300, 400, 8e5f, 0 });
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
  // The code of a mother is looked up even when she is not attached, so an unknown one is still
  // reported.
  s.Particle({ -4001, 0, 0, 2, 0, 0, 0, 1 });          // unknown history code
  s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
  const std::vector<utl::Particle> p = s.Walk();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FALSE(p[0].HasParent());
  EXPECT_FALSE(p[0].HasProductionPoint());
  EXPECT_TRUE(log.Contains("Unknown corsika particle code 4"));
}


TEST(CorsikaParticleIterator, UnknownCodesAreSkippedAndReportedOncePerCode)
{
  testdata::LogCapture log;
  IteratorShower s;
  s.Particle({ 4001, 0, 0, 1, 0, 0, 10, 1 });         // code 4 is not used
  s.Particle({ 33001, 0, 0, 1, 0, 0, 20, 1 });
  s.Particle({ 4001, 0, 0, 1, 0, 0, 30, 1 });
  // A mother with an unknown code is not dropped, or the muon would look as if it had none. Code 4
  // has been reported by then, so this record adds no message.
  s.Particle({ -4001, 0, 0, 2, 0, 0, 0, 1 });         // as a mother: kept, with type 0
  s.Particle({ 6001, 0, 0, 1, 0, 0, 40, 1 });
  s.Particle({ 203001, 0, 0, 1, 0, 0, 50, 1 });       // Z above A
  // records that are no particles are passed over without a word
  s.Particle({ 85001, 0, 0, 1, 0, 0, 60, 1 });
  s.Particle({ 96001, 0, 0, 1, 0, 0, 70, 1 });
  s.Particle({ 9900001, 0, 0, 1, 0, 0, 80, 1 });
  s.Particle({ 1001, 0, 0, 1, 0, 0, 90, 1 });
  const std::vector<utl::Particle> p = s.Walk();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].GetType(), utl::Particle::eMuon);
  ASSERT_TRUE(p[0].HasParent());
  EXPECT_EQ(p[0].GetParent().GetType(), 0);
  EXPECT_EQ(p[1].GetType(), utl::Particle::ePhoton);
  const std::string text = log.Text();
  // Counts how often part occurs in the log. The search moves on by one character each time, so it
  // ends at the last match.
  const auto count = [&text](const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  // The line end in the pattern closes the number; without it, code 4 would also match a message
  // about a code such as 47.
  EXPECT_EQ(count("Unknown corsika particle code 4\n"), 1u) << text;
  EXPECT_EQ(count("Unknown corsika particle code 33\n"), 1u) << text;
  EXPECT_EQ(count("Unknown corsika particle code 203\n"), 1u) << text;
  // Three messages in total, one each for 4, 33 and 203, also proves that 85, 96 and 9900 were
  // passed over silently.
  EXPECT_EQ(count("Unknown corsika particle code"), 3u) << text;
}


TEST(CorsikaParticleIterator, ShortLivedMothersHaveTheirTypes)
{
  // mothers that the code table lacked once: K*+, phi, D0, Lambda_c+
  const struct { float fCode; int fType; } cases[] = {
    { 63, 323 }, { 49, 333 }, { 116, 421 }, { 137, 4122 }, { 24, 3334 }
  };
  for (const auto& c : cases) {
    testdata::LogCapture log;
    IteratorShower s;
    // The sign covers the whole description, so the level digit is subtracted: code 63 gives
    // -63001. A float holds integers of this size exactly.
    s.Particle({ -c.fCode * 1000 - 1, 0, 0, 2, 100, 200, 5e5f, 3 });
    s.Particle({ 75001, 0, 0, 0, 300, 400, 8e5f, 0 });
    s.Particle({ 6001, 0, 0, 1, 0, 0, 0, 1 });
    const std::vector<utl::Particle> p = s.Walk();
    ASSERT_EQ(p.size(), 1u);
    ASSERT_TRUE(p[0].HasParent());
    EXPECT_EQ(p[0].GetParent().GetType(), c.fType) << c.fCode;
    EXPECT_GT(p[0].GetParent().GetMass(), 0) << c.fCode;
    EXPECT_FALSE(log.Contains("Unknown corsika particle code")) << c.fCode;
  }
}


TEST(CorsikaParticleIterator, LongitudinalSubBlocksAreNoParticles)
{
  IteratorShower s(false);
  s.Particle({ 1001, 0, 0, 1, 0, 0, 1 });
  // Without this the writer would still take the last sub-block for particles and put the next
  // record into the "LONG" one.
  s.Writer().EndParticles();
  // a "LONG" sub-block whose words would decode as particles of level 1
  const unsigned int b = s.Writer().Add("LONG");
  // Starts at the second slot of seven words because the first begins with the label. An iterator
  // that looked only at descriptions would find 38 more photons.
  for (unsigned int i = 7; i < 273; i += 7)
    s.Writer().Word(b, i) = 1001;
  s.Particle({ 3001, 0, 0, 1, 0, 0, 2 });
  const std::vector<utl::Particle> p = s.Walk();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].GetType(), utl::Particle::ePhoton);
  EXPECT_EQ(p[1].GetType(), utl::Particle::eElectron);
}


TEST(CorsikaParticleIterator, ValidOnlyBetweenRewindAndTheEnd)
{
  IteratorShower s;
  // A sub-block holds 39 particles, so 45 of them fill one and put 6 into the next; the times show
  // that none is lost or repeated at the border.
  for (int i = 0; i < 45; ++i)   // more than one sub-block
    s.Particle({ 1001, 0, 0, 1, 0, 0, float(i), 1 });
  CorsikaShowerFileParticleIterator& it = s.Open();
  it.Rewind();
  for (int pass = 0; pass < 2; ++pass) {
    int n = 0;
    while (const utl::Particle* const p = it.GetOneParticle()) {
      EXPECT_EQ(p->GetTime().GetInterval(), n);
      ++n;
    }
    EXPECT_EQ(n, 45);
    try {
      // The null pointer is given once at the end. The next call raises, and only Rewind makes the
      // iterator usable again.
      it.GetOneParticle();
      FAIL() << "walked past the end";
    } catch (const CorsikaIOException& e) {
      EXPECT_EQ(std::string(e.what()), "CorsikaShowerFileParticleIterator not valid.");
    }
    it.Rewind();
  }
}


TEST(CorsikaParticleIterator, UnreadableSubBlockRaises)
{
  IteratorShower s;
  // The two headers and this particle fill sub-blocks 0 to 2, and the writer pads the record with
  // zeros up to 20. Index 21 is thus the first that cannot be read.
  s.Particle({ 1001, 0, 0, 1, 0, 0, 0, 1 });
  // no trailer: the walk runs into the end of the file
  CorsikaShowerFileParticleIterator& it = s.Open(1, 0, false);
  testdata::LogCapture log;
  ASSERT_NE(it.GetOneParticle(), nullptr);
  // the rest of the record is zero-filled sub-blocks, then the file ends
  try {
    // The padding holds nothing but empty slots, which are skipped, so this call reads on until
    // the file ends.
    while (it.GetOneParticle()) { }
    FAIL();
  } catch (const CorsikaIOException& e) {
    EXPECT_EQ(std::string(e.what()), "Error reading block 21 in CORSIKA file.");
  }
  EXPECT_TRUE(log.Contains("Error reading block 21 in CORSIKA file."));
  // asked again, it fails again at the same place: nothing is handed out twice
  try {
    // A failed read is not the end of a walk: the message is again the read error and not the one
    // for an invalid iterator.
    it.GetOneParticle();
    FAIL();
  } catch (const CorsikaIOException& e) {
    EXPECT_EQ(std::string(e.what()), "Error reading block 21 in CORSIKA file.");
  }
}


TEST(CorsikaParticleIterator, ExternalSystemIsTurnedByTheAzimuthOfCorsikasXAxis)
{
  IteratorShower s;
  CorsikaShowerFileParticleIterator& it = s.Open();
  const utl::CoordinateSystemPtr cs = it.ComputeExternalShowerCoordinateSystem(Root());
  // the x axis of the external system points along the azimuth of CORSIKA's x
  const utl::Vector x(1, 0, 0, cs);
  EXPECT_NEAR(x.GetPhi(Root()), CorsikaAzimuthToNorix(0), 1e-12);
  // The system is turned about the vertical only, so its x axis stays horizontal.
  EXPECT_NEAR(x.GetZ(Root()), 0, 1e-12);
}


TEST(CorsikaParticleIterator, ParticlesFollowTheExternalSystem)
{
  IteratorShower s;
  s.Particle({ 1001, 0, 0, 1, 100, 0, 0, 1 });
  s.Particle({ 1001, 0, 0, 1, 200, 0, 0, 1 });
  CorsikaShowerFileParticleIterator& it = s.Open();
  // a system turned by 90 degrees: x of the file points along y of the root
  const utl::CoordinateSystemPtr turned = it.ComputeExternalShowerCoordinateSystem(Root());
  // By the conversion this is pi / 2 less the declination, about 1.497 rad, so the expected values
  // use its cosine and sine rather than 0 and 1.
  const double phi = CorsikaAzimuthToNorix(0);
  // Going back to the root system at the end shows that nothing of the turned system is left over
  // in the iterator.
  for (const bool turn : { false, true, false }) {
    it.SetExternalShowerCoordinateSystem(turn ? turned : Root());
    it.Rewind();
    for (const double x : { 1., 2. }) {
      const utl::Particle* const p = it.GetOneParticle();
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(p->GetPosition().GetX(Root()), turn ? x * std::cos(phi) : x, 1e-12);
      EXPECT_NEAR(p->GetPosition().GetY(Root()), turn ? x * std::sin(phi) : 0, 1e-12);
      EXPECT_NEAR(p->GetDirection().GetZ(Root()), -1, 1e-12);
      // reading it in another system re-expresses the particle handed out;
      // the next one is in the external system all the same
      EXPECT_NEAR(p->GetPosition().GetX(turned), turn ? x : x * std::cos(phi), 1e-12);
    }
    // Reads up to the end, so that the next turn also starts from a finished walk and depends on
    // its Rewind.
    EXPECT_EQ(it.GetOneParticle(), nullptr);
  }
}
