// A raw surface-detector event made into the surface-detector part of an
// event: header, trigger, weather, stations and their parts, the station
// warnings, and the GPS time correction.
#include "kemb/KembTestSetup.h"

#include <io/KEMBToVostrelEventConverter.h>

#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/PMT.h>
#include <sevt/PMTCalibData.h>
#include <sevt/PMTQuality.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationTriggerData.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

  using kembtest::WithStations;

  // Converted traces are looked up under this component throughout the file.
  const sevt::Station::SignalComponent kTotal = sevt::Station::eTotal;

  /// A station with only a trigger record.
  WimbStation
  BareStation(const int id, const int error)
  {
    // GPS, calibration, histograms and traces are not filled in, which keeps the tests on
    // repeated, undescribed and live-time stations free of their effects.
    WimbStation s;
    s.Id = id;
    s.Error = error;
    s.Trigger.Window = 30 + error;
    // A negative count means that no live time is set; the live time test overwrites both counts.
    s.T2LifeA = -1;
    return s;
  }


  // Lists the stations in the event's own order, each id once even if the raw event repeated it.
  std::vector<int>
  StationIds(const sevt::SEvent& sEvent)
  {
    std::vector<int> ids;
    for (auto s = sEvent.StationsBegin(); s != sEvent.StationsEnd(); ++s)
      ids.push_back(s->GetId());
    return ids;
  }


  // Runs the correction on a GPS record holding just these counters. The other tests use it as
  // their reference for the corrected nanosecond.
  unsigned int
  Corrected(const unsigned int tick, const int currentST, const int next100, const int nextST,
            const unsigned int tickFall, const int offset, const unsigned int before = 777)
  {
    sevt::StationGPSData gps;
    gps.SetTick(tick);
    gps.SetCurrentST(currentST);
    gps.SetNext100(next100);
    gps.SetNextST(nextST);
    gps.SetTickFall(tickFall);
    gps.SetOffset(offset);
    // Set before the correction, so a call that gives up can be told from one that computed
    // something.
    gps.SetCorrectedNanosecond(before);
    io::ApplyTimeCorrection(gps);
    return gps.GetCorrectedNanosecond();
  }

}


TEST_F(WithStations, EventWithoutStationsGetsHeaderTriggerAndWeather)
{
  // The helper numbers the trigger one above the event, 1235 after 1234, which the trigger checks
  // below rely on.
  WimbEvent raw = rawtest::MakeWimbEvent(1234, {});
  raw.T3.Second = 1000;
  raw.T3.MicroSecond = 5;
  // Marks the weather data as not valid; the record is then made but stays empty.
  raw.HasMeteo = 0;
  const struct {
    // An id already present is kept and the new part is joined to it with two underscores, so abc
    // becomes abc__sd_1234.
    std::string fBefore;
    std::string fAfter;
  } ids[] = { { "", "sd_1234" }, { "abc", "abc__sd_1234" } };
  for (const auto& id : ids) {
    SCOPED_TRACE(id.fBefore);
    evt::Event event;
    event.GetHeader().SetId(id.fBefore);
    event << raw;
    EXPECT_EQ(id.fAfter, event.GetHeader().GetId());
    EXPECT_EQ(1000u, event.GetHeader().GetTime().GetGPSSecond());
    // The raw trigger counts microseconds, so 5 becomes 5000 ns. The event header, the
    // surface-detector header and the trigger all carry this one time.
    EXPECT_EQ(5000, event.GetHeader().GetTime().GetGPSNanoSecond());
    ASSERT_TRUE(event.HasSEvent());
    const sevt::SEvent& sEvent = event.GetSEvent();
    EXPECT_EQ(1234, sEvent.GetHeader().GetId());
    EXPECT_EQ(event.GetHeader().GetTime(), sEvent.GetHeader().GetTime());
    EXPECT_EQ(0, sEvent.GetNumberOfStations());
    ASSERT_TRUE(sEvent.HasTrigger());
    const sevt::EventTrigger& trigger = sEvent.GetTrigger();
    EXPECT_EQ(0u, trigger.GetNumberOfStations());
    EXPECT_EQ(1235u, trigger.GetId());
    EXPECT_EQ(1234u, trigger.GetPreviousId());
    EXPECT_EQ("CDAS", trigger.GetSender());
    EXPECT_EQ("3T2", trigger.GetAlgorithm());
    EXPECT_EQ(0.25, trigger.GetSDPAngle());
    EXPECT_EQ(event.GetHeader().GetTime(), trigger.GetTime());
    // the weather record is made even without valid weather data
    ASSERT_TRUE(sEvent.HasMeteo());
    EXPECT_TRUE(sEvent.GetMeteo().GetPressures().empty());
  }
}


TEST_F(WithStations, WeatherOnlyWhenValid)
{
  // The helper's event is used unchanged here; the test above had to switch its weather off.
  const WimbEvent raw = rawtest::MakeWimbEvent(1, {});
  evt::Event event;
  evt::ConvertWimbToEvent(event, raw);
  const sevt::Meteo& meteo = event.GetSEvent().GetMeteo();
  // Each quantity is a raw array of six floats, copied whole and in order.
  EXPECT_EQ(std::vector<float>(raw.Meteo.Pressure, raw.Meteo.Pressure + 6), meteo.GetPressures());
  EXPECT_EQ(std::vector<float>(raw.Meteo.Temperature, raw.Meteo.Temperature + 6), meteo.GetTemperatures());
  EXPECT_EQ(std::vector<float>(raw.Meteo.Humidity, raw.Meteo.Humidity + 6), meteo.GetHumidities());
  EXPECT_EQ(std::vector<float>(raw.Meteo.DayPressure, raw.Meteo.DayPressure + 6), meteo.GetDayPressures());
  EXPECT_EQ(std::vector<float>(raw.Meteo.DayTemperature, raw.Meteo.DayTemperature + 6),
            meteo.GetDayTemperatures());
  EXPECT_EQ(std::vector<float>(raw.Meteo.DayHumidity, raw.Meteo.DayHumidity + 6), meteo.GetDayHumidities());
}


TEST_F(WithStations, EveryPartOfAStation)
{
  WimbEvent raw = rawtest::MakeWimbEvent(50, { 101 });
  WimbStation& s = raw.Stations[0];
  // Error 0 and version 14 are set explicitly so that every part is converted: traces, delays and
  // shape histograms with all 20 bins.
  s.Error = 0;
  s.Calib->Version = 14;
  evt::Event event;
  event << raw;
  const sevt::SEvent& sEvent = event.GetSEvent();
  EXPECT_EQ(1u, sEvent.GetTrigger().GetNumberOfStations());
  EXPECT_EQ(1, sEvent.GetNumberOfErrorZeroStations());
  ASSERT_TRUE(sEvent.HasStation(101));
  const sevt::Station& station = sEvent.GetStation(101);

  const sevt::StationTriggerData& trigger = station.GetTriggerData();
  EXPECT_EQ(0, trigger.GetErrorCode());
  EXPECT_EQ(s.Trigger.Window, trigger.GetWindowSize());
  EXPECT_EQ(s.Trigger.Offset, trigger.GetOffset());
  EXPECT_EQ(s.Trigger.PLDTrigger, trigger.GetPLDTrigger());
  // The two raw counts are added, which holds as long as neither is negative.
  EXPECT_EQ(s.T2LifeA + s.T2LifeB, station.GetT2Life());

  const sevt::StationGPSData& gps = station.GetGPSData();
  EXPECT_EQ(s.Gps->Second, gps.GetSecond());
  EXPECT_EQ(s.Gps->Tick, gps.GetTick());
  // Compared directly, which is valid for version 14. Below version 13 a tick fall equal to the
  // tick would be replaced.
  EXPECT_EQ(s.Gps->TickFall, gps.GetTickFall());
  EXPECT_EQ(s.Gps->Current100, gps.GetCurrent100());
  EXPECT_EQ(s.Gps->Next100, gps.GetNext100());
  EXPECT_EQ(s.Gps->Current40, gps.GetCurrent40());
  EXPECT_EQ(s.Gps->Next40, gps.GetNext40());
  EXPECT_EQ(s.Gps->PreviousST, gps.GetPreviousST());
  EXPECT_EQ(s.Gps->CurrentST, gps.GetCurrentST());
  EXPECT_EQ(s.Gps->NextST, gps.GetNextST());
  EXPECT_EQ(s.Gps->Offset, gps.GetOffset());
  // recomputed from the counters, not taken from the raw record
  EXPECT_EQ(Corrected(s.Gps->Tick, s.Gps->CurrentST, s.Gps->Next100, s.Gps->NextST, s.Gps->TickFall,
                      s.Gps->Offset), gps.GetCorrectedNanosecond());

  const sevt::StationCalibData& calib = station.GetCalibData();
  EXPECT_EQ(14, calib.GetVersion());
  EXPECT_EQ(s.Calib->StartSecond, calib.GetStartSecond());
  EXPECT_EQ(s.Calib->EndSecond, calib.GetEndSecond());
  EXPECT_EQ(s.Calib->NT1, calib.GetNT1());
  EXPECT_EQ(s.Calib->NT2, calib.GetNT2());
  EXPECT_EQ(s.Calib->NTot, calib.GetNTot());
  // Counted from the bits of the mask: 5 has bits 0 and 2 set.
  EXPECT_EQ(2u, calib.GetNTubesOk());  // tube mask 5
  EXPECT_EQ(std::vector<int>(s.Histo->Sum, s.Histo->Sum + 600), calib.GetMuonChargeHisto());
  // The ten offsets are laid out as three for base, three for peak, three for charge and the last
  // for the station's sum.
  EXPECT_EQ(s.Histo->Offset[9], calib.GetMuonChargeHistoOffset());

  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("PMT " + std::to_string(k + 1));
    // Raw arrays count PMTs from 0, the event from 1.
    const sevt::PMT& pmt = station.GetPMT(k + 1);
    const sevt::PMTCalibData& p = pmt.GetCalibData();
    EXPECT_EQ(k != 1, p.IsTubeOk());
    EXPECT_EQ(s.Calib->NumberTDA[k], p.GetNumberTDA());
    EXPECT_EQ(s.Calib->Evolution[k], p.GetEvolution());
    EXPECT_EQ(s.Calib->Rate[k], p.GetRate());
    // The six baselines hold the three high gain values first, then the three low gain values, so
    // low gain of PMT k + 1 sits at k + 3.
    EXPECT_EQ(s.Calib->Baseline[k], p.GetBaseline(sevt::PMT::eHighGain));
    EXPECT_EQ(s.Calib->BaselineRMS[k], p.GetBaselineRMS(sevt::PMT::eHighGain));
    EXPECT_EQ(s.Calib->Baseline[k + 3], p.GetBaseline(sevt::PMT::eLowGain));
    EXPECT_EQ(s.Calib->BaselineRMS[k + 3], p.GetBaselineRMS(sevt::PMT::eLowGain));
    EXPECT_EQ(s.Calib->DynodeAnode[k], p.GetDynodeAnodeRatio());
    EXPECT_EQ(s.Calib->DynodeAnodeRMS[k], p.GetDynodeAnodeRMS());
    EXPECT_EQ(s.Calib->VEMPeak[k], p.GetVEMPeak());
    EXPECT_EQ(s.Calib->VEMCharge[k], p.GetVEMCharge());
    EXPECT_EQ(s.Calib->DynodeAnodeDelay[k], p.GetDynodeAnodeDelay());
    EXPECT_EQ(s.Calib->DynodeAnodeDelayRMS[k], p.GetDynodeAnodeDelayRMS());
    EXPECT_EQ(s.Calib->DynodeAnodeDelayChi2[k], p.GetDynodeAnodeDelayChi2());

    EXPECT_EQ(std::vector<int>(s.Histo->Base[k], s.Histo->Base[k] + 20), p.GetMuonBaseHisto());
    EXPECT_EQ(s.Histo->Offset[k], p.GetMuonBaseHistoOffset());
    EXPECT_EQ(std::vector<int>(s.Histo->Peak[k], s.Histo->Peak[k] + 150), p.GetMuonPeakHisto());
    EXPECT_EQ(s.Histo->Offset[3 + k], p.GetMuonPeakHistoOffset());
    EXPECT_EQ(std::vector<int>(s.Histo->Charge[k], s.Histo->Charge[k] + 600), p.GetMuonChargeHisto());
    EXPECT_EQ(s.Histo->Offset[6 + k], p.GetMuonChargeHistoOffset());
    EXPECT_EQ(std::vector<int>(s.Histo->Shape[k], s.Histo->Shape[k] + 20), p.GetMuonShapeHisto());

    // quality masks: tube 6, anode 3, raining bits clear for PMT 2
    const sevt::PMTQuality& q = pmt.GetQuality();
    EXPECT_EQ(s.PMQuality->Version, q.GetVersion());
    // Mask 6 has bits 1 and 2 set, so PMT 1 is the one without a good tube. Anode mask 3 has bits
    // 0 and 1 set and leaves out PMT 3.
    EXPECT_EQ(k != 0, q.IsTubeOk());
    EXPECT_EQ(k != 2, q.HasAnode());
    // The raining bits work the other way round: a clear bit means raining, so PMT 2 is the one
    // reported.
    EXPECT_EQ(k == 1, q.IsRaining());

    // Checked before the traces are fetched, and it ends the test if they are not there.
    ASSERT_TRUE(pmt.HasFADCTrace(kTotal));
    const utl::TraceI& high = pmt.GetFADCTrace(sevt::PMT::eHighGain, kTotal);
    const utl::TraceI& low = pmt.GetFADCTrace(sevt::PMT::eLowGain, kTotal);
    // Raw gain index 1 is high gain and 0 is low gain.
    EXPECT_EQ(std::vector<int>(s.Fadc->Trace[k][1], s.Fadc->Trace[k][1] + 768),
              std::vector<int>(high.Begin(), high.End()));
    EXPECT_EQ(std::vector<int>(s.Fadc->Trace[k][0], s.Fadc->Trace[k][0] + 768),
              std::vector<int>(low.Begin(), low.End()));
    // The stop equals the number of samples, not the last index, 767.
    EXPECT_EQ(768u, high.GetStop());
  }
}


TEST_F(WithStations, RepeatedStationsTable)
{
  // An entry with an error is dropped, and counted as repeated, only if the same station also has
  // an entry with error 0, whichever comes first. Two entries with code 0, or two with errors, are
  // both converted without a warning. In the last row 102 keeps its error because it has no entry
  // with code 0.
  const struct {
    std::vector<std::pair<int, int>> fStations;  ///< id, error
    std::string fWarning;                         ///< empty: none
    std::vector<int> fConverted;
    std::vector<int> fErrorCodes;                 ///< of the converted stations
    // Counts converted raw entries, not distinct stations: two good entries for 101 give one
    // station but a count of 2.
    unsigned int fCounted;
  } cases[] = {
    { { { 101, 0 }, { 101, 3 } }, "found 1 repeated stations", { 101 }, { 0 }, 1 },
    { { { 101, 3 }, { 101, 0 } }, "found 1 repeated stations", { 101 }, { 0 }, 1 },
    { { { 101, 0 }, { 101, 3 }, { 101, 4 } }, "found 2 repeated stations", { 101 }, { 0 }, 1 },
    { { { 101, 0 }, { 101, 0 } }, "", { 101 }, { 0 }, 2 },
    { { { 101, 2 }, { 101, 3 } }, "", { 101 }, { 3 }, 2 },
    { { { 102, 1 }, { 101, 0 }, { 101, 5 }, { 6, 0 } }, "found 1 repeated stations", { 102, 101, 6 },
      { 1, 0, 0 }, 3 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWarning + " / " + std::to_string(c.fCounted));
    WimbEvent raw;
    for (const auto& s : c.fStations)
      raw.Stations.push_back(BareStation(s.first, s.second));
    testdata::LogCapture log;
    evt::Event event;
    event << raw;
    if (c.fWarning.empty())
      EXPECT_FALSE(log.Contains("repeated")) << log.Text();
    else {
      EXPECT_TRUE(log.Contains("WARNING ConvertWimbToEvent (") && log.Contains("): " + c.fWarning + "\n"))
        << log.Text();
    }
    const sevt::SEvent& sEvent = event.GetSEvent();
    // Ids follow the first appearance in the raw list, not numeric order: 102, 101, 6.
    EXPECT_EQ(c.fConverted, StationIds(sEvent));
    std::vector<int> codes;
    // Where two entries with errors are converted, the later one wins, so errors 2 and 3 leave
    // code 3.
    for (auto s = sEvent.StationsBegin(); s != sEvent.StationsEnd(); ++s)
      codes.push_back(s->GetTriggerData().GetErrorCode());
    EXPECT_EQ(c.fErrorCodes, codes);
    EXPECT_EQ(c.fCounted, sEvent.GetTrigger().GetNumberOfStations());
  }
}


TEST_F(WithStations, SecondEntryOfAStationOverwritesButKeepsTheFirstTraces)
{
  WimbEvent raw;
  // Seeds 1 and 2 give the two entries different contents, so each value can be traced to the
  // entry it came from.
  raw.Stations.push_back(rawtest::MakeStation(101, 1));
  raw.Stations.push_back(rawtest::MakeStation(101, 2));
  // With equal codes of 0 neither entry is dropped as repeated, and both reach the same station.
  raw.Stations[0].Error = raw.Stations[1].Error = 0;
  evt::Event event;
  event << raw;
  const sevt::Station& station = event.GetSEvent().GetStation(101);
  EXPECT_EQ(raw.Stations[1].Trigger.Window, station.GetTriggerData().GetWindowSize());
  EXPECT_EQ(raw.Stations[1].Gps->Second, station.GetGPSData().GetSecond());
  const utl::TraceI& high = station.GetPMT(2).GetFADCTrace(sevt::PMT::eHighGain, kTotal);
  // Sample 7 of PMT 2, high gain. Trigger and GPS data come from the second entry, but a trace
  // that already exists is not replaced.
  EXPECT_EQ(raw.Stations[0].Fadc->Trace[1][1][7], high.Begin()[7]);
  // Guards the line above: if both entries held the same sample, it would prove nothing.
  EXPECT_NE(raw.Stations[1].Fadc->Trace[1][1][7], high.Begin()[7]);
}


TEST_F(WithStations, StationsMissingFromTheDescription)
{
  // The ids are gathered into one warning in raw order, with wording for one or for several
  // stations. The described stations of the same event are still converted.
  const struct {
    std::vector<int> fStations;
    std::string fWarning;
    std::vector<int> fConverted;
  } cases[] = {
    { { 7, 101, 9 }, "Stations 7 9 missing from the SD detector description, not including.", { 101 } },
    { { 9 }, "Station 9 missing from the SD detector description, not including.", {} },
    { { 5, 6 }, "", { 5, 6 } },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWarning);
    WimbEvent raw;
    for (const int id : c.fStations)
      raw.Stations.push_back(BareStation(id, 0));
    testdata::LogCapture log;
    evt::Event event;
    event << raw;
    if (c.fWarning.empty())
      EXPECT_EQ("", log.Text());
    else
      EXPECT_TRUE(log.Contains("WARNING ConvertWimbToEvent (") && log.Contains("): " + c.fWarning + "\n"))
        << log.Text();
    EXPECT_EQ(c.fConverted, StationIds(event.GetSEvent()));
    // Stations left out are not counted in the trigger, so the first row gives 1 and not 3.
    EXPECT_EQ(c.fConverted.size(), event.GetSEvent().GetTrigger().GetNumberOfStations());
  }
}


TEST_F(WithStations, NegativeLiveTimeCountsGiveNoLiveTime)
{
  // One negative count is enough to leave the live time alone. The last row shows that the sum is
  // taken in more than 16 bits: 65534 does not wrap.
  const struct {
    short fA;
    short fB;
    int fT2Life;  ///< -99: not set
  } cases[] = { { 3, 4, 7 }, { 0, 0, 0 }, { -1, 4, -99 }, { 3, -2, -99 }, { 32767, 32767, 65534 } };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fA) + " " + std::to_string(c.fB));
    WimbEvent raw;
    raw.Stations.push_back(BareStation(5, 0));
    raw.Stations[0].T2LifeA = c.fA;
    raw.Stations[0].T2LifeB = c.fB;
    evt::Event event;
    event.MakeSEvent();
    event.GetSEvent().MakeStation(5);
    // The station exists before the conversion and carries a marker, so not set can be told apart
    // from set to 0.
    event.GetSEvent().GetStation(5).SetT2Life(-99);
    event << raw;
    EXPECT_EQ(c.fT2Life, event.GetSEvent().GetStation(5).GetT2Life());
  }
}


TEST(TimeCorrection, Table)
{
  // The whole result is CurrentST + tick * (1e9 + NextST - CurrentST) / Next100 + offset / 100,
  // cut to an integer, less 100 if the tick fall equals the tick. The cut comes first: in the
  // second row 12.5 becomes 12 and then -88; subtracting first would give -87.
  const struct {
    // The last row multiplies 4e9 by 3e9. The product, 12e18, is beyond a signed 64-bit integer,
    // about 9.2e18, so the intermediate type matters.
    unsigned int fTick;
    int fCurrentST;
    int fNext100;
    int fNextST;
    unsigned int fTickFall;
    // Read as a signed 16-bit number of hundredths: 70000 - 65536 = 4464 adds 44.64 to 10, and
    // 54.64 is cut to 54.
    int fOffset;
    unsigned int fExpected;
    const char* fWhat;
  } cases[] = {
    { 0, 10, 100000000, 20, 5, 250, 12, "10 + 2.5 cut toward zero" },
    { 0, 10, 100000000, 20, 0, 250, 4294967208u, "tick fall equal to the tick: -88 as unsigned" },
    { 0, 10, 100000000, 20, 5, 70000, 54, "offset 70000 counts as its low 16 bits, 4464" },
    { 0, 10, 100000000, 20, 5, -250, 7, "10 - 2.5 cut toward zero" },
    { 0, 10, 100000000, 20, 5, 131071, 9, "low 16 bits all set: -1, so 10 - 0.01" },
    { 100000000, 10, 100000000, 20, 5, 0, 1000000020u, "tick equal to Next100 gives NextST + 1e9" },
    { 100000000, 10, 100000000, 20, 5, 300, 1000000023u, "and the offset on top" },
    { 50000000, 0, 100000000, 0, 50000000, 0, 499999900u, "half a second, less 100 for the tick fall" },
    { 4000000000u, 0, 1, 2000000000, 5, 0, 3635412992u, "12e18: the low 32 bits of the whole number" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fWhat);
    EXPECT_EQ(c.fExpected, Corrected(c.fTick, c.fCurrentST, c.fNext100, c.fNextST, c.fTickFall, c.fOffset));
  }
}


TEST(TimeCorrection, NoClockCountKeepsTheNanosecondAndWarns)
{
  testdata::LogCapture log;
  // Next100 is the divisor. With 0 there is nothing to compute, so the nanosecond set beforehand
  // must come back and the warning must name the counter.
  EXPECT_EQ(777u, Corrected(5, 10, 0, 20, 5, 250, 777));
  EXPECT_TRUE(log.Contains("WARNING ApplyTimeCorrection (")) << log.Text();
  EXPECT_TRUE(log.Contains("Next100")) << log.Text();
}


TEST_F(WithStations, TickFallByCalibrationVersion)
{
  // Below version 13 a tick fall equal to the tick is replaced by a different value, 1 for tick 0
  // and otherwise 0, so the 100 is never taken off. From 13 on it is kept, and equality does cost
  // 100.
  const struct {
    unsigned short fVersion;
    unsigned int fTick;
    unsigned int fRawTickFall;
    unsigned int fTickFall;
    bool fMinus100;
  } cases[] = {
    { 12, 0, 0, 1, false },
    { 12, 5, 5, 0, false },
    { 13, 5, 5, 5, true },
    { 13, 5, 6, 6, false },
    { 14, 0, 0, 0, true },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.fVersion) + " tick " + std::to_string(c.fTick));
    WimbEvent raw;
    raw.Stations.push_back(rawtest::MakeStation(5, 1));
    WimbStation& s = raw.Stations[0];
    s.Calib->Version = c.fVersion;
    s.Gps->Tick = c.fTick;
    s.Gps->TickFall = c.fRawTickFall;
    s.Gps->Next100 = 100000000;
    // Large enough that taking off 100 stays positive: tick 0 gives 1000, or 900 with the
    // deduction.
    s.Gps->CurrentST = 1000;
    s.Gps->Offset = 0;
    evt::Event event;
    event << raw;
    const sevt::StationGPSData& gps = event.GetSEvent().GetStation(5).GetGPSData();
    EXPECT_EQ(c.fTickFall, gps.GetTickFall());
    // A tick fall one above the tick can never equal it, so this reference value is free of the
    // deduction, which the next line then applies where expected.
    const unsigned int formula = Corrected(c.fTick, 1000, 100000000, s.Gps->NextST, c.fTick + 1, 0);
    EXPECT_EQ(c.fMinus100 ? formula - 100 : formula, gps.GetCorrectedNanosecond());
    // versions below 13 carry no dynode/anode delays
    EXPECT_EQ(c.fVersion < 13 ? 0.0 : double(s.Calib->DynodeAnodeDelay[0]),
              event.GetSEvent().GetStation(5).GetPMT(1).GetCalibData().GetDynodeAnodeDelay());
  }
}


TEST_F(WithStations, CalibrationWithoutGPSLeavesNoGPSData)
{
  WimbEvent raw;
  raw.Stations.push_back(rawtest::MakeStation(5, 1));
  // The part is deleted and its pointer cleared at once, so that neither the converter nor a later
  // clean-up touches it again.
  delete raw.Stations[0].Gps;
  raw.Stations[0].Gps = nullptr;
  evt::Event event;
  event << raw;
  const sevt::Station& station = event.GetSEvent().GetStation(5);
  // The calibration version has a say in the tick fall, but handling it must not create a GPS
  // record where there was none.
  EXPECT_FALSE(station.HasGPSData());
  EXPECT_TRUE(station.HasCalibData());
}


TEST_F(WithStations, HistogramsByCalibrationVersion)
{
  // Histograms start with version 9, and version 13 alone has 19 shape bins instead of 20. Version
  // 263 is 256 + 7: if it were cut to 8 bits it would count as 7 and lose its histograms.
  const struct {
    unsigned short fVersion;
    bool fHistograms;
    std::size_t fShapeBins;
  } cases[] = { { 8, false, 0 }, { 9, true, 20 }, { 12, true, 20 }, { 13, true, 19 }, { 14, true, 20 },
                { 263, true, 20 } };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.fVersion));
    WimbEvent raw;
    raw.Stations.push_back(rawtest::MakeStation(5, 1));
    raw.Stations[0].Calib->Version = c.fVersion;
    evt::Event event;
    event << raw;
    const sevt::Station& station = event.GetSEvent().GetStation(5);
    // The station's summed charge histogram depends on the version in the same way as those of the
    // PMTs.
    EXPECT_EQ(c.fHistograms ? 600u : 0u, station.GetCalibData().GetMuonChargeHisto().size());
    for (int pmt = 1; pmt <= 3; ++pmt) {
      const sevt::PMTCalibData& p = station.GetPMT(pmt).GetCalibData();
      EXPECT_EQ(c.fShapeBins, p.GetMuonShapeHisto().size());
      EXPECT_EQ(c.fHistograms ? 20u : 0u, p.GetMuonBaseHisto().size());
      EXPECT_EQ(c.fHistograms ? 150u : 0u, p.GetMuonPeakHisto().size());
    }
  }
}


TEST_F(WithStations, HistogramsWithoutCalibrationRecordUseTheStationsVersion)
{
  WimbEvent raw;
  raw.Stations.push_back(rawtest::MakeStation(5, 1));
  // Removes the calibration record but leaves the histograms, so the version has to come from
  // somewhere else.
  delete raw.Stations[0].Calib;
  raw.Stations[0].Calib = nullptr;
  evt::Event event;
  event.MakeSEvent();
  event.GetSEvent().MakeStation(5);
  event.GetSEvent().GetStation(5).MakeCalibData();
  // Version 13 is chosen because its 19 shape bins cannot be mistaken for those of another
  // version.
  event.GetSEvent().GetStation(5).GetCalibData().SetVersion(13);
  event << raw;
  EXPECT_EQ(19u, event.GetSEvent().GetStation(5).GetPMT(3).GetCalibData().GetMuonShapeHisto().size());

  // a fresh calibration record has version 0: no histograms
  evt::Event fresh;
  // The same raw event goes into an event without stations, so there is no earlier version 13 to
  // fall back on.
  fresh << raw;
  EXPECT_TRUE(fresh.GetSEvent().GetStation(5).GetCalibData().GetMuonChargeHisto().empty());
}
