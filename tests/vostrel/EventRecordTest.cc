// The event record in memory: what it holds for an event, reuse by
// assignment, and the header rebuilt for entries of old files.
#include <io/Event_ROOT.h>
#include <io/Header_ROOT.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <utl/TimeStamp.h>

#include <tests/common/LogCapture.h>

#include <gtest/gtest.h>

namespace {

  // Makes an event with an id and a time but no detector or shower part, so a test adds the parts
  // it needs.
  evt::Event
  HeaderOnly(const std::string& id, const unsigned int second, const double nanosecond)
  {
    evt::Event event;
    event.GetHeader().SetId(id);
    event.GetHeader().SetTime(utl::TimeStamp(second, nanosecond));
    return event;
  }

  // True when all five optional parts are absent. The header is not looked at, so tests check it
  // separately.
  bool
  HasNoPart(const io::Event_ROOT& record)
  {
    return !record.HasRawEvent() && !record.HasShowerRecData() && !record.HasShowerSimData() &&
      !record.HasFEvent() && !record.HasSEvent();
  }

}


TEST(EventRecord, HeaderOnlyEventHoldsTheHeaderAlone)
{
  // The record keeps whole nanoseconds: 12.7 is cut to 12, not rounded to 13, and the fraction
  // does not come back from Fill.
  const evt::Event in = HeaderOnly("ev7", 1000, 12.7);
  const io::Event_ROOT record(&in);
  EXPECT_TRUE(HasNoPart(record));
  // Ends the test on a null header, because the next lines dereference it.
  ASSERT_NE(nullptr, record.GetHeader());
  EXPECT_EQ(1000u, record.GetHeader()->GetGPSSecond());
  EXPECT_EQ(12u, record.GetHeader()->GetGPSNanoSecond());

  evt::Event out;
  EXPECT_EQ(0, record.Fill(&out));
  EXPECT_EQ("ev7", out.GetHeader().GetId());
  EXPECT_EQ(1000u, out.GetHeader().GetTime().GetGPSSecond());
  EXPECT_EQ(12, out.GetHeader().GetTime().GetGPSNanoSecond());
  EXPECT_FALSE(out.HasRawEvent() || out.HasSEvent() || out.HasFEvent() || out.HasSimShower() ||
               out.HasRecShower());
}


TEST(EventRecord, AssignmentKeepsOnlyTheNewEventsParts)
{
  evt::Event withRaw = HeaderOnly("first", 1, 0);
  withRaw.MakeRawEvent();
  io::Event_ROOT record(&withRaw);
  EXPECT_TRUE(record.HasRawEvent());

  // Reuses the record: the raw event of the first event must be gone, or it would be taken for a
  // part of the second.
  record = HeaderOnly("second", 2, 0);
  EXPECT_TRUE(HasNoPart(record));
  ASSERT_NE(nullptr, record.GetHeader());
  EXPECT_EQ("second", std::string(record.GetHeader()->GetId().Data()));

  evt::Event out;
  // Goes from a record without a raw event back to one that has it, so the part has to be created
  // anew.
  record = withRaw;
  record.Fill(&out);
  EXPECT_TRUE(out.HasRawEvent());
}


TEST(EventRecord, EntryWithoutHeaderAndWithoutSourcesKeepsTheDefaultTime)
{
  testdata::LogCapture log;
  // Constructed without an event, the record has no header, so Fill has to supply one with a fixed
  // id.
  const io::Event_ROOT record;
  evt::Event out;
  // The header of this SEvent still has the default time of zero, which does not count as a
  // source: the time stays 0 and nothing is logged.
  out.MakeSEvent();
  record.Fill(&out);
  EXPECT_EQ("v1r2_SdSimPreProd", out.GetHeader().GetId());
  EXPECT_EQ(0u, out.GetHeader().GetTime().GetGPSSecond());
  EXPECT_EQ("", log.Text());
}


TEST(EventRecord, EntryWithoutHeaderTakesTheDetectorHeaderTimes)
{
  const io::Event_ROOT record;
  {
    testdata::LogCapture log;
    evt::Event out;
    out.MakeSEvent();
    out.GetSEvent().GetHeader().SetTime(utl::TimeStamp(1000, 5000));
    out.MakeFEvent();
    // Both detector headers carry a time here. The one from sevt goes first, so 1000 is expected
    // and not 2000.
    out.GetFEvent().GetHeader().SetTime(utl::TimeStamp(2000, 1));
    record.Fill(&out);
    EXPECT_EQ(1000u, out.GetHeader().GetTime().GetGPSSecond());
    EXPECT_EQ(5000, out.GetHeader().GetTime().GetGPSNanoSecond());
    EXPECT_TRUE(log.Contains("Rescued old Vostrel data file using sevt::Header"));
  }
  {
    // A new capture for this case, so that messages from the block above cannot satisfy or spoil
    // its checks.
    testdata::LogCapture log;
    evt::Event out;
    // Its header time is left unset, which makes Fill turn to the fevt header and its second 2000.
    out.MakeSEvent();
    out.MakeFEvent();
    out.GetFEvent().GetHeader().SetTime(utl::TimeStamp(2000, 1));
    record.Fill(&out);
    EXPECT_EQ("v1r2_SdSimPreProd", out.GetHeader().GetId());
    EXPECT_EQ(2000u, out.GetHeader().GetTime().GetGPSSecond());
    EXPECT_TRUE(log.Contains("Rescued old Vostrel data file using fevt::Header"));
    EXPECT_FALSE(log.Contains("sevt::Header"));
  }
}
