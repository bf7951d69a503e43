/*
 * Turns a raw surface-detector event, a WimbEvent, into the SEvent part and the header of an
 * Event. ConvertWimbToEvent does the event-wide parts first, then passes each accepted station
 * entry to ConvertStation, which calls one helper for each record the entry has. Parts of the
 * target are made only when absent, so an event that already has them can be converted into again.
 * The order within a station matters: GPS data come before calibration, whose step corrects the
 * time, and calibration before histograms, which depend on its version.
 */
#include <io/KEMBToVostrelEventConverter.h>

#include <EventIO/KEMB/RawEventHeaders.h>
#include <EventIO/KEMB/RawNumbers.h>

#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <det/Detector.h>
#include <evt/Event.h>
#include <evt/Header.h>
#include <sdet/SDetector.h>
#include <sevt/EventTrigger.h>
#include <sevt/Meteo.h>
#include <sevt/PMT.h>
#include <sevt/PMTCalibData.h>
#include <sevt/PMTQuality.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationTriggerData.h>
#include <utl/ErrorLogger.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Plural.h>
#include <utl/ToStringOfIds.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

  const int kNPMTs = 3;
  /// Calibration versions from which the raw records carry the tick fall
  /// and the dynode/anode delays.
  const int kFirstVersionWithTickFall = 13;
  /// Calibration versions above this one carry histograms.
  const int kLastVersionWithoutHistograms = 8;
  /// The version whose shape histograms have one bin less.
  const int kVersionWithShortShapes = 13;

  unsigned int Bit(const int k) { return 1u << k; }


  /// Histogram bins widened to the framework's signed integers.
  template<class T>
  std::vector<int>
  Widened(const T* const bins, const std::size_t n)
  {
    std::vector<int> values(n);
    for (std::size_t i = 0; i < n; ++i)
      values[i] = int(bins[i]);
    return values;
  }


  void
  ConvertTrigger(sevt::EventTrigger& trigger, const WimbT3Trigger& t3, const utl::TimeStamp& time)
  {
    trigger.SetId(t3.Id);
    trigger.SetPreviousId(t3.PreviousId);
    trigger.SetTime(time);
    trigger.SetSender(t3.Sender);
    trigger.SetAlgorithm(t3.Algorithm);
    trigger.SetSDPAngle(t3.SDPAngle);
  }


  void
  ConvertMeteo(sevt::SEvent& sEvent, const WimbEvent& raw)
  {
    // Made even when the raw event has no weather data, so that the SEvent has a Meteo after this
    // call either way.
    if (!sEvent.HasMeteo())
      sEvent.MakeMeteo();
    if (!raw.HasMeteo)
      return;
    const WimbMeteo weather = raw.meteo();
    sevt::Meteo& meteo = sEvent.GetMeteo();
    const unsigned int n = WimbMeteo::kNSites;
    meteo.SetPressures(weather.Pressure, n);
    meteo.SetTemperatures(weather.Temperature, n);
    meteo.SetHumidities(weather.Humidity, n);
    meteo.SetDayPressures(weather.DayPressure, n);
    meteo.SetDayTemperatures(weather.DayTemperature, n);
    meteo.SetDayHumidities(weather.DayHumidity, n);
  }


  /// The identifiers of error-free stations that come again with an error
  /// code, once for each such pair of entries, sorted.
  std::vector<int>
  RepeatedStations(const std::vector<WimbStation>& stations)
  {
    // Station 5 entered with errors 0 and 3 gives 5 once; with errors 0, 3 and 4 it gives 5 twice.
    // Entries that are all error-free, or all with errors, give nothing.
    std::vector<int> repeated;
    for (std::size_t a = 0; a < stations.size(); ++a)
      for (std::size_t b = 0; b < stations.size(); ++b)
        if (a != b && stations[a].Id == stations[b].Id && !stations[a].Error && stations[b].Error)
          repeated.push_back(stations[a].Id);
    // The binary search in ConvertWimbToEvent needs this order.
    std::sort(repeated.begin(), repeated.end());
    return repeated;
  }


  void
  ConvertStationTrigger(sevt::Station& station, const WimbStation& s)
  {
    if (!station.HasTriggerData())
      station.MakeTriggerData();
    sevt::StationTriggerData& trigger = station.GetTriggerData();
    trigger.SetErrorCode(s.Error);
    trigger.SetWindowSize(s.Trigger.Window);
    trigger.SetOffset(s.Trigger.Offset);
    trigger.SetPLDTrigger(s.Trigger.PLDTrigger);
  }


  void
  ConvertGps(sevt::Station& station, const WimbGps& g)
  {
    if (!station.HasGPSData())
      station.MakeGPSData();
    sevt::StationGPSData& gps = station.GetGPSData();
    gps.SetSecond(g.Second);
    gps.SetTick(g.Tick);
    gps.SetCurrent100(g.Current100);
    gps.SetNext100(g.Next100);
    gps.SetCurrent40(g.Current40);
    gps.SetNext40(g.Next40);
    gps.SetPreviousST(g.PreviousST);
    gps.SetCurrentST(g.CurrentST);
    gps.SetNextST(g.NextST);
    gps.SetOffset(g.Offset);
  }


  sevt::StationCalibData&
  CalibDataOf(sevt::Station& station)
  {
    if (!station.HasCalibData())
      station.MakeCalibData();
    return station.GetCalibData();
  }


  sevt::PMTCalibData&
  CalibDataOf(sevt::PMT& pmt)
  {
    if (!pmt.HasCalibData())
      pmt.MakeCalibData();
    return pmt.GetCalibData();
  }


  void
  ConvertPMTCalibration(sevt::PMTCalibData& pmt, const WimbCalib& c, const int k)
  {
    pmt.SetNumberTDA(c.NumberTDA[k]);
    pmt.SetEvolution(c.Evolution[k]);
    pmt.SetRate(c.Rate[k]);
    // The arrays hold the high-gain values of the three PMTs first and the low-gain ones after
    // them: for k = 1 the entries are 1 and 4.
    pmt.SetBaseline(c.Baseline[k], c.BaselineRMS[k], sevt::PMT::eHighGain);
    pmt.SetBaseline(c.Baseline[k + kNPMTs], c.BaselineRMS[k + kNPMTs], sevt::PMT::eLowGain);
    pmt.SetDynodeAnodeRatio(c.DynodeAnode[k], c.DynodeAnodeRMS[k]);
    pmt.SetVEMPeak(c.VEMPeak[k]);
    pmt.SetVEMCharge(c.VEMCharge[k]);
    // Records before version 13 have no delays, so zeros are stored instead of what the raw fields
    // hold.
    if (c.Version < kFirstVersionWithTickFall) {
      pmt.SetDynodeAnodeDelay(0, 0);
      pmt.SetDynodeAnodeDelayChi2(0);
    } else {
      pmt.SetDynodeAnodeDelay(c.DynodeAnodeDelay[k], c.DynodeAnodeDelayRMS[k]);
      pmt.SetDynodeAnodeDelayChi2(c.DynodeAnodeDelayChi2[k]);
    }
  }


  void
  ConvertCalibration(sevt::Station& station, const WimbStation& s)
  {
    // The caller has to check first that calib() is not null.
    const WimbCalib& c = *s.calib();
    sevt::StationCalibData& calib = CalibDataOf(station);
    calib.SetVersion(c.Version);
    // When s.Gps is set, ConvertStation has already called ConvertGps, so the station's GPS data
    // exist.
    if (s.Gps) {
      // Older versions do not carry the tick fall: one that never equals
      // the tick stands for it.
      sevt::StationGPSData& gps = station.GetGPSData();
      if (c.Version >= kFirstVersionWithTickFall)
        gps.SetTickFall(s.Gps->TickFall);
      else
        gps.SetTickFall(s.Gps->Tick ? 0 : 1);
      // Compares the tick with the tick fall, which therefore has to be set first. A station entry
      // without calibration does not get here, so its nanosecond is not corrected.
      io::ApplyTimeCorrection(gps);
    }
    calib.SetStartSecond(c.StartSecond);
    calib.SetEndSecond(c.EndSecond);
    calib.SetNT1(c.NT1);
    calib.SetNT2(c.NT2);
    calib.SetNTot(c.NTot);
    unsigned int nGood = 0;
    for (int k = 0; k < kNPMTs; ++k) {
      sevt::PMTCalibData& pmt = CalibDataOf(station.GetPMT(k + 1));
      // A TubeMask of 5 has bits 0 and 2 set: PMTs 1 and 3 are marked and nGood ends as 2. A clear
      // bit leaves the flag as it was; it does not store false.
      if (c.TubeMask & Bit(k)) {
        pmt.SetIsTubeOk(true);
        ++nGood;
      }
      ConvertPMTCalibration(pmt, c, k);
    }
    calib.SetNTubesOk(nGood);
  }


  void
  ConvertQuality(sevt::Station& station, const WimbPMQuality& q)
  {
    for (int k = 0; k < kNPMTs; ++k) {
      sevt::PMT& pmt = station.GetPMT(k + 1);
      if (!pmt.HasQuality())
        pmt.MakeQuality();
      sevt::PMTQuality& quality = pmt.GetQuality();
      quality.SetVersion(q.Version);
      quality.SetIsTubeOk(q.TubeMask & Bit(k));
      quality.SetHasAnode(q.AnodeMask & Bit(k));
      // Read in the opposite sense to the two masks above: a clear bit stores true.
      quality.SetIsRaining(!(q.RainingMask & Bit(k)));
    }
  }


  void
  ConvertHistograms(sevt::Station& station, const WimbHisto& h)
  {
    sevt::StationCalibData& calib = CalibDataOf(station);
    // This is the version ConvertCalibration stored, not one from the histogram record. Version 8
    // stops here, version 9 goes on.
    const int version = calib.GetVersion();
    if (version <= kLastVersionWithoutHistograms)
      return;
    calib.SetMuonChargeHisto(Widened(h.Sum, WimbHisto::kNCharge), h.Offset[WimbHisto::kSumOffset]);
    // Only version 13 is one bin short; version 14 has all kNShape bins again.
    const std::size_t nShape = version == kVersionWithShortShapes ? WimbHisto::kNShape - 1 : WimbHisto::kNShape;
    for (int k = 0; k < kNPMTs; ++k) {
      sevt::PMTCalibData& pmt = CalibDataOf(station.GetPMT(k + 1));
      pmt.SetMuonBaseHisto(Widened(h.Base[k], WimbHisto::kNBase), h.Offset[WimbHisto::kBaseOffset + k]);
      pmt.SetMuonShapeHisto(Widened(h.Shape[k], nShape));
      pmt.SetMuonPeakHisto(Widened(h.Peak[k], WimbHisto::kNPeak), h.Offset[WimbHisto::kPeakOffset + k]);
      pmt.SetMuonChargeHisto(Widened(h.Charge[k], WimbHisto::kNCharge), h.Offset[WimbHisto::kChargeOffset + k]);
    }
  }


  /// Only into PMTs without traces: a station entered twice keeps the
  /// traces of its first entry.
  void
  ConvertFadc(sevt::Station& station, const WimbFadc& fadc)
  {
    const sevt::Station::SignalComponent total = sevt::Station::eTotal;
    for (int k = 0; k < kNPMTs; ++k) {
      sevt::PMT& pmt = station.GetPMT(k + 1);
      if (pmt.HasFADCTrace(total))
        continue;
      pmt.MakeFADCTrace(total);
      pmt.GetFADCTrace(sevt::PMT::eHighGain, total).Adopt(fadc.Trace[k][WimbFadc::kHighGain], WimbFadc::kNSamples);
      pmt.GetFADCTrace(sevt::PMT::eLowGain, total).Adopt(fadc.Trace[k][WimbFadc::kLowGain], WimbFadc::kNSamples);
    }
  }


  void
  ConvertStation(sevt::Station& station, const WimbStation& s)
  {
    ConvertStationTrigger(station, s);
    // Both parts must be non-negative: with -1 and 5 no T2 life is stored, rather than 4.
    if (s.T2LifeA >= 0 && s.T2LifeB >= 0)
      station.SetT2Life(s.T2LifeA + s.T2LifeB);
    if (s.Gps)
      ConvertGps(station, *s.Gps);
    if (s.calib())
      ConvertCalibration(station, s);
    if (const WimbPMQuality* const quality = s.pmquality())
      ConvertQuality(station, *quality);
    if (s.Histo)
      ConvertHistograms(station, *s.Histo);
    if (s.Fadc)
      ConvertFadc(station, *s.Fadc);
  }


  bool
  IsInDetector(const sdet::SDetector& detector, const int id)
  {
    // The detector throws for a station it does not know, and that exception is taken as the
    // answer "no"; other exceptions pass on to the caller.
    try {
      detector.GetStation(id);
      return true;
    } catch (const utl::NonExistentComponentException&) {
      return false;
    }
  }

}


namespace evt {

  // The event may be new or already filled. Station entries can be left out, either as repeats
  // with an error or as unknown to the detector; both cases are only logged and the conversion
  // goes on.
  void
  ConvertWimbToEvent(Event& event, const WimbEvent& raw)
  {
    if (!event.HasSEvent())
      event.MakeSEvent();
    sevt::SEvent& sEvent = event.GetSEvent();
    if (!sEvent.HasTrigger())
      sEvent.MakeTrigger();

    sEvent.SetNumberOfErrorZeroStations(raw.NErrorZero);
    // Also gives the time that the trigger receives below, so it has to come before
    // ConvertTrigger.
    const utl::TimeStamp time = io::RawEventHeaders::SetSdHeaders(event, raw);
    Header& header = event.GetHeader();
    header.SetId(io::RawEventHeaders::JoinEventId(header.GetId(), io::RawEventHeaders::GetSdIdPart(raw)));
    ConvertTrigger(sEvent.GetTrigger(), raw.T3, time);
    ConvertMeteo(sEvent, raw);

    const std::vector<int> repeated = RepeatedStations(raw.Stations);
    if (!repeated.empty()) {
      std::ostringstream message;
      message << "found " << repeated.size() << " repeated stations";
      LOG_WARNING(message);
    }

    const sdet::SDetector& detector = utl::Singleton<det::Detector>::GetInstance().GetSDetector();
    std::vector<int> missing;
    unsigned int nStations = 0;
    for (const WimbStation& s : raw.Stations) {
      // Station 5 with errors 0 and 3 is taken from its error-free entry only, whichever comes
      // first. A station that has only entries with errors is still converted.
      if (s.Error && std::binary_search(repeated.begin(), repeated.end(), s.Id))
        continue;
      if (!IsInDetector(detector, s.Id)) {
        // Collected, so that one warning after the loop names them all.
        missing.push_back(s.Id);
        continue;
      }
      // Counts converted entries only, so the trigger can get the number only after the loop.
      ++nStations;
      if (!sEvent.HasStation(s.Id))
        sEvent.MakeStation(s.Id);
      ConvertStation(sEvent.GetStation(s.Id), s);
    }

    if (!missing.empty()) {
      std::ostringstream message;
      message << "Station" << utl::Plural(int(missing.size())) << ' ' << utl::ToStringOfIds(missing)
              << " missing from the SD detector description, not including.";
      LOG_WARNING(message);
    }
    sEvent.GetTrigger().SetNumberOfStations(nStations);
  }


  Event&
  operator<<(Event& event, const WimbEvent& raw)
  {
    ConvertWimbToEvent(event, raw);
    return event;
  }

}


namespace io {

  // Turns the clock tick into a nanosecond within the second and stores it. Tick, Next100,
  // CurrentST, NextST, Offset and TickFall must all be set before the call.
  void
  ApplyTimeCorrection(sevt::StationGPSData& gps)
  {
    const unsigned int tick = gps.GetTick();
    const int next100 = gps.GetNext100();
    if (!next100) {
      // the division would give no number: the corrected nanosecond means
      // nothing then, and is better left as it was
      LOG_WARNING("GPS data with a clock count (Next100) of 0: the nanosecond is not corrected");
      return;
    }
    const double current = gps.GetCurrentST();
    // tick / next100 is the elapsed share of the second, whose length is 1e9 ns adjusted by NextST
    // - CurrentST. With tick 50000000, next100 100000000, CurrentST 10 and NextST 30 this gives
    // 0.5 * 1000000020 + 10 = 500000020. The product is formed in double; it would not fit into 32
    // bits.
    double value = (tick * ((gps.GetNextST() + 1e9) - current)) / next100 + current;
    // An offset of 200 adds 2, which makes 500000022 in the example.
    value = 0.01 * RawNumbers::LowBits16(gps.GetOffset()) + value;
    std::uint32_t nanosecond = RawNumbers::CutToUInt32(value);
    // With a tick fall of 50000000 too, the example ends at 499999922. For versions before 13
    // ConvertCalibration picks a tick fall that cannot match: 0 for tick 7, 1 for tick 0.
    if (gps.GetTickFall() == tick)
      nanosecond -= 100;
    gps.SetCorrectedNanosecond(nanosecond);
  }

}
