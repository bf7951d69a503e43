// Headers and trigger records of the fluorescence-detector event through a
// ROOT file: values, time encoding, SLT columns and what reading replaces.
#include "KeyRoundTrip.h"

#include <io/EyeHeader_ROOT.h>
#include <io/EyeTriggerData_ROOT.h>
#include <io/PixelTriggerData_ROOT.h>
#include <io/SLTData_ROOT.h>
#include <io/TelescopeTriggerData_ROOT.h>
#include <io/fevtHeader_ROOT.h>

#include <fevt/EyeHeader.h>
#include <fevt/EyeTriggerData.h>
#include <fevt/Header.h>
#include <fevt/PixelTriggerData.h>
#include <fevt/SLTData.h>
#include <fevt/TelescopeTriggerData.h>
#include <utl/Trace.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

  // Fills each column with values that depend on seed and column, so a swapped or shifted column
  // shows up. Columns count from 1. With seed 7, column 1 gets the data word 701 and the row mask
  // 7001.
  fevt::SLTData
  MakeSLT(const int nColumns, const int seed)
  {
    fevt::SLTData slt(nColumns);
    for (int col = 1; col <= nColumns; ++col) {
      slt.SetSLTDataWord(col, seed * 100 + col);
      slt.SetRowMask(col, seed * 1000 + col);
      // The three flags follow different patterns: parity error in odd columns, trigger in each
      // third column, spare in the last one. Vectors confused with each other would therefore not
      // match.
      slt.SetParityError(col, col % 2);
      slt.SetTrigger(col, col % 3 == 0);
      slt.SetSpare(col, col == nColumns);
    }
    return slt;
  }


  // Compares column by column. A failed ASSERT leaves just this helper, so differing sizes stop
  // the loop before it reads past the shorter record, and the calling test goes on.
  void
  ExpectSameSLT(const fevt::SLTData& expected, const fevt::SLTData& actual)
  {
    ASSERT_EQ(expected.GetSize(), actual.GetSize());
    for (int col = 1; col <= expected.GetSize(); ++col) {
      SCOPED_TRACE(col);
      EXPECT_EQ(expected.GetSLTPattern(col), actual.GetSLTPattern(col));
      EXPECT_EQ(expected.GetRowMask(col), actual.GetRowMask(col));
      EXPECT_EQ(expected.HasParityError(col), actual.HasParityError(col));
      EXPECT_EQ(expected.HasTrigger(col), actual.HasTrigger(col));
      EXPECT_EQ(expected.HasSpare(col), actual.HasSpare(col));
    }
  }

}


TEST(FdHeaderRecords, EventHeaderKeepsWholeNanoseconds)
{
  fevt::Header header;
  header.SetId(4711);
  header.SetNEyes(3);
  // The record stores nanoseconds as an unsigned int, so 12.7 is expected back as exactly 12.0:
  // the fraction is cut off, not rounded.
  header.SetTime(utl::TimeStamp(1234567890, 12.7));
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::fevtHeader_ROOT(&header));
  fevt::Header out;
  EXPECT_EQ(0, read->Fill(&out));
  EXPECT_EQ(4711, out.GetId());
  EXPECT_EQ(3, out.GetNEyes());
  EXPECT_EQ(1234567890u, out.GetTime().GetGPSSecond());
  EXPECT_EQ(12.0, out.GetTime().GetGPSNanoSecond());
}


TEST(FdHeaderRecords, EyeHeaderKeepsTypesBeyondTheNamedOnes)
{
  fevt::EyeHeader header;
  header.SetEventNumber(99);
  // Above 2147483647, the largest signed 32-bit value, but within the unsigned range. Storing it
  // as a signed int would not give it back.
  header.SetRunNumber(4000000000u);
  // A value outside the enumeration's names has to survive as the number 42 and not be mapped to a
  // known type.
  header.SetEventType(fevt::EyeHeader::EventType(42));
  header.SetEventClass(fevt::EyeHeader::eRejected);
  // Cutting gives 999999999 within the same second. Rounding would give 1000000000, a full second,
  // which is why the seconds are checked too.
  header.SetTimeStamp(utl::TimeStamp(900000000, 999999999.9));
  header.SetBadTimeCorrection(true);
  header.SetVostrelTimeCorrected(false);
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::EyeHeader_ROOT(&header));
  fevt::EyeHeader out;
  // Set to the opposite of the stored value beforehand, so the false seen at the end must come
  // from Fill.
  out.SetVostrelTimeCorrected(true);
  EXPECT_EQ(0, read->Fill(&out));
  EXPECT_EQ(99u, out.GetEventNumber());
  EXPECT_EQ(4000000000u, out.GetRunNumber());
  EXPECT_EQ(42, int(out.GetEventType()));
  EXPECT_EQ(fevt::EyeHeader::eRejected, out.GetEventClass());
  EXPECT_EQ(900000000u, out.GetTimeStamp().GetGPSSecond());
  EXPECT_EQ(999999999.0, out.GetTimeStamp().GetGPSNanoSecond());
  EXPECT_TRUE(out.HasBadTimeCorrection());
  EXPECT_FALSE(out.IsVostrelTimeCorrected());
}


TEST(FdTriggerRecords, EyeT3ComesBackWithItsPlaneInOrder)
{
  fevt::EyeTriggerData trigger;
  trigger.SetT3Accepted(true);
  trigger.SetT3Class("Shower");
  trigger.SetT3Time(utl::TimeStamp(1000, 250.5));
  // Three different angles, so that an exchange of theta, phi and azimuth in either direction of
  // the conversion is noticed.
  trigger.SetT3SDP(0.1, 0.2, 0.3);
  trigger.SetT3NPixels(17);
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::EyeTriggerData_ROOT(&trigger));
  fevt::EyeTriggerData out;
  EXPECT_EQ(0, read->Fill(&out));
  EXPECT_TRUE(out.IsT3Accepted());
  EXPECT_EQ("Shower", out.GetT3Class());
  EXPECT_EQ(1000u, out.GetT3Time().GetGPSSecond());
  EXPECT_EQ(250.0, out.GetT3Time().GetGPSNanoSecond());
  EXPECT_EQ(0.1, out.GetT3SDPTheta());
  EXPECT_EQ(0.2, out.GetT3SDPPhi());
  EXPECT_EQ(0.3, out.GetT3AzimuthAtGround());
  EXPECT_EQ(17u, out.GetT3NPixels());
}


// Uses default-constructed records without a file: their values are what a member keeps when an
// older file does not supply it.
TEST(FdTriggerRecords, DefaultsAreWhatOlderRecordsReadAs)
{
  fevt::EyeTriggerData t3;
  io::EyeTriggerData_ROOT().Fill(&t3);
  EXPECT_EQ("unknown", t3.GetT3Class());
  EXPECT_FALSE(t3.IsT3Accepted());

  fevt::TelescopeTriggerData tlt;
  // Put in beforehand so that the empty list below shows that Fill removes old entries.
  tlt.GetSLTData().push_back(MakeSLT(3, 1));
  io::TelescopeTriggerData_ROOT().Fill(&tlt);
  EXPECT_EQ("unknown", tlt.GetTLTLabel());
  EXPECT_TRUE(tlt.GetSLTData().empty());
  EXPECT_FALSE(tlt.HasMultiplicity());
}


TEST(FdTriggerRecords, SLTColumnsComeBackInOrder)
{
  const fevt::SLTData slt = MakeSLT(20, 7);
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::SLTData_ROOT(&slt));
  EXPECT_EQ(20, read->GetColSize());
  // Starts with 2 columns on purpose, since Fill has to bring the target to the 20 stored ones.
  fevt::SLTData out(2);
  read->Fill(&out);
  EXPECT_EQ(20, out.GetSize());
  // Literal numbers from seed 7 and column 1, which tie the first stored column to index 1
  // independently of the comparing helper.
  EXPECT_EQ(701, out.GetSLTPattern(1));
  EXPECT_EQ(7001, out.GetRowMask(1));
  ExpectSameSLT(slt, out);

  // A record with no columns must shrink a target of 5 to 0 instead of leaving it as it was.
  const fevt::SLTData none;
  fevt::SLTData outNone(5);
  // The same KeyFile can serve again because each round trip recreates the file. The returned
  // record lives to the end of the statement, long enough for Fill.
  file.RoundTrip(io::SLTData_ROOT(&none))->Fill(&outNone);
  EXPECT_EQ(0, outNone.GetSize());
}


TEST(FdTriggerRecords, TelescopeTriggerReplacesTheSLTList)
{
  fevt::TelescopeTriggerData trigger;
  trigger.SetTLTAccepted(true);
  trigger.SetTLTLabel("LongTrack");
  trigger.MakeMultiplicity(4, 100);
  trigger.GetMultiplicity().Begin()[2] = 9;
  // Two entries of different width, 20 and 4 columns, so their order and their separate sizes are
  // both tested.
  trigger.GetSLTData().push_back(MakeSLT(20, 1));
  trigger.GetSLTData().push_back(MakeSLT(4, 2));
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::TelescopeTriggerData_ROOT(&trigger));

  fevt::TelescopeTriggerData out;
  // Three old entries against two stored ones. Appending would leave 5 and overwriting in place 3,
  // so the size of 2 checked below shows that the list was replaced.
  out.GetSLTData().push_back(MakeSLT(1, 5));
  out.GetSLTData().push_back(MakeSLT(1, 6));
  out.GetSLTData().push_back(MakeSLT(1, 7));
  read->Fill(&out);
  EXPECT_TRUE(out.IsTLTAccepted());
  EXPECT_EQ("LongTrack", out.GetTLTLabel());
  // The lines below use the trace, so a missing one has to stop the test here.
  ASSERT_TRUE(out.HasMultiplicity());
  EXPECT_EQ(4u, out.GetMultiplicity().GetSize());
  EXPECT_EQ(100, out.GetMultiplicity().GetBinning());
  EXPECT_EQ(9, out.GetMultiplicity().Begin()[2]);
  ASSERT_EQ(2u, out.GetSLTData().size());
  ExpectSameSLT(trigger.GetSLTData()[0], out.GetSLTData()[0]);
  ExpectSameSLT(trigger.GetSLTData()[1], out.GetSLTData()[1]);

  // No multiplicity trace was made, and reading must not create one.
  fevt::TelescopeTriggerData bare;
  bare.SetTLTLabel("none");
  fevt::TelescopeTriggerData bareOut;
  file.RoundTrip(io::TelescopeTriggerData_ROOT(&bare))->Fill(&bareOut);
  EXPECT_FALSE(bareOut.HasMultiplicity());
  EXPECT_EQ("none", bareOut.GetTLTLabel());
}


TEST(FdTriggerRecords, PixelFLTWithAndWithoutTrace)
{
  fevt::PixelTriggerData trigger;
  trigger.SetThreshold(12);
  trigger.SetPreviousThreshold(11);
  trigger.SetThresholdChanged(true);
  trigger.SetMean(1.5);
  trigger.SetVariance(2.5);
  trigger.SetRate(3.5);
  utl::TraceB flt(5, 100, 0);
  // The first and the last of the 5 bins are set, so a shifted or shortened trace would show.
  flt.Begin()[0] = 1;
  flt.Begin()[4] = -3;
  trigger.MakeFLTTrace(flt);
  fdtest::KeyFile file;
  // This record takes the trigger data by reference, and so does its Fill, unlike the others here,
  // which take pointers.
  const auto read = file.RoundTrip(io::PixelTriggerData_ROOT(trigger));
  fevt::PixelTriggerData out;
  EXPECT_EQ(0, read->Fill(out));
  EXPECT_EQ(12, out.GetThreshold());
  EXPECT_EQ(11, out.GetPreviousThreshold());
  EXPECT_TRUE(out.HasThresholdChanged());
  EXPECT_EQ(1.5, out.GetMean());
  EXPECT_EQ(2.5, out.GetVariance());
  EXPECT_EQ(3.5, out.GetRate());
  ASSERT_TRUE(out.HasFLTTrace());
  EXPECT_EQ(std::vector<char>(flt.Begin(), flt.End()),
            std::vector<char>(out.GetFLTTrace().Begin(), out.GetFLTTrace().End()));
  EXPECT_EQ(100, out.GetFLTTrace().GetBinning());

  // Without a trace the target must stay without one as well.
  const fevt::PixelTriggerData plain;
  fevt::PixelTriggerData plainOut;
  file.RoundTrip(io::PixelTriggerData_ROOT(plain))->Fill(plainOut);
  EXPECT_FALSE(plainOut.HasFLTTrace());
}
