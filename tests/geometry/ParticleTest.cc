/*
 * Exercises particles, the property table behind their codes, photons and the list that walks a
 * shower file. Particles are built, copied and refilled through their setters, and the checks
 * compare values, coordinate systems and, where sharing matters, object addresses. A parent or
 * production point can be shared between copies of a particle, so several tests turn on which copy
 * sees a later change. The file walk runs on an in-memory reader whose particles lie in a turned
 * system, which lets the list's conversion between systems be checked by simple coordinates.
 */
#include <gtest/gtest.h>

#include <utl/CoordinateSystemException.h>
#include <utl/CoordinateTransformer.h>
#include <utl/NonExistentComponentException.h>
#include <utl/NucleusProperties.h>
#include <utl/Particle.h>
#include <utl/ParticleProperties.h>
#include <utl/Photon.h>
#include <utl/ShowerParticleList.h>
#include <utl/TransformerConstructor.h>
#include <utl/Validated.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cmath>
#include <vector>

using namespace utl;

namespace {

  const CoordinateSystemPtr& Root() { return CoordinateTransformer::GetRootCoordinateSystem(); }

  // The seven-argument constructor takes a direction and an energy, while the six-argument one
  // used in other tests works both out from a momentum vector. Weight 2 and time 5 are fixed here
  // because later checks look for exactly these numbers.
  Particle
  MakeParticle(const int type, const double energy)
  {
    return Particle(type, Particle::eShower, Point(1, 2, 3, Root()), Vector(0, 0, 1, Root()),
                    TimeInterval(5), 2, energy);
  }

}


TEST(Particle, CopiesShareTheParentSetParentCopiesIt)
{
  Particle p = MakeParticle(Particle::eMuon, 1e9);
  Particle parent = MakeParticle(Particle::ePiPlus, 3e9);
  // The particle keeps its own copy of what it is given, so the weight of 99 set on the local
  // object afterwards does not reach p's parent, which still has the 2 from MakeParticle.
  p.SetParent(parent);
  parent.SetWeight(99);
  EXPECT_EQ(p.GetParent().GetWeight(), 2);

  const Particle copy = p;
  ASSERT_TRUE(copy.HasParent());
  // Copying p did not duplicate the parent: both hold the same object, so a change made through
  // p's getter is seen through copy as well. Code that wants to alter a parent for one particle
  // alone needs MakeOwnParent instead.
  p.GetParent().SetKineticEnergy(7);
  EXPECT_EQ(copy.GetParent().GetKineticEnergy(), 7);
  EXPECT_EQ(copy.GetParent().GetType(), Particle::ePiPlus);

  Particle assigned;
  assigned = p;
  EXPECT_EQ(assigned.GetType(), Particle::eMuon);
  EXPECT_EQ(assigned.GetTime().GetInterval(), 5);
  // Addresses are compared, not values, because assignment must share the parent just as copy
  // construction does.
  EXPECT_EQ(&assigned.GetParent(), &p.GetParent());
}


TEST(Particle, NewParticlesHaveNoParentNorProductionPoint)
{
  const Particle a = MakeParticle(Particle::eElectron, 1e6);
  const Particle b(Particle::eProton, Particle::eBackground, Point(), Vector(1, 0, 0, Root()), TimeInterval(0), 1);
  const Particle c;
  // The three particles cover the constructors from direction and energy, from momentum, and
  // without arguments; each must leave the two optional components empty. The getters raise
  // instead of returning a placeholder, so callers have to ask HasParent or HasProductionPoint
  // first.
  for (const Particle* p : { &a, &b, &c }) {
    EXPECT_FALSE(p->HasParent());
    EXPECT_FALSE(p->HasProductionPoint());
    EXPECT_THROW(p->GetParent(), NonExistentComponentException);
    EXPECT_THROW(p->GetProductionPoint(), NonExistentComponentException);
  }
  EXPECT_EQ(c.GetType(), Particle::eUndefined);
  EXPECT_EQ(c.GetName(), "undefined");

  // Giving the copy a production point must leave the particle it was copied from without one.
  Particle d = a;
  const Point where(4, 5, 6, Root());
  d.SetProductionPoint(where);
  ASSERT_TRUE(d.HasProductionPoint());
  EXPECT_EQ(d.GetProductionPoint().GetZ(Root()), 6);
  EXPECT_FALSE(a.HasProductionPoint());

  // the default particle serves as the empty value of a validated particle
  const Validated<Particle> none;
  EXPECT_FALSE(none.IsValid());
}


TEST(Particle, KineticEnergyFromMomentum)
{
  struct Case { int type; double p; };
  const Case cases[] = {
    { Particle::eMuon, 1e9 }, { Particle::eProton, 1 }, { Particle::eProton, 1e20 },
    { Particle::ePhoton, 3e6 }, { Particle::eIron, 1e3 }, { Particle::eElectron, 0 }
  };
  for (const Case& c : cases) {
    const Particle p(c.type, Particle::eShower, Point(), Vector(0, 0, c.p, Root()), TimeInterval(1), 1);
    const long double m = p.GetMass();
    const long double mom = c.p;
    // This equals sqrt(p^2 + m^2) - m but avoids subtracting two nearly equal numbers. For a
    // proton with p = 1, m^2 is about 8.8e17, where adding 1 is lost in a double, so the plain
    // difference would give 0 instead of about 5.3e-10.
    const long double expected = mom * mom / (std::sqrt(mom * mom + m * m) + m);
    // The tolerance is relative to the expected value. For the electron with zero momentum it
    // shrinks to 0, so the energy there must be exactly 0.
    EXPECT_NEAR(p.GetKineticEnergy(), double(expected), 1e-13 * double(expected)) << c.type << " " << c.p;
    if (c.p > 0) {
      EXPECT_NEAR(p.GetDirection().GetZ(Root()), 1, 1e-15);
      EXPECT_NEAR(p.GetMomentum().GetZ(Root()), c.p, 1e-10 * c.p);
    } else {
      // A particle at rest has no direction. It holds a null vector, not the NaN that dividing by
      // a zero length would give.
      EXPECT_EQ(p.GetDirection().GetMag(), 0);
    }
  }
  // a proton at 1 eV/c: the kinetic energy p^2 / 2m survives
  const Particle slow(Particle::eProton, Particle::eShower, Point(), Vector(1, 0, 0, Root()), TimeInterval(1), 1);
  // The expected value is about 5.3e-10 eV, so a tolerance of 1e-22 still asks for some twelve
  // correct digits.
  EXPECT_NEAR(slow.GetKineticEnergy(), 1 / (2 * 938.27208816e6), 1e-22);
  // the direction is a unit vector whatever the momentum's length
  const Particle tilted(Particle::eMuon, Particle::eShower, Point(), Vector(3e9, 0, 4e9, Root()), TimeInterval(1), 1);
  EXPECT_NEAR(tilted.GetDirection().GetMag(), 1, 1e-15);
  // The momentum (3, 0, 4)e9 has length 5e9, which gives 3 / 5 = 0.6 along x.
  EXPECT_NEAR(tilted.GetDirection().GetX(Root()), 0.6, 1e-15);
}


// Readers refill one particle per record from plain numbers; what they make
// must be exactly what the value setters make, in whatever system the
// particle was held before.
TEST(Particle, SettersFromComponentsMatchTheValueSetters)
{
  typedef TransformerConstructor<DerivedCSPolicy> CS;
  // The system is both shifted and rotated against the root, so a setter that ignored its system
  // argument would give different root coordinates.
  const CoordinateSystemPtr cs =
    CS::RotationZ(0.3, CS::Translation(Vector(1000, -2000, 500, Root()), Root()));
  struct Case { int type; double px, py, pz; };
  // The last two rows are zero momenta, one with a negative zero, and must both avoid a division 0
  // / 0. A NaN would be caught below, since NaN does not compare equal even to itself.
  const Case cases[] = {
    { Particle::eMuon, 3e9, -4e9, 1.2e10 }, { Particle::eProton, 1e-3, 0, 0 },
    { Particle::ePhoton, 0, 0, -7e5 }, { Particle::eIron, 1e20, 3e19, -2e20 },
    { Particle::eElectron, 0, 0, 0 }, { Particle::eElectron, -0.0, 0, 0 }
  };
  for (const Case& c : cases) {
    const Particle byValue(c.type, Particle::eShower, Point(1, 2, 3, cs),
                           Vector(c.px, c.py, c.pz, cs), TimeInterval(0), 1);
    // It starts in the root system with other values, so the comparisons hold only if both setters
    // replace the numbers as well as the system they refer to.
    Particle refilled = MakeParticle(c.type, 5);
    refilled.SetPosition(1, 2, 3, cs);
    refilled.SetMomentum(c.px, c.py, c.pz, cs);
    EXPECT_EQ(refilled.GetKineticEnergy(), byValue.GetKineticEnergy()) << c.px;
    // These two checks have to come before the reads in Root() below, because reading coordinates
    // in another system can leave the object held in that system.
    EXPECT_EQ(refilled.GetDirection().GetCoordinateSystem(), cs);
    EXPECT_EQ(refilled.GetPosition().GetCoordinateSystem(), cs);
    // Taken while byValue is still held in cs. Going to the root and back would add rounding and
    // spoil the exact comparison at the end of the loop.
    const Triple direction = byValue.GetDirection().GetCoordinates(cs);
    EXPECT_EQ(refilled.GetDirection().GetCoordinates(cs), direction);
    EXPECT_EQ(refilled.GetPosition().GetCoordinates(cs), byValue.GetPosition().GetCoordinates(cs));
    EXPECT_EQ(refilled.GetDirection().GetCoordinates(Root()), byValue.GetDirection().GetCoordinates(Root()));
    EXPECT_EQ(refilled.GetPosition().GetCoordinates(Root()), byValue.GetPosition().GetCoordinates(Root()));
    // refilling a particle now held in another system takes cs again
    refilled.SetMomentum(c.px, c.py, c.pz, cs);
    EXPECT_EQ(refilled.GetDirection().GetCoordinateSystem(), cs);
    EXPECT_EQ(refilled.GetDirection().GetCoordinates(cs), direction);
  }
  Particle p = MakeParticle(Particle::eMuon, 1);
  // Plain numbers mean nothing without a system, so a null pointer must raise and not fall back on
  // the root or on the system held before.
  EXPECT_THROW(p.SetPosition(1, 2, 3, CoordinateSystemPtr()), CoordinateSystemException);
  EXPECT_THROW(p.SetMomentum(1, 2, 3, CoordinateSystemPtr()), CoordinateSystemException);
}


// The arithmetic of a particle's motion is that of the plain formulas, to
// the last bit, whatever the machine does it with.
TEST(Particle, MomentumArithmeticIsExact)
{
  unsigned int seed = 7;
  // A small generator with a fixed seed makes a failure repeatable. The unsigned multiplication
  // wraps by definition, and 16 bits from the middle of the state divided by 65536 give a value
  // from 0 up to, but not including, 1.
  const auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return ((seed >> 8) & 0xffff) / 65536.; };
  const int types[] = { Particle::eMuon, Particle::ePhoton, Particle::eProton, Particle::eIron, Particle::eElectron };
  for (int i = 0; i < 5000; ++i) {
    const int type = types[i % 5];
    // The exponent runs from -2 to just under 10, so the momenta range from far below to far above
    // the particle masses and both ends of the energy formula are reached.
    const double scale = std::pow(10., 12 * next() - 2);
    const double px = (next() - 0.5) * scale, py = (next() - 0.5) * scale, pz = -next() * scale;
    Particle p = MakeParticle(type, 0);
    p.SetMomentum(px, py, pz, Root());
    const double m = p.GetMass();
    // The order of operations is part of the expectation. Dividing by the length and multiplying
    // by its inverse can differ in the last bit, and EXPECT_EQ on doubles does not forgive that.
    const double p2 = px * px + py * py + pz * pz;
    const double length = std::sqrt(p2);
    EXPECT_EQ(p.GetKineticEnergy(), p2 / (std::sqrt(p2 + m * m) + m)) << px << " " << py << " " << pz;
    EXPECT_EQ(p.GetDirection().GetCoordinates(Root()), Triple(px / length, py / length, pz / length));
  }
}


// What readers refill in place stays as it was for every copy that shares
// it: a copy sees what the particle had when it was copied.
TEST(Particle, RefillsInPlaceUnlessACopySharesIt)
{
  Particle p = MakeParticle(Particle::eMuon, 1);
  p.SetProductionPoint(1, 2, 3, Root());
  // The address is kept to show that the second call overwrites the existing point in place and
  // does not allocate another.
  const Point* const own = &p.GetProductionPoint();
  p.SetProductionPoint(4, 5, 6, Root());
  EXPECT_EQ(&p.GetProductionPoint(), own);
  EXPECT_EQ(p.GetProductionPoint().GetCoordinates(Root()), Triple(4, 5, 6));
  const Particle copy = p;
  // The point now has two holders, so this call must give p a new one. Writing in place would turn
  // the copy's (4, 5, 6) into (7, 8, 9).
  p.SetProductionPoint(7, 8, 9, Root());
  EXPECT_EQ(copy.GetProductionPoint().GetCoordinates(Root()), Triple(4, 5, 6));
  EXPECT_EQ(p.GetProductionPoint().GetCoordinates(Root()), Triple(7, 8, 9));

  // a parent made where there was none is an undefined particle at rest
  Particle q = MakeParticle(Particle::eMuon, 1);
  // MakeOwnParent returns a parent that q alone holds: it creates one if there is none, keeps an
  // unshared one with its contents, and puts a new one in place of a shared one.
  Particle& mother = q.MakeOwnParent();
  EXPECT_TRUE(q.HasParent());
  EXPECT_EQ(mother.GetType(), Particle::eUndefined);
  EXPECT_EQ(mother.GetKineticEnergy(), 0);
  mother.SetProperties(ParticleProperties::Get(Particle::ePiPlus));
  mother.SetMomentum(0, 0, 1e9, Root());
  // The grandparent's weight of 3 serves as a mark, to show later that the whole chain has
  // survived in the copy.
  mother.MakeOwnParent().SetWeight(3);
  EXPECT_EQ(&q.MakeOwnParent(), &mother) << "nothing shares it: refilled in place";
  EXPECT_EQ(q.GetParent().GetType(), Particle::ePiPlus);
  EXPECT_NEAR(q.GetParent().GetMass(), 139.57039e6, 1);

  // a copy keeps the parent it shares; the particle gets a new one
  const Particle keep = q;
  // The replacement starts empty and takes over neither type nor grandparent, so a caller has to
  // fill it completely. From here on mother refers to the parent held by keep, no longer to q's.
  Particle& fresh = q.MakeOwnParent();
  EXPECT_NE(&fresh, &keep.GetParent());
  EXPECT_EQ(fresh.GetType(), Particle::eUndefined);
  EXPECT_FALSE(fresh.HasParent());
  EXPECT_EQ(keep.GetParent().GetType(), Particle::ePiPlus);
  EXPECT_EQ(keep.GetParent().GetParent().GetWeight(), 3);

  // a copy of the parent shares the grandparent only
  Particle r = MakeParticle(Particle::eMuon, 1);
  r.MakeOwnParent().MakeOwnParent().SetWeight(4);
  // This copies the parent object itself, so r's parent still has one holder while the grandparent
  // now has two. Hence r.MakeOwnParent() keeps its object, and the same call on the mother makes a
  // new one.
  const Particle parentCopy = r.GetParent();
  Particle& sameMother = r.MakeOwnParent();
  EXPECT_EQ(&sameMother, &r.GetParent());
  Particle& newGrandmother = sameMother.MakeOwnParent();
  newGrandmother.SetWeight(5);
  EXPECT_EQ(parentCopy.GetParent().GetWeight(), 4);
  EXPECT_EQ(r.GetParent().GetParent().GetWeight(), 5);

  // no parent, no production point: the getters raise
  const Particle none = MakeParticle(Particle::eMuon, 1);
  EXPECT_THROW(none.GetParent(), NonExistentComponentException);
  EXPECT_THROW(none.GetProductionPoint(), NonExistentComponentException);
}


TEST(ParticleProperties, CodesNamesAndMasses)
{
  // The code is 1000000000 + 1000 Z + A with the charge given first, so (26, 56) becomes
  // 1000026056.
  EXPECT_EQ(Particle::NucleusCode(26, 56), Particle::eIron);
  EXPECT_EQ(NucleusProperties::TypeCode(26, 56), Particle::eIron);
  EXPECT_EQ(Particle::NucleusCode(1, 1), 1000001001);
  EXPECT_EQ(Particle::NucleusCode(0, 1), 1000000001);
  // The charge may not exceed the nucleon number or be negative, and A has to fit in three digits:
  // (1, 1000) would add up to 1000002000, which reads as Z = 2 with no nucleons.
  EXPECT_THROW(Particle::NucleusCode(3, 2), NonExistentComponentException);
  EXPECT_THROW(Particle::NucleusCode(-1, 4), NonExistentComponentException);
  EXPECT_THROW(Particle::NucleusCode(1, 1000), NonExistentComponentException);

  // Masses are in eV. A tolerance of 0 demands an exact zero, and the heavier nuclei are compared
  // to within 0.5 or 1 percent.
  struct Case { int type; const char* name; double mass; double tolerance; };
  const Case cases[] = {
    { 0, "undefined", 0, 0 },
    { 13, "mu-", 105.6583755e6, 1 },
    { -11, "e+", 0.51099895e6, 1 },
    { 22, "gamma", 0, 0 },
    { 2212, "proton", 938.27208816e6, 1 },
    { 1000001001, "H1", 938.27208816e6, 1 },
    { Particle::eIron, "Fe56", 52.0894e9, 0.005 * 52.0894e9 },
    { 1000002004, "He4", 3.7274e9, 0.01 * 3.7274e9 },
    { 1000001002, "H2", 1.8756e9, 0.01 * 1.8756e9 },
    { 1000092238, "U238", 221.696e9, 0.005 * 221.696e9 },
    { 9999, "unknown", 0, 0 },
    { 1000026000, "unknown", 0, 0 },  // no nucleons
    { 1000003002, "unknown", 0, 0 },  // Z above A
    { 1001000000, "unknown", 0, 0 },  // beyond the nucleus codes
    { 999999999, "unknown", 0, 0 }
  };
  for (const Case& c : cases) {
    // A code without properties does not raise: the particle keeps the number it was given and
    // reports the name "unknown" and mass 0.
    const Particle p = MakeParticle(c.type, 1);
    EXPECT_EQ(p.GetType(), c.type);
    EXPECT_EQ(p.GetName(), c.name) << c.type;
    EXPECT_NEAR(p.GetMass(), c.mass, c.tolerance) << c.type;
  }
  // one shared object per known code
  EXPECT_EQ(ParticleProperties::Get(13), ParticleProperties::Get(13));
  EXPECT_EQ(ParticleProperties::Get(Particle::eIron), ParticleProperties::Get(Particle::eIron));
  // the Omega baryons are 3334 in the numbering scheme; 3332 is no particle
  EXPECT_TRUE(ParticleProperties::IsKnown(-3334));
  EXPECT_EQ(Particle::eOmegaMinus, 3334);
  EXPECT_EQ(ParticleProperties::Get(Particle::eOmegaMinus)->GetName(), "omega-");
  EXPECT_NEAR(ParticleProperties::Get(Particle::eAntiOmegaMinus)->GetMass(), 1672.45e6, 1);
  EXPECT_FALSE(ParticleProperties::IsKnown(3332));
  EXPECT_FALSE(ParticleProperties::IsKnown(9999));
}


TEST(Photon, GettersReturnCopies)
{
  Photon photon(Point(1, 2, 3, Root()), Vector(0, 0, 1, Root()), 350, 0.5, 4);
  photon.SetTime(TimeInterval(12));
  // Moving p by 10 along x must leave the photon at x = 1, so the returned point may share no
  // state that += could change.
  Point p = photon.GetPosition();
  p += Vector(10, 0, 0, Root());
  EXPECT_EQ(photon.GetPosition().GetX(Root()), 1);
  EXPECT_EQ(photon.GetWavelength(), 350);
  EXPECT_EQ(photon.GetWeight(), 0.5);
  EXPECT_EQ(photon.GetSource(), 4);
  EXPECT_EQ(photon.GetTime().GetInterval(), 12);
}


namespace {

  // A file of n particles whose external system is the core system turned
  // by 90 degrees about z.
  class FakeFile : public VShowerFileParticleIterator {
  public:
    explicit FakeFile(const int n) : fN(n) { }

    Particle*
    GetOneParticle()
      override
    {
      // A null pointer is how the reader reports the end of the file.
      if (fNext >= fN)
        return nullptr;
      const CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();
      // Position x and time both equal the running index, so the place of a particle tells which
      // record it came from.
      fCurrent = Particle(Particle::eMuon, Particle::eShower, Point(fNext, 0, 0, cs),
                          Vector(0, 0, -1, cs), TimeInterval(fNext), 1, 1e9);
      ++fNext;
      // The pointer refers to a member that the next call overwrites, so a caller must neither
      // delete it nor expect it to keep its contents.
      return &fCurrent;
    }

    // Rewinds are counted so that the test can tell how often a walk started the file over.
    void Rewind() override { fNext = 0; ++fRewinds; }

    CoordinateSystemPtr
    ComputeExternalShowerCoordinateSystem(const CoordinateSystemPtr& cs)
      override
    {
      // After a quarter turn the external x axis lies along the core's y axis: (2, 0, 0) here is
      // (0, 2, 0) in the core system.
      return TransformerConstructor<DerivedCSPolicy>::RotationZ(3.14159265358979323846 / 2, cs);
    }

    int fN;
    int fNext = 0;
    int fRewinds = 0;
    Particle fCurrent;
  };

}


TEST(ShowerParticleList, WalksTheFileThroughTheInterface)
{
  FakeFile file(3);
  ShowerParticleList list;
  EXPECT_EQ(list.ParticlesBegin(), list.ParticlesEnd());  // no interface: empty

  list.SetFileInterface(&file);
  EXPECT_THROW(list.ParticlesBegin(), CoordinateSystemException);  // nowhere to place them

  const CoordinateSystemPtr core = TransformerConstructor<DerivedCSPolicy>::Translation(Vector(5, 5, 0, Root()), Root());
  // A walk needs both the file interface and the core system; with the interface alone,
  // ParticlesBegin raised above.
  list.SetCoreLocalCoordinateSystem(core);
  for (int walk = 0; walk < 2; ++walk) {
    std::vector<double> ys;
    for (ShowerParticleList::ParticleIterator it = list.ParticlesBegin(); it != list.ParticlesEnd(); ++it)
      ys.push_back(it->GetPosition().GetY(core));
    // ASSERT stops the test here on a wrong count, since ys[2] would otherwise be read out of
    // range.
    ASSERT_EQ(ys.size(), 3u);
    // x of the turned system is y of the core system
    EXPECT_NEAR(ys[2], 2, 1e-15);
    // One rewind per walk: ParticlesBegin starts the file over, while the repeated calls of
    // ParticlesEnd do not. The count of 1 after the first walk also shows that the call which
    // raised had not touched the file.
    EXPECT_EQ(file.fRewinds, walk + 1);
  }
  ShowerParticleList::ParticleIterator end = list.ParticlesEnd();
  // The end iterator refuses to be read or advanced, so running past the end raises and yields no
  // stale particle.
  EXPECT_THROW(*end, NonExistentComponentException);
  EXPECT_THROW(++end, NonExistentComponentException);

  // copies of the list read through the same interface
  const ShowerParticleList copy = list;
  EXPECT_EQ(copy.GetFileInterface(), &file);
  // The file object is a local passed by address, so the lists merely refer to it and it has to
  // outlive them. As they also share its read position, walks through two lists should not be
  // interleaved.
  EXPECT_EQ(std::distance(copy.ParticlesBegin(), copy.ParticlesEnd()), 3);
}
