// The raw records in memory: the key text, the shared link, whole copies
// of stations and combined events, and the Unix-to-GPS conversion.
#include <rawdata/NorixEvent.h>
#include <rawdata/TimeConvert.h>
#include <rawdata/TTimeStamp.h>
#include <rawdata/WimbEvent.h>

#include <utl/NonExistentComponentException.h>

#include <tests/common/RawEvents.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The key joins KeyId, NErrorZero and the algorithm of T3 with "#". A KeyId of 0 counts as not
// set, and Key() then fills it from Id: Id 1234 with KeyId 0 gives 1234, while KeyId 77 wins over
// the same Id.
TEST(WimbEventKey, TextAndKeyIdTable)
{
  const struct {
    unsigned int fId;
    unsigned long long fKeyId;
    // The last row uses the largest 32-bit and 64-bit values, so a signed or narrower conversion
    // in the key text would show.
    unsigned int fNErrorZero;
    std::string fAlgorithm;
    std::string fKey;
    unsigned long long fKeyIdAfter;
  } cases[] = {
    { 1234, 0, 5, "None", "1234#5#None", 1234 },
    { 1234, 77, 5, "3T2", "77#5#3T2", 77 },
    { 0, 0, 0, "", "0#0#", 0 },
    { 4294967295u, 18446744073709551615ull, 4294967295u, "T", "18446744073709551615#4294967295#T",
      18446744073709551615ull },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fKey);
    WimbEvent e;
    e.Id = c.fId;
    e.KeyId = c.fKeyId;
    e.NErrorZero = c.fNErrorZero;
    e.T3.Algorithm = c.fAlgorithm;
    // This has to come before the check of KeyId, because the call to Key() is what fills it.
    EXPECT_EQ(c.fKey, e.Key());
    EXPECT_EQ(c.fKeyIdAfter, e.KeyId);
    EXPECT_EQ(c.fNErrorZero, e.numberoferrorzerostation());
  }
}


TEST(WimbEventKey, SetOnceAndSharedBuffer)
{
  WimbEvent first;
  first.Id = 1234;
  first.NErrorZero = 5;
  first.T3.Algorithm = "None";
  // This call stores 1234 in KeyId, and from then on Id plays no part in the key.
  const char* const key = first.Key();
  // a later identifier no longer changes the key
  first.Id = 99;
  EXPECT_STREQ("1234#5#None", first.Key());

  WimbEvent second;
  second.Id = 8;
  second.T3.Algorithm = "FD";
  // Key() writes into one buffer that all events share, so this call replaces the text behind the
  // pointer taken from the first event. Code that needs a key beyond the next call must copy it.
  const char* const other = second.Key();
  EXPECT_EQ(key, other);
  EXPECT_STREQ("8#0#FD", key);
}


TEST(WimbEventKey, CutTo254Characters)
{
  WimbEvent e;
  e.Id = 1;
  // The prefix "1#0#" takes 4 characters. A name of 250 just fits in 254, one of 251 loses its
  // last character, and one of 400 is cut to its first 250.
  for (const std::size_t length : { std::size_t(250), std::size_t(251), std::size_t(400) }) {
    e.T3.Algorithm = std::string(length, 'a');
    const std::string full = "1#0#" + e.T3.Algorithm;
    EXPECT_EQ(full.substr(0, 254), e.Key()) << length;
  }
}


namespace {

  /// Counts its destructions.
  struct Probe {
    explicit Probe(int& deleted) : fDeleted(deleted) { }
    virtual ~Probe() { ++fDeleted; }
    // Refers to the counter of the test, which therefore has to outlive each probe.
    int& fDeleted;
  };

}


TEST(CountedPtr, SharesAndDeletesWithTheLastHolder)
{
  int deleted = 0;
  {
    counted_ptr<Probe> a(new Probe(deleted));
    EXPECT_EQ(1u, a.use_count());
    {
      counted_ptr<Probe> b(a);
      // A holder without an object reports a count of 0, not 1.
      counted_ptr<Probe> c;
      EXPECT_EQ(0u, c.use_count());
      // The empty holder joins the other two, which makes three.
      c = b;
      EXPECT_EQ(3u, a.use_count());
      const counted_ptr<Probe>& itself = c;
      // Going through the reference makes this a self-assignment. It must neither drop nor add a
      // holder, so the count stays at 3.
      c = itself;
      EXPECT_EQ(3u, a.use_count());
      EXPECT_EQ(a.get(), c.get());
    }
    EXPECT_EQ(1u, a.use_count());
    EXPECT_EQ(0, deleted);
    // Assigning an empty holder releases the last share, and the object is deleted right here
    // instead of at the end of the block.
    a = counted_ptr<Probe>();
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(nullptr, a.get());
  }
  // The holder was already empty when the block ended, so nothing is deleted a second time.
  EXPECT_EQ(1, deleted);
}


TEST(WimbEventLink, AssignmentSharesTheCounter)
{
  WimbEvent a;
  a.Link = counted_ptr<WimbEvent>(new WimbEvent);
  a.Link->Id = 42;
  const WimbEvent& itself = a;
  // The link has a single holder here. An assignment that released it before taking the new share
  // would delete the linked event, and the 42 read below would be gone.
  a = itself;
  EXPECT_EQ(1u, a.Link.use_count());
  EXPECT_EQ(42u, a.Link->Id);

  {
    WimbEvent b;
    b = a;
    const WimbEvent c(b);
    // Assignment and copy construction each add a holder of the same linked event, giving a, b and
    // c. The linked event itself is not duplicated.
    EXPECT_EQ(3u, a.Link.use_count());
    EXPECT_EQ(a.Link.get(), c.Link.get());
  }
  EXPECT_EQ(1u, a.Link.use_count());

  // assigning the very event one links to lets go of it only after copying
  a.Link->Stations.push_back(rawtest::MakeStation(17, 1));
  // The source is owned by the link that this assignment replaces. Its own link is empty, so
  // afterwards a has the station and identifier of the source, holds no link, and the source is
  // destroyed.
  a = *a.Link;
  EXPECT_EQ(42u, a.Id);
  ASSERT_EQ(1u, a.Stations.size());
  EXPECT_EQ(17, a.Stations[0].Id);
  EXPECT_EQ(nullptr, a.Link.get());
}


TEST(WimbStation, CopiesOwnTheirParts)
{
  const WimbStation original = rawtest::MakeStation(101, 4);
  WimbStation copy(original);
  // Different addresses show that the parts are cloned. With shared ones, changing or destroying
  // one station would affect the other.
  EXPECT_NE(original.Gps, copy.Gps);
  EXPECT_NE(original.Fadc, copy.Fadc);
  rawtest::ExpectSameStation(original, copy);

  WimbStation assigned;
  assigned = original;
  EXPECT_NE(original.calib(), assigned.calib());
  rawtest::ExpectSameStation(original, assigned);
  // Assigning an empty station must also null the pointers to the parts it held before.
  assigned = WimbStation();
  EXPECT_FALSE(assigned.Gps || assigned.Histo || assigned.calib() || assigned.Fadc || assigned.pmquality());
}


TEST(WimbEvent, CopyAndAssignmentAreWhole)
{
  const WimbEvent original = rawtest::MakeWimbEvent(900, { 5, 6, 7 });
  const WimbEvent copy(original);
  rawtest::ExpectSameWimbEvent(original, copy);
  WimbEvent assigned;
  // The target starts with a station of its own, so an assignment that appended to the list
  // instead of replacing it would fail the comparison.
  assigned.Stations.push_back(rawtest::MakeStation(1, 1));
  assigned = original;
  rawtest::ExpectSameWimbEvent(original, assigned);
  EXPECT_EQ(original.Meteo.DayHumidity[5], original.meteo().DayHumidity[5]);
}


TEST(NorixEvent, WholeCopiesWithSurfacePartAndEyes)
{
  NorixEvent event;
  EXPECT_FALSE(event.HasSd());
  // Asking for a missing surface part throws instead of returning an empty one, so callers check
  // HasSd() first.
  EXPECT_THROW(event.Sd(), utl::NonExistentComponentException);
  // The largest 64-bit value shows that the identifier keeps its full width through copies.
  event.SetId(18446744073709551615ull);
  event.PushEvent(rawtest::MakeWimbEvent(42, { 101 }));
  event.PushEvent(rawtest::MakeLumvek(1, 10, 5));
  event.PushEvent(rawtest::MakeLumvek(3, 11, 6));
  ASSERT_TRUE(event.HasSd());
  EXPECT_EQ(42u, event.Sd().Id);

  const NorixEvent copy(event);
  rawtest::ExpectSameNorixEvent(event, copy);
  // The copy has a surface part of its own, so changing one event leaves the other as it was.
  EXPECT_NE(&event.Sd(), &copy.Sd());

  NorixEvent assigned;
  // This eye must be gone after the assignment.
  assigned.PushEvent(rawtest::MakeLumvek(2, 1, 1));
  assigned = event;
  rawtest::ExpectSameNorixEvent(event, assigned);

  // a second surface-detector part replaces the first
  event.PushEvent(rawtest::MakeWimbEvent(43, {}));
  EXPECT_EQ(43u, event.Sd().Id);
  EXPECT_TRUE(event.Sd().Stations.empty());

  assigned = NorixEvent();
  EXPECT_FALSE(assigned.HasSd());
  EXPECT_EQ(assigned.EyesBegin(), assigned.EyesEnd());
}


TEST(NorixEvent, PushingASurfacePartTakesAllOfIt)
{
  WimbEvent sd = rawtest::MakeWimbEvent(42, { 101, 205 });
  sd.Link = counted_ptr<WimbEvent>(new WimbEvent(rawtest::MakeWimbEvent(44, {})));
  // Taken before the move below, after which the contents of sd can no longer be relied on. The
  // copy shares the linked event with sd.
  const WimbEvent expected(sd);
  NorixEvent copied;
  copied.PushEvent(sd);
  NorixEvent moved;
  moved.PushEvent(std::move(sd));
  rawtest::ExpectSameWimbEvent(expected, copied.Sd());
  rawtest::ExpectSameWimbEvent(expected, moved.Sd());
  // The link is passed on as a shared holder, so the pushed part refers to the very same linked
  // event and not to a clone.
  EXPECT_EQ(expected.Link.get(), moved.Sd().Link.get());

  // onto an existing part the event is assigned, in place
  const WimbEvent* const part = &copied.Sd();
  copied.PushEvent(WimbEvent(rawtest::MakeWimbEvent(43, { 7 })));
  // The part stays at its address, so a reference obtained from Sd() earlier remains valid and
  // shows the new contents.
  EXPECT_EQ(part, &copied.Sd());
  rawtest::ExpectSameWimbEvent(rawtest::MakeWimbEvent(43, { 7 }), copied.Sd());
}


TEST(TLumvek, ClearEmptiesTheEvent)
{
  TLumvek eye = rawtest::MakeLumvek(4, 7, 9);
  ASSERT_TRUE(eye.GetGeometryData());
  EXPECT_TRUE(eye.GetEventHeader()->IsMirrorDataPresent(5));
  EXPECT_FALSE(eye.GetEventHeader()->IsMirrorDataPresent(4));
  // Mirrors are numbered from 1 to 6. Numbers on either side of that range answer false.
  EXPECT_FALSE(eye.GetEventHeader()->IsMirrorDataPresent(0));
  EXPECT_FALSE(eye.GetEventHeader()->IsMirrorDataPresent(7));
  EXPECT_EQ(1004u, eye.GetEventHeader()->GetMirrorTimeOffset(2));
  // The starting values of -1 cannot be mistaken for a result. For mirror 7, which is out of
  // range, the azimuth is set to 0 and does not keep the 187 of the call before.
  Float_t azimuth = -1, elevation = -1;
  eye.GetGeometryData()->GetMirrorPointing(6, azimuth, elevation);
  EXPECT_EQ(187.0f, azimuth);
  EXPECT_EQ(21.5f, elevation);
  eye.GetGeometryData()->GetMirrorPointing(7, azimuth, elevation);
  EXPECT_EQ(0.0f, azimuth);

  eye.Clear("");
  EXPECT_FALSE(eye.GetGeometryData());
  EXPECT_EQ(0u, eye.GetEventHeader()->GetEventNo());
  EXPECT_FALSE(eye.GetEventHeader()->IsMirrorDataPresent(2));
}


// The result is the Unix second minus 315964800 plus the leap seconds so far: 1700000000 gives
// 1384035200, and 18 more make 1384035218. Times before the GPS epoch give 0 instead of wrapping
// around.
TEST(TimeConvert, UnixToGPSAroundLeapSeconds)
{
  // Rows in pairs lie one Unix second apart on both sides of a leap second, where the GPS second
  // advances by 2, as from 46828799 to 46828801.
  const struct {
    unsigned int fUnix;
    unsigned int fGPS;
    const char* fWhen;
  } cases[] = {
    { 315964800u, 0u, "GPS epoch 1980-01-06" },
    { 315964799u, 0u, "before the epoch" },
    { 0u, 0u, "Unix epoch" },
    { 362793599u, 46828799u, "1981-06-30 23:59:59, no leap second yet" },
    { 362793600u, 46828801u, "1981-07-01, first leap second" },
    { 915148799u, 599184011u, "1998-12-31 23:59:59" },
    { 915148800u, 599184013u, "1999-01-01, 13 leap seconds" },
    { 1136073599u, 820108812u, "2005-12-31 23:59:59" },
    { 1136073600u, 820108814u, "2006-01-01, 14 leap seconds" },
    { 1435708799u, 1119744015u, "2015-06-30 23:59:59" },
    { 1435708800u, 1119744017u, "2015-07-01, 17 leap seconds" },
    { 1483228799u, 1167264016u, "2016-12-31 23:59:59" },
    { 1483228800u, 1167264018u, "2017-01-01, 18 leap seconds" },
    { 1700000000u, 1384035218u, "2023-11-14" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWhen);
    EXPECT_EQ(c.fGPS, Pendra::TimeConvert::GetGPSTimeFromUnixTime(c.fUnix));
    // The time stamp class must agree with the free conversion, and its nanoseconds have no
    // influence on the second.
    EXPECT_EQ(c.fGPS, Tovik::TTimeStamp(c.fUnix, 7).GetGPSSec());
  }
  EXPECT_EQ(7u, Tovik::TTimeStamp(1u, 7).GetNanoSec());
}
