// The AIRES library's own random generator: the same seed gives the same
// numbers, bit for bit. The reference values were worked out independently
// from the generator's definition in IEEE double arithmetic.

#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/random1.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace aires;

namespace {

  class AiresRandom : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      random0_c = { 0, 0, 0 };
      grandom_c = { 1, 0 };
    }
  };

}


TEST_F(AiresRandom, ZeroStateSequence)
{
  const double expected[6] = {
    0.13595, 0.34582960999999995, 0.6899432128769999, 0.294182238325025,
    0.07969075300287143, 0.9457074944488845
  };
  for (const double e : expected)
    EXPECT_EQ(e, urandom());
  EXPECT_EQ(1.6314, random0_c.c);
}


TEST_F(AiresRandom, LongRunWrapsTheMultiplier)
{
  double lowest = 1e9;
  for (int i = 0; i < 100000; ++i) {
    const double x = urandom();
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 1);
    if (i > 40000)
      lowest = std::min(lowest, random0_c.c);
  }
  EXPECT_EQ(0.23768991719498445, random0_c.x);
  EXPECT_EQ(7189.9999999886995, random0_c.c);
  EXPECT_GT(lowest, 100);

  random0_c = { 0.5, 10100.0, 0 };
  urandom();
  EXPECT_NEAR(100.2719, random0_c.c, 1e-9);
}


TEST_F(AiresRandom, SeededSequenceIsReproducible)
{
  raninit(0.25);
  EXPECT_EQ(0.25, random0_c.s);
  EXPECT_EQ(0.33541980605622257, random0_c.x);
  EXPECT_EQ(152.55008437347695, random0_c.c);
  const double expected[4] = {
    0.6705125464171857, 0.1983124388966644, 0.09723492914260135, 0.7577915404268225
  };
  for (const double e : expected)
    EXPECT_EQ(e, urandom());
}


TEST_F(AiresRandom, SeedsOutsideTheOpenIntervalComeFromTheClock)
{
  const double seeds[] = { 0, 1, -0.5, 2, std::numeric_limits<double>::quiet_NaN() };
  for (const double seed : seeds) {
    setsem(seed);
    EXPECT_GT(random0_c.s, 0) << seed;
    EXPECT_LT(random0_c.s, 1) << seed;
  }
  setsem(0.25);
  EXPECT_EQ(0.25, random0_c.s);
}


TEST_F(AiresRandom, ClockNumbersInOneMomentDiffer)
{
  const double a = clockrandom();
  const double b = clockrandom();
  EXPECT_GT(a, 0); EXPECT_LT(a, 1);
  EXPECT_GT(b, 0); EXPECT_LT(b, 1);
  EXPECT_NE(a, b);
  // The clock number does not touch the generator.
  EXPECT_EQ(0, random0_c.x);
}


TEST_F(AiresRandom, UrandomtSkipsToAValueAboveTheBound)
{
  raninit(0.25);
  const random0_c_t start = random0_c;
  int steps = 0;
  double x = 0;
  do {
    x = urandom();
    ++steps;
  } while (!(x > 0.99));
  random0_c = start;
  EXPECT_EQ(x, urandomt(0.99));
  EXPECT_EQ(x, random0_c.x);
  EXPECT_GT(steps, 1);
  // No draw reaches 1: such a bound takes one step instead of none ending.
  random0_c = start;
  EXPECT_EQ(0.6705125464171857, urandomt(1.0));
  EXPECT_EQ(0.1983124388966644, urandomt(std::numeric_limits<double>::quiet_NaN()));
}


TEST_F(AiresRandom, NormalDrawsComeInPairs)
{
  EXPECT_DOUBLE_EQ(-0.37795078519204006, grandom());
  EXPECT_DOUBLE_EQ(-0.8924734726892897, grandom());
  // A reseeding between the halves keeps the saved second value.
  const double first = grandom();
  raninit(0.5);
  const double saved = grandom_c.grprev;
  EXPECT_EQ(saved, grandom());
  EXPECT_TRUE(std::isfinite(first));
}


TEST_F(AiresRandom, AuxiliaryStateReplacesTheState)
{
  random0_auxc = { 0.125, 200.5, 0.75 };
  ranauxsync();
  EXPECT_EQ(0.125, random0_c.x);
  EXPECT_EQ(200.5, random0_c.c);
  EXPECT_EQ(0.75, random0_c.s);
}
