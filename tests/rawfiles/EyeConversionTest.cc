// Raw eye events entered into an event: the eye with its header and
// telescopes, the identifier chain, the earliest eye time, the
// fluorescence header, numbers beyond the framework's names, and an eye
// entered twice.
#include <io/ZarnToVostrelEventConverter.h>

#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekGeometryData.h>
#include <rawdata/TLumvekHeader.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/Eye.h>
#include <fevt/EyeHeader.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <fevt/Telescope.h>
#include <utl/TimeStamp.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using io::operator<<;

namespace {

  /// The GPS second of MakeLumvek's Unix second for event `n`: 2017-01-01
  /// and later, 18 leap seconds since the GPS epoch.
  unsigned int
  GpsSecond(const unsigned int n)
  {
    // For event 5 this is 1483228805 - 315964800 + 18 = 1167264023, which also fits the int that
    // the time stamps below are built from.
    return 1483228800u + n - 315964800u + 18u;
  }


  // Keeps the order of iteration, so the comparisons below check the order of the telescopes as
  // well as their numbers.
  std::vector<unsigned int>
  TelescopeIds(const fevt::Eye& eye)
  {
    std::vector<unsigned int> ids;
    for (auto t = eye.TelescopesBegin(); t != eye.TelescopesEnd(); ++t)
      ids.push_back(t->GetId());
    return ids;
  }

}


TEST(EyeConversion, TwoEyesGiveTheIdentifierChainAndTheEarliestTime)
{
  evt::Event event;
  // The later eye goes in first: event 6 lies one second after event 5. The event time therefore
  // has to move back when the second eye is entered.
  event << rawtest::MakeLumvek(2, 11, 6);
  event << rawtest::MakeLumvek(1, 10, 5);
  // The parts of the identifier follow the order of entering and are not sorted by eye number.
  EXPECT_EQ("eye2_run11_event6__eye1_run10_event5", event.GetHeader().GetId());
  // The nanosecond is 250 plus the eye number, so 251 belongs to eye 1.
  EXPECT_EQ(utl::TimeStamp(int(GpsSecond(5)), 251), event.GetHeader().GetTime());

  const fevt::FEvent& fd = event.GetFEvent();
  EXPECT_EQ(2, fd.GetHeader().GetNEyes());
  EXPECT_EQ(1, fd.GetHeader().GetId());
  // the last eye entered gives the fluorescence header's time
  EXPECT_EQ(utl::TimeStamp(int(GpsSecond(5)), 251), fd.GetHeader().GetTime());
  for (const unsigned int id : { 1u, 2u }) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(fd.HasEye(id));
    const fevt::EyeHeader& h = fd.GetEye(id).GetHeader();
    // Each eye keeps its own run, event number and time, and entering the second one leaves the
    // first as it was.
    EXPECT_EQ(id == 1 ? 5u : 6u, h.GetEventNumber());
    EXPECT_EQ(id == 1 ? 10u : 11u, h.GetRunNumber());
    EXPECT_EQ(utl::TimeStamp(int(GpsSecond(id == 1 ? 5 : 6)), 250 + id), h.GetTimeStamp());
    EXPECT_EQ(fevt::EyeHeader::ePhysics, h.GetEventType());
    EXPECT_EQ(fevt::EyeHeader::eShowerCandidate, h.GetEventClass());
  }
}


// The time already in the event is replaced when its second is 0 or when it is later than the
// eye's time. A second of 0 counts as unset even if nanoseconds are present.
TEST(EyeConversion, EventTimeTakesTheEyeTimeWhenEarlierOrUnset)
{
  const unsigned int eyeSecond = GpsSecond(5);
  const struct {
    const char* fWhat;
    // The eye's time is second GpsSecond(5) and nanosecond 251, and the rows step around it: 252
    // is later and gets replaced, while 100 is earlier and stays.
    utl::TimeStamp fBefore;
    bool fReplaced;
  } cases[] = {
    { "no time", utl::TimeStamp(), true },
    { "second 0 with nanoseconds", utl::TimeStamp(0, 5e8), true },
    { "later second", utl::TimeStamp(int(eyeSecond + 1), 0), true },
    { "same second, later nanosecond", utl::TimeStamp(int(eyeSecond), 252), true },
    { "same instant", utl::TimeStamp(int(eyeSecond), 251), false },
    { "earlier nanosecond", utl::TimeStamp(int(eyeSecond), 100), false },
    { "earlier second", utl::TimeStamp(int(eyeSecond - 1), 999), false },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWhat);
    evt::Event event;
    event.GetHeader().SetTime(c.fBefore);
    event << rawtest::MakeLumvek(1, 10, 5);
    EXPECT_EQ(c.fReplaced ? utl::TimeStamp(int(eyeSecond), 251) : c.fBefore, event.GetHeader().GetTime());
  }
}


TEST(EyeConversion, TelescopesOfTheMirrorsWithData)
{
  TLumvek raw = rawtest::MakeLumvek(4, 1, 2);
  // Replaces the geometry that came with the raw event, so that the elevations are known here. The
  // arguments are mirror, azimuth and elevation.
  TLumvekGeometryData geometry;
  geometry.SetMirrorPointing(2, 10, 15.5f);
  geometry.SetMirrorPointing(5, 20, 16);
  raw.SetGeometryData(geometry);
  evt::Event event;
  event << raw;
  const fevt::Eye& eye = event.GetFEvent().GetEye(4);
  // Only mirrors with data become telescopes, so the other four numbers are absent.
  EXPECT_EQ((std::vector<unsigned int>{ 2, 5 }), TelescopeIds(eye));
  // The offsets are 1000 for mirror 2 and 2000 for mirror 5, each plus the eye number 4.
  EXPECT_EQ(1004u, eye.GetTelescope(2).GetTimeOffset());
  EXPECT_EQ(2004u, eye.GetTelescope(5).GetTimeOffset());
  // The pointing text holds the elevation, 15.5, and not the azimuth, 10. A whole number is
  // printed without decimals, as for mirror 5.
  EXPECT_EQ("data: 15.5", eye.GetTelescope(2).GetRawTelPointing());
  EXPECT_EQ("data: 16", eye.GetTelescope(5).GetRawTelPointing());

  // An event without geometry still gets its telescope, and the pointing text then says "unknown".
  TLumvek bare;
  bare.GetEventHeader()->SetEyeNo(3);
  bare.GetEventHeader()->SetMirrorData(6, 7);
  // mirrors outside 1 to 6 carry nothing
  bare.GetEventHeader()->SetMirrorData(7, 8);
  event << bare;
  const fevt::Eye& withoutGeometry = event.GetFEvent().GetEye(3);
  EXPECT_EQ((std::vector<unsigned int>{ 6 }), TelescopeIds(withoutGeometry));
  EXPECT_EQ("data: unknown", withoutGeometry.GetTelescope(6).GetRawTelPointing());
}


// The conversion passes the number through without matching names. The raw kLidarOffset thus
// arrives as the framework's eInvalidType, while the raw kInvalidType arrives as 9.
TEST(EyeConversion, RawTypesAndClassesPassAsNumbers)
{
  const struct {
    TLumvekHeader::EEventType fType;
    TLumvekHeader::EEventClass fClass;
    // Plain integers, because values such as 8, 90 or -5 go beyond the names that the framework
    // has.
    int fExpectedType;
    int fExpectedClass;
  } cases[] = {
    { TLumvekHeader::kCalibrationOffset, TLumvekHeader::kIsShower, fevt::EyeHeader::eCalibrationOffset,
      fevt::EyeHeader::eIsShower },
    { TLumvekHeader::kLidarOffset, TLumvekHeader::kRejected, fevt::EyeHeader::eInvalidType, fevt::EyeHeader::eRejected },
    { TLumvekHeader::kAPFOffset, TLumvekHeader::kUserDefined1, 8, 90 },
    { TLumvekHeader::kInvalidType, TLumvekHeader::kUserDefined4, 9, 93 },
    { TLumvekHeader::EEventType(1234), TLumvekHeader::EEventClass(-5), 1234, -5 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fExpectedType);
    TLumvek raw = rawtest::MakeLumvek(1, 1, 1);
    raw.GetEventHeader()->SetEventType(c.fType);
    raw.GetEventHeader()->SetEventClass(c.fClass);
    evt::Event event;
    event << raw;
    const fevt::EyeHeader& h = event.GetFEvent().GetEye(1).GetHeader();
    EXPECT_EQ(c.fExpectedType, int(h.GetEventType()));
    EXPECT_EQ(c.fExpectedClass, int(h.GetEventClass()));
  }
}


TEST(EyeConversion, AnEyeEnteredTwiceIsReportedAndEnteredAgain)
{
  evt::Event event;
  event << rawtest::MakeLumvek(3, 10, 5);
  // Capturing starts after the first eye, so the messages found below come from the second.
  testdata::LogCapture log;
  event << rawtest::MakeLumvek(3, 12, 9);
  // The frame line of the warning: two spaces and 61 asterisks. The text is matched with its blank
  // lines, so a change in the layout of the message fails here too.
  const std::string stars = "  " + std::string(61, '*') + "\n";
  EXPECT_TRUE(log.Contains("operator<<")) << log.Text();
  EXPECT_TRUE(log.Contains("\n\n\n\n" + stars + " *  ZARN raw-eye with Id=3 added twice! *  Report corrupt data, "
                           "or check your input files!\n" + stars + "\n\n")) << log.Text();
  EXPECT_EQ("eye3_run10_event5__eye3_run12_event9", event.GetHeader().GetId());
  // The header counts entries and gives 2, while the event holds one eye with this number. The
  // second entry has overwritten its header, hence event number 9 below.
  EXPECT_EQ(2, event.GetFEvent().GetHeader().GetNEyes());
  EXPECT_EQ(1u, event.GetFEvent().GetNEyes());
  EXPECT_EQ(9u, event.GetFEvent().GetEye(3).GetHeader().GetEventNumber());
}


TEST(EyeConversion, TheReverseOperatorChangesNothing)
{
  evt::Event event;
  event << rawtest::MakeLumvek(2, 3, 4);
  const fevt::Eye& eye = event.GetFEvent().GetEye(2);
  TLumvek raw = rawtest::MakeLumvek(5, 6, 7);
  // Called by its qualified name, because the using-declaration at the top brings in only
  // operator<<.
  io::operator>>(eye, raw);
  // The raw event still has eye 5, run 6 and event 7, and nothing of eye 2 has been written into
  // it.
  rawtest::ExpectSameLumvek(rawtest::MakeLumvek(5, 6, 7), raw);
  EXPECT_EQ(4u, eye.GetHeader().GetEventNumber());
}
