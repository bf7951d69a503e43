// The AIRES library's Gaisser-Hillas fit: exact curves come back with their
// parameters, the data window follows the profile's maximum and thresholds,
// and every refusal gives its code with the failure values.

#include <io/AiresLibrary/mathutils0.h>
#include <io/AiresLibrary/obslevrecords.h>
#include <io/AiresLibrary/xmaxfit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace aires;
using std::vector;

namespace {

  const double kNaN = std::numeric_limits<double>::quiet_NaN();

  struct Shower {
    double fXmax;
    double fNmax;
    double fX0;
    double fLambda;

    double
    operator()(const double x)
      const
    {
      if (x <= fX0)
        return 0;
      return fNmax * std::pow((x - fX0) / (fXmax - fX0), (fXmax - fX0) / fLambda) *
             std::exp((fXmax - x) / fLambda);
    }
  };

  const Shower kShower = { 700, 1e6, 10, 70 };


  struct Profile {
    vector<double> fDepth;
    vector<double> fValue;
    vector<double> fWeight;

    void
    Add(const double depth, const double value)
    {
      fDepth.push_back(depth);
      fValue.push_back(value);
      fWeight.push_back(1);
    }

    int Size() const { return int(fDepth.size()); }
  };


  /// Point 1 at depth 0 and value 0 (the start of the profile, which the fit
  /// never takes as data), then the shower from first to last depth in
  /// steps, then a point of value 0 after it: the window is exactly the
  /// shower's points as long as they lie above the thresholds.
  Profile
  Sampled(const Shower& s, const double first, const double last, const double step)
  {
    Profile p;
    p.Add(0, 0);
    p.Add(first - step, 0);
    for (double x = first; x <= last + step / 2; x += step)
      p.Add(x, s(x));
    p.Add(last + step, 0);
    return p;
  }


  /// A profile of the given values at depths 0, 10, 20, ...
  Profile
  Values(const vector<double>& values)
  {
    Profile p;
    for (const double v : values)
      p.Add(10 * p.Size(), v);
    return p;
  }


  struct Fit {
    int fFirst = -7;
    int fLast = -9;
    double fNmax = 0;
    double fXmax = 0;
    double fX0 = 0;
    double fLambda = 0;
    double fSqsum = 0;
    int fIrc = -1;
  };


  Fit
  RunFit(const Profile& p, const int first, const int last, const int ws = 2,
         const double minnmax = 0, const double nminratio = 100)
  {
    Fit f;
    fitghf(first, last, p.fDepth.data(), p.fValue.data(), p.fWeight.data(), ws, minnmax,
           nminratio, f.fFirst, f.fLast, f.fNmax, f.fXmax, f.fX0, f.fLambda, f.fSqsum, f.fIrc);
    return f;
  }


  Fit
  RunFit(const Profile& p)
  {
    return RunFit(p, 1, p.Size());
  }


  void
  ExpectFailureValues(const Fit& f, const double nmax, const double xmax)
  {
    EXPECT_EQ(nmax, f.fNmax);
    EXPECT_EQ(xmax, f.fXmax);
    EXPECT_EQ(0, f.fX0);
    EXPECT_EQ(77.77, f.fLambda);
    EXPECT_EQ(-1, f.fSqsum);
  }


  void
  ExpectShower(const Fit& f, const Shower& s)
  {
    EXPECT_NEAR(s.fXmax, f.fXmax, 1e-4);
    EXPECT_NEAR(1, f.fNmax / s.fNmax, 1e-7);
    EXPECT_NEAR(s.fX0, f.fX0, 1e-3);
    EXPECT_NEAR(s.fLambda, f.fLambda, 1e-5);
    EXPECT_GE(f.fSqsum, 0);
    EXPECT_LT(f.fSqsum, 1e-12);
  }

}


TEST(AiresGaisserHillasFit, RecoversAnExactShower)
{
  // As the shower reader passes a profile: all points but the last.
  Profile p;
  for (double x = 0; x <= 2000; x += 10)
    p.Add(x, kShower(x));
  const Fit f = RunFit(p, 1, p.Size() - 1);
  EXPECT_EQ(0, f.fIrc);
  ExpectShower(f, kShower);
  // After the maximum down to a hundredth, before it to an 800th.
  EXPECT_GE(p.fValue[f.fFirst - 1], 1e6 / 800);
  EXPECT_LT(p.fValue[f.fFirst - 2], 1e6 / 800);
  EXPECT_GE(p.fValue[f.fLast - 1], 1e6 / 100);
  EXPECT_LT(p.fValue[f.fLast], 1e6 / 100);
}


TEST(AiresGaisserHillasFit, RecoversAShowerUnderCallerWeights)
{
  const Shower s = { 820, 3.5e9, -40, 55 };
  Profile p;
  for (double x = 0; x <= 1500; x += 20)
    p.Add(x, s(x));
  for (double& w : p.fWeight)
    w = 0.25;
  const Fit f = RunFit(p, 1, p.Size(), 1);
  EXPECT_EQ(0, f.fIrc);
  ExpectShower(f, s);
}


TEST(AiresGaisserHillasFit, WindowOfEightPointsIsFittedAndOfSevenRefused)
{
  const Profile eight = Sampled(kShower, 550, 900, 50);
  Fit f = RunFit(eight);
  EXPECT_EQ(0, f.fIrc);
  EXPECT_EQ(3, f.fFirst);
  EXPECT_EQ(10, f.fLast);
  EXPECT_EQ(8, xfit_c0.count);
  ExpectShower(f, kShower);

  const Profile seven = Sampled(kShower, 550, 850, 50);
  f = RunFit(seven);
  EXPECT_EQ(107, f.fIrc);
  EXPECT_EQ(3, f.fFirst);
  EXPECT_EQ(9, f.fLast);
  EXPECT_EQ(7, xfit_c0.count);
  ExpectFailureValues(f, 1e6, 700);
}


TEST(AiresGaisserHillasFit, WindowBeyondTheWorkRecordIsRefused)
{
  const Profile full = Sampled(kShower, 300, 300 + kMaxFitPoints - 1, 1);
  Fit f = RunFit(full);
  EXPECT_EQ(0, f.fIrc);
  EXPECT_EQ(kMaxFitPoints, f.fLast - f.fFirst + 1);
  ExpectShower(f, kShower);

  const Profile over = Sampled(kShower, 300, 300 + kMaxFitPoints, 1);
  f = RunFit(over);
  EXPECT_EQ(107, f.fIrc);
  EXPECT_EQ(kMaxFitPoints + 1, f.fLast - f.fFirst + 1);
  EXPECT_EQ(0, xfit_c0.count);
  ExpectFailureValues(f, 1e6, 700);

  // A profile as long as the reader passes, 2000 points, all in the window.
  Profile wide;
  wide.Add(0, 0);
  for (int i = 0; i < 2000; ++i)
    wide.Add(200 + 0.6 * i, kShower(200 + 0.6 * i));
  f = RunFit(wide, 1, wide.Size());
  EXPECT_EQ(107, f.fIrc);
  EXPECT_EQ(2, f.fFirst);
  EXPECT_EQ(2001, f.fLast);
}


TEST(AiresGaisserHillasFit, DeepBoundOfXmaxIsExtrapolatedWhileTheProfileIsAboveHalf)
{
  // The window ends at 650, still above half the maximum: the bracket's
  // deep end moves to 650 + 2 (650 - 475), which holds the true 700.
  const Profile p = Sampled(kShower, 475, 650, 25);
  const Fit f = RunFit(p);
  EXPECT_EQ(0, f.fIrc);
  ExpectShower(f, kShower);
  EXPECT_GT(f.fXmax, 650);
}


TEST(AiresGaisserHillasFit, FittedNmaxFarFromTheDataMaximumGivesCodeOneWithTheFit)
{
  // Only the rise up to 0.6 of the maximum is seen.
  const Profile p = Sampled(kShower, 325, 500, 25);
  const Fit f = RunFit(p);
  EXPECT_EQ(1, f.fIrc);
  ExpectShower(f, kShower);
}


TEST(AiresGaisserHillasFit, MaximumAndWindowEdges)
{
  struct Case {
    const char* fName;
    vector<double> fValues;
    int fFirst;
    int fLast;
    double fNmax;
    double fXmax;
  };
  // Maxima below 20 end the window at the maximum; before it the window
  // reaches down to 20 / 8 = 2.5. All windows are short of 8 points.
  const Case cases[] = {
    { "maximum at point bodata0 is not data", { 100, 5, 9, 7 }, 2, 3, 9, 20 },
    { "ties keep the earlier point", { 0, 5, 9, 9, 7 }, 2, 3, 9, 20 },
    { "rise reaches down to 2.5", { 0, 2, 3, 2.5, 9, 8 }, 3, 5, 9, 40 },
    { "rise stops at the first point below 2.5", { 0, 3, 2.4, 2.5, 9, 8 }, 4, 5, 9, 40 },
    { "maximum below 2.5 is a window of one", { 0, 1, 2, 1 }, 3, 3, 2, 20 },
    { "after the maximum down to T", { 0, 3, 400, 30, 20, 19.9, 25 }, 2, 5, 400, 20 },
    { "below the rise threshold", { 0, 2, 2.4, 400, 30 }, 4, 5, 400, 30 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const Fit f = RunFit(Values(c.fValues));
    EXPECT_EQ(107, f.fIrc);
    EXPECT_EQ(c.fFirst, f.fFirst);
    EXPECT_EQ(c.fLast, f.fLast);
    ExpectFailureValues(f, c.fNmax, c.fXmax);
  }
}


TEST(AiresGaisserHillasFit, NoMaximumAboveTheMinimum)
{
  struct Case {
    const char* fName;
    vector<double> fValues;
    double fMinNmax;
    int fIrc;
    double fNmax;
  };
  // A negative or undefined minimum is 0.
  const Case cases[] = {
    { "zero profile, minimum 0", { 5, 0, 0, 0 }, 0, 108, 0 },
    { "zero profile, negative minimum", { 5, 0, 0, 0 }, -5, 108, 0 },
    { "zero profile, undefined minimum", { 5, 0, 0, 0 }, kNaN, 108, 0 },
    { "negative profile", { 5, -1, -2, -3 }, -5, 108, 0 },
    { "positive profile, negative minimum", { 5, 1, 3, 1 }, -5, 107, 3 },
    { "positive profile, undefined minimum", { 5, 1, 3, 1 }, kNaN, 107, 3 },
    { "maximum at the minimum", { 5, 1, 3, 1 }, 3, 108, 3 },
    { "maximum above the minimum", { 5, 1, 3, 1 }, 2.9, 107, 3 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const Fit f = RunFit(Values(c.fValues), 1, int(c.fValues.size()), 2, c.fMinNmax);
    EXPECT_EQ(c.fIrc, f.fIrc);
    if (c.fIrc == 108) {
      // The window indices stay as passed, and Xmax is not reported.
      EXPECT_EQ(-7, f.fFirst);
      EXPECT_EQ(-9, f.fLast);
      ExpectFailureValues(f, c.fNmax, 0);
    } else
      ExpectFailureValues(f, c.fNmax, 20);
  }
  // No points after bodata0, and no point bodata0 at all.
  const Profile p = Values({ 5, 6, 7 });
  EXPECT_EQ(108, RunFit(p, 3, 3).fIrc);
  EXPECT_EQ(108, RunFit(p, 0, 3).fIrc);
}


TEST(AiresGaisserHillasFit, RatioBelowFiveIsFive)
{
  // Maximum 1000: a ratio of 5 puts T at 200 (rise to 25), one of 2 would
  // put it at 500.
  const Profile p = Values({ 0, 24, 26, 1000, 300, 199 });
  for (const double ratio : { 5., 2., 0., -1., kNaN }) {
    SCOPED_TRACE(ratio);
    const Fit f = RunFit(p, 1, p.Size(), 2, 0, ratio);
    EXPECT_EQ(3, f.fFirst);
    EXPECT_EQ(5, f.fLast);
  }
  // A larger ratio lowers the thresholds.
  const Fit f = RunFit(p, 1, p.Size(), 2, 0, 50);
  EXPECT_EQ(2, f.fFirst);
  EXPECT_EQ(6, f.fLast);
}


TEST(AiresGaisserHillasFit, CallerWeightsOfNothingFallBack)
{
  // On a rough profile the weights shape the fit. Weights of 0 or less, or
  // not numbers, become 1e-4 / sqrt(Nmax), whatever they were.
  Profile p = Sampled(kShower, 300, 1200, 25);
  for (int k = 0; k < p.Size(); ++k)
    p.fValue[k] *= 1 + 0.03 * std::sin(3. * k);
  const auto fitWith = [&p](const double weight) {
    for (double& w : p.fWeight)
      w = weight;
    return RunFit(p, 1, p.Size(), 1);
  };
  double nmax = 0;
  for (const double v : p.fValue)
    nmax = std::max(nmax, v);
  const Fit reference = fitWith(1e-4 / std::sqrt(nmax));
  EXPECT_EQ(0, reference.fIrc);
  for (const double w : { 0., -3., kNaN }) {
    SCOPED_TRACE(w);
    const Fit f = fitWith(w);
    EXPECT_EQ(reference.fIrc, f.fIrc);
    EXPECT_EQ(reference.fXmax, f.fXmax);
    EXPECT_EQ(reference.fNmax, f.fNmax);
    EXPECT_EQ(reference.fLambda, f.fLambda);
  }
  // Only relative weights count; weighting by the values moves the fit.
  EXPECT_NEAR(reference.fXmax, fitWith(7).fXmax, 1e-6);
  EXPECT_NE(reference.fXmax, RunFit(p, 1, p.Size(), 2).fXmax);
  const Fit uneven = RunFit([&p] { Profile q = p; q.fWeight[10] = 50; return q; }(), 1,
                            p.Size(), 1);
  EXPECT_NE(reference.fXmax, uneven.fXmax);
}


TEST(AiresGaisserHillasFit, HalfMaximumBracket)
{
  struct Case {
    const char* fName;
    vector<double> fValues;
    double fNmax;
    int fI1;
    int fI2;
  };
  const Case cases[] = {
    { "wide bracket", { 1, 2, 6, 8, 6, 2, 1 }, 8, 2, 6 },
    { "narrow bracket widened", { 1, 1, 10, 1, 1, 1 }, 10, 1, 5 },
    { "widened within the start", { 10, 1, 1, 1, 1 }, 10, 1, 3 },
    { "widened within the end", { 1, 1, 1, 1, 10 }, 10, 3, 5 },
    { "value at half reaches it", { 1, 1, 5, 1, 1, 1, 1 }, 10, 1, 5 },
    { "above half to the end", { 1, 2, 6, 8, 9, 10 }, 10, 2, 6 },
    { "no value reaches half", { 1, 1, 1, 1 }, 10, 3, 4 },
    { "one value below half", { 1 }, 10, 1, 1 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    double half = 0;
    int i1 = 0;
    int i2 = 0;
    xmax12set(int(c.fValues.size()), c.fValues.data(), c.fNmax, half, i1, i2);
    EXPECT_EQ(c.fNmax / 2, half);
    EXPECT_EQ(c.fI1, i1);
    EXPECT_EQ(c.fI2, i2);
  }
}


TEST(AiresGaisserHillasFit, JacobianIsTheResidualsDerivative)
{
  xfit_c0.count = 5;
  const double depth[5] = { 5, 150, 400, 700, 1200 };
  for (int k = 0; k < 5; ++k) {
    xfit_c0.depth[k] = depth[k];
    xfit_c0.value[k] = 1000 + k;
    xfit_c0.weight[k] = 0.5 + k;
  }
  const double p[4] = { 680, std::log(2e4), 20, 1. / 65 };
  double fvec[5];
  double fjac[4 * 8];
  xprofile(5, 4, p, fvec, fjac, 8, 2);
  for (int j = 0; j < 4; ++j) {
    const double h = 1e-6 * (std::fabs(p[j]) + 1e-3);
    double up[4] = { p[0], p[1], p[2], p[3] };
    double down[4] = { p[0], p[1], p[2], p[3] };
    up[j] += h;
    down[j] -= h;
    double fup[5];
    double fdown[5];
    xprofile(5, 4, up, fup, nullptr, 0, 1);
    xprofile(5, 4, down, fdown, nullptr, 0, 1);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(testing::Message() << "parameter " << j << ", point " << k);
      const double numeric = (fup[k] - fdown[k]) / (2 * h);
      EXPECT_NEAR(numeric, fjac[k + 8 * j], 1e-5 * (std::fabs(numeric) + 1));
    }
  }
  // A depth at or before X0 has no shower: residual -value, no derivative.
  xprofile(5, 4, p, fvec, nullptr, 0, 1);
  EXPECT_EQ(-1000 * 0.5, fvec[0]);
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(0, fjac[8 * j]);
  const Shower s = { p[0], std::exp(p[1]), p[2], 1 / p[3] };
  EXPECT_NEAR((s(700) - 1003) * 3.5, fvec[3], 1e-9 * s(700));
}


namespace {

  class AiresTableFit : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      kernelmisc_c = kernelmisc_c_t();
      obslev_ic1 = obslev_ic1_t();
      obslev_cd = obslev_cd_t();
      longitable_cn = longitable_cn_t();
      showerx = showerx_t();
      obslscr = obslscr_t();
    }

    void
    TearDown() override
    {
      SetUp();
    }

    /// Levels at depths 10, 20, ... with the shower in column kind of table
    /// 7 and 1/weights in column 3; start depth 45 g/cm2 maps to level
    /// 0.1 * 45 - 0.5 = 4.
    void
    FillTables(const int levels, const int kind)
    {
      obslev_ic1.nlevels = levels;
      obslev_ic1.levelslope = 0.1;
      obslev_ic1.leveloffset = -0.5;
      kernelmisc_c.startdepth[kind - 1] = 45;
      showerx.table = 7;
      for (int k = 1; k <= levels; ++k) {
        obslev_cd.depth[k - 1] = 10 * k;
        double* const row = longitable_cn.value[6][k - 1];
        row[kind - 1] = kShower(10 * k);
        row[2] = 0.5;
      }
    }

    struct Result {
      double fX0 = 1;
      double fLambda = 1;
      double fXmax = 1;
      double fNmax = 1;
      double fSqsum = 1;
      int fIrc = -1;
    };

    Result
    Run(const int kind)
    {
      Result r;
      xmaxfit(kind, r.fX0, r.fLambda, r.fXmax, r.fNmax, r.fSqsum, r.fIrc);
      return r;
    }
  };

}


TEST_F(AiresTableFit, FitsTheSelectedColumnFromTheStartLevel)
{
  for (const int kind : { 1, 2, 4 }) {
    SCOPED_TRACE(kind);
    SetUp();
    FillTables(150, kind);
    const Result r = Run(kind);
    EXPECT_EQ(0, r.fIrc);
    EXPECT_NEAR(kShower.fXmax, r.fXmax, 1e-4);
    EXPECT_NEAR(1, r.fNmax / kShower.fNmax, 1e-7);
    EXPECT_NEAR(kShower.fX0, r.fX0, 1e-3);
    EXPECT_NEAR(kShower.fLambda, r.fLambda, 1e-5);
    // Start level 4: levels 5..150 handed over, weights from column 3
    // but for kind 2.
    EXPECT_EQ(0, obslscr.depth[3]);
    EXPECT_EQ(50, obslscr.depth[4]);
    EXPECT_EQ(1500, obslscr.depth[149]);
    EXPECT_EQ(kShower(50), obslscr.value[4]);
    EXPECT_EQ(kind == 2 ? 0 : 2, obslscr.weight[4]);
  }
}


TEST_F(AiresTableFit, TooFewLevelsGive110)
{
  struct Case {
    const char* fName;
    int fLevels;
    int fKind;
    int fTable;
  };
  // The start level is 4: levels 5 to 12 are 8 levels, too few.
  const Case cases[] = {
    { "no levels", 0, 1, 7 },
    { "eight levels below the start", 12, 1, 7 },
    { "kind 0", 150, 0, 7 },
    { "kind 6", 150, 6, 7 },
    { "table 0", 150, 1, 0 },
    { "table 45", 150, 1, 45 },
    { "more levels than the tables hold", kMaxObservingLevels + 1, 1, 7 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    SetUp();
    if (c.fLevels > 0)
      FillTables(std::min(c.fLevels, kMaxObservingLevels), 1);
    obslev_ic1.nlevels = c.fLevels;
    showerx.table = c.fTable;
    const Result r = Run(c.fKind);
    EXPECT_EQ(110, r.fIrc);
    EXPECT_EQ(0, r.fXmax);
    EXPECT_EQ(0, r.fNmax);
    EXPECT_EQ(0, r.fX0);
    EXPECT_EQ(0, r.fLambda);
    EXPECT_EQ(-1, r.fSqsum);
  }
  // Thirteen levels leave nine below the start, which the fit takes (and
  // refuses as a window of its own).
  FillTables(13, 1);
  EXPECT_NE(110, Run(1).fIrc);
}


TEST_F(AiresTableFit, StartLevelIsTruncatedAndNeverNegative)
{
  FillTables(150, 1);
  // A start depth above the top counts as level 0; so does one that is not
  // a number or lies beyond any integer.
  for (const double start : { -1000., kNaN }) {
    SCOPED_TRACE(start);
    kernelmisc_c.startdepth[0] = start;
    obslscr.depth[0] = -1;
    EXPECT_EQ(0, Run(1).fIrc);
    EXPECT_EQ(10, obslscr.depth[0]);
  }
  kernelmisc_c.startdepth[0] = 1e300;
  EXPECT_EQ(110, Run(1).fIrc);
  // 0.1 * 59 - 0.5 = 5.4: level 5, the first level handed over is 6.
  kernelmisc_c.startdepth[0] = 59;
  obslscr.depth[4] = -1;
  EXPECT_EQ(0, Run(1).fIrc);
  EXPECT_EQ(-1, obslscr.depth[4]);
  EXPECT_EQ(60, obslscr.depth[5]);
}
