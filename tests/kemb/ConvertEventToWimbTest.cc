// The surface-detector part of an event written into a raw surface-detector
// event, the histogram copy with its one warning per element type, and the
// round trip event -> raw -> event.
#include "kemb/KembTestSetup.h"

#include <io/KEMBToVostrelEventConverter.h>
#include <io/VostrelToKEMBEventConverter.h>

#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>

#include <det/Detector.h>
#include <evt/Event.h>
#include <sdet/SDetector.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/PMT.h>
#include <sevt/PMTCalibData.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationTriggerData.h>
#include <utl/ReferenceEllipsoid.h>
#include <utl/UTMPoint.h>

#include <tests/common/LogCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

  using kembtest::WithStations;

  // The filling code and the comparing code must name the same signal component, or the round trip
  // would look for traces that were never stored.
  const sevt::Station::SignalComponent kTotal = sevt::Station::eTotal;

  // Gives n consecutive values, so neighbouring bins differ and a shifted or shortened copy is
  // noticed: Ramp(20, 1001) runs from 1001 to 1020.
  std::vector<int>
  Ramp(const std::size_t n, const int start)
  {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), start);
    return v;
  }


  /// A station with trigger, GPS and calibration data of that version,
  /// PMT calibration with histograms of the raw sizes, and FADC traces of
  /// 768 samples; every value one the raw record holds exactly.
  void
  FillStation(sevt::Station& station, const int seed, const int version)
  {
    // Each part of a station is made before it is fetched, here and for the GPS and calibration
    // data below.
    station.MakeTriggerData();
    sevt::StationTriggerData& trigger = station.GetTriggerData();
    // Code 0 is needed for the traces to be written; a station with another code gets no FADC
    // record.
    trigger.SetErrorCode(0);
    trigger.SetWindowSize(30 + seed);
    trigger.SetOffset(6 + seed);
    trigger.SetPLDTrigger(sevt::StationTriggerData::ePLDTOTA);

    station.MakeGPSData();
    sevt::StationGPSData& gps = station.GetGPSData();
    // All counters are set before the time correction at the end of this group, because it
    // computes the nanosecond from them.
    gps.SetSecond(1000000000u + seed);
    gps.SetTick(50000000u + seed);
    // Equal to the tick on purpose: the correction then takes 100 off. From version 13 on the
    // equality survives the way back; below that the raw side replaces the tick fall, so a round
    // trip would not match.
    gps.SetTickFall(50000000u + seed);
    gps.SetCurrent100(100000000 + seed);
    gps.SetNext100(100000020 + seed);
    gps.SetCurrent40(40000000 + seed);
    gps.SetNext40(40000008 + seed);
    gps.SetPreviousST(-3 - seed);
    gps.SetCurrentST(12 + seed);
    gps.SetNextST(-7 + seed);
    // Negative but well inside a signed 16-bit range, which is how the correction reads it. Seed 1
    // gives -319.
    gps.SetOffset(-320 + seed);
    // what the raw side computes again from the counters
    io::ApplyTimeCorrection(gps);

    station.MakeCalibData();
    sevt::StationCalibData& calib = station.GetCalibData();
    // The version steers what is written: histograms from 9 on, dynode/anode delays from 13 on.
    calib.SetVersion(version);
    calib.SetStartSecond(999999000u + seed);
    calib.SetEndSecond(999999061u + seed);
    calib.SetNT1(101 + seed);
    calib.SetNT2(22 + seed);
    calib.SetNTot(3 + seed);
    // Must agree with the tubes marked good in the loop below, since on the way back the count
    // follows the tube mask: PMTs 1 and 3 are good, so 2.
    calib.SetNTubesOk(2);
    calib.SetMuonChargeHisto(Ramp(600, 40 + seed), 9 + seed);
    // k is the index used in the raw arrays and starts at 0, while PMT ids start at 1.
    for (int k = 0; k < 3; ++k) {
      sevt::PMT& pmt = station.GetPMT(k + 1);
      pmt.MakeCalibData();
      sevt::PMTCalibData& p = pmt.GetCalibData();
      // Only the middle tube is bad, which sets bits 0 and 2 of the raw tube mask and gives 5.
      p.SetIsTubeOk(k != 1);
      p.SetNumberTDA(100 + k);
      p.SetEvolution(10 + k);
      // These fractions are sums of powers of two, so a float holds them exactly and the round
      // trip can compare for equality. A value such as 0.1 would come back changed.
      p.SetRate(100.5 + k);
      p.SetVEMPeak(50.25 + k);
      p.SetVEMCharge(180.75 + k);
      p.SetBaseline(50.5 + k, 0.75 + k, sevt::PMT::eHighGain);
      p.SetBaseline(10.5 + k, 0.25 + k, sevt::PMT::eLowGain);
      p.SetDynodeAnodeRatio(32.5 + k, 0.5 + k);
      p.SetDynodeAnodeDelay(1.25 + k, 0.125 + k);
      p.SetDynodeAnodeDelayChi2(2.5 + k);
      // The offsets follow the raw layout of ten entries: k for base, 3 + k for peak, 6 + k for
      // charge and 9 for the station's sum. Within one station all ten differ, so a swapped index
      // is caught.
      p.SetMuonBaseHisto(Ramp(20, 1000 * k + seed), k + seed);
      p.SetMuonPeakHisto(Ramp(150, 2000 * k + seed), 3 + k + seed);
      p.SetMuonChargeHisto(Ramp(600, 3000 * k + seed), 6 + k + seed);
      // Shape bins are 32 bits wide in the raw record. For k = 1 the values start above 100000,
      // which would not survive a copy through 16 bits.
      p.SetMuonShapeHisto(Ramp(20, 100000 * k + seed));
      pmt.MakeFADCTrace(kTotal);
      const std::vector<short> high(768, short(100 + k + seed));
      // Negative samples show that the sign is kept. The high gain values are positive, so swapped
      // gains are noticed.
      const std::vector<short> low(768, short(-7 - k));
      pmt.GetFADCTrace(sevt::PMT::eHighGain, kTotal).Adopt(high.data(), high.size());
      pmt.GetFADCTrace(sevt::PMT::eLowGain, kTotal).Adopt(low.data(), low.size());
    }
  }


  /// An event with a trigger and the given stations, each with every part.
  evt::Event
  MakeEvent(const std::vector<int>& stations, const int version = 14)
  {
    // Every station gets error code 0 from FillStation, so the number of stations also serves as
    // the number of error-zero stations.
    evt::Event event;
    event.MakeSEvent();
    sevt::SEvent& sEvent = event.GetSEvent();
    sEvent.GetHeader().SetId(4711);
    sEvent.SetNumberOfErrorZeroStations(unsigned(stations.size()));
    sEvent.MakeTrigger();
    sevt::EventTrigger& trigger = sEvent.GetTrigger();
    trigger.SetId(88);
    trigger.SetPreviousId(87);
    trigger.SetNumberOfStations(unsigned(stations.size()));
    // A whole number of microseconds, 123456, because the raw trigger stores no finer time. Any
    // remainder in nanoseconds would be lost in the round trip.
    trigger.SetTime(utl::TimeStamp(1000000000, 123456000));
    trigger.SetSender("CDAS");
    trigger.SetAlgorithm("3T2");
    // A quarter is exact as a float, the type the raw record stores.
    trigger.SetSDPAngle(0.25);
    // Counts up with each station, so no two stations of an event carry the same window, GPS or
    // calibration counters.
    int seed = 1;
    for (const int id : stations) {
      sEvent.MakeStation(id);
      FillStation(sEvent.GetStation(id), seed++, version);
    }
    return event;
  }


  // Keeps order and duplicates, which the tests rely on when they check what was appended.
  std::vector<int>
  RawIds(const WimbEvent& raw)
  {
    std::vector<int> ids;
    for (const WimbStation& s : raw.Stations)
      ids.push_back(s.Id);
    return ids;
  }

}


TEST_F(WithStations, NoSurfacePartOrTriggerIsAnErrorAndWritesNothing)
{
  WimbEvent raw;
  // A recognisable id that both failing conversions below must leave alone.
  raw.Id = 5;
  {
    testdata::LogCapture log;
    const evt::Event empty;
    // The operator ends up in ConvertEventToWimb, as the function name in the logged message
    // shows. The second block calls that function directly.
    empty >> raw;
    EXPECT_TRUE(log.Contains("ERROR ConvertEventToWimb (")) << log.Text();
    EXPECT_TRUE(log.Contains("): Non-existent evt::SEvent class object.\n")) << log.Text();
  }
  {
    // A second capture, so the text searched here comes from this conversion and not from the one
    // above.
    testdata::LogCapture log;
    evt::Event event;
    event.MakeSEvent();
    event.GetSEvent().MakeStation(5);
    evt::ConvertEventToWimb(event, raw);
    EXPECT_TRUE(log.Contains("): Non-existent central trigger in event.\n")) << log.Text();
  }
  // Checked after both failures: the error is found before any member of the raw event is written.
  EXPECT_EQ(5u, raw.Id);
  EXPECT_TRUE(raw.Stations.empty());
}


TEST_F(WithStations, HeaderTriggerAndStationsWithTriggerData)
{
  // Three kinds of station meet here: 5 is complete, 6 has no trigger data, and 9 has trigger data
  // but no entry in the detector description.
  evt::Event event = MakeEvent({ 5 });
  event.GetSEvent().MakeStation(6);  // no trigger data: not written
  event.GetSEvent().MakeStation(9);  // unknown to the description
  event.GetSEvent().GetStation(9).MakeTriggerData();
  WimbEvent raw;
  // Filled beforehand to show that the conversion writes into the existing raw event and does not
  // reset it.
  raw.Meteo.Pressure[0] = 850;
  raw.T3List.resize(1);
  event >> raw;
  EXPECT_EQ(4711u, raw.Id);
  EXPECT_EQ(1u, raw.NErrorZero);
  EXPECT_EQ(88u, raw.T3.Id);
  EXPECT_EQ(87u, raw.T3.PreviousId);
  EXPECT_EQ(1u, raw.T3.NStations);
  EXPECT_EQ(1000000000u, raw.T3.Second);
  // 123456000 ns divided by 1000.
  EXPECT_EQ(123456u, raw.T3.MicroSecond);
  EXPECT_EQ("CDAS", raw.T3.Sender);
  EXPECT_EQ("3T2", raw.T3.Algorithm);
  EXPECT_EQ(0.25f, raw.T3.SDPAngle);
  // members the conversion does not name keep their values
  EXPECT_EQ(850.0f, raw.Meteo.Pressure[0]);
  EXPECT_EQ(1u, raw.T3List.size());
  EXPECT_EQ(0, raw.HasMeteo);
  // An assertion that stops the test, because the lines below index both stations. Having trigger
  // data decides whether a station is written; being described does not.
  ASSERT_EQ((std::vector<int>{ 5, 9 }), RawIds(raw));

  const WimbStation& s = raw.Stations[0];
  EXPECT_EQ("Tank 5", s.Name);
  const sdet::Station& description = det::Detector::GetInstance().GetSDetector().GetStation(5);
  // The expected coordinates are derived from the description in the same way, with the WGS84
  // ellipsoid. The comparison is exact, so another ellipsoid or zone would fail.
  const utl::UTMPoint utm(description.GetPosition(), utl::ReferenceEllipsoid::GetWGS84());
  EXPECT_EQ(utm.GetNorthing(), s.Northing);
  EXPECT_EQ(utm.GetEasting(), s.Easting);
  EXPECT_EQ(utm.GetHeight(), s.Height);
  EXPECT_EQ(sevt::StationTriggerData::ePLDTOTA, unsigned(s.Trigger.PLDTrigger));
  EXPECT_EQ(event.GetSEvent().GetStation(5).GetTriggerData().GetAlgorithmName(), s.Trigger.AlgorithmName);
  // The conversion makes no quality record and leaves the live time counts at zero, so these parts
  // cannot be recovered from a raw event written this way.
  EXPECT_FALSE(s.pmquality());
  EXPECT_EQ(0, s.T2LifeA);

  const WimbStation& unknown = raw.Stations[1];
  // Compared letter for letter, so the text has to change here and in the converter together. Such
  // a station is kept with zero coordinates, whereas the opposite conversion leaves it out.
  EXPECT_EQ("unkown by Vostrel", unknown.Name);
  EXPECT_EQ(0, unknown.Northing);
  EXPECT_EQ(0, unknown.Easting);
  EXPECT_EQ(0, unknown.Height);
}


TEST_F(WithStations, StationWithErrorCodeGetsNoTraces)
{
  evt::Event event = MakeEvent({ 5 });
  // Any code but 0 would serve. It suppresses the FADC record alone; GPS, calibration and
  // histograms are still expected.
  event.GetSEvent().GetStation(5).GetTriggerData().SetErrorCode(3);
  WimbEvent raw;
  event >> raw;
  ASSERT_EQ(1u, raw.Stations.size());
  EXPECT_EQ(3, raw.Stations[0].Error);
  EXPECT_FALSE(raw.Stations[0].Fadc);
  EXPECT_TRUE(raw.Stations[0].Gps);
  EXPECT_TRUE(raw.Stations[0].calib());
  EXPECT_TRUE(raw.Stations[0].Histo);
}


TEST_F(WithStations, CalibrationVersions)
{
  // The rows sit on both sides of the two thresholds: 8 and 9 for the histograms, 12 and 13 for
  // the delays.
  const struct {
    int fVersion;
    bool fHistograms;
    bool fDelays;
  } cases[] = { { 8, false, false }, { 9, true, false }, { 12, true, false }, { 13, true, true },
                { 14, true, true } };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.fVersion));
    // A new raw event for each version, since conversion appends stations and index 0 would
    // otherwise stay the first version's.
    WimbEvent raw;
    MakeEvent({ 5 }, c.fVersion) >> raw;
    const WimbStation& s = raw.Stations.at(0);
    ASSERT_TRUE(s.calib());
    EXPECT_EQ(c.fVersion, s.calib()->Version);
    EXPECT_EQ(c.fHistograms, bool(s.Histo));
    // Index 1 is PMT 2, where FillStation uses k = 1: delay 1.25 + 1 = 2.25, RMS 0.125 + 1 = 1.125
    // and chi2 2.5 + 1 = 3.5. Below version 13 all three stay zero.
    EXPECT_EQ(c.fDelays ? 2.25f : 0.0f, s.calib()->DynodeAnodeDelay[1]);
    EXPECT_EQ(c.fDelays ? 1.125f : 0.0f, s.calib()->DynodeAnodeDelayRMS[1]);
    EXPECT_EQ(c.fDelays ? 3.5f : 0.0f, s.calib()->DynodeAnodeDelayChi2[1]);
    // Bits 0 and 2 for the good PMTs 1 and 3, hence 1 + 4.
    EXPECT_EQ(5, s.calib()->TubeMask);
    EXPECT_EQ(1, s.calib()->TubeOk[0]);
    EXPECT_EQ(0, s.calib()->TubeOk[1]);
    EXPECT_EQ(2, s.calib()->NTubesOk);
  }
}


TEST_F(WithStations, PMTWithoutCalibrationIsNotGood)
{
  evt::Event event;
  event.MakeSEvent();
  event.GetSEvent().MakeTrigger();
  event.GetSEvent().MakeStation(5);
  sevt::Station& station = event.GetSEvent().GetStation(5);
  station.MakeTriggerData();
  station.MakeCalibData();
  station.GetCalibData().SetVersion(70000);  // cut to its low 16 bits: 4464
  // One above 65536, so the low 16 bits leave 1.
  station.GetCalibData().SetNT1(65537);
  // The only PMT with calibration data. PMTs 1 and 3 have none and must come out as not good
  // instead of stopping the conversion.
  station.GetPMT(2).MakeCalibData();
  station.GetPMT(2).GetCalibData().SetIsTubeOk(true);
  WimbEvent raw;
  event >> raw;
  const WimbCalib& c = *raw.Stations.at(0).calib();
  EXPECT_EQ(4464, c.Version);
  EXPECT_EQ(1, c.NT1);
  // PMT 2 is bit 1, value 2.
  EXPECT_EQ(2, c.TubeMask);
  // Follows the one tube marked good; the test never sets the station's own count.
  EXPECT_EQ(1, c.NTubesOk);
  EXPECT_EQ(0, c.TubeOk[0]);
  EXPECT_EQ(1, c.TubeOk[1]);
  EXPECT_EQ(0, c.TubeOk[2]);
}


TEST_F(WithStations, TracesOfOtherLengthsAndValuesCutTo16Bits)
{
  // 1024 samples are cut to 768, 500 are followed by zeros, and an empty trace gives zeros only.
  // Values lose their upper bits: 70000 - 65536 = 4464, and 40000 - 65536 = -25536.
  const struct {
    std::size_t fLength;
    int fValue;
    short fStored;
  } cases[] = { { 1024, 70000, 4464 }, { 500, -1, -1 }, { 768, 40000, -25536 }, { 0, 5, 0 } };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fLength);
    evt::Event event = MakeEvent({ 5 });
    sevt::PMT& pmt = event.GetSEvent().GetStation(5).GetPMT(1);
    // Held as int because 70000 and 40000 do not fit in a short; the cutting has to happen in the
    // converter.
    const std::vector<int> samples(c.fLength, c.fValue);
    // Replaces the high gain trace only, so the low gain trace can serve as a check for unwanted
    // changes.
    pmt.GetFADCTrace(sevt::PMT::eHighGain, kTotal).Adopt(samples.data(), samples.size());
    WimbEvent raw;
    event >> raw;
    const WimbFadc& fadc = *raw.Stations.at(0).Fadc;
    EXPECT_EQ(768, fadc.TraceLength);
    // The type is spelled out because the two arguments have different types and the template
    // could not deduce one.
    const std::size_t written = std::min<std::size_t>(c.fLength, 768);
    // Goes over the full raw length, so the zeros after a short trace are checked too. The
    // assertion inside stops at the first wrong sample.
    for (std::size_t i = 0; i < 768; ++i)
      ASSERT_EQ(i < written ? c.fStored : 0, fadc.Trace[0][1][i]) << i;
    // The last index is 0 for low gain and 1 for high gain. This is the untouched low gain trace
    // of PMT 1, filled with -7.
    EXPECT_EQ(-7, fadc.Trace[0][0][767]);
  }
}


TEST_F(WithStations, PMTWithoutTracesLeavesZeros)
{
  WimbEvent raw;
  evt::Event bare;
  bare.MakeSEvent();
  bare.GetSEvent().MakeTrigger();
  bare.GetSEvent().MakeStation(5);
  // Trigger data alone gets the station written. Its FADC record exists even so, filled with
  // zeros, while GPS, calibration and histograms appear only if the station has them.
  bare.GetSEvent().GetStation(5).MakeTriggerData();
  bare >> raw;
  const WimbStation& s = raw.Stations.at(0);
  ASSERT_TRUE(s.Fadc);
  for (int k = 0; k < 3; ++k)
    for (int g = 0; g < 2; ++g)
      EXPECT_EQ(0, s.Fadc->Trace[k][g][0]);
  EXPECT_FALSE(s.Gps);
  EXPECT_FALSE(s.calib());
  EXPECT_FALSE(s.Histo);
}


TEST_F(WithStations, MicrosecondsAreCutNotRounded)
{
  // The last row matters most: rounding 999999999 ns would give 1000000 microseconds, a full
  // second that belongs in the seconds field.
  const struct {
    double fNanosecond;
    unsigned int fMicrosecond;
  } cases[] = { { 0, 0 }, { 999, 0 }, { 999.9, 0 }, { 1000, 1 }, { 1999.9, 1 }, { 999999999, 999999 } };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fNanosecond);
    // No stations are needed, since only the trigger time is looked at.
    evt::Event event = MakeEvent({});
    event.GetSEvent().GetTrigger().SetTime(utl::TimeStamp(7, c.fNanosecond));
    WimbEvent raw;
    event >> raw;
    EXPECT_EQ(7u, raw.T3.Second);
    EXPECT_EQ(c.fMicrosecond, raw.T3.MicroSecond);
  }
}


TEST_F(WithStations, AnglesBeyondFloatsBecomeInfinite)
{
  // Values too large for a float become infinity of the same sign, while the largest float itself
  // stays finite. 0.1 shows the ordinary case, rounded to the nearest float.
  const struct {
    double fAngle;
    float fStored;
  } cases[] = { { 1e300, std::numeric_limits<float>::infinity() },
                { -1e300, -std::numeric_limits<float>::infinity() },
                { double(std::numeric_limits<float>::max()), std::numeric_limits<float>::max() },
                { 0.1, 0.1f } };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fAngle);
    evt::Event event = MakeEvent({});
    event.GetSEvent().GetTrigger().SetSDPAngle(c.fAngle);
    WimbEvent raw;
    event >> raw;
    EXPECT_EQ(c.fStored, raw.T3.SDPAngle);
  }
  // NaN has no place in the table because it compares unequal even to itself, so it needs isnan.
  evt::Event event = MakeEvent({});
  event.GetSEvent().GetTrigger().SetSDPAngle(std::numeric_limits<double>::quiet_NaN());
  WimbEvent raw;
  event >> raw;
  EXPECT_TRUE(std::isnan(raw.T3.SDPAngle));
}


TEST_F(WithStations, ConvertingTwiceDoublesTheStations)
{
  const evt::Event event = MakeEvent({ 5, 101 });
  WimbEvent raw;
  // The operator hands the event back, which allows the chain. The raw station list is not cleared
  // first, so callers wanting a single copy must start with a fresh raw event.
  event >> raw >> raw;
  EXPECT_EQ((std::vector<int>{ 5, 101, 5, 101 }), RawIds(raw));
}


namespace {

  /// The once-per-process warnings, in a process of their own so that no
  /// other test has used them up.
  [[noreturn]]
  void
  HistogramWarnings()
  {
    bool ok = true;
    // Prints and remembers a failure but carries on, so one run reports everything that is wrong.
    // The parent process learns the result from the exit code.
    const auto check = [&ok](const bool b, const char* const what) {
      if (!b)
        std::cerr << "failed: " << what << std::endl;
      ok &= b;
    };
    // Called by hand because this function runs under a plain TEST, without the WithStations
    // fixture.
    kembtest::DescribeStations();
    evt::Event event = MakeEvent({ 5, 101 }, 13);
    // All six PMTs get a shape histogram one bin short, so six mismatches of the 32-bit type must
    // lead to a single warning.
    for (const int id : { 5, 101 })
      for (int k = 1; k <= 3; ++k)
        event.GetSEvent().GetStation(id).GetPMT(k).GetCalibData().SetMuonShapeHisto(Ramp(19, 1));
    // The first 16-bit mismatch, and the one that is reported. The peak histogram below belongs to
    // PMT 3, is copied later and shares the element type, so it must stay silent.
    event.GetSEvent().GetStation(101).GetPMT(2).GetCalibData().SetMuonChargeHisto(Ramp(700, 1), 0);
    event.GetSEvent().GetStation(101).GetPMT(3).GetCalibData().SetMuonPeakHisto(Ramp(10, 1), 0);
    testdata::LogCapture log;
    WimbEvent raw;
    event >> raw;
    const std::string text = log.Text();
    check(text.find("WARNING ConditionalCopy (") != std::string::npos, "function name");
    check(text.find("): Muon shape histogram size mismatch: source 19, destination 20.\n") != std::string::npos,
          "32-bit warning");
    check(text.find("): Muon charge histogram size mismatch: source 700, destination 600.\n") !=
            std::string::npos, "16-bit warning");
    check(text.find("Muon peak") == std::string::npos, "16-bit warning only once");
    // Counts every mismatch message, which also catches a repeated warning that the searches above
    // would accept.
    std::size_t warnings = 0;
    for (std::size_t at = text.find("size mismatch"); at != std::string::npos;
         at = text.find("size mismatch", at + 1))
      ++warnings;
    check(warnings == 2, "one warning per element type");
    // Stations are written in the order they were made, so index 1 is station 101.
    const WimbHisto& h = *raw.Stations.at(1).Histo;
    // The ramp starts at 1, so the bin with index i holds i + 1, and the bin the source lacks
    // holds 0.
    check(h.Shape[0][18] == 19 && h.Shape[0][19] == 0, "shape: 19 values then 0");
    check(h.Charge[1][599] == 600, "charge: the first 600 of 700");
    check(h.Peak[2][9] == 10 && h.Peak[2][10] == 0 && h.Peak[2][149] == 0, "peak: 10 values then zeros");
    std::exit(ok ? 0 : 1);
  }

}


TEST(ConditionalCopy, OneWarningPerElementTypeAndProcess)
{
  // This style runs the test binary again for the child instead of only forking, so the
  // once-per-process state starts fresh even if earlier tests have already caused warnings.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HistogramWarnings(), ::testing::ExitedWithCode(0), "");
}


TEST(ConditionalCopy, CutsToTheElementTypeAndFillsZeros)
{
  // Nonzero beforehand, so the expected zeros prove that the copy writes the bins the source does
  // not reach.
  UShort_t shorts[4] = { 9, 9, 9, 9 };
  // 65537 keeps its low 16 bits, 1, and -1 becomes 65535. The sizes differ on purpose, which can
  // use up this process's warning for the type.
  io::ConditionalCopy(std::vector<int>{ 65537, -1 }, shorts, 4, "test");
  EXPECT_EQ(1, shorts[0]);
  EXPECT_EQ(65535, shorts[1]);
  EXPECT_EQ(0, shorts[2]);
  EXPECT_EQ(0, shorts[3]);
  UInt_t ints[2] = { 9, 9 };
  // -2 wraps to 4294967296 - 2, and the third value is dropped because the destination holds two.
  io::ConditionalCopy(std::vector<int>{ -2, 3, 4 }, ints, 2, "test");
  EXPECT_EQ(4294967294u, ints[0]);
  EXPECT_EQ(3u, ints[1]);
}


TEST_F(WithStations, RoundTripKeepsEveryValueBothFormsCarry)
{
  // The default version 14 is required: 13 would return shape histograms with 19 bins, and
  // anything lower loses the delays.
  const evt::Event original = MakeEvent({ 5, 101, 309 });
  WimbEvent raw;
  original >> raw;
  evt::Event back;
  back << raw;

  const sevt::SEvent& a = original.GetSEvent();
  const sevt::SEvent& b = back.GetSEvent();
  EXPECT_EQ(a.GetHeader().GetId(), b.GetHeader().GetId());
  EXPECT_EQ(a.GetNumberOfErrorZeroStations(), b.GetNumberOfErrorZeroStations());
  const sevt::EventTrigger& ta = a.GetTrigger();
  const sevt::EventTrigger& tb = b.GetTrigger();
  EXPECT_EQ(ta.GetId(), tb.GetId());
  EXPECT_EQ(ta.GetPreviousId(), tb.GetPreviousId());
  EXPECT_EQ(ta.GetNumberOfStations(), tb.GetNumberOfStations());
  EXPECT_EQ(ta.GetTime(), tb.GetTime());
  EXPECT_EQ(ta.GetSender(), tb.GetSender());
  EXPECT_EQ(ta.GetAlgorithm(), tb.GetAlgorithm());
  EXPECT_EQ(ta.GetSDPAngle(), tb.GetSDPAngle());
  // MakeEvent sets no header time. The way back takes it from the trigger, so the trigger time is
  // what to compare with.
  EXPECT_EQ(ta.GetTime(), b.GetHeader().GetTime());

  // Must stop the test on a difference, because the loop below moves both iterators but checks
  // only the first for its end.
  ASSERT_EQ(a.GetNumberOfStations(), b.GetNumberOfStations());
  for (auto i = a.StationsBegin(), j = b.StationsBegin(); i != a.StationsEnd(); ++i, ++j) {
    SCOPED_TRACE("station " + std::to_string(i->GetId()));
    EXPECT_EQ(i->GetId(), j->GetId());
    const sevt::StationTriggerData& x = i->GetTriggerData();
    const sevt::StationTriggerData& y = j->GetTriggerData();
    EXPECT_EQ(x.GetErrorCode(), y.GetErrorCode());
    EXPECT_EQ(x.GetWindowSize(), y.GetWindowSize());
    EXPECT_EQ(x.GetOffset(), y.GetOffset());
    EXPECT_EQ(x.GetPLDTrigger(), y.GetPLDTrigger());

    const sevt::StationGPSData& g = i->GetGPSData();
    const sevt::StationGPSData& h = j->GetGPSData();
    EXPECT_EQ(g.GetSecond(), h.GetSecond());
    EXPECT_EQ(g.GetTick(), h.GetTick());
    EXPECT_EQ(g.GetTickFall(), h.GetTickFall());
    EXPECT_EQ(g.GetCurrent100(), h.GetCurrent100());
    EXPECT_EQ(g.GetNext100(), h.GetNext100());
    EXPECT_EQ(g.GetCurrent40(), h.GetCurrent40());
    EXPECT_EQ(g.GetNext40(), h.GetNext40());
    EXPECT_EQ(g.GetPreviousST(), h.GetPreviousST());
    EXPECT_EQ(g.GetCurrentST(), h.GetCurrentST());
    EXPECT_EQ(g.GetNextST(), h.GetNextST());
    EXPECT_EQ(g.GetOffset(), h.GetOffset());
    // Computed anew from the counters on the way back. It matches because FillStation applied the
    // same correction to the original.
    EXPECT_EQ(g.GetCorrectedNanosecond(), h.GetCorrectedNanosecond());

    const sevt::StationCalibData& c = i->GetCalibData();
    const sevt::StationCalibData& d = j->GetCalibData();
    EXPECT_EQ(c.GetVersion(), d.GetVersion());
    EXPECT_EQ(c.GetStartSecond(), d.GetStartSecond());
    EXPECT_EQ(c.GetEndSecond(), d.GetEndSecond());
    EXPECT_EQ(c.GetNT1(), d.GetNT1());
    EXPECT_EQ(c.GetNT2(), d.GetNT2());
    EXPECT_EQ(c.GetNTot(), d.GetNTot());
    EXPECT_EQ(c.GetNTubesOk(), d.GetNTubesOk());
    EXPECT_EQ(c.GetMuonChargeHisto(), d.GetMuonChargeHisto());
    EXPECT_EQ(c.GetMuonChargeHistoOffset(), d.GetMuonChargeHistoOffset());

    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("PMT " + std::to_string(k));
      const sevt::PMT& pa = i->GetPMT(k);
      const sevt::PMT& pb = j->GetPMT(k);
      const sevt::PMTCalibData& p = pa.GetCalibData();
      const sevt::PMTCalibData& q = pb.GetCalibData();
      EXPECT_EQ(p.IsTubeOk(), q.IsTubeOk());
      EXPECT_EQ(p.GetNumberTDA(), q.GetNumberTDA());
      EXPECT_EQ(p.GetEvolution(), q.GetEvolution());
      EXPECT_EQ(p.GetRate(), q.GetRate());
      EXPECT_EQ(p.GetVEMPeak(), q.GetVEMPeak());
      EXPECT_EQ(p.GetVEMCharge(), q.GetVEMCharge());
      for (const auto gain : { sevt::PMT::eHighGain, sevt::PMT::eLowGain }) {
        EXPECT_EQ(p.GetBaseline(gain), q.GetBaseline(gain));
        EXPECT_EQ(p.GetBaselineRMS(gain), q.GetBaselineRMS(gain));
        const utl::TraceI& s = pa.GetFADCTrace(gain, kTotal);
        const utl::TraceI& t = pb.GetFADCTrace(gain, kTotal);
        // Copied into vectors so that one comparison covers the length as well as every sample.
        EXPECT_EQ(std::vector<int>(s.Begin(), s.End()), std::vector<int>(t.Begin(), t.End()));
      }
      EXPECT_EQ(p.GetDynodeAnodeRatio(), q.GetDynodeAnodeRatio());
      EXPECT_EQ(p.GetDynodeAnodeRMS(), q.GetDynodeAnodeRMS());
      EXPECT_EQ(p.GetDynodeAnodeDelay(), q.GetDynodeAnodeDelay());
      EXPECT_EQ(p.GetDynodeAnodeDelayRMS(), q.GetDynodeAnodeDelayRMS());
      EXPECT_EQ(p.GetDynodeAnodeDelayChi2(), q.GetDynodeAnodeDelayChi2());
      EXPECT_EQ(p.GetMuonBaseHisto(), q.GetMuonBaseHisto());
      EXPECT_EQ(p.GetMuonBaseHistoOffset(), q.GetMuonBaseHistoOffset());
      EXPECT_EQ(p.GetMuonPeakHisto(), q.GetMuonPeakHisto());
      EXPECT_EQ(p.GetMuonPeakHistoOffset(), q.GetMuonPeakHistoOffset());
      EXPECT_EQ(p.GetMuonChargeHisto(), q.GetMuonChargeHisto());
      EXPECT_EQ(p.GetMuonChargeHistoOffset(), q.GetMuonChargeHistoOffset());
      EXPECT_EQ(p.GetMuonShapeHisto(), q.GetMuonShapeHisto());
    }
  }
}
