/*
 * Checks how points and vectors behave when they are read in coordinate systems that form a tree
 * below a common root. Reading an object in a system re-expresses it there and leaves it there,
 * even if it is const, so the order of reads matters in many of these tests. The fixture provides
 * the root and two derived frames. From there the tests go through translation, rotation,
 * composition, arithmetic between systems and the refusal of null handles.
 */
#include <gtest/gtest.h>

#include <utl/AxialVector.h>
#include <utl/CoordinateTransformer.h>
#include <utl/Point.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <cmath>
#include <functional>
#include <random>

using namespace utl;

namespace {

  typedef TransformerConstructor<DerivedCSPolicy> CS;

  const double kPi = 3.14159265358979323846;

  // A frame well away from the root, turned and shifted, with a second
  // frame derived from it: the usual site/shower arrangement.
  struct Frames : public ::testing::Test {
    // Members are initialised in the order of declaration, so root has to come before fA and fA
    // before fB.
    CoordinateSystemPtr fRoot = CoordinateTransformer::GetRootCoordinateSystem();
    // The calls nest from the inside out: the shift is made first, and the rotation is then
    // applied to the shifted frame.
    CoordinateSystemPtr fA = CS::RotationZ(0.3, CS::Translation(Vector(1000, -2000, 500, fRoot), fRoot));
    CoordinateSystemPtr fB = CS::RotationY(0.7, CS::RotationZ(-1.1, fA));
  };

}


TEST_F(Frames, ReadInOwnSystemKeepsComponentsExactly)
{
  // No transformation is needed in the object's own system, so the comparison is exact. The tiny y
  // component would vanish if it were ever added to the others in a rotation.
  const Vector v(0.1, 1e-300, -7.25, fA);
  EXPECT_EQ(v.GetX(fA), 0.1);
  EXPECT_EQ(v.GetY(fA), 1e-300);
  EXPECT_EQ(v.GetZ(fA), -7.25);
  EXPECT_TRUE(v.SameCoordinateSystem(fA));
}


TEST_F(Frames, ReadingInAnotherSystemReExpressesAndRoundTrips)
{
  const Point p(1, 2, 3, fA);
  // This read moves the stored components from fA to fB, which the next two checks make visible.
  const double y = p.GetY(fB);
  EXPECT_TRUE(p.SameCoordinateSystem(fB));
  EXPECT_FALSE(p.SameCoordinateSystem(fA));
  // The point is already in fB, so a second read gives the identical number.
  EXPECT_EQ(p.GetY(fB), y);
  EXPECT_NEAR(p.GetX(fA), 1, 1e-12);
  EXPECT_NEAR(p.GetY(fA), 2, 1e-12);
  EXPECT_NEAR(p.GetZ(fA), 3, 1e-12);

  // TransformedVector leaves the object alone
  const Vector v(1, 0, 0, fA);
  // The result is dropped on purpose; what counts is that v stays in fA, unlike after a read.
  v.TransformedVector(fRoot);
  EXPECT_TRUE(v.SameCoordinateSystem(fA));
}


TEST_F(Frames, SystemsAreComparedByIdentity)
{
  // Built with the same numbers as fA, yet a separate system. A copied handle, in contrast, refers
  // to the same one.
  const CoordinateSystemPtr twin = CS::RotationZ(0.3, CS::Translation(Vector(1000, -2000, 500, fRoot), fRoot));
  const Point p(1, 2, 3, fA);
  EXPECT_FALSE(p.SameCoordinateSystem(twin));
  const CoordinateSystemPtr copy = fA;
  EXPECT_TRUE(p.SameCoordinateSystem(copy));
}


TEST_F(Frames, PointsFollowOriginShiftsVectorsDoNot)
{
  const CoordinateSystemPtr shifted = CS::Translation(Vector(10, 20, 30, fA), fA);
  const Point p(11, 22, 33, fA);
  const Vector v(11, 22, 33, fA);
  // The new origin lies at (10, 20, 30), so the point reads 11 - 10 = 1 and so on. A vector has no
  // position and keeps its components exactly.
  EXPECT_NEAR(p.GetX(shifted), 1, 1e-12);
  EXPECT_NEAR(p.GetY(shifted), 2, 1e-12);
  EXPECT_NEAR(p.GetZ(shifted), 3, 1e-12);
  EXPECT_EQ(v.GetX(shifted), 11);
  EXPECT_EQ(v.GetY(shifted), 22);
  EXPECT_EQ(v.GetZ(shifted), 33);
}


TEST_F(Frames, RotationsTurnAxesRightHanded)
{
  // turning the axes by +90 degrees about z makes the old y axis the new -x
  const CoordinateSystemPtr z90 = CS::RotationZ(kPi / 2, fA);
  const Vector ey(0, 1, 0, fA);
  // The x axis of the turned frame lies along the old y axis, so the old y axis reads (1, 0)
  // there. The second half checks the same turn in the other direction.
  EXPECT_NEAR(ey.GetX(z90), 1, 1e-15);
  EXPECT_NEAR(ey.GetY(z90), 0, 1e-15);
  const Vector newX(1, 0, 0, z90);
  EXPECT_NEAR(newX.GetX(fA), 0, 1e-15);
  EXPECT_NEAR(newX.GetY(fA), 1, 1e-15);

  // azimuth about z, then zenith about the new y: z axis along (theta, phi)
  const double theta = 0.6;
  const double phi = 2.5;
  // The inner rotation comes first, so the outer one turns about the y axis that already carries
  // the azimuth. Swapping the two would give a different axis.
  const CoordinateSystemPtr shower = CS::RotationY(theta, CS::RotationZ(phi, fA));
  const Vector axis(0, 0, 1, shower);
  EXPECT_NEAR(axis.GetX(fA), std::sin(theta) * std::cos(phi), 1e-14);
  EXPECT_NEAR(axis.GetY(fA), std::sin(theta) * std::sin(phi), 1e-14);
  EXPECT_NEAR(axis.GetZ(fA), std::cos(theta), 1e-14);
  EXPECT_NEAR(axis.GetCosTheta(fA), std::cos(theta), 1e-14);
  EXPECT_NEAR(axis.GetTheta(fA), theta, 1e-14);
  // The angle can be compared directly because 2.5 lies between -pi and pi.
  EXPECT_NEAR(axis.GetPhi(fA), phi, 1e-14);
}


TEST_F(Frames, TransformationsComposeAcrossTheTree)
{
  // Systems on two branches of the tree: going A->B->C must agree with
  // going A->C directly, for points and vectors.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> angle(-3, 3);
  std::uniform_real_distribution<double> len(-1e4, 1e4);
  // System c hangs below fA and d below the root, so going between them leads up one branch and
  // down another. The order in which the arguments draw random numbers is left to the compiler,
  // but the checks hold for whatever values result.
  const CoordinateSystemPtr c = CS::RotationX(angle(gen), CS::Translation(Vector(len(gen), len(gen), len(gen), fA), fA));
  const CoordinateSystemPtr d = CS::RotationZ(angle(gen), CS::Translation(Vector(len(gen), 3, 4, fRoot), fRoot));
  const CoordinateSystemPtr systems[] = { fRoot, fA, fB, c, d };
  for (int i = 0; i < 50; ++i) {
    // The indices run through the 25 pairs of start and intermediate system twice in 50 rounds.
    // The target follows from the start: for i = 7 the path is fB, fA, and back to fB as (21 + 1)
    // % 5 = 2.
    const CoordinateSystemPtr& from = systems[i % 5];
    const CoordinateSystemPtr& via = systems[(i / 5) % 5];
    const CoordinateSystemPtr& to = systems[(i * 3 + 1) % 5];
    const double x = len(gen), y = len(gen), z = len(gen);
    // Two equal points are needed, since reading one re-expresses it; the direct one must not pass
    // through the intermediate system.
    const Point direct(x, y, z, from);
    const Point indirect(x, y, z, from);
    indirect.TransformTo(via);
    // Coordinates reach 1e4, so the tolerance leaves room for rounding over several steps.
    EXPECT_NEAR(direct.GetX(to), indirect.GetX(to), 1e-8);
    EXPECT_NEAR(direct.GetY(to), indirect.GetY(to), 1e-8);
    EXPECT_NEAR(direct.GetZ(to), indirect.GetZ(to), 1e-8);
    const Vector v(x, y, z, from);
    // The length is taken before any move, as neither rotation nor translation may change it.
    const double mag = v.GetMag();
    v.TransformTo(via);
    EXPECT_NEAR(v.GetMag(), mag, 1e-10);
    v.TransformTo(to);
    EXPECT_NEAR(v.GetMag(), mag, 1e-10);
  }
}


TEST_F(Frames, PointMinusVectorReExpressesTheVector)
{
  const Point p(1, 2, 3, fA);
  const Vector v(0.5, -1, 2, fB);
  const double vx = v.GetX(fA), vy = v.GetY(fA), vz = v.GetZ(fA);
  // The reads above left v in fA. It is put back into fB so that the subtraction has a conversion
  // to do.
  v.TransformTo(fB);

  const Point q = p - v;
  // The subtraction works in the system of the point and leaves the vector re-expressed there.
  EXPECT_TRUE(v.SameCoordinateSystem(fA));
  EXPECT_TRUE(q.SameCoordinateSystem(fA));
  EXPECT_NEAR(q.GetX(fA), 1 - vx, 1e-12);
  EXPECT_NEAR(q.GetY(fA), 2 - vy, 1e-12);
  EXPECT_NEAR(q.GetZ(fA), 3 - vz, 1e-12);

  // and back: the difference of the two points is the vector again
  const Vector back = p - q;
  EXPECT_TRUE(back.IsCloseTo(v, 1e-12));
  EXPECT_TRUE((q + v).IsCloseTo(p, 1e-12));
}


TEST_F(Frames, ScalingKeepsTheVectorsSystem)
{
  const Vector v(1, 2, 3, fB);
  const Vector twice = 2. * v;
  const Vector half = v / 2.;
  // Scaling needs no common system, so neither the operand nor the results leave fB and the values
  // are exact.
  EXPECT_TRUE(v.SameCoordinateSystem(fB));
  EXPECT_TRUE(twice.SameCoordinateSystem(fB));
  EXPECT_TRUE(half.SameCoordinateSystem(fB));
  EXPECT_EQ(twice.GetY(fB), 4);
  EXPECT_EQ(half.GetZ(fB), 1.5);
}


TEST_F(Frames, VectorAlgebra)
{
  const Vector x(1, 0, 0, fA);
  const Vector y(0, 1, 0, fA);
  // Moves one operand away so that the dot product has to bring the two together first.
  x.TransformTo(fB);
  EXPECT_NEAR(x * y, 0, 1e-15);
  const Vector z = x.Cross(y);
  EXPECT_TRUE(z.IsCloseTo(Vector(0, 0, 1, fA), 1e-14));
  // A vector of length 5, which becomes (0.6, 0.8, 0).
  Vector u(3, 4, 0, fA);
  u.Normalize();
  EXPECT_DOUBLE_EQ(u.GetMag(), 1);
  EXPECT_LT((-u + u).GetMag(), 1e-15);
}


TEST_F(Frames, AxialVectorConvertsWithSameComponents)
{
  const AxialVector a(1, 2, 3, fB);
  // The conversion takes over components and system unchanged, hence the exact comparisons.
  const Vector v = a;
  EXPECT_TRUE(v.SameCoordinateSystem(fB));
  EXPECT_EQ(v.GetX(fB), 1);
  EXPECT_EQ(v.GetZ(fB), 3);
  // rotations turn axial vectors like vectors
  EXPECT_NEAR(a.GetX(fA), Vector(1, 2, 3, fB).GetX(fA), 1e-14);
}


TEST_F(Frames, DefaultObjectsAreTheRootOrigin)
{
  const Point p;
  const Vector v;
  // Objects made without arguments are attached to the root and can be read at once.
  EXPECT_TRUE(p.SameCoordinateSystem(fRoot));
  EXPECT_TRUE(v.SameCoordinateSystem(fRoot));
  EXPECT_EQ(p.GetX(fRoot), 0);
  EXPECT_EQ(v.GetMag(), 0);
}


TEST_F(Frames, CoordinateTypeTags)
{
  // Radius 2 with both angles at 90 degrees lies on the y axis.
  const Vector s(2, kPi / 2, kPi / 2, fA, Vector::kSpherical);
  EXPECT_NEAR(s.GetX(fA), 0, 1e-15);
  EXPECT_NEAR(s.GetY(fA), 2, 1e-15);
  EXPECT_NEAR(s.GetZ(fA), 0, 1e-15);
  // Radius 2 at an angle of 180 degrees gives x = -2, and the height 5 passes through as z.
  const Point c(2, kPi, 5, fA, Point::kCylindrical);
  EXPECT_NEAR(c.GetX(fA), -2, 1e-15);
  EXPECT_NEAR(c.GetZ(fA), 5, 1e-15);
  const Point k(1, 2, 3, fA, Point::kCartesian);
  EXPECT_EQ(k.GetY(fA), 2);
}


TEST(CoordinateSystem, NullHandleIsRefused)
{
  const CoordinateSystemPtr null;
  // Runs one action and expects the null handle exception with its exact text. A missing exception
  // is reported without ending the test, so the remaining actions still run.
  const auto check = [](const std::function<void()>& make) {
    try {
      make();
      ADD_FAILURE() << "no exception";
    } catch (const CoordinateSystemException& e) {
      EXPECT_STREQ(e.what(), "NULL coordinate system pointer;");
      EXPECT_EQ(e.GetExceptionName(), "Exception in coordinate system handling");
      // The name must stay the same when asked for through the base class, which is how a general
      // handler would see it.
      const GeometryException& base = e;
      EXPECT_EQ(base.GetExceptionName(), "Exception in coordinate system handling");
    }
  };
  check([&] { Vector(1, 2, 3, null); });
  check([&] { Point(1, 2, 3, null); });
  check([&] { AxialVector(1, 2, 3, null); });
  check([&] { CoordinateSystemValid(null); });
  check([&] { TransformerConstructor<DerivedCSPolicy>::RotationZ(1, null); });
  // reading in a null system, or reading an object made without a system,
  // raises instead of crashing
  const Point p;
  check([&] { p.GetX(null); });
  // Construction from a bare point accepts the null handle, so it stands outside the check; the
  // exception comes with the first read.
  const Point orphan(HepGeom::Point3D<double>(1, 2, 3), null);
  check([&] { orphan.GetX(CoordinateTransformer::GetRootCoordinateSystem()); });
}
