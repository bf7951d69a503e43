/*
 * Tests the two-, four- and six-parameter shower profile fits through their common base class:
 * copying, creation of blank fits, shape, degenerate parameters and integral. MakeFour and MakeSix
 * supply fits with known values, which the tests read back, evaluate or spoil one parameter at a
 * time. Trapezoid integrates a profile numerically and so gives a check on GetIntegral that
 * depends only on evaluating the function.
 */
#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>
#include <utl/ShadowPtr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace evt;

namespace {

  // Scale applied to the depths of these fits. A is scaled as a depth, B is a plain number and C
  // is divided by this factor, which fits the coefficients of a width quadratic in depth.
  constexpr double kGcm2 = 6.241509744511525e37;

  GaisserHillas4Parameter
  MakeFour()
  {
    GaisserHillas4Parameter gh;
    gh.SetXMax(750 * kGcm2, 20 * kGcm2);
    // The last argument is what IsdEdXProfile returns later: true here, false in MakeSix. The
    // correlations below all differ, so a getter that returns the wrong one is noticed.
    gh.SetNMax(3e9, 1e8, true);
    gh.SetChiSquare(12.5, 9);
    gh.SetNMaxXMaxCorrelation(0.3);
    gh.SetXZero(-50 * kGcm2, 5 * kGcm2);
    gh.SetLambda(60 * kGcm2, 3 * kGcm2);
    gh.SetNMaxLambdaCorrelation(0.1);
    gh.SetNMaxX0Correlation(0.2);
    gh.SetXMaxLambdaCorrelation(0.4);
    gh.SetXMaxX0Correlation(0.5);
    gh.SetLambdaX0Correlation(0.6);
    return gh;
  }

  GaisserHillas6Parameter
  MakeSix()
  {
    GaisserHillas6Parameter gh;
    gh.SetXMax(700 * kGcm2, 10 * kGcm2);
    gh.SetNMax(2e9, 5e7, false);
    gh.SetChiSquare(3.5, 4);
    gh.SetXZero(-20 * kGcm2, 2 * kGcm2);
    gh.SetA(61 * kGcm2, 1 * kGcm2);
    gh.SetB(-0.01, 0.001);
    gh.SetC(1e-6 / kGcm2, 1e-7 / kGcm2);
    return gh;
  }

  // The two end points count half and the inner points fully. From -50 to 4000 the step is 4050 /
  // 200000 = 0.02025 depth units. Each position is computed from i, not by repeated addition, so
  // rounding errors do not build up.
  double
  Trapezoid(const VGaisserHillasParameter& gh, const double from, const double to)
  {
    const int n = 200000;
    const double h = (to - from) / n;
    double sum = 0.5 * (gh(from) + gh(to));
    for (int i = 1; i < n; ++i)
      sum += gh(from + i * h);
    return sum * h;
  }

}


TEST(GaisserHillas, CopiesThroughOwningPointerKeepTheForm)
{
  typedef utl::ShadowPtr<VGaisserHillasParameter> GHPtr;
  GHPtr four;
  GHPtr six;
  {
    // The originals die at the end of this block, so the pointers can rely only on the clones they
    // were given.
    const GaisserHillas4Parameter local4 = MakeFour();
    const GaisserHillas6Parameter local6 = MakeSix();
    four = local4.Clone();
    six = local6.Clone();
  }
  const GHPtr fourCopy(four);
  const GHPtr sixCopy(six);

  // The cast gives null if copying the pointer lost the concrete form, and the assert then stops
  // the test before g4 is used.
  const auto* const g4 = dynamic_cast<const GaisserHillas4Parameter*>(fourCopy.Get());
  ASSERT_TRUE(g4);
  EXPECT_DOUBLE_EQ(750 * kGcm2, g4->GetXMax());
  EXPECT_DOUBLE_EQ(20 * kGcm2, g4->GetXMaxError());
  EXPECT_DOUBLE_EQ(3e9, g4->GetNMax());
  EXPECT_DOUBLE_EQ(1e8, g4->GetNMaxError());
  EXPECT_TRUE(g4->IsdEdXProfile());
  EXPECT_DOUBLE_EQ(12.5, g4->GetChiSquare());
  EXPECT_EQ(9u, g4->GetNdof());
  EXPECT_DOUBLE_EQ(0.3, g4->GetNMaxXMaxCorrelation());
  EXPECT_DOUBLE_EQ(-50 * kGcm2, g4->GetXZero());
  EXPECT_DOUBLE_EQ(60 * kGcm2, g4->GetLambda());
  EXPECT_DOUBLE_EQ(3 * kGcm2, g4->GetLambdaError());
  EXPECT_DOUBLE_EQ(0.1, g4->GetNMaxLambdaCorrelation());
  EXPECT_DOUBLE_EQ(0.2, g4->GetNMaxX0Correlation());
  EXPECT_DOUBLE_EQ(0.4, g4->GetXMaxLambdaCorrelation());
  EXPECT_DOUBLE_EQ(0.5, g4->GetXMaxX0Correlation());
  EXPECT_DOUBLE_EQ(0.6, g4->GetLambdaX0Correlation());
  EXPECT_NE(four.Get(), fourCopy.Get());

  const auto* const g6 = dynamic_cast<const GaisserHillas6Parameter*>(sixCopy.Get());
  ASSERT_TRUE(g6);
  EXPECT_DOUBLE_EQ(-20 * kGcm2, g6->GetXZero());
  EXPECT_DOUBLE_EQ(2 * kGcm2, g6->GetXZeroError());
  EXPECT_DOUBLE_EQ(61 * kGcm2, g6->GetA());
  EXPECT_DOUBLE_EQ(-0.01, g6->GetB());
  EXPECT_DOUBLE_EQ(0.001, g6->GetBError());
  EXPECT_DOUBLE_EQ(1e-6 / kGcm2, g6->GetC());
  EXPECT_FALSE(g6->IsdEdXProfile());
  EXPECT_EQ(4u, g6->GetNdof());

  // a changed copy leaves its source alone
  GHPtr changed(four);
  // Copying the pointer copies the fit behind it, so this write must not reach four.
  changed->SetXMax(1, 1);
  EXPECT_DOUBLE_EQ(750 * kGcm2, four->GetXMax());
}


TEST(GaisserHillas, CreateGivesADefaultFitOfTheSameForm)
{
  const GaisserHillas2Parameter two;
  const GaisserHillas4Parameter four = MakeFour();
  const GaisserHillas6Parameter six = MakeSix();
  // Create differs from Clone in keeping the form but not the values. The caller owns the returned
  // object, hence the unique_ptr around each one.
  const std::unique_ptr<VGaisserHillasParameter> new2(two.Create());
  const std::unique_ptr<VGaisserHillasParameter> new4(four.Create());
  const std::unique_ptr<VGaisserHillasParameter> new6(six.Create());
  EXPECT_TRUE(dynamic_cast<GaisserHillas2Parameter*>(new2.get()));
  ASSERT_TRUE(dynamic_cast<GaisserHillas4Parameter*>(new4.get()));
  ASSERT_TRUE(dynamic_cast<GaisserHillas6Parameter*>(new6.get()));
  EXPECT_EQ(0, new4->GetXMax());
  // static_cast does no check of its own; it relies on the ASSERT_TRUE casts above having
  // confirmed the form.
  EXPECT_EQ(0, static_cast<GaisserHillas4Parameter&>(*new4).GetLambda());
  EXPECT_EQ(0, static_cast<GaisserHillas6Parameter&>(*new6).GetA());
  EXPECT_FALSE(new6->IsdEdXProfile());
}


TEST(GaisserHillas, ProfileShape)
{
  const GaisserHillas4Parameter four = MakeFour();
  const GaisserHillas6Parameter six = MakeSix();
  GaisserHillas2Parameter two;
  two.SetXMax(800 * kGcm2, 0);
  two.SetNMax(1e9, 0);

  // The casts give the list one element type, which cannot be deduced from three different pointer
  // types.
  for (const VGaisserHillasParameter* const gh : { (const VGaisserHillasParameter*)&two,
                                                   (const VGaisserHillasParameter*)&four,
                                                   (const VGaisserHillasParameter*)&six }) {
    const double xMax = gh->GetXMax();
    // The tolerance is relative: for the four-parameter fit with a maximum of 3e9 it comes to 3.
    EXPECT_NEAR(gh->GetNMax(), gh->Eval(xMax), 1e-9 * gh->GetNMax());
    EXPECT_LT(gh->Eval(xMax - 100 * kGcm2), gh->GetNMax());
    EXPECT_LT(gh->Eval(xMax + 100 * kGcm2), gh->GetNMax());
    for (const double x : { 100., 500., 900., 1500. })
      EXPECT_EQ(gh->Eval(x * kGcm2), (*gh)(x * kGcm2));
  }
  // nothing before the first interaction point
  EXPECT_EQ(0, four.Eval(-60 * kGcm2));
  // This depth equals the fit's own start, so the start itself must give zero too. The
  // four-parameter fit is tested 10 below its start at -50, and the two-parameter one just below
  // zero.
  EXPECT_EQ(0, six.Eval(-20 * kGcm2));
  EXPECT_EQ(0, two.Eval(-1 * kGcm2));

  // with a constant width the six-parameter form is the four-parameter one
  GaisserHillas6Parameter flat;
  // B and C stay at their defaults, so the width equals A at each depth and the two forms must
  // agree.
  flat.SetXMax(four.GetXMax(), 0);
  flat.SetNMax(four.GetNMax(), 0);
  flat.SetXZero(four.GetXZero(), 0);
  flat.SetA(four.GetLambda(), 0);
  for (const double x : { 0., 300., 750., 1200., 2000. })
    EXPECT_NEAR(four.Eval(x * kGcm2), flat.Eval(x * kGcm2), 1e-9 * four.GetNMax());
}


// Each fit breaks the formula in its own way: a zero width, a maximum at 750 before the start at
// 800, a negative width, and nothing set. In the second case, depth 900 gives the base (900 - 800)
// / (750 - 800) = -2, and a fractional power of that is NaN. NaN never compares equal to 0, so
// these checks would catch it.
TEST(GaisserHillas, ParametersWithoutProfileGiveZeroNotNaN)
{
  GaisserHillas4Parameter noWidth = MakeFour();
  noWidth.SetLambda(0, 0);
  GaisserHillas4Parameter maxBeforeStart = MakeFour();
  maxBeforeStart.SetXZero(800 * kGcm2, 0);
  GaisserHillas6Parameter negativeWidth = MakeSix();
  negativeWidth.SetA(-1000 * kGcm2, 0);
  const GaisserHillas6Parameter empty;

  for (const VGaisserHillasParameter* const gh : { (const VGaisserHillasParameter*)&noWidth,
                                                   (const VGaisserHillasParameter*)&maxBeforeStart,
                                                   (const VGaisserHillasParameter*)&negativeWidth,
                                                   (const VGaisserHillasParameter*)&empty }) {
    // Depth 900 lies beyond the start of all four fits, so the zero comes from the bad parameters
    // and not from being too early.
    EXPECT_EQ(0, gh->Eval(900 * kGcm2));
    EXPECT_EQ(0, gh->GetIntegral());
  }
}


TEST(GaisserHillas, IntegralMatchesTheProfile)
{
  const GaisserHillas4Parameter four = MakeFour();
  // Stopping at 4000 is enough: there the four-parameter profile has fallen below 1e-14 of its
  // maximum, far under the 1e-6 tolerance.
  const double numeric4 = Trapezoid(four, four.GetXZero(), 4000 * kGcm2);
  EXPECT_NEAR(numeric4, four.GetIntegral(), 1e-6 * numeric4);

  // With B and C set, the width changes with depth, from 61 at zero to 61 - 7 + 0.49 = 54.49 at
  // the maximum, so an integral that assumed a constant width would not match.
  const GaisserHillas6Parameter six = MakeSix();
  const double numeric6 = Trapezoid(six, six.GetXZero(), 4000 * kGcm2);
  EXPECT_NEAR(numeric6, six.GetIntegral(), 1e-6 * numeric6);

  GaisserHillas2Parameter two;
  two.SetXMax(800 * kGcm2, 0);
  two.SetNMax(1e9, 0);
  const double numeric2 = Trapezoid(two, 0, 4000 * kGcm2);
  EXPECT_NEAR(numeric2, two.GetIntegral(), 1e-6 * numeric2);
}
