// Surface-detector event records: copy in and out in memory.
#include "common/LogCapture.h"
#include "vostrelsd/SdRecordTestAccess.h"
#include "vostrelsd/SdTestEvent.h"

#include <io/EventTrigger_ROOT.h>
#include <io/SEventSimData_ROOT.h>
#include <io/SEvent_ROOT.h>
#include <io/Station_ROOT.h>
#include <io/T3_ROOT.h>
#include <io/sevtHeader_ROOT.h>

#include <evt/Event.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEvent.h>
#include <sevt/SEventSimData.h>
#include <sevt/Station.h>
#include <sevt/T3.h>

#include <TObjArray.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using io::SdRecordTestAccess;

namespace {

  // Holds a source event and a separate target. GoogleTest builds a new fixture object for each
  // test, so no test sees stations or triggers left by another.
  class SEventRecordTest : public ::testing::Test {
  protected:
    // Written() and Read() hand out the SEvent parts made here, so both exist before a test body
    // starts.
    SEventRecordTest()
    {
      fWritten.MakeSEvent();
      fRead.MakeSEvent();
    }

    sevt::SEvent& Written() { return fWritten.GetSEvent(); }
    sevt::SEvent& Read() { return fRead.GetSEvent(); }

    evt::Event fWritten;
    evt::Event fRead;
  };

}


TEST_F(SEventRecordTest, WholeEventComesBackThroughTheRecords)
{
  sdtest::FillSEvent(Written());
  const io::SEvent_ROOT record(&Written());
  // A return value of 0 is what Fill gives for a good record.
  EXPECT_EQ(0, record.Fill(&Read()));
  sdtest::ExpectStoredEvent(Written(), Read());
}


TEST_F(SEventRecordTest, EventWithoutTriggerMeteoAndStations)
{
  Written().GetHeader().SetId(5);
  Written().GetHeader().SetTime(utl::TimeStamp(1000, 0));
  io::SEvent_ROOT record(&Written());
  // Without stations the record still has an array, with no entries, and not a null pointer.
  ASSERT_TRUE(SdRecordTestAccess::Stations(record));
  EXPECT_EQ(0, SdRecordTestAccess::Stations(record)->GetEntriesFast());

  record.Fill(&Read());
  EXPECT_FALSE(Read().HasTrigger());
  EXPECT_FALSE(Read().HasMeteo());
  EXPECT_EQ(0, Read().GetNumberOfStations());
  EXPECT_EQ(5, Read().GetHeader().GetId());
}


TEST_F(SEventRecordTest, TriggerAndMeteoAlreadyHeldAreOverwrittenInPlace)
{
  sdtest::FillSEvent(Written());
  Read().MakeTrigger();
  Read().GetTrigger().SetId(1);
  Read().MakeMeteo();
  Read().GetMeteo().SetPressures({ 1.f });
  // The addresses are kept to show that Fill writes into the objects already there and does not
  // replace them.
  const sevt::EventTrigger* const trigger = &Read().GetTrigger();
  const sevt::Meteo* const meteo = &Read().GetMeteo();

  io::SEvent_ROOT(&Written()).Fill(&Read());
  EXPECT_EQ(trigger, &Read().GetTrigger());
  EXPECT_EQ(meteo, &Read().GetMeteo());
  // FillSEvent sets 88, so the 1 from above must be gone.
  EXPECT_EQ(88u, Read().GetTrigger().GetId());
  EXPECT_EQ(Written().GetMeteo().GetPressures(), Read().GetMeteo().GetPressures());
}


TEST_F(SEventRecordTest, StationsComeBackUnderTheirStoredIds)
{
  sdtest::FillSEvent(Written());
  io::SEvent_ROOT record(&Written());
  TObjArray& stations = *SdRecordTestAccess::Stations(record);
  ASSERT_EQ(3, stations.GetEntriesFast());
  // The records stand in the order of kStationIds: 205, 101, 309.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sdtest::kStationIds[i], static_cast<io::Station_ROOT*>(stations.At(i))->GetId());

  // swap the first two entries: ids, not positions, name the stations
  TObject* const first = stations.RemoveAt(0);
  // RemoveAt empties a slot without moving the later ones, so the second entry is still at index
  // 1.
  TObject* const second = stations.RemoveAt(1);
  stations.AddAt(second, 0);
  stations.AddAt(first, 1);
  record.Fill(&Read());
  std::vector<int> order;
  for (auto it = Read().StationsBegin(); it != Read().StationsEnd(); ++it)
    order.push_back(it->GetId());
  // Station 101 now comes first because its record does, yet the data must still belong to the
  // right ids.
  EXPECT_EQ((std::vector<int>{ 101, 205, 309 }), order);
  sdtest::ExpectStoredStation(Written().GetStation(205), Read().GetStation(205));
  sdtest::ExpectStoredStation(Written().GetStation(101), Read().GetStation(101));
}


TEST_F(SEventRecordTest, DamagedStationArraysAreReadWithoutFailing)
{
  sdtest::FillSEvent(Written());
  {
    // an empty slot and a second record of one station
    io::SEvent_ROOT record(&Written());
    TObjArray& stations = *SdRecordTestAccess::Stations(record);
    // RemoveAt returns the record of station 101, which is deleted here; slot 1 stays null.
    delete stations.RemoveAt(1);
    // In this block fRead is the source of the duplicate record, and target receives the result.
    sevt::SEvent& other = fRead.GetSEvent();
    other.MakeStation(205);
    other.GetStation(205).SetT2Life(12345);
    stations.AddAt(new io::Station_ROOT(&other.GetStation(205)), 3);

    evt::Event target;
    target.MakeSEvent();
    // The capture has to exist before Fill runs, or the message would be missed.
    testdata::LogCapture log;
    record.Fill(&target.GetSEvent());
    EXPECT_TRUE(log.Contains("Skipping a second record of station 205"));
    // The slots hold 205, nothing, 309 and 205 again, which leaves two stations.
    EXPECT_EQ(2, target.GetSEvent().GetNumberOfStations());
    // The first record wins: T2Life is 1, the seed of station 205, and not 12345.
    EXPECT_EQ(Written().GetStation(205).GetT2Life(), target.GetSEvent().GetStation(205).GetT2Life());
    EXPECT_TRUE(target.GetSEvent().HasStation(309));
  }
  {
    io::SEvent_ROOT record(&Written());
    // This leaves a null array pointer, a different case from an array without entries. The rest
    // of the event must still be read.
    SdRecordTestAccess::Drop(SdRecordTestAccess::Stations(record));
    evt::Event target;
    target.MakeSEvent();
    EXPECT_EQ(0, record.Fill(&target.GetSEvent()));
    EXPECT_EQ(0, target.GetSEvent().GetNumberOfStations());
    EXPECT_TRUE(target.GetSEvent().HasTrigger());
  }
}


