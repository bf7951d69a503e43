// Walking the ground particles of an AIRES shower: the particles as the
// records hold them, the walk's states, the shower's coordinate system and
// how long a shower's list can be walked.

#include "AiresReaderFixture.h"

#include <io/AiresShowerFileParticleIterator.h>
#include <io/AiresUtilities.h>

#include <utl/CoordinateSystemException.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/IOFailureException.h>
#include <utl/Point.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <cmath>
#include <memory>

using namespace std;
using namespace testaires;

namespace {

  // The system in which the tests below read out components and which they also hand to the
  // iterators as the external one.
  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  class AiresParticleWalk : public AiresReaderTest {
  protected:
    /// The ground-particle interface of the file's next shower.
    utl::VShowerFileParticleIterator&
    NextShower(io::VEventFile& file, evt::Event& event)
    {
      // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
      // returns void.
      EXPECT_EQ(file.Read(event), io::eSuccess);
      return *event.GetSimShower().GetGroundParticles().GetFileInterface();
    }
  };


  // Writes one shower with a particle per case and compares each walked particle with the record
  // it came from. Positions are given in polar form in the record: distance 300 at angle 0.5
  // should come out near x = 263.3, y = 143.8.
  TEST_F(AiresParticleWalk, ParticlesAreTheRecordsInTheShowersFrame)
  {
    struct Case {
      int fAires;
      int fType;
      AiresGroundParticle fRecord;
    };
    // The particle type expected for AIRES code 944 in the table below.
    const int iron = utl::Particle::NucleusCode(26, 56);
    const Case cases[] = {
      { 1, 22, { 1, 0.25, 1000, 0, 0, 0, 120, 1 } },
      { 2, -11, { 2, 1.5e-3, 300, 0.5, 0.3, -0.4, 2.5, 1000 } },
      { -2, 11, { -2, 2e-3, 11999, -3.1, -0.7, 0.7, 4999, 3.5 } },
      { 3, -13, { 3, 12, 250, 1.57, 0.01, 0.02, 1e3, 1e6 } },
      { -3, 13, { -3, 80, 5000, -1.57, -0.2, -0.2, 0, 2 } },
      { 31, 2212, { 31, 100, 700, 2, 0.1, 0.1, 10, 1 } },
      { 30, 2112, { 30, 3, 700, -2, 0, 0.5, 10, 1 } },
      { 944, iron, { 944, 5000, 900, 1, 0, 0, 1, 1 } },
      { 5, 0, { 5, 1, 900, 1, 0, 0, 1, 1 } },        // unknown: code 0
      { 81, 0, { 81, 1, 900, 1, 0, 0, 1, 1 } },      // special particle
      { 130, 0, { 130, 1, 900, 1, 0, 0, 1, 1 } },    // no nucleus (N < 0)
    };
    Shower s = ShowerOf(1, 0);
    for (const Case& c : cases)
      s.particles.push_back(c.fRecord);
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    const vector<utl::Particle> walked = Walk(NextShower(file, event));
    // Fatal, since the loop below indexes both lists with the same i.
    ASSERT_EQ(walked.size(), size(cases));
    for (size_t i = 0; i < size(cases); ++i) {
      const AiresGroundParticle& r = cases[i].fRecord;
      const utl::Particle& p = walked[i];
      const string what = "AIRES code " + to_string(cases[i].fAires);
      EXPECT_EQ(p.GetType(), cases[i].fType) << what;
      EXPECT_EQ(p.GetSource(), utl::Particle::eShower) << what;
      // Compared as a ratio, because the energies in the table run from 1.5e-3 to 5000 and no
      // fixed tolerance would suit them all.
      EXPECT_NEAR(p.GetKineticEnergy() / (r.energy * 1e9), 1, 1e-4) << what;
      // The tolerance grows with the distance: 0.1 at 1000, about 1.2 at 11999.
      EXPECT_NEAR(p.GetPosition().GetX(Root()), r.distance * cos(r.polar), 1e-4 * r.distance) << what;
      EXPECT_NEAR(p.GetPosition().GetY(Root()), r.distance * sin(r.polar), 1e-4 * r.distance) << what;
      EXPECT_EQ(p.GetPosition().GetZ(Root()), 0) << what;
      // The vertical part is checked against the components as read back, not those of the record.
      // The record's values return only to about 1e-4, which would rule out the 1e-12 used for the
      // unit length.
      const double ux = p.GetDirection().GetX(Root());
      const double uy = p.GetDirection().GetY(Root());
      EXPECT_NEAR(ux, r.ux, 1e-4) << what;
      EXPECT_NEAR(uy, r.uy, 1e-4) << what;
      // downwards, of unit length
      EXPECT_NEAR(p.GetDirection().GetZ(Root()), -sqrt(1 - ux * ux - uy * uy), 1e-12) << what;
      // The fixed 1e-3 is needed for the case with time 0, where the relative part of the
      // tolerance vanishes.
      EXPECT_NEAR(p.GetTime().GetInterval(), r.time, 1e-4 * r.time + 1e-3) << what;
      EXPECT_NEAR(p.GetWeight() / r.weight, 1, 1e-4) << what;
    }
  }


  // The vertical part comes from 1 - ux² - uy², which is 1 - 0.64 - 0.49 = -0.13 for the first
  // pair and 0 for the others. A plain square root of the negative value would give NaN, and both
  // comparisons in the loop fail on NaN.
  TEST_F(AiresParticleWalk, DirectionInTheGroundPlaneOrBeyondHasNoVerticalPart)
  {
    Shower s = ShowerOf(1, 0);
    for (const auto& u : { make_pair(0.8, 0.7), make_pair(-0.6, 0.8), make_pair(-1.0, 0.0) }) {
      AiresGroundParticle p;
      p.ux = u.first;
      p.uy = u.second;
      s.particles.push_back(p);
    }
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    for (const utl::Particle& p : Walk(NextShower(file, event))) {
      EXPECT_LE(p.GetDirection().GetZ(Root()), 0);
      // Leaves room for the pairs on the unit circle, whose stored components may be rounded to
      // slightly inside it.
      EXPECT_GT(p.GetDirection().GetZ(Root()), -1e-2);
    }
    // beyond the unit circle exactly 0
    evt::Event again;
    // Goes back to the first shower so that it can be read a second time; its particle 0 is the
    // pair (0.8, 0.7).
    file.GotoPosition(0);
    EXPECT_EQ(Walk(NextShower(file, again)).at(0).GetDirection().GetZ(Root()), 0);
  }


  // Follows the iterator through its states: not valid before Rewind, then one particle per call,
  // a single null pointer at the end, and not valid again until the next Rewind.
  TEST_F(AiresParticleWalk, WalkBeginsWithRewindAndEndsAtTheShowersEnd)
  {
    io::AiresShowerFile file(PutShowers("run.grdpcles", { ShowerOf(1, 3), ShowerOf(2, 0) }), io::eRead);
    evt::Event event;
    utl::VShowerFileParticleIterator& it = NextShower(file, event);
    // Set beforehand, so that the error expected next is due to the missing Rewind and not to a
    // missing system.
    it.SetExternalShowerCoordinateSystem(Root());
    const string invalid = "AiresShowerFileParticleIterator not valid.";
    EXPECT_EQ(Raised([&] { it.GetOneParticle(); }), invalid);
    it.Rewind();
    for (int i = 0; i < 3; ++i)
      EXPECT_NE(it.GetOneParticle(), nullptr) << i;
    // The null pointer ends a walk just once; a caller that asks again gets the exception.
    EXPECT_EQ(it.GetOneParticle(), nullptr);
    EXPECT_EQ(Raised([&] { it.GetOneParticle(); }), invalid);
    // Rewind starts again, also in the middle of a walk
    it.Rewind();
    // A copy, because later calls may reuse the object that the pointer refers to.
    const utl::Particle first = *it.GetOneParticle();
    it.GetOneParticle();
    it.Rewind();
    // Two particles were taken before this Rewind, so a walk that merely went on would give the
    // third one here.
    EXPECT_EQ(it.GetOneParticle()->GetKineticEnergy(), first.GetKineticEnergy());

    // a shower whose end record follows its beginning
    evt::Event empty;
    // Reads the second shower of the same file, the one without particles. The iterator of the
    // first shower is not used from here on.
    utl::VShowerFileParticleIterator& none = NextShower(file, empty);
    none.SetExternalShowerCoordinateSystem(Root());
    none.Rewind();
    EXPECT_EQ(none.GetOneParticle(), nullptr);
    EXPECT_EQ(Raised([&] { none.GetOneParticle(); }), invalid);
  }


  TEST_F(AiresParticleWalk, OtherRecordsAmongTheParticlesArePassedOver)
  {
    Shower s = ShowerOf(1, 5);
    // Places of the extra records; the repeated 2 puts two of them next to each other, so skipping
    // just one at a time would not be enough.
    s.markers = { 0, 2, 2, 4 };
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    const vector<utl::Particle> walked = Walk(NextShower(file, event));
    ASSERT_EQ(walked.size(), 5u);
    // Compared in order with the particles written, so a marker taken for a particle or a particle
    // lost beside one would show up.
    for (size_t i = 0; i < walked.size(); ++i)
      EXPECT_NEAR(walked[i].GetWeight() / s.particles[i].weight, 1, 1e-4) << i;
  }


  // A declination of 0 degrees should turn the system by a quarter turn about the vertical, and
  // one of 90 degrees should leave it as it was: in both cases the angle is 90 degrees less the
  // declination.
  TEST_F(AiresParticleWalk, ExternalSystemIsTurnedByTheAzimuthOfAiresNorth)
  {
    const utl::CoordinateSystemPtr turned =
      utl::TransformerConstructor<utl::DerivedCSPolicy>::RotationZ(kPi / 2, Root());
    struct Case {
      double fDeclination;      // degrees
      utl::CoordinateSystemPtr fExpected;
    };
    const Case cases[] = { { 0, turned }, { 90, Root() } };
    for (const Case& c : cases) {
      InputValues values;
      values.declination = c.fDeclination;
      io::AiresShowerFile file(PutShowers("run.grdpcles", { ShowerOf(1, 2) }, MakeInputData(values)), io::eRead);
      evt::Event event;
      const utl::CoordinateSystemPtr cs = NextShower(file, event).ComputeExternalShowerCoordinateSystem(Root());
      // The systems are compared through the places of two unit points, since separate system
      // objects can describe the same axes.
      const utl::Point x(1, 0, 0, cs);
      const utl::Point y(0, 1, 0, cs);
      EXPECT_NEAR(x.GetX(Root()), utl::Point(1, 0, 0, c.fExpected).GetX(Root()), 1e-12) << c.fDeclination;
      EXPECT_NEAR(x.GetY(Root()), utl::Point(1, 0, 0, c.fExpected).GetY(Root()), 1e-12) << c.fDeclination;
      EXPECT_NEAR(y.GetX(Root()), utl::Point(0, 1, 0, c.fExpected).GetX(Root()), 1e-12) << c.fDeclination;
    }
  }


  // Gives the list just the core's system and expects it to apply the quarter turn on its own. The
  // particle at distance 1000 and angle 0 lies on the x axis of AIRES and so has to appear on the
  // framework's y axis.
  TEST_F(AiresParticleWalk, ListPlacesTheParticlesInTheCoresSystem)
  {
    Shower s = ShowerOf(1, 0);
    AiresGroundParticle p;
    p.distance = 1000;
    p.polar = 0;
    s.particles.push_back(p);
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    utl::ShowerParticleList& list = event.GetSimShower().GetGroundParticles();
    // with no system to place them in, the list does not walk
    EXPECT_THROW(list.ParticlesBegin(), utl::CoordinateSystemException);
    list.SetCoreLocalCoordinateSystem(Root());
    auto it = list.ParticlesBegin();
    ASSERT_NE(it, list.ParticlesEnd());
    // AIRES's x axis points to the magnetic north, the framework's y axis
    EXPECT_NEAR(it->GetPosition().GetX(Root()), 0, 1e-6);
    // Looser than the check on x, because the stored distance is itself only good to about 1e-4 of
    // its value.
    EXPECT_NEAR(it->GetPosition().GetY(Root()), 1000, 0.1);
    ++it;
    // The shower has one particle, so a single step reaches the end.
    EXPECT_EQ(it, list.ParticlesEnd());
  }


  // Takes particles from two open files by turns and checks that the first walk gives the same
  // energies as it did alone, so that no read position or buffer may be shared between files.
  TEST_F(AiresParticleWalk, WalksOfTwoFilesInTurnKeepToTheirOwnRecords)
  {
    const string a = PutShowers("a.grdpcles", { ShowerOf(1, 40, 7) });
    const string b = PutShowers("b.grdpcles", { ShowerOf(1, 40, 9) });
    io::AiresShowerFile fa(a, io::eRead);
    io::AiresShowerFile fb(b, io::eRead);
    evt::Event ea;
    evt::Event eb;
    // An undisturbed walk that serves as the reference for the mixed one.
    const vector<utl::Particle> alone = Walk(NextShower(fa, ea));
    utl::VShowerFileParticleIterator& ia = *ea.GetSimShower().GetGroundParticles().GetFileInterface();
    utl::VShowerFileParticleIterator& ib = NextShower(fb, eb);
    ia.Rewind();
    ib.SetExternalShowerCoordinateSystem(Root());
    ib.Rewind();
    size_t n = 0;
    while (const utl::Particle* const p = ia.GetOneParticle()) {
      EXPECT_EQ(p->GetKineticEnergy(), alone.at(n).GetKineticEnergy()) << n;
      ++n;
      // Both showers have 40 particles, so the second file cannot run out before the first.
      ASSERT_NE(ib.GetOneParticle(), nullptr);
    }
    // Catches a walk that ended early, which the checks inside the loop would not notice.
    EXPECT_EQ(n, 40u);
  }


  // Lets three iterators share one open file. Each shower takes 22 records, its 20 particles
  // between a beginning and an end record, which gives the two ranges passed to the constructors.
  TEST_F(AiresParticleWalk, WalksOnOneFileInTurnKeepToTheirOwnRecords)
  {
    // records from 1: shower 1 is 1 to 22, shower 2 is 23 to 44
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 20, 3), ShowerOf(2, 20, 5) });
    io::AiresShowerFile file(path, io::eRead);
    io::AiresShowerFileParticleIterator first(file, 1, 22);
    io::AiresShowerFileParticleIterator second(file, 23, 44);
    const vector<utl::Particle> alone1 = Walk(first);
    const vector<utl::Particle> alone2 = Walk(second);
    ASSERT_EQ(alone1.size(), 20u);
    ASSERT_EQ(alone2.size(), 20u);
    // If both showers held equal energies, a record taken from the wrong one would go unnoticed.
    ASSERT_NE(alone1[0].GetKineticEnergy(), alone2[0].GetKineticEnergy());
    evt::Event event;
    // The file's next shower is shower 1, so this iterator walks the same records as "first" and
    // is compared with alone1 below.
    utl::VShowerFileParticleIterator& list = NextShower(file, event);
    list.SetExternalShowerCoordinateSystem(Root());
    // each read takes the channel from where the other one left it,
    // sometimes after two reads in a row
    first.Rewind();
    second.Rewind();
    list.Rewind();
    for (size_t i = 0; i < 20; ++i) {
      const utl::Particle* const a = first.GetOneParticle();
      ASSERT_NE(a, nullptr) << i;
      EXPECT_EQ(a->GetKineticEnergy(), alone1[i].GetKineticEnergy()) << i;
      // Leaves out the second walk at i = 2, 5, 8 and so on, so the order in which the iterators
      // follow each other varies.
      if (i % 3 != 2) {
        const utl::Particle* const b = second.GetOneParticle();
        ASSERT_NE(b, nullptr) << i;
        // One read was left out per full group of three, so the index lags by i / 3: at i = 4 it
        // is 4 - 1 = 3, and at i = 19 it is 19 - 6 = 13.
        EXPECT_EQ(b->GetKineticEnergy(), alone2[i - i / 3].GetKineticEnergy()) << i;
      }
      const utl::Particle* const c = list.GetOneParticle();
      ASSERT_NE(c, nullptr) << i;
      EXPECT_EQ(c->GetWeight(), alone1[i].GetWeight()) << i;
    }
  }


  // Changes each particle through the pointer it was handed out by, then checks that nothing of
  // the change shows in the next one. An iterator that reuses one object must therefore set every
  // property again.
  TEST_F(AiresParticleWalk, ParticleChangedByTheCallerIsHandedOutAfreshNextTime)
  {
    // alternating codes: photons, electrons, muons, a nucleus
    Shower s = ShowerOf(1, 0);
    // The repeated codes matter: an iterator that kept the type while the code stays the same
    // would show the caller's change there. The second of the two neighbouring 1s comes right
    // after "everything" was applied.
    for (const int code : { 1, -2, -2, 3, 944, 1, 1, -3 }) {
      AiresGroundParticle p;
      p.code = code;
      // Gives each kind its own energy, such as 2 for code 1 and 5 for code -2.
      p.energy = 1 + code * code;
      s.particles.push_back(p);
    }
    io::AiresShowerFile file(PutShowers("run.grdpcles", { s }), io::eRead);
    evt::Event event;
    utl::VShowerFileParticleIterator& it = NextShower(file, event);
    // Copies of the particles from a walk that changes nothing, used as the expected values.
    const vector<utl::Particle> plain = Walk(it);
    ASSERT_EQ(plain.size(), s.particles.size());
    const utl::Point elsewhere(1, 2, 3, Root());
    // Differs from the shower's particles in type, source and place, and points upwards where
    // theirs do not, so that any leftover is visible.
    const utl::Particle other(utl::Particle::eProton, utl::Particle::eBackground, elsewhere,
                              utl::Vector(0, 0, 1, Root()), utl::TimeInterval(7), 2, 5);
    struct Change {
      const char* fWhat;
      // A plain function pointer, so the lambdas below cannot capture and get the other particle
      // as an argument.
      void (*fApply)(utl::Particle& p, const utl::Particle& other);
    };
    const Change changes[] = {
      { "parent", [](utl::Particle& p, const utl::Particle& o) { p.SetParent(o); } },
      { "production point",
        [](utl::Particle& p, const utl::Particle& o) { p.SetProductionPoint(o.GetPosition()); } },
      { "type", [](utl::Particle& p, const utl::Particle& o) { p.SetProperties(o.GetProperties()); } },
      { "source", [](utl::Particle& p, const utl::Particle&) { p.SetSource(utl::Particle::eBackground); } },
      { "place", [](utl::Particle& p, const utl::Particle& o) { p.SetPosition(o.GetPosition()); } },
      { "everything", [](utl::Particle& p, const utl::Particle& o) { p = o; p.SetParent(o); } },
    };
    it.Rewind();
    for (size_t i = 0; i < plain.size(); ++i) {
      utl::Particle* const p = it.GetOneParticle();
      ASSERT_NE(p, nullptr);
      const utl::Particle& expected = plain[i];
      // Names the change made to the previous particle for the failure message: at i = 7 it is
      // changes[6 % 6], the parent.
      const char* const after = i ? changes[(i - 1) % size(changes)].fWhat : "nothing";
      EXPECT_EQ(p->GetType(), expected.GetType()) << after;
      EXPECT_EQ(p->GetSource(), utl::Particle::eShower) << after;
      EXPECT_FALSE(p->HasParent()) << after;
      EXPECT_FALSE(p->HasProductionPoint()) << after;
      EXPECT_EQ(p->GetKineticEnergy(), expected.GetKineticEnergy()) << after;
      EXPECT_EQ(p->GetPosition().GetX(Root()), expected.GetPosition().GetX(Root())) << after;
      EXPECT_EQ(p->GetDirection().GetZ(Root()), expected.GetDirection().GetZ(Root())) << after;
      EXPECT_EQ(p->GetTime().GetInterval(), expected.GetTime().GetInterval()) << after;
      // Comes after the checks, so its effect could only be seen on the following particle.
      changes[i % size(changes)].fApply(*p, other);
    }
  }


  // --- how long a list can be walked ----------------------------------------

  TEST_F(AiresParticleWalk, ListOfAnEarlierShowerRaisesOnceItsFileMovedOn)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 4), ShowerOf(2, 4) });
    // Compared as a whole, so rewording the exception's message means changing it here too.
    const string gone = "The ground particles of an AIRES shower cannot be walked after its file has read "
      "another shower or was closed.";
    struct Case {
      const char* fWhat;
      // Takes the owning pointer by reference, so that the destruction case can reset it.
      void (*fEnd)(unique_ptr<io::AiresShowerFile>& file);
    };
    // Each entry ends the life of the shower's list in its own way. Opening the same path again
    // counts as well: the records are the same, but the list belongs to the earlier opening.
    const Case cases[] = {
      { "next Read", [](unique_ptr<io::AiresShowerFile>& f) { evt::Event e; f->Read(e); } },
      { "Close", [](unique_ptr<io::AiresShowerFile>& f) { f->Close(); } },
      { "destruction", [](unique_ptr<io::AiresShowerFile>& f) { f.reset(); } },
      { "open again", [](unique_ptr<io::AiresShowerFile>& f) { f->Open(f->GetFilename(), io::eRead); } },
    };
    for (const Case& c : cases) {
      // Opened anew for each case, as the case before has closed, moved on or destroyed its file.
      unique_ptr<io::AiresShowerFile> file(new io::AiresShowerFile(path, io::eRead));
      evt::Event event;
      ASSERT_EQ(file->Read(event), io::eSuccess);
      // a module kept a copy of the shower
      const evt::Event kept = event;
      // A copy of a copy, so the end of the file's shower has to reach copied lists too, not just
      // the one in the event that was read.
      utl::ShowerParticleList list = kept.GetSimShower().GetGroundParticles();
      list.SetCoreLocalCoordinateSystem(Root());
      auto walk = list.ParticlesBegin();
      // The walk stands on the first of four particles, so the error on the next step cannot be
      // mistaken for a normal end.
      ASSERT_NE(walk, list.ParticlesEnd());
      c.fEnd(file);
      EXPECT_EQ(Raised([&] { ++walk; }), gone) << c.fWhat;
      EXPECT_EQ(Raised([&] { list.ParticlesBegin(); }), gone) << c.fWhat;
      // Goes past the list to the iterator itself, where each call made below has to raise the
      // same error.
      utl::VShowerFileParticleIterator& it = *list.GetFileInterface();
      EXPECT_EQ(Raised([&] { it.Rewind(); }), gone) << c.fWhat;
      EXPECT_EQ(Raised([&] { it.GetOneParticle(); }), gone) << c.fWhat;
      EXPECT_EQ(Raised([&] { it.ComputeExternalShowerCoordinateSystem(Root()); }), gone) << c.fWhat;
    }
  }


  // Walks the list of the shower read last several times, with changes of the file's position in
  // between.
  TEST_F(AiresParticleWalk, ListOfTheLastShowerIsWalkedAsOftenAsWanted)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 4), ShowerOf(2, 6) });
    io::AiresShowerFile file(path, io::eRead);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    utl::ShowerParticleList& list = event.GetSimShower().GetGroundParticles();
    EXPECT_EQ(Walk(list).size(), 4u);
    // positioning does not end it; only the next Read does
    file.GotoPosition(1);
    file.FindEvent(1);
    EXPECT_EQ(Walk(list).size(), 4u);
    evt::Event next;
    // Shower 1 has four particles and shower 2 has six, so the four counted below show that this
    // Read used the place found by FindEvent, and that neither GotoPosition(1) nor the walk in
    // between decided it.
    ASSERT_EQ(file.Read(next), io::eSuccess);
    EXPECT_EQ(Walk(next.GetSimShower().GetGroundParticles()).size(), 4u);
  }

}
