// Surface-detector records written into a ROOT file and read back.
#include "vostrelsd/ThroughFile.h"

#include <io/EventTrigger_ROOT.h>
#include <io/Meteo_ROOT.h>
#include <io/SEventSimData_ROOT.h>
#include <io/StationGPSData_ROOT.h>
#include <io/StationRecData_ROOT.h>
#include <io/StationTriggerData_ROOT.h>
#include <io/sevtHeader_ROOT.h>

#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEventSimData.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationRecData.h>
#include <sevt/StationTriggerData.h>
#include <sevt/T3.h>

#include <gtest/gtest.h>

using sdtest::ThroughFile;


// Each record is built from a filled sevt object, passed through ThroughFile and then used to Fill
// a fresh object, whose getters are compared with the values set. This covers what ROOT writes and
// reads of the members on top of the two in-memory copies. The returned handle is checked before
// use and kept in a local, so that the record is alive while Fill reads it. Many values are picked
// to expose a lost sign, a swapped member or a cut fraction.
TEST(SdRecordFileTest, HeaderTriggerAndWeather)
{
  sevt::Header header;
  header.SetId(4711);
  header.SetTime(utl::TimeStamp(1000000000, 12.7));
  sevt::Header readHeader;
  const auto headerRecord = ThroughFile(io::sevtHeader_ROOT(&header));
  // An ASSERT is needed since the next line dereferences the handle. It also leaves the test, so
  // the trigger and weather parts do not run after a failure here.
  ASSERT_TRUE(headerRecord);
  headerRecord->Fill(&readHeader);
  EXPECT_EQ(4711, readHeader.GetId());
  EXPECT_EQ(utl::TimeStamp(1000000000, 12), readHeader.GetTime());

  sevt::EventTrigger trigger;
  trigger.SetId(88);
  trigger.SetPreviousId(87);
  trigger.SetNumberOfStations(12);
  // All 9 bytes go into the sender, but only the 4 before the zero byte are expected back.
  trigger.SetSender(std::string("CDAS\0junk", 9));
  trigger.SetAlgorithm("3T2");
  trigger.SetSDPAngle(-0.25);
  // This second is above 2147483647, the largest signed 32-bit value, so handling it as signed on
  // the way could turn it negative. The nanosecond 999.5 must become 999 and not round up to 1000.
  trigger.SetTime(utl::TimeStamp(3000000000u, 999.5));
  sevt::EventTrigger readTrigger;
  const auto triggerRecord = ThroughFile(io::EventTrigger_ROOT(&trigger));
  ASSERT_TRUE(triggerRecord);
  triggerRecord->Fill(&readTrigger);
  EXPECT_EQ(88u, readTrigger.GetId());
  EXPECT_EQ(87u, readTrigger.GetPreviousId());
  EXPECT_EQ(12u, readTrigger.GetNumberOfStations());
  EXPECT_EQ("CDAS", readTrigger.GetSender());
  EXPECT_EQ("3T2", readTrigger.GetAlgorithm());
  EXPECT_EQ(-0.25, readTrigger.GetSDPAngle());
  EXPECT_EQ(utl::TimeStamp(3000000000u, 999), readTrigger.GetTime());

  sevt::Meteo meteo;
  // Only two series are set. Temperatures stay unset so that an empty series is seen to come back
  // empty from the file as well.
  meteo.SetPressures({ 850.5f, 851.25f });
  meteo.SetDayHumidities({ 40.f, 41.f, 42.f });
  sevt::Meteo readMeteo;
  const auto meteoRecord = ThroughFile(io::Meteo_ROOT(&meteo));
  ASSERT_TRUE(meteoRecord);
  meteoRecord->Fill(&readMeteo);
  EXPECT_EQ(meteo.GetPressures(), readMeteo.GetPressures());
  EXPECT_TRUE(readMeteo.GetTemperatures().empty());
  EXPECT_EQ(meteo.GetDayHumidities(), readMeteo.GetDayHumidities());
}


TEST(SdRecordFileTest, SimulatedTriggers)
{
  sevt::SEventSimData simData;
  sevt::T3 t3;
  // The higher id goes in first; the first station read back must still be 101, with its own
  // offset and window.
  t3.AddStation(309, utl::TimeInterval(-12.5), utl::TimeInterval(40));
  t3.AddStation(101, utl::TimeInterval(3.25), utl::TimeInterval(30));
  simData.AddT3(t3);
  // The empty trigger checks that a list entry without stations survives the file, as the count of
  // 2 and the last check require.
  simData.AddT3(sevt::T3());
  const auto record = ThroughFile(io::SEventSimData_ROOT(&simData));
  ASSERT_TRUE(record);
  sevt::SEventSimData read;
  record->Fill(&read);
  ASSERT_EQ(2, read.GetNumberOfT3s());
  const sevt::T3& first = *read.T3sBegin();
  ASSERT_EQ(2, first.GetNumberOfStations());
  EXPECT_EQ(101, first.StationsBegin()->id);
  EXPECT_EQ(3.25, first.StationsBegin()->offset.GetInterval());
  EXPECT_EQ(30, first.StationsBegin()->window.GetInterval());
  EXPECT_EQ(0, (read.T3sBegin() + 1)->GetNumberOfStations());
}


TEST(SdRecordFileTest, StationRecTriggerAndGPSData)
{
  sevt::StationRecData rec;
  // Value and error differ in every pair, so swapping the two on the way would fail the checks,
  // for example 100.5 against 3.25.
  rec.SetTotalSignal(100.5, 3.25);
  rec.SetSPDistance(1200.5, 15.5);
  rec.SetT50(150.5, 5.5);
  rec.SetSignalStartSlot(230);
  rec.SetSignalEndSlot(400);
  // A time stamp loses its fraction, 500.9 becoming 500, while the correction set next is an
  // interval and keeps the half in -12.5.
  rec.SetSignalStartTime(utl::TimeStamp(1000000001, 500.9));
  rec.SetStartTimeGPSCorrection(utl::TimeInterval(-12.5));
  rec.SetCorrectedRiseTime(260.5, 13.5);
  rec.SetRiseTimeRejectionCode(5);
  const auto recRecord = ThroughFile(io::StationRecData_ROOT(&rec));
  ASSERT_TRUE(recRecord);
  sevt::StationRecData readRec;
  recRecord->Fill(&readRec);
  EXPECT_EQ(100.5, readRec.GetTotalSignal());
  EXPECT_EQ(3.25, readRec.GetTotalSignalError());
  EXPECT_EQ(15.5, readRec.GetSPDistanceError());
  EXPECT_EQ(5.5, readRec.GetT50RMS());
  EXPECT_EQ(230u, readRec.GetSignalStartSlot());
  EXPECT_EQ(400u, readRec.GetSignalEndSlot());
  EXPECT_EQ(utl::TimeStamp(1000000001, 500), readRec.GetSignalStartTime());
  EXPECT_EQ(-12.5, readRec.GetStartTimeGPSCorrection().GetInterval());
  EXPECT_EQ(13.5, readRec.GetCorrectedRiseTimeError());
  EXPECT_EQ(5, readRec.GetRiseTimeRejectionCode());

  sevt::StationTriggerData trigger;
  // The negative offset shows that the sign survives storage.
  trigger.SetOffset(-5);
  trigger.SetWindowSize(30);
  trigger.SetErrorCode(2);
  trigger.SetPLDTrigger(sevt::StationTriggerData::ePLDLatchThreshold);
  const auto triggerRecord = ThroughFile(io::StationTriggerData_ROOT(&trigger));
  ASSERT_TRUE(triggerRecord);
  sevt::StationTriggerData readTrigger;
  triggerRecord->Fill(&readTrigger);
  EXPECT_EQ(-5, readTrigger.GetOffset());
  EXPECT_EQ(30, readTrigger.GetWindowSize());
  EXPECT_EQ(2, readTrigger.GetErrorCode());
  // The getter's result is compared with the enumerator cast to int, so the stored number must
  // match and not just some trigger flag.
  EXPECT_EQ(int(sevt::StationTriggerData::ePLDLatchThreshold), readTrigger.GetPLDTrigger());

  sevt::StationGPSData gps;
  // Neighbouring fields get different values, such as 100 and 101, 40 and 41, or -1, 0 and 1, so
  // that a mix-up of current, next and previous shows. The offset of -7 and the previous value of
  // -1 also need signed storage.
  gps.SetSecond(1000000000);
  gps.SetTick(123456);
  gps.SetTickFall(654321);
  gps.SetOffset(-7);
  gps.SetCurrent100(100);
  gps.SetNext100(101);
  gps.SetCurrent40(40);
  gps.SetNext40(41);
  gps.SetPreviousST(-1);
  gps.SetCurrentST(0);
  gps.SetNextST(1);
  gps.SetCorrectedNanosecond(999);
  const auto gpsRecord = ThroughFile(io::StationGPSData_ROOT(&gps));
  ASSERT_TRUE(gpsRecord);
  sevt::StationGPSData readGPS;
  gpsRecord->Fill(&readGPS);
  EXPECT_EQ(1000000000u, readGPS.GetSecond());
  EXPECT_EQ(123456u, readGPS.GetTick());
  EXPECT_EQ(654321u, readGPS.GetTickFall());
  EXPECT_EQ(-7, readGPS.GetOffset());
  EXPECT_EQ(100, readGPS.GetCurrent100());
  EXPECT_EQ(101, readGPS.GetNext100());
  EXPECT_EQ(40, readGPS.GetCurrent40());
  EXPECT_EQ(41, readGPS.GetNext40());
  EXPECT_EQ(-1, readGPS.GetPreviousST());
  EXPECT_EQ(0, readGPS.GetCurrentST());
  EXPECT_EQ(1, readGPS.GetNextST());
  EXPECT_EQ(999u, readGPS.GetCorrectedNanosecond());
}
