/*
 * Checks GPS time stamps, made of an unsigned second and a nanosecond part that may have a
 * fraction, and the intervals between them, held in nanoseconds. The constructor carries
 * nanoseconds outside 0 to 1e9 into the second, so that a time has one form and stamps can be
 * compared part by part. Adding or subtracting an interval must give a stamp in that same form.
 */
#include <gtest/gtest.h>

#include <utl/NorixException.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>

#include <cmath>
#include <limits>
#include <map>

using utl::TimeInterval;
using utl::TimeStamp;

TEST(TimeStamp, DefaultIsZeroAndFalse)
{
  const TimeStamp t;
  EXPECT_EQ(t.GetGPSSecond(), 0u);
  EXPECT_EQ(t.GetGPSNanoSecond(), 0);
  EXPECT_FALSE(t);
  EXPECT_FALSE(t > t);
  EXPECT_FALSE(t < t);
  EXPECT_TRUE(TimeStamp(0, 1));
}

TEST(TimeStamp, NormalisedValuesStayUnchanged)
{
  // The nanoseconds are in range already, up to the largest double below 1e9, and must come back
  // exactly; rounding on the way would show in the equality checks.
  const struct { int fSecond; double fNano; } cases[] = {
    { 0, 0 }, { 5, 10 }, { 1234567, 999999999 }, { 7, 999999999.75 },
    { 7, std::nextafter(1e9, 0) }, { 1, 0.25 }
  };
  for (const auto& c : cases) {
    const TimeStamp t(c.fSecond, c.fNano);
    EXPECT_EQ(t.GetGPSSecond(), unsigned(c.fSecond)) << c.fSecond << " " << c.fNano;
    EXPECT_EQ(t.GetGPSNanoSecond(), c.fNano) << c.fSecond << " " << c.fNano;
  }
}

TEST(TimeStamp, CarriesOutOfRangeNanoseconds)
{
  // The carry rounds down: 2.5e9 adds 2 seconds and leaves 5e8, while -1 takes one second and
  // leaves 999999999. Going below second 0 wraps round to the largest unsigned value.
  const struct { int fSecond; double fNano; unsigned fWantSecond; double fWantNano; } cases[] = {
    { 5, 1e9, 6, 0 },
    { 5, 2.5e9, 7, 5e8 },
    { 5, -1, 4, 999999999 },
    { 5, -3e9, 2, 0 },
    { 5, -1e-10, 5, 0 },          // rounds to a whole second below: carried back
    { 0, -1, 4294967295u, 999999999 },
  };
  for (const auto& c : cases) {
    const TimeStamp t(c.fSecond, c.fNano);
    EXPECT_EQ(t.GetGPSSecond(), c.fWantSecond) << c.fSecond << " " << c.fNano;
    EXPECT_DOUBLE_EQ(t.GetGPSNanoSecond(), c.fWantNano) << c.fSecond << " " << c.fNano;
    EXPECT_GE(t.GetGPSNanoSecond(), 0);
    // The bound is strict. For -1e-10, adding 1e9 gives exactly 1e9, because doubles of that size
    // lie about 1e-7 apart, so a second carry is needed.
    EXPECT_LT(t.GetGPSNanoSecond(), 1e9);
  }
}

TEST(TimeStamp, ExtremeNanosecondsStayInRange)
{
  // Counted in seconds, these values do not fit into 32 bits. Only the nanosecond range is
  // required here, not a particular second.
  for (const double ns : { 1e300, -1e300, 4.2e27, -std::numeric_limits<double>::max() }) {
    const TimeStamp t(3, ns);
    EXPECT_GE(t.GetGPSNanoSecond(), 0) << ns;
    EXPECT_LT(t.GetGPSNanoSecond(), 1e9) << ns;
  }
  // NaN and infinity cannot be split into whole seconds and a remainder, so they raise.
  EXPECT_THROW(TimeStamp(1, std::nan("")), utl::NorixException);
  EXPECT_THROW(TimeStamp(1, std::numeric_limits<double>::infinity()), utl::NorixException);
}

TEST(TimeStamp, SecondGivenAsIntKeepsItsUnsignedValue)
{
  // Above the int maximum of 2147483647, so it is passed as a negative number. Compared as signed
  // it would sort before second 5.
  const unsigned stored = 3000000000u;
  const TimeStamp t(int(stored), 12);
  EXPECT_EQ(t.GetGPSSecond(), stored);
  EXPECT_TRUE(t > TimeStamp(5, 0));
  EXPECT_TRUE(TimeStamp(5, 0) < t);
}

TEST(TimeStamp, OrderingIsConsistent)
{
  const TimeStamp a(5, 9);
  const TimeStamp b(5, 10);
  const TimeStamp c(6, 0);
  const TimeStamp d(5, 999999999);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(c > d);
  EXPECT_FALSE(a > b);
  // Mixes equal and neighbouring seconds, zero and a second beyond the int range; the loops also
  // compare each stamp with itself.
  const TimeStamp all[] = { a, b, c, d, TimeStamp(), TimeStamp(int(4000000000u), 0) };
  for (const TimeStamp& x : all)
    for (const TimeStamp& y : all) {
      EXPECT_EQ(x < y, y > x);
      EXPECT_EQ(x <= y, !(x > y));
      EXPECT_EQ(x == y, !(x < y) && !(y < x));
      EXPECT_EQ(x != y, !(x == y));
    }
  std::map<TimeStamp, int> byTime;
  byTime[c] = 3;
  byTime[a] = 1;
  // Equal to a, so it must find the same key and overwrite 1 with 2 instead of adding a third
  // entry.
  byTime[TimeStamp(5, 9)] = 2;
  ASSERT_EQ(byTime.size(), 2u);
  EXPECT_EQ(byTime.begin()->second, 2);
  EXPECT_EQ(TimeStamp::Max(a, c), c);
}

TEST(TimeStamp, IntervalArithmetic)
{
  const TimeStamp t(10, 5e8);
  // 10.5 s + 1.75 s = 12.25 s, with a carry into the second.
  const TimeStamp later = t + TimeInterval(1.75e9);
  EXPECT_EQ(later.GetGPSSecond(), 12u);
  EXPECT_DOUBLE_EQ(later.GetGPSNanoSecond(), 2.5e8);
  // 10.5 s - 0.75 s = 9.75 s, which borrows a second.
  const TimeStamp earlier = t - TimeInterval(0.75e9);
  EXPECT_EQ(earlier.GetGPSSecond(), 9u);
  EXPECT_DOUBLE_EQ(earlier.GetGPSNanoSecond(), 7.5e8);
  EXPECT_DOUBLE_EQ((later - t).GetInterval(), 1.75e9);
  // Differences are signed: an earlier stamp minus a later one is negative.
  EXPECT_DOUBLE_EQ(double(earlier - t), -0.75e9);
  // an interval of many seconds keeps the nanoseconds exact
  const TimeStamp far = TimeStamp(0, 1) + TimeInterval(1e18);
  // 1e18 ns are 1e9 whole seconds. Summed in a single double, the extra nanosecond would be lost,
  // since doubles near 1e18 are 128 apart.
  EXPECT_EQ(far.GetGPSSecond(), 1000000000u);
  EXPECT_EQ(far.GetGPSNanoSecond(), 1);
}

TEST(TimeInterval, ValueAndConversions)
{
  TimeInterval i(25);
  EXPECT_EQ(i.GetInterval(), 25);
  EXPECT_EQ(double(i), 25);
  i = 1.5e9;
  EXPECT_DOUBLE_EQ(i.GetSecond(), 1.5);
  EXPECT_EQ(i.GetNanoSecond(), 1.5e9);
  const TimeInterval copy(i);
  EXPECT_EQ(copy.GetInterval(), 1.5e9);
  i += TimeInterval(0.5e9);
  EXPECT_EQ(i.GetInterval(), 2e9);
  EXPECT_TRUE(i.BoolCast());
  EXPECT_FALSE(TimeInterval().BoolCast());
  // The plain numbers convert implicitly to intervals.
  EXPECT_EQ(TimeInterval::Min(1, 2).GetInterval(), 1);
  EXPECT_EQ(TimeInterval::Max(1, 2).GetInterval(), 2);
}
