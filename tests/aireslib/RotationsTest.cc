// Rotations into the frame of a reference direction and random deflections
// around it, on the AIRES library's own random generator.

#include <io/AiresLibrary/mathutils0.h>
#include <io/AiresLibrary/random0.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace aires;
using std::vector;

namespace {

  // The library takes a pointer to three consecutive reals. The tests pass &v.fX for it, so the
  // members must stay three doubles in this order with nothing between them.
  struct V3 {
    double fX;
    double fY;
    double fZ;
  };

  double Dot(const V3& a, const V3& b) { return a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ; }
  double Length(const V3& a) { return std::sqrt(Dot(a, a)); }
  V3 Scaled(const V3& a, const double s) { return { s * a.fX, s * a.fY, s * a.fZ }; }

  V3
  Unit(const V3& a)
  {
    return Scaled(a, 1 / Length(a));
  }

  // Works on a copy, because mrotate overwrites the vector it is given. The result has length 1
  // whatever the length of v, so it is compared with Unit(v).
  V3
  Rotated(const V3& u, const V3& v)
  {
    double w[3] = { v.fX, v.fY, v.fZ };
    mrotate(&u.fX, 1, 3, w);
    return { w[0], w[1], w[2] };
  }

  // Close to the z axis the frame is built from 1 - uz^2, which loses
  // digits: the references lie no closer than 0.02.
  void
  ExpectNear(const V3& expected, const V3& actual, const double tolerance = 1e-13)
  {
    EXPECT_NEAR(expected.fX, actual.fX, tolerance);
    EXPECT_NEAR(expected.fY, actual.fY, tolerance);
    EXPECT_NEAR(expected.fZ, actual.fZ, tolerance);
  }

  const V3 kReferences[] = {
    Unit({ 0.3, -0.4, 0.866 }), Unit({ -0.9, 0.1, -0.2 }), Unit({ 0, 1, 0 }),
    Unit({ 0.01, 0.02, -1 }), Unit({ 0.6, 0.8, 0 }), Unit({ -0.2, -0.3, -0.93 })
  };

  // Several lengths differ from 1, such as 13 for { -3, 4, 12 }, so that a missing normalization
  // shows up.
  const V3 kLocals[] = {
    { 1, 0, 0 }, { 0, 1, 0 }, { 0.2, -0.7, 0.5 }, { -3, 4, 12 }, { 0.1, 0.1, -0.99 }
  };

}


TEST(AiresRotation, IntoTheFrameAndBackIsUnchanged)
{
  for (const V3& u : kReferences) {
    SCOPED_TRACE(testing::Message() << u.fX << " " << u.fY << " " << u.fZ);
    // The frame's axes: the local third axis is u itself.
    const V3 e1 = Rotated(u, { 1, 0, 0 });
    const V3 e2 = Rotated(u, { 0, 1, 0 });
    const V3 e3 = Rotated(u, { 0, 0, 1 });
    ExpectNear(u, e3);
    EXPECT_NEAR(0, Dot(e1, e2), 1e-13);
    EXPECT_NEAR(0, Dot(e1, e3), 1e-13);
    EXPECT_NEAR(0, Dot(e2, e3), 1e-13);
    for (const V3& l : kLocals) {
      const V3 w = Rotated(u, l);
      EXPECT_NEAR(1, Length(w), 1e-15);
      // The way back is a projection on the three axes, which gives the local components again if
      // the axes are orthogonal. { -3, 4, 12 } returns as { -3/13, 4/13, 12/13 }.
      ExpectNear(Unit(l), { Dot(w, e1), Dot(w, e2), Dot(w, e3) });
    }
  }
}


TEST(AiresRotation, AlongTheZAxis)
{
  for (const V3& l : kLocals) {
    ExpectNear(Unit(l), Rotated({ 0, 0, 1 }, l), 1e-15);
    const V3 unit = Unit(l);
    // For the downward axis the frame is turned half way round x: x stays, while y and z change
    // sign.
    ExpectNear({ unit.fX, -unit.fY, -unit.fZ }, Rotated({ 0, 0, -1 }, l), 1e-15);
  }
  // A vector along the local third axis is u, with its sign.
  for (const V3& u : kReferences) {
    ExpectNear(u, Rotated(u, { 0, 0, 1 }), 1e-15);
    // The length 2 is lost but the sign is kept, which gives -u.
    ExpectNear(Scaled(u, -1), Rotated(u, { 0, 0, -2 }), 1e-15);
  }
}


TEST(AiresRotation, SeveralVectorsAtTheirLeadingDimension)
{
  const V3& u = kReferences[0];
  // Three vectors five reals apart; the reals in between stay.
  vector<double> v = { 1, 0, 0, -1, -1, 0, 2, 0, -1, -1, 0, 0, 3 };
  // The vectors start at 0, 5 and 10. The last one needs only its own three reals, so 13 values
  // are enough.
  mrotate(&u.fX, 3, 5, v.data());
  ExpectNear(Rotated(u, { 1, 0, 0 }), { v[0], v[1], v[2] });
  ExpectNear(Rotated(u, { 0, 2, 0 }), { v[5], v[6], v[7] });
  ExpectNear(Rotated(u, { 0, 0, 3 }), { v[10], v[11], v[12] });
  EXPECT_EQ(-1, v[3]);
  EXPECT_EQ(-1, v[4]);
  EXPECT_EQ(-1, v[8]);
  EXPECT_EQ(-1, v[9]);

  // No vectors: nothing happens. A negative leading dimension is 0: the
  // one vector is rotated n times over.
  vector<double> w = { 0.5, 0.5, 0.5 };
  mrotate(&u.fX, 0, 3, w.data());
  mrotate(&u.fX, -2, 3, w.data());
  EXPECT_EQ(vector<double>({ 0.5, 0.5, 0.5 }), w);
  mrotate(&u.fX, 2, -1, w.data());
  // The inner result is already a unit vector, just as the second pass of mrotate finds it in w.
  const V3 twice = Rotated(u, Rotated(u, { 0.5, 0.5, 0.5 }));
  ExpectNear(twice, { w[0], w[1], w[2] });
}


namespace {

  class AiresDeflection : public ::testing::Test {
  protected:
    // Each test starts from the same point of the random sequence, whatever ran before it.
    void SetUp() override { raninit(kSeed); }

    static constexpr double kSeed = 0.3141592;
    const V3 fU = kReferences[0];
  };


  // The generator's state as a comparable value.
  vector<double>
  State()
  {
    // Comparing it before and after a call shows whether any number was drawn.
    return { random0_c.x, random0_c.c, random0_c.s };
  }

}


TEST_F(AiresDeflection, SingleDeflectionIsReproducibleAndAtItsPolarAngle)
{
  const double cosines[] = { 0.9, 0.2, -0.5, 0.99999 };
  vector<double> first;
  // The second run starts from the same seed and must repeat the first one exactly, without a
  // tolerance.
  for (int run = 0; run < 2; ++run) {
    raninit(kSeed);
    vector<double> results;
    for (const double c : cosines) {
      // Looks ahead at the next random number: it is drawn, then the saved state is put back, so
      // that deflectr draws the same one. The azimuth expected below is 2 pi times this number.
      const double r = [] { const random0_c_t saved = random0_c; const double x = urandom();
                            random0_c = saved; return x; }();
      double s = 0;
      double cp = 0;
      double sp = 0;
      V3 w;
      deflectr(&fU.fX, c, s, cp, sp, &w.fX);
      EXPECT_NEAR(1, Length(w), 1e-15);
      EXPECT_NEAR(c, Dot(w, fU), 1e-14);
      // s is the sine of the polar angle and not negative: for c = -0.5 it is sqrt(0.75), about
      // 0.866.
      EXPECT_NEAR(std::sqrt(1 - c * c), s, 1e-15);
      EXPECT_EQ(std::cos(6.283185307179586 * r), cp);
      EXPECT_EQ(std::sin(6.283185307179586 * r), sp);
      results.insert(results.end(), { w.fX, w.fY, w.fZ, s, cp, sp });
    }
    if (run == 0)
      first = results;
    else
      EXPECT_EQ(first, results);
  }
}


TEST_F(AiresDeflection, NoDeflectionDrawsNothing)
{
  const vector<double> before = State();
  // Cosines a few rounding steps below 1, or above 1, count as no deflection. The 7s and 9s show
  // that the outputs are still filled in, with w an exact copy of the reference.
  for (const double c : { 1., 0.9999999999999996, 1.5 }) {
    double s = 7;
    double cp = 7;
    double sp = 7;
    V3 w = { 9, 9, 9 };
    deflectr(&fU.fX, c, s, cp, sp, &w.fX);
    EXPECT_EQ(0, s);
    EXPECT_EQ(1, cp);
    EXPECT_EQ(0, sp);
    ExpectNear(fU, w, 0);
  }
  EXPECT_EQ(before, State());
  // Just below the limit a deflection is drawn.
  double s;
  double cp;
  double sp;
  V3 w;
  deflectr(&fU.fX, 0.9999999999999993, s, cp, sp, &w.fX);
  EXPECT_NE(before, State());
}


TEST_F(AiresDeflection, PairIsBackToBack)
{
  vector<double> first;
  for (int run = 0; run < 2; ++run) {
    raninit(kSeed);
    // The cosines are equal so that the parts across the reference cancel in the sum, which leaves
    // 2 * 0.6 = 1.2 times the reference. The vectors start four reals apart, and the -5 in w[3]
    // must survive.
    const double cosines[2] = { 0.6, 0.6 };
    double w[8] = { 0, 0, 0, -5, 0, 0, 0, -5 };
    pdeflectr(&fU.fX, cosines, 4, w);
    const V3 w1 = { w[0], w[1], w[2] };
    const V3 w2 = { w[4], w[5], w[6] };
    EXPECT_EQ(-5, w[3]);
    EXPECT_NEAR(1, Length(w1), 1e-15);
    EXPECT_NEAR(1, Length(w2), 1e-15);
    EXPECT_NEAR(0.6, Dot(w1, fU), 1e-14);
    EXPECT_NEAR(0.6, Dot(w2, fU), 1e-14);
    // Symmetric about u: their sum lies along u.
    ExpectNear(Scaled(fU, 1.2), { w1.fX + w2.fX, w1.fY + w2.fY, w1.fZ + w2.fZ });
    if (run == 0)
      first.assign(w, w + 8);
    else
      EXPECT_EQ(first, vector<double>(w, w + 8));
  }
  // One number drawn for the pair.
  raninit(kSeed);
  // The state after a single draw from the seed is what the pair has to leave behind.
  urandom();
  const vector<double> afterOne = State();
  raninit(kSeed);
  const double cosines[2] = { 0.1, -0.7 };
  double w[6];
  pdeflectr(&fU.fX, cosines, 3, w);
  EXPECT_EQ(afterOne, State());
  EXPECT_NEAR(0.1, Dot({ w[0], w[1], w[2] }, fU), 1e-14);
  EXPECT_NEAR(-0.7, Dot({ w[3], w[4], w[5] }, fU), 1e-14);
}


TEST_F(AiresDeflection, ManyDeflectionsOneNumberEach)
{
  const double cosines[4] = { 0.95, 0.3, -0.99, 0 };
  vector<double> first;
  for (int run = 0; run < 2; ++run) {
    raninit(kSeed);
    vector<double> w(12);
    mdeflectr(&fU.fX, 4, cosines, 3, w.data());
    for (int i = 0; i < 4; ++i) {
      const V3 wi = { w[3 * i], w[3 * i + 1], w[3 * i + 2] };
      EXPECT_NEAR(1, Length(wi), 1e-15);
      EXPECT_NEAR(cosines[i], Dot(wi, fU), 1e-14);
    }
    if (run == 0)
      first = w;
    else
      EXPECT_EQ(first, w);
  }
  raninit(kSeed);
  for (int i = 0; i < 4; ++i)
    urandom();
  EXPECT_EQ(State(), [&] { raninit(kSeed); double w[12]; mdeflectr(&fU.fX, 4, cosines, 3, w);
                           return State(); }());

  // The directions differ in azimuth: the same polar angle twice gives
  // two directions.
  raninit(kSeed);
  // With equal cosines the two vectors can differ only by their azimuths, so equal x and y would
  // mean that one random number served both.
  const double same[2] = { 0.5, 0.5 };
  double w[6];
  mdeflectr(&fU.fX, 2, same, 3, w);
  EXPECT_GT(std::fabs(w[0] - w[3]) + std::fabs(w[1] - w[4]), 1e-6);

  // None asked for: nothing written, nothing drawn.
  const vector<double> before = State();
  double untouched[3] = { 4, 4, 4 };
  mdeflectr(&fU.fX, 0, cosines, 3, untouched);
  EXPECT_EQ(4, untouched[0]);
  EXPECT_EQ(before, State());
}


TEST_F(AiresDeflection, AlongTheZAxisTheAzimuthIsTheLocalOne)
{
  const V3 up = { 0, 0, 1 };
  double s;
  double cp;
  double sp;
  V3 w;
  // A cosine of 0.8 gives a sine of 0.6, and with the reference along z the local axes are x and y
  // themselves.
  deflectr(&up.fX, 0.8, s, cp, sp, &w.fX);
  ExpectNear({ 0.6 * cp, 0.6 * sp, 0.8 }, w, 1e-15);
  const V3 down = { 0, 0, -1 };
  deflectr(&down.fX, 0.8, s, cp, sp, &w.fX);
  // The same half turn about x as for plain rotations: the local { 0.6 cp, 0.6 sp, 0.8 } has its y
  // and z reversed.
  ExpectNear({ 0.6 * cp, -0.6 * sp, -0.8 }, w, 1e-15);
}
