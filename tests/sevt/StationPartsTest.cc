/*
 * Checks small station data classes and the T3 station list, each built on its own without an
 * event around it. One test runs a table of trigger bit patterns through the algorithm
 * classification. The others store values and read them back, with attention to large, negative
 * and empty input and to the order of stations in a T3.
 */
#include <sevt/Meteo.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationRecData.h>
#include <sevt/StationTriggerData.h>
#include <sevt/T3.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <vector>

using namespace sevt;


TEST(StationParts, TriggerAlgorithmFromTheTriggerBits)
{
  // One row of the table: the bits to set and the algorithm and name they must lead to. The bits
  // are unsigned here and converted to int for the setter.
  struct Case {
    unsigned int fBits;
    StationTriggerData::Algorithm fAlgorithm;
    const char* fName;
  };
  // The rows with two bits fix the precedence: threshold gives way to TOTA and to random, and TOTA
  // gives way to muon.
  const Case cases[] = {
    { StationTriggerData::ePLDNone, StationTriggerData::eNone, "None" },
    { StationTriggerData::ePLDLatchThreshold, StationTriggerData::eT1Threshold, "T1Threshold" },
    { StationTriggerData::ePLDTOTA | StationTriggerData::ePLDThreshold, StationTriggerData::eTimeOverThreshold,
      "TimeOverThreshold" },
    { StationTriggerData::ePLDLatchTOTB, StationTriggerData::eTimeOverThresholdDeconvoluted,
      "TimeOverThresholdDeconvoluted" },
    { StationTriggerData::ePLDTOTC, StationTriggerData::eMultiplicityOfPositiveSteps, "MultiplicityOfPositiveSteps" },
    { StationTriggerData::ePLDRandom | StationTriggerData::ePLDThreshold, StationTriggerData::eRandom, "Random" },
    { StationTriggerData::ePLDMuon, StationTriggerData::eMuon, "Muon" },
    { StationTriggerData::ePLDMuon | StationTriggerData::ePLDTOTA, StationTriggerData::eMuon, "Muon" },
  };
  for (const Case& c : cases) {
    // A new object for each row, so that no bits remain from the one before.
    StationTriggerData trigger;
    trigger.SetPLDTrigger(int(c.fBits));
    EXPECT_EQ(c.fAlgorithm, trigger.GetAlgorithm()) << c.fBits;
    EXPECT_EQ(c.fName, trigger.GetAlgorithmName()) << c.fBits;
  }
}


TEST(StationParts, PlainValues)
{
  StationRecData rec;
  // Above 2147483647, the largest signed 32-bit value, so the upper half of the unsigned range is
  // covered too.
  rec.SetSignalStartSlot(4000000000u);
  rec.SetSignalEndSlot(7);
  rec.SetSignalStartTime(utl::TimeStamp(10, 20));
  rec.SetRiseTime(120, 8);
  EXPECT_EQ(4000000000u, rec.GetSignalStartSlot());
  EXPECT_EQ(7u, rec.GetSignalEndSlot());
  EXPECT_EQ(20, rec.GetSignalStartTime().GetGPSNanoSecond());
  EXPECT_EQ(120, rec.GetRiseTime());
  EXPECT_EQ(8, rec.GetRiseTimeRMS());

  StationCalibData calib;
  const std::vector<int> histo{ 3, 1, 4 };
  calib.SetMuonChargeHisto(histo, -3);
  EXPECT_EQ(histo, calib.GetMuonChargeHisto());
  EXPECT_EQ(-3, calib.GetMuonChargeHistoOffset());

  Meteo meteo;
  const float values[6] = { 850, 851, 852, 853, 854, 855 };
  // A count of zero must give an empty list even though the pointer is valid.
  meteo.SetPressures(values, 0);
  EXPECT_TRUE(meteo.GetPressures().empty());
  meteo.SetPressures(values, 6);
  EXPECT_EQ(std::vector<float>(values, values + 6), meteo.GetPressures());
  meteo.SetDayHumidities(std::vector<float>{ 1, 2 });
  EXPECT_EQ((std::vector<float>{ 1, 2 }), meteo.GetDayHumidities());
}


TEST(StationParts, SimulatedTriggerListsStationsByIncreasingId)
{
  T3 t3;
  EXPECT_EQ(0, t3.GetNumberOfStations());
  EXPECT_EQ(0u, t3.GetTime().GetGPSSecond());
  EXPECT_TRUE(t3.GetAlgorithm().empty());
  // Added out of order, with the offset a tenth of the id and the window equal to it. Station 20
  // has offset 2 and window 20, so the loop can tell whether the values stayed with their station.
  t3.AddStation(30, utl::TimeInterval(3), utl::TimeInterval(30));
  t3.AddStation(10, utl::TimeInterval(1), utl::TimeInterval(10));
  t3.AddStation(20, utl::TimeInterval(2), utl::TimeInterval(20));
  EXPECT_EQ(3, t3.GetNumberOfStations());
  std::vector<int> ids;
  for (auto it = t3.StationsBegin(); it != t3.StationsEnd(); ++it) {
    ids.push_back(it->id);
    EXPECT_EQ(it->id / 10, it->offset.GetInterval());
    EXPECT_EQ(it->id, it->window.GetInterval());
  }
  EXPECT_EQ((std::vector<int>{ 10, 20, 30 }), ids);
  EXPECT_EQ(2, t3.GetOffset(20).GetInterval());
  EXPECT_EQ(30, t3.GetWindow(30).GetInterval());
  // 15 lies between two listed ids, so a lookup that settled for the nearest entry would be
  // caught.
  EXPECT_THROW(t3.GetWindow(15), utl::NonExistentComponentException);

  const T3 copy(t3);
  EXPECT_EQ(3, copy.GetNumberOfStations());
}
