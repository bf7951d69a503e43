/*
 * Checks a sparse table of weights per integer time slot and a labelled collection of such tables.
 * AddTime sums the weights of a slot and drops the slot when its sum becomes zero, so iteration
 * meets the non-zero slots in rising order.
 */
#include <gtest/gtest.h>

#include <utl/MultiTimeDistribution.h>
#include <utl/TimeDistribution.h>

#include <utility>
#include <vector>

using utl::TimeDistributionD;
using utl::TimeDistributionI;

namespace {

  template<typename T>
  std::vector<std::pair<int, T>>
  Entries(const utl::TimeDistribution<T>& td)
  {
    return std::vector<std::pair<int, T>>(td.SparseBegin(), td.SparseEnd());
  }

}

TEST(TimeDistribution, AddTimeKeepsNoZeroWeights)
{
  TimeDistributionI td(25);
  EXPECT_EQ(td.GetBinning(), 25);
  td.AddTime(3, 0);
  EXPECT_TRUE(Entries(td).empty());
  td.AddTime(3, 2);
  td.AddTime(3, 2);
  EXPECT_EQ(Entries(td), (std::vector<std::pair<int, int>>{ { 3, 4 } }));
  // 4 - 4 = 0 removes the slot. The next -4 creates it again and stays, as negative weights are
  // kept.
  td.AddTime(3, -4);
  EXPECT_TRUE(Entries(td).empty());
  td.AddTime(3, -4);
  EXPECT_EQ(Entries(td), (std::vector<std::pair<int, int>>{ { 3, -4 } }));

  TimeDistributionD d(1);
  // Both halves are exact in binary, so the sum is exactly zero.
  d.AddTime(1, 0.5);
  d.AddTime(1, -0.5);
  EXPECT_TRUE(Entries(d).empty());
}

TEST(TimeDistribution, SparseIterationInSlotOrder)
{
  TimeDistributionD td(10);
  td.AddTime(9, 1.5);
  td.AddTime(-2, 2.5);
  td.AddTime(4, 3.5);
  EXPECT_EQ(Entries(td), (std::vector<std::pair<int, double>>{ { -2, 2.5 }, { 4, 3.5 }, { 9, 1.5 } }));
  const TimeDistributionD copy(td);
  EXPECT_EQ(Entries(copy), Entries(td));
  EXPECT_EQ(copy.GetBinning(), 10);
}

TEST(MultiTimeDistribution, StoresCopies)
{
  utl::MultiTimeDistributionI m;
  TimeDistributionI td(25);
  td.AddTime(1, 1);
  m.AddTimeDistribution(td, 2);
  // Raises the weight in td alone; the stored copy still has 1.
  td.AddTime(1, 1);
  EXPECT_EQ(Entries(m.GetTimeDistribution(2)), (std::vector<std::pair<int, int>>{ { 1, 1 } }));
  const utl::MultiTimeDistributionI copy(m);
  // Changes m after the copy was made, which must keep its single entry.
  m.GetTimeDistribution(2).AddTime(5, 5);
  EXPECT_EQ(Entries(copy.GetTimeDistribution(2)).size(), 1u);
  EXPECT_EQ((*copy.Begin()).GetTimeDistribution().GetBinning(), 25);
  EXPECT_EQ(copy.Begin()->GetLabel(), 2);
}
