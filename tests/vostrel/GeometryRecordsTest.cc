// Persisted vectors, points, photons and particles: components in the site
// coordinate system, the parent chain, what is rebuilt from the type code.
#include <io/Particle_ROOT.h>
#include <io/Photon_ROOT.h>
#include <io/Point_ROOT.h>
#include <io/Vector_ROOT.h>

#include <det/Detector.h>
#include <utl/AxialVector.h>
#include <utl/Particle.h>
#include <utl/Photon.h>
#include <utl/Point.h>
#include <utl/TransformerConstructor.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/Vector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

  // Common reference for these tests: inputs are built in this system and results are read in it,
  // so plain numbers can be compared whatever system an object carries internally.
  utl::CoordinateSystemPtr
  Site()
  {
    return det::Detector::GetInstance().GetSiteCoordinateSystem();
  }


  // The tolerance is absolute. It is needed because turning by M_PI / 2 is not an exact quarter
  // turn in doubles: the cosine comes out near 6e-17, not 0.
  void
  ExpectComponents(const double x, const double y, const double z, const utl::Vector& v)
  {
    EXPECT_NEAR(x, v.GetX(Site()), 1e-9);
    EXPECT_NEAR(y, v.GetY(Site()), 1e-9);
    EXPECT_NEAR(z, v.GetZ(Site()), 1e-9);
  }


  // Overload for points, chosen by the type of the last argument.
  void
  ExpectComponents(const double x, const double y, const double z, const utl::Point& p)
  {
    EXPECT_NEAR(x, p.GetX(Site()), 1e-9);
    EXPECT_NEAR(y, p.GetY(Site()), 1e-9);
    EXPECT_NEAR(z, p.GetZ(Site()), 1e-9);
  }

}


TEST(GeometryRecords, VectorsAndPointsInTheSiteSystem)
{
  const utl::Vector v(1, 2, 3, Site());
  utl::Vector back;
  // The temporary record lives until the end of this statement, which is long enough for Fill to
  // copy the components out.
  EXPECT_EQ(0, io::Vector_ROOT(&v).Fill(&back));
  // The target was default-constructed, so Fill also has to give it the site coordinate system.
  EXPECT_TRUE(back.SameCoordinateSystem(Site()));
  ExpectComponents(1, 2, 3, back);

  // Given in a system turned by 90 degrees about z: stored as site components.
  const utl::CoordinateSystemPtr turned =
    utl::TransformerConstructor<utl::DerivedCSPolicy>::RotationZ(M_PI / 2, Site());
  // The x axis of the turned system is the y axis of the site, hence (0, 1, 0) below. Had the
  // record kept the components as given, the result would be (1, 0, 0).
  const utl::Vector x(1, 0, 0, turned);
  io::Vector_ROOT fromTurned(&x);
  fromTurned.Fill(&back);
  ExpectComponents(0, 1, 0, back);

  utl::AxialVector axial;
  // The same record can fill an axial vector, with the same conversion to site components.
  EXPECT_EQ(0, fromTurned.Fill(&axial));
  EXPECT_NEAR(1, axial.GetY(Site()), 1e-9);

  io::Vector_ROOT assigned;
  assigned = fromTurned;
  assigned.Fill(&back);
  ExpectComponents(0, 1, 0, back);

  // In site components x is minus the turned y and y is the turned x: (-4, 5.5) becomes (-5.5,
  // -4). The height of 1e6 lies along the rotation axis and is unchanged.
  const utl::Point p(-4, 5.5, 1e6, turned);
  utl::Point pointBack;
  EXPECT_EQ(0, io::Point_ROOT(&p).Fill(&pointBack));
  ExpectComponents(-5.5, -4, 1e6, pointBack);

  // Null targets are left alone.
  EXPECT_EQ(0, io::Point_ROOT(&p).Fill(static_cast<utl::Point*>(nullptr)));
  EXPECT_EQ(0, fromTurned.Fill(static_cast<utl::Vector*>(nullptr)));
  // A default-constructed point record stands for the origin, so filling from it gives zeros.
  utl::Point origin;
  io::Point_ROOT().Fill(&origin);
  ExpectComponents(0, 0, 0, origin);
}


TEST(GeometryRecords, PhotonRoundTrip)
{
  utl::Photon in;
  in.SetWeight(2.5);
  in.SetSource(3);
  in.SetWavelength(357);
  in.SetPosition(utl::Point(1, 2, 3, Site()));
  in.SetDirection(utl::Vector(0, 0, -1, Site()));
  in.SetTime(utl::TimeInterval(42.5));
  // The record refers to position and direction through pointers to further records. Filling from
  // the copy, not from the original, checks that copy construction brings those along with the
  // plain numbers.
  io::Photon_ROOT record(&in);
  io::Photon_ROOT copy(record);
  utl::Photon out;
  EXPECT_EQ(0, copy.Fill(&out));
  EXPECT_EQ(2.5, out.GetWeight());
  EXPECT_EQ(3, out.GetSource());
  EXPECT_EQ(357, out.GetWavelength());
  EXPECT_EQ(42.5, out.GetTime().GetInterval());
  ExpectComponents(1, 2, 3, out.GetPosition());
  ExpectComponents(0, 0, -1, out.GetDirection());
}


TEST(GeometryRecords, ParticleWithTwoAncestorsAndProductionPoint)
{
  // Constructor arguments are type, source, position, direction, time, weight and kinetic energy.
  // The values differ between the three generations, so a mix-up of levels in the chain fails.
  const utl::Particle grandParent(utl::Particle::eProton, utl::Particle::eShower,
                                  utl::Point(0, 0, 3000, Site()), utl::Vector(0, 0, -1, Site()),
                                  utl::TimeInterval(-50), 1, 1e18);
  utl::Particle parent(utl::Particle::ePiPlus, utl::Particle::eShower,
                       utl::Point(0, 10, 2000, Site()), utl::Vector(0, 1, 0, Site()),
                       utl::TimeInterval(-20), 2, 1e12);
  // The chain is linked from the oldest particle down: the parent already has its own parent when
  // it is given to the muon.
  parent.SetParent(grandParent);
  utl::Particle muon(utl::Particle::eMuon, utl::Particle::eShowerFromMuonDecay,
                     utl::Point(5, 6, 7, Site()), utl::Vector(1, 0, 0, Site()),
                     utl::TimeInterval(12.5), 30, 2e9);
  muon.SetParent(parent);
  muon.SetProductionPoint(utl::Point(5, 6, 1500, Site()));

  const io::Particle_ROOT record(muon);
  io::Particle_ROOT copy;
  // Assignment onto an empty record has to bring the whole ancestor chain and the production
  // point; the original record is not used for filling.
  copy = record;
  utl::Particle out;
  EXPECT_EQ(0, copy.Fill(out));

  EXPECT_EQ(utl::Particle::eMuon, out.GetType());
  // Name and mass were never passed in. They are compared with what the input particle reports for
  // its type.
  EXPECT_EQ(muon.GetName(), out.GetName());
  EXPECT_EQ(muon.GetMass(), out.GetMass());
  EXPECT_EQ(utl::Particle::eShowerFromMuonDecay, out.GetSource());
  EXPECT_EQ(12.5, out.GetTime().GetInterval());
  EXPECT_EQ(30, out.GetWeight());
  EXPECT_EQ(2e9, out.GetKineticEnergy());
  ExpectComponents(5, 6, 7, out.GetPosition());
  ExpectComponents(1, 0, 0, out.GetDirection());
  ASSERT_TRUE(out.HasProductionPoint());
  ExpectComponents(5, 6, 1500, out.GetProductionPoint());

  ASSERT_TRUE(out.HasParent());
  const utl::Particle& p = out.GetParent();
  EXPECT_EQ(utl::Particle::ePiPlus, p.GetType());
  EXPECT_EQ(-20, p.GetTime().GetInterval());
  EXPECT_EQ(2, p.GetWeight());
  EXPECT_EQ(1e12, p.GetKineticEnergy());
  ExpectComponents(0, 10, 2000, p.GetPosition());
  ExpectComponents(0, 1, 0, p.GetDirection());
  // A production point belongs to a single particle. The muon has one, and the parent must not
  // inherit it.
  EXPECT_FALSE(p.HasProductionPoint());

  ASSERT_TRUE(p.HasParent());
  const utl::Particle& g = p.GetParent();
  EXPECT_EQ(utl::Particle::eProton, g.GetType());
  EXPECT_EQ(1e18, g.GetKineticEnergy());
  ExpectComponents(0, 0, 3000, g.GetPosition());
  // The chain has to end here. The first generation was given no parent.
  EXPECT_FALSE(g.HasParent());
}


TEST(GeometryRecords, ParticleWithoutParentOrProductionPoint)
{
  const utl::Particle in(utl::Particle::eElectron, utl::Particle::eBackground,
                         utl::Point(1, 1, 1, Site()), utl::Vector(0, 0, 1, Site()),
                         utl::TimeInterval(1), 1, 1e6);
  utl::Particle out;
  // The target gets a production point beforehand so that the test can tell replacing from
  // merging: a Fill that only set stored parts would leave the point at (9, 9, 9).
  out.SetProductionPoint(utl::Point(9, 9, 9, Site()));
  io::Particle_ROOT(in).Fill(out);
  EXPECT_EQ(utl::Particle::eElectron, out.GetType());
  EXPECT_FALSE(out.HasParent());
  // The assigned particle has none; the stored record has none to set.
  EXPECT_FALSE(out.HasProductionPoint());
}


TEST(GeometryRecords, EmptyParticleRecordLeavesTheTargetAlone)
{
  const utl::Particle in(utl::Particle::eNeutron, utl::Particle::eShower,
                         utl::Point(1, 2, 3, Site()), utl::Vector(0, 0, 1, Site()),
                         utl::TimeInterval(5), 7, 1e3);
  // The target starts as a full particle. A default-constructed particle record changes nothing in
  // it, unlike a default-constructed point record, which writes zeros.
  utl::Particle out = in;
  io::Particle_ROOT().Fill(out);
  EXPECT_EQ(utl::Particle::eNeutron, out.GetType());
  EXPECT_EQ(7, out.GetWeight());
  ExpectComponents(1, 2, 3, out.GetPosition());
}
