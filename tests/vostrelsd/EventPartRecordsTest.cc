// Header, trigger, weather and simulated-trigger records: copy in and out.
#include "common/LogCapture.h"

#include <io/EventTrigger_ROOT.h>
#include <io/Meteo_ROOT.h>
#include <io/SEventSimData_ROOT.h>
#include <io/sevtHeader_ROOT.h>

#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEventSimData.h>
#include <sevt/T3.h>

#include <gtest/gtest.h>

#include <string>

namespace {

  // Each test fills an sevt object, builds its io record from it and lets Fill copy that record
  // into a second object, all in memory, so the constructor and Fill are checked as a pair. Some
  // targets hold other values beforehand, so that a match shows Fill overwrote them. The records
  // are not exact copies: times are cut to whole nanoseconds, texts stop at a zero byte, and
  // simulated triggers keep their stations but not their time or algorithm. The helper here counts
  // log messages for the header test.
  int
  Count(const std::string& text, const std::string& part)
  {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
      ++n;
    return n;
  }

}


TEST(SEventPartRecordTest, WeatherSeriesComeBackWhole)
{
  sevt::Meteo meteo;
  meteo.SetPressures({ 850.5f, 851.25f });
  meteo.SetTemperatures({ -3.5f });
  meteo.SetHumidities({ 40.f, 41.f, 42.f });
  meteo.SetDayPressures({ 849.f });
  meteo.SetDayTemperatures({ 10.f, 11.f });
  sevt::Meteo read;
  // The source has no day humidities, so this value must be gone after Fill. It shows that an
  // empty series replaces an old one instead of being skipped.
  read.SetDayHumidities({ 1.f });
  EXPECT_EQ(0, io::Meteo_ROOT(&meteo).Fill(&read));
  EXPECT_EQ(meteo.GetPressures(), read.GetPressures());
  EXPECT_EQ(meteo.GetTemperatures(), read.GetTemperatures());
  EXPECT_EQ(meteo.GetHumidities(), read.GetHumidities());
  EXPECT_EQ(meteo.GetDayPressures(), read.GetDayPressures());
  EXPECT_EQ(meteo.GetDayTemperatures(), read.GetDayTemperatures());
  EXPECT_TRUE(read.GetDayHumidities().empty());
}


TEST(SEventPartRecordTest, TriggerValuesComeBack)
{
  sevt::EventTrigger trigger;
  trigger.SetId(88);
  trigger.SetPreviousId(87);
  trigger.SetNumberOfStations(12);
  trigger.SetSender("CDAS");
  trigger.SetAlgorithm("3T2");
  trigger.SetSDPAngle(0.25);
  trigger.SetTime(utl::TimeStamp(1000000000, 999));
  sevt::EventTrigger read;
  EXPECT_EQ(0, io::EventTrigger_ROOT(&trigger).Fill(&read));
  EXPECT_EQ(88u, read.GetId());
  EXPECT_EQ(87u, read.GetPreviousId());
  EXPECT_EQ(12u, read.GetNumberOfStations());
  EXPECT_EQ("CDAS", read.GetSender());
  EXPECT_EQ("3T2", read.GetAlgorithm());
  EXPECT_EQ(0.25, read.GetSDPAngle());
  EXPECT_EQ(trigger.GetTime(), read.GetTime());
}


TEST(SEventPartRecordTest, HeaderWarningsOnePerConditionAndDirection)
{
  // Id and time are judged separately. The last case has second 0 but nanosecond 3, which does not
  // count as time zero and must stay silent.
  struct Case {
    int fId;
    utl::TimeStamp fTime;
    int fIdWarnings;
    int fTimeWarnings;
  };
  const Case cases[] = {
    { 0, utl::TimeStamp(1000, 5), 1, 0 },
    { 7, utl::TimeStamp(), 0, 1 },
    { 0, utl::TimeStamp(), 1, 1 },
    { 7, utl::TimeStamp(0, 3), 0, 0 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fId);
    sevt::Header header;
    header.SetId(c.fId);
    header.SetTime(c.fTime);
    // The capture has to exist before the record, because the constructor already logs. It stays
    // open through Fill; the two directions word their messages differently, so the counts do not
    // mix.
    testdata::LogCapture log;
    io::sevtHeader_ROOT record(&header);
    EXPECT_EQ(c.fIdWarnings, Count(log.Text(), "Streaming sevt::Header with id = 0."));
    EXPECT_EQ(c.fTimeWarnings, Count(log.Text(), "Streaming sevt::Header with time zero."));

    sevt::Header read;
    // These values differ from those of every case, so a zero id or time must really be copied in
    // spite of its warning.
    read.SetId(99);
    read.SetTime(utl::TimeStamp(5, 5));
    record.Fill(&read);
    EXPECT_EQ(c.fIdWarnings, Count(log.Text(), "Filling sevt::Header with id = 0."));
    EXPECT_EQ(c.fTimeWarnings, Count(log.Text(), "Filling sevt::Header with time zero."));
    EXPECT_EQ(c.fId, read.GetId());
    EXPECT_EQ(c.fTime, read.GetTime());
  }
}


TEST(SEventPartRecordTest, TimesLoseTheirFractionOfANanosecond)
{
  sevt::EventTrigger trigger;
  // The fraction is cut, not rounded: 56.99 comes back as 56, where rounding would give 57.
  trigger.SetTime(utl::TimeStamp(1234, 56.99));
  sevt::EventTrigger read;
  io::EventTrigger_ROOT(&trigger).Fill(&read);
  EXPECT_EQ(utl::TimeStamp(1234, 56), read.GetTime());

  sevt::Header header;
  header.SetId(1);
  header.SetTime(utl::TimeStamp(1234, 12.7));
  sevt::Header readHeader;
  io::sevtHeader_ROOT(&header).Fill(&readHeader);
  EXPECT_EQ(utl::TimeStamp(1234, 12), readHeader.GetTime());
}


TEST(SEventPartRecordTest, TriggerTextsEndAtTheirFirstZero)
{
  sevt::EventTrigger trigger;
  // The length is given because a plain literal would end at the zero byte: 4 letters, the zero
  // and 4 more make 9.
  trigger.SetSender(std::string("CDAS\0junk", 9));
  trigger.SetAlgorithm(std::string("\0all", 4));
  sevt::EventTrigger read;
  io::EventTrigger_ROOT(&trigger).Fill(&read);
  EXPECT_EQ("CDAS", read.GetSender());
  EXPECT_EQ("", read.GetAlgorithm());
}


TEST(SEventPartRecordTest, SimulatedTriggersKeepTheirStationsOnly)
{
  sevt::SEventSimData simData;
  sevt::T3 t3;
  t3.SetTime(utl::TimeStamp(1000, 5));
  t3.SetAlgorithm("ToT2C1&3C2");
  // Station 309 is added before 101 but read back after it, so the checks below expect the order
  // of the ids, not of insertion.
  t3.AddStation(309, utl::TimeInterval(-12.5), utl::TimeInterval(40));
  t3.AddStation(101, utl::TimeInterval(3.25), utl::TimeInterval(30));
  simData.AddT3(t3);
  // A trigger without stations must keep its place in the list and not be dropped.
  simData.AddT3(sevt::T3());

  sevt::SEventSimData read;
  io::SEventSimData_ROOT(&simData).Fill(&read);
  ASSERT_EQ(2, read.GetNumberOfT3s());
  const sevt::T3& first = *read.T3sBegin();
  // The source trigger has a time and an algorithm set, so equality with a default T3 shows that
  // neither is carried over.
  EXPECT_EQ(sevt::T3().GetTime(), first.GetTime());
  EXPECT_EQ(sevt::T3().GetAlgorithm(), first.GetAlgorithm());
  ASSERT_EQ(2, first.GetNumberOfStations());
  auto it = first.StationsBegin();
  EXPECT_EQ(101, it->id);
  EXPECT_EQ(3.25, it->offset.GetInterval());
  EXPECT_EQ(30, it->window.GetInterval());
  ++it;
  EXPECT_EQ(309, it->id);
  EXPECT_EQ(-12.5, it->offset.GetInterval());
  EXPECT_EQ(40, it->window.GetInterval());
  EXPECT_EQ(0, (read.T3sBegin() + 1)->GetNumberOfStations());
}
