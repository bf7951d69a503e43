// Persisted tabulated functions and time distributions: copy in and out.
#include <io/MultiTabulatedFunctionErrors_ROOT.h>
#include <io/MultiTabulatedFunction_ROOT.h>
#include <io/MultiTimeDistributionD_ROOT.h>
#include <io/MultiTimeDistributionI_ROOT.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/TabulatedFunction_ROOT.h>
#include <io/TimeDistributionD_ROOT.h>
#include <io/TimeDistributionI_ROOT.h>

#include <utl/IOFailureException.h>

#include <tests/common/LogCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

  // Collects the occupied slots into an ordered map from slot index to content. Comparing whole
  // maps makes an extra or missing slot fail just like a wrong value, and the order in which slots
  // were added does not matter.
  template<typename T>
  std::map<int, T>
  Slots(const utl::TimeDistribution<T>& distribution)
  {
    return std::map<int, T>(distribution.SparseBegin(), distribution.SparseEnd());
  }

  std::vector<double>
  Xs(const utl::TabulatedFunction& f)
  {
    return std::vector<double>(f.XBegin(), f.XEnd());
  }

  std::vector<double>
  Ys(const utl::TabulatedFunction& f)
  {
    return std::vector<double>(f.YBegin(), f.YEnd());
  }

}


TEST(TabulatedFunctionRecords, PointsRoundTripWithOrderOneAndToleranceMilli)
{
  // One input has no points and one has three, both with order 3 and tolerance 0.5. The target
  // below starts with a point of its own, order 2 and tolerance 0.1, so leftovers from either side
  // would show.
  const utl::TabulatedFunction empty(3, 0.5);
  const utl::TabulatedFunction cubic({ 1, 2, 4 }, { 10, 20, 40 }, 3, 0.5);
  for (const utl::TabulatedFunction* const in : { &empty, &cubic }) {
    const io::TabulatedFunction_ROOT record(in);
    utl::TabulatedFunction out({ 7 }, { 8 }, 2, 0.1);
    record.Fill(&out);
    EXPECT_EQ(Xs(*in), Xs(out));
    EXPECT_EQ(Ys(*in), Ys(out));
    // The record carries points alone. The expected 1 and 0.001 are neither the input's 3 and 0.5
    // nor the target's 2 and 0.1, so Fill has to set them itself.
    EXPECT_EQ(1u, out.GetInterpolationOrder());
    EXPECT_EQ(0.001, out.GetBoundaryTolerance());
  }
}


TEST(TabulatedFunctionRecords, ErrorsKeepTheirOwnOrder)
{
  const utl::TabulatedFunctionErrors in({ 1, 2 }, { 0.1, 0.2 }, { 5, 6 }, { 0.5, 0.6 }, 2, 0.3);
  const io::TabulatedFunctionErrors_ROOT record(&in);
  utl::TabulatedFunctionErrors out(1, 0.001);
  EXPECT_EQ(0, record.Fill(&out));
  EXPECT_EQ((std::vector<double>{ 1, 2 }), Xs(out));
  EXPECT_EQ((std::vector<double>{ 5, 6 }), Ys(out));
  EXPECT_EQ((std::vector<double>{ 0.1, 0.2 }), std::vector<double>(out.XErrBegin(), out.XErrEnd()));
  EXPECT_EQ((std::vector<double>{ 0.5, 0.6 }), std::vector<double>(out.YErrBegin(), out.YErrEnd()));
  // The input had order 2, so its order does not travel with the points and errors.
  EXPECT_EQ(1u, out.GetInterpolationOrder());
}


TEST(TabulatedFunctionRecords, LabelledSets)
{
  // A set without functions still yields a map, with size 0, and filling from it succeeds. Sets of
  // time distributions behave differently: there an empty set gives no map and Fill returns -1.
  const utl::MultiTabulatedFunction emptySet;
  const io::MultiTabulatedFunction_ROOT fromEmpty(&emptySet);
  ASSERT_NE(nullptr, fromEmpty.GetMap());
  EXPECT_EQ(0, fromEmpty.GetMap()->GetSize());
  utl::MultiTabulatedFunction out;
  EXPECT_EQ(0, fromEmpty.Fill(&out));
  EXPECT_EQ(out.Begin(), out.End());

  // A default-constructed record has no map at all, yet Fill reports success and adds nothing.
  const io::MultiTabulatedFunction_ROOT none;
  EXPECT_EQ(nullptr, none.GetMap());
  EXPECT_EQ(0, none.Fill(&out));

  utl::MultiTabulatedFunctionErrors in;
  // Label 4 holds one point with order 3, label 17 a function without points. The second shows
  // that a label survives even when there is nothing stored under it.
  in.AddTabulatedFunctionErrors(utl::TabulatedFunctionErrors({ 1 }, { 0.1 }, { 2 }, { 0.2 }, 3, 0.1), 4);
  in.AddTabulatedFunctionErrors(17);
  const io::MultiTabulatedFunctionErrors_ROOT record(&in);
  // Assignment goes onto a record that has no map yet, and the set is then filled from the copy,
  // so the copy must carry the labelled functions itself.
  io::MultiTabulatedFunctionErrors_ROOT copy;
  copy = record;
  utl::MultiTabulatedFunctionErrors back;
  EXPECT_EQ(0, copy.Fill(&back));
  ASSERT_TRUE(back.HasLabel(4));
  ASSERT_TRUE(back.HasLabel(17));
  EXPECT_EQ((std::vector<double>{ 2 }), Ys(back.GetTabulatedFunctionErrors(4)));
  EXPECT_EQ(0u, back.GetTabulatedFunctionErrors(17).GetNPoints());
  // Order 3 went in under label 4 and order 1 comes out, as with a single function.
  EXPECT_EQ(1u, back.GetTabulatedFunctionErrors(4).GetInterpolationOrder());
}


TEST(TimeDistributionRecords, EmptyAndCountsAsDoubles)
{
  const utl::TimeDistributionI empty(25);
  const io::TimeDistributionI_ROOT emptyRecord(&empty);
  EXPECT_EQ(25, emptyRecord.GetBinning());
  utl::TimeDistributionI out(25);
  emptyRecord.Fill(&out);
  EXPECT_TRUE(Slots(out).empty());

  utl::TimeDistributionI counts(25);
  // Slot indices may be negative: slot -3 receives 7 counts, slot 9 receives 1.
  counts.AddTime(-3, 7);
  counts.AddTime(9, 1);
  const io::TimeDistributionI_ROOT record(&counts);
  // A record of integer counts can fill a distribution of doubles with the same slot width, so 7
  // arrives as 7.0.
  utl::TimeDistributionD weights(25);
  record.Fill(&weights);
  EXPECT_EQ((std::map<int, double>{ { -3, 7.0 }, { 9, 1.0 } }), Slots(weights));
}


TEST(TimeDistributionRecords, WeightsAddToTheTarget)
{
  utl::TimeDistributionD in(10);
  in.AddTime(2, 5);
  in.AddTime(4, 1.5);
  const io::TimeDistributionD_ROOT record(&in);
  utl::TimeDistributionD target(10);
  // Fill adds to what the target holds. Slot 2 becomes -5 + 5 = 0 and drops out of the sparse
  // range, while slot 4 is new and keeps 1.5. Overwriting would have left 5 in slot 2.
  target.AddTime(2, -5);
  record.Fill(&target);
  EXPECT_EQ((std::map<int, double>{ { 4, 1.5 } }), Slots(target));
}


TEST(TimeDistributionRecords, OtherSlotWidthIsLoggedAndRaised)
{
  utl::TimeDistributionI in(25);
  in.AddTime(1, 1);
  const io::TimeDistributionI_ROOT record(&in);
  // Slot widths are compared without tolerance. The first width differs from 25 by about 2.5e-14,
  // a few steps of double precision, and is refused like 12.5 and 0.
  for (const double width : { 25 * (1 + 1e-15), 12.5, 0.0 }) {
    testdata::LogCapture log;
    utl::TimeDistributionI target(width);
    EXPECT_THROW(record.Fill(&target), utl::IOFailureException);
    EXPECT_TRUE(log.Contains("bin sizes don't match"));
    // The width check comes before any slot is copied, so the target is still empty after the
    // exception.
    EXPECT_TRUE(Slots(target).empty());
  }
}


TEST(TimeDistributionRecords, LabelledSets)
{
  const utl::MultiTimeDistributionD empty;
  const io::MultiTimeDistributionD_ROOT fromEmpty(&empty);
  // An empty set of time distributions produces no map, and Fill then returns -1 instead of 0.
  EXPECT_EQ(nullptr, fromEmpty.GetMap());
  utl::MultiTimeDistributionD outD;
  EXPECT_EQ(-1, fromEmpty.Fill(&outD));

  io::MultiTimeDistributionI_ROOT added;
  utl::TimeDistributionI three(25);
  three.AddTime(0, 4);
  // The label is the first argument here, but the second in the AddTimeDistribution calls on the
  // utl set below.
  added.AddTimeDistribution(3, new io::TimeDistributionI_ROOT(&three));
  ASSERT_NE(nullptr, added.GetMap());
  EXPECT_EQ(1, added.GetMap()->GetSize());

  utl::MultiTimeDistributionI in;
  utl::TimeDistributionI fine(6.25);
  fine.AddTime(100, 2);
  in.AddTimeDistribution(fine, 1);
  in.AddTimeDistribution(three, 2);
  // The record can also be built from an iterator range over a set. Slot widths 6.25 and 25 under
  // labels 1 and 2 make a width shared by the whole set visible.
  const io::MultiTimeDistributionI_ROOT record(in.Begin(), in.End());
  utl::MultiTimeDistributionI out;
  ASSERT_EQ(0, record.Fill(&out));
  // Each distribution comes back in its own stored slot width.
  EXPECT_EQ(6.25, out.GetTimeDistribution(1).GetBinning());
  EXPECT_EQ((std::map<int, int>{ { 100, 2 } }), Slots(out.GetTimeDistribution(1)));
  EXPECT_EQ(25, out.GetTimeDistribution(2).GetBinning());

  // The target already holds labels 1 and 2 from the previous Fill. Filling again from another
  // record adds label 3 beside them.
  ASSERT_EQ(0, added.Fill(&out));
  EXPECT_EQ((std::map<int, int>{ { 0, 4 } }), Slots(out.GetTimeDistribution(3)));
}
