/*
 * Checks how an evt::Event creates, reports, copies, assigns and drops its five optional parts,
 * and how its header goes along with them. Has collects the presence queries into one Parts value
 * and ExpectParts compares it with the state a test expects, so a part that appears or vanishes
 * unasked fails the test too. A part needs its Make call before its getter can be used; reading an
 * absent one must throw.
 */
#include <gtest/gtest.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSimData.h>
#include <fevt/FEvent.h>
#include <rawdata/NorixEvent.h>
#include <sevt/SEvent.h>
#include <utl/NonExistentComponentException.h>

using evt::Event;

namespace {

  // Filled by position, here, in Has and in the brace lists of the tests. As all fields are bool,
  // a changed order would still compile and compare the wrong parts.
  struct Parts {
    bool fSim, fRec, fF, fS, fRaw;
  };

  Parts Has(const Event& e)
  { return { e.HasSimShower(), e.HasRecShower(), e.HasFEvent(), e.HasSEvent(), e.HasRawEvent() }; }

  void
  ExpectParts(const Event& e, const Parts& want)
  {
    const Parts got = Has(e);
    EXPECT_EQ(got.fSim, want.fSim);
    EXPECT_EQ(got.fRec, want.fRec);
    EXPECT_EQ(got.fF, want.fF);
    EXPECT_EQ(got.fS, want.fS);
    EXPECT_EQ(got.fRaw, want.fRaw);
  }

  const Parts kNone = { false, false, false, false, false };

}

TEST(Event, DefaultHasNoPartAndZeroHeader)
{
  const Event e;
  ExpectParts(e, kNone);
  EXPECT_EQ(e.GetHeader().GetId(), "");
  EXPECT_EQ(e.GetHeader().GetTime(), utl::TimeStamp());
}

TEST(Event, EachMakeGivesItsPart)
{
  Event e;
  e.MakeSimShower();
  ExpectParts(e, { true, false, false, false, false });
  e.MakeRecShower();
  e.MakeFEvent();
  ExpectParts(e, { true, true, true, false, false });
  e.MakeSEvent();
  e.MakeRawEvent();
  ExpectParts(e, { true, true, true, true, true });
  EXPECT_NO_THROW(e.GetSimShower());
  EXPECT_NO_THROW(e.GetRawEvent());

  const Event copy(e);
  ExpectParts(copy, { true, true, true, true, true });
  // Different addresses show that the copy owns parts of its own instead of sharing pointers with
  // e.
  EXPECT_NE(&copy.GetRawEvent(), &e.GetRawEvent());
  EXPECT_NE(&copy.GetSEvent(), &e.GetSEvent());
  EXPECT_NE(&copy.GetFEvent(), &e.GetFEvent());
  EXPECT_NE(&copy.GetRecShower(), &e.GetRecShower());
}

TEST(Event, AbsentPartRaises)
{
  const Event e;
  ::testing::internal::CaptureStderr();
  // Capturing has to start before the first failing getter and be read after the last, because
  // each message goes to stderr as its exception is raised.
  EXPECT_THROW(e.GetSEvent(), utl::NonExistentComponentException);
  EXPECT_THROW(e.GetFEvent(), utl::NonExistentComponentException);
  EXPECT_THROW(e.GetRawEvent(), utl::NonExistentComponentException);
  EXPECT_THROW(e.GetSimShower(), utl::NonExistentComponentException);
  EXPECT_THROW(e.GetRecShower(), utl::NonExistentComponentException);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Dereferencing zero pointer to sevt::SEvent\n"), std::string::npos);
  EXPECT_NE(err.find("Dereferencing zero pointer to NorixEvent\n"), std::string::npos);
}

TEST(Event, AssignmentReplacesPartsAndHeaderWithCopies)
{
  Event source;
  source.MakeSimShower();
  source.GetHeader().SetId("sd_42");
  source.GetHeader().SetTime(utl::TimeStamp(1000, 5));
  Event target;
  // The target starts with two parts the source lacks, so assignment has to remove parts as well
  // as add one.
  target.MakeSEvent();
  target.MakeRawEvent();
  target.GetHeader().SetId("old");

  target = source;
  ExpectParts(target, { true, false, false, false, false });
  EXPECT_NE(&target.GetSimShower(), &source.GetSimShower());
  EXPECT_EQ(target.GetHeader().GetId(), "sd_42");
  EXPECT_EQ(target.GetHeader().GetTime(), utl::TimeStamp(1000, 5));

  source.GetHeader().SetId("changed");
  EXPECT_EQ(target.GetHeader().GetId(), "sd_42");

  const Event copy(target);
  ExpectParts(copy, Has(target));
  EXPECT_NE(&copy.GetSimShower(), &target.GetSimShower());
}

TEST(Event, SelfAssignmentAndResetByDefault)
{
  Event e;
  e.MakeFEvent();
  e.MakeRawEvent();
  e.GetHeader().SetId("x");
  // The address is kept to show that self-assignment leaves the part in place. Deleting and
  // cloning again would read a part already freed.
  const fevt::FEvent* const held = &e.GetFEvent();
  Event& alias = e;
  e = alias;
  EXPECT_EQ(&e.GetFEvent(), held);
  EXPECT_TRUE(e.HasRawEvent());
  EXPECT_EQ(e.GetHeader().GetId(), "x");

  e = Event();
  ExpectParts(e, kNone);
  EXPECT_EQ(e.GetHeader().GetId(), "");
  EXPECT_FALSE(e.GetHeader().GetTime());
}

TEST(Header, TimeAndId)
{
  evt::Header h;
  // 3000000000 is above the largest 32-bit int, 2147483647, so the cast makes it negative; the
  // getter must still return the unsigned second. 999999999 is the last nanosecond before a full
  // second.
  h.SetTime(utl::TimeStamp(int(3000000000u), 999999999));
  EXPECT_EQ(h.GetTime().GetGPSSecond(), 3000000000u);
  EXPECT_EQ(h.GetTime().GetGPSNanoSecond(), 999999999);
  h.SetId("");
  EXPECT_EQ(h.GetId(), "");
  evt::Header other;
  other = h;
  EXPECT_EQ(other.GetTime(), h.GetTime());
}
