/*
 * Fills a raw WimbEvent from an evt::Event. operator>> calls ConvertEventToWimb, which copies the
 * identifier and the central trigger and then passes each station to ConvertStation. The order
 * inside a station matters: the error code read with the trigger data decides on the traces, and
 * the calibration version decides on delays and histograms. The Make functions return objects made
 * with new, whose pointers are stored in the raw station.
 */
#include <io/VostrelToKEMBEventConverter.h>

#include <EventIO/KEMB/RawNumbers.h>

#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>

#include <det/Detector.h>
#include <evt/Event.h>
#include <sdet/SDetector.h>
#include <sdet/Station.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/PMT.h>
#include <sevt/PMTCalibData.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationTriggerData.h>
#include <utl/NonExistentComponentException.h>
#include <utl/ReferenceEllipsoid.h>
#include <utl/Trace.h>
#include <utl/Triple.h>
#include <utl/UTMPoint.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

  using io::RawNumbers::ToFloat;

  // Also the distance between a PMT's high-gain and low-gain slots in the raw baseline arrays.
  const int kNPMTs = 3;
  /// Calibration versions from which the raw records carry the
  /// dynode/anode delays.
  const int kFirstVersionWithDelays = 13;
  /// Calibration versions above this one carry histograms.
  const int kLastVersionWithoutHistograms = 8;


  void
  ConvertTrigger(WimbT3Trigger& t3, const sevt::EventTrigger& trigger)
  {
    t3.Id = trigger.GetId();
    t3.PreviousId = trigger.GetPreviousId();
    // The raw time keeps microseconds only: 123456789 ns is stored as 123456, so a time rebuilt
    // from the record has 123456000 ns.
    const utl::TimeStamp time = trigger.GetTime();
    t3.Second = time.GetGPSSecond();
    // whole microseconds: the nanoseconds beyond them are dropped
    t3.MicroSecond = io::RawNumbers::CutToUInt32(time.GetGPSNanoSecond() * 0.001);
    t3.Sender = trigger.GetSender();
    t3.Algorithm = trigger.GetAlgorithm();
    t3.SDPAngle = ToFloat(trigger.GetSDPAngle());
    t3.NStations = trigger.GetNumberOfStations();
  }


  /// Name and UTM position from the detector description; a station it
  /// does not know is still written, under a name that says so.
  void
  ConvertDescription(WimbStation& s, const sdet::SDetector& detector, const utl::ReferenceEllipsoid& wgs84)
  {
    try {
      // A station missing from the description ends in the handler below, which sets all four
      // fields again, so that none is left half filled.
      const sdet::Station& description = detector.GetStation(s.Id);
      s.Name = description.GetName();
      const utl::Triple utm = utl::UTMPoint(description.GetPosition(), wgs84).GetCoordinates3();
      s.Northing = std::get<0>(utm);
      s.Easting = std::get<1>(utm);
      s.Height = std::get<2>(utm);
    } catch (const utl::NonExistentComponentException&) {
      s.Name = "unkown by Vostrel";
      s.Northing = 0;
      s.Easting = 0;
      s.Height = 0;
    }
  }


  void
  ConvertTriggerData(WimbStation& s, const sevt::StationTriggerData& trigger)
  {
    s.Trigger.PLDTrigger = trigger.GetPLDTrigger();
    s.Trigger.Offset = trigger.GetOffset();
    s.Trigger.Window = trigger.GetWindowSize();
    s.Trigger.AlgorithmName = trigger.GetAlgorithmName();
    s.Error = trigger.GetErrorCode();
  }


  /// At most the raw trace's samples, each cut to 16 bits; the rest stays 0.
  void
  CopyTrace(const utl::TraceI& trace, Short_t* const samples)
  {
    // A longer trace loses its end, a shorter one fills only the first n samples. LowBits16 wraps
    // rather than limits: 40000 is stored as 40000 - 65536 = -25536.
    const std::size_t n = std::min<std::size_t>(trace.GetSize(), WimbFadc::kNSamples);
    std::transform(trace.Begin(), trace.Begin() + n, samples,
                   [](const int value) { return io::RawNumbers::LowBits16(value); });
  }


  WimbFadc*
  MakeFadc(const sevt::Station& station)
  {
    // Held by a unique_ptr so that an exception while the traces are copied frees the object;
    // release() hands it to the caller.
    std::unique_ptr<WimbFadc> fadc(new WimbFadc);
    fadc->TraceLength = Int_t(sdet::Station::GetFADCTraceLength());
    const sevt::Station::SignalComponent total = sevt::Station::eTotal;
    for (int k = 0; k < kNPMTs; ++k) {
      // PMTs are numbered from 1 in the station but from 0 in the raw arrays.
      const sevt::PMT& pmt = station.GetPMT(k + 1);
      if (!pmt.HasFADCTrace(total))
        continue;
      CopyTrace(pmt.GetFADCTrace(sevt::PMT::eHighGain, total), fadc->Trace[k][WimbFadc::kHighGain]);
      CopyTrace(pmt.GetFADCTrace(sevt::PMT::eLowGain, total), fadc->Trace[k][WimbFadc::kLowGain]);
    }
    return fadc.release();
  }


  WimbGps*
  MakeGps(const sevt::StationGPSData& g)
  {
    WimbGps* const gps = new WimbGps;
    gps->Second = g.GetSecond();
    gps->Tick = g.GetTick();
    gps->Offset = g.GetOffset();
    gps->Current100 = g.GetCurrent100();
    gps->Next100 = g.GetNext100();
    gps->Current40 = g.GetCurrent40();
    gps->Next40 = g.GetNext40();
    gps->PreviousST = g.GetPreviousST();
    gps->CurrentST = g.GetCurrentST();
    gps->NextST = g.GetNextST();
    gps->CorrectedNanosecond = g.GetCorrectedNanosecond();
    gps->TickFall = g.GetTickFall();
    return gps;
  }


  // Fills slot k of the raw arrays from one PMT. c.Version must be set and c.TubeMask zeroed
  // before the call: the version selects the delay branch, and bits are only ever added to the
  // mask.
  void
  ConvertPMTCalibration(WimbCalib& c, const sevt::PMTCalibData& pmt, const int k)
  {
    if (pmt.IsTubeOk())
      c.TubeMask |= UShort_t(1u << k);
    c.NumberTDA[k] = UShort_t(pmt.GetNumberTDA());
    c.Evolution[k] = UShort_t(pmt.GetEvolution());
    c.Rate[k] = ToFloat(pmt.GetRate());
    c.VEMCharge[k] = ToFloat(pmt.GetVEMCharge());
    c.VEMPeak[k] = ToFloat(pmt.GetVEMPeak());
    c.Baseline[k] = ToFloat(pmt.GetBaseline(sevt::PMT::eHighGain));
    c.BaselineRMS[k] = ToFloat(pmt.GetBaselineRMS(sevt::PMT::eHighGain));
    // The low-gain baselines follow the three high-gain ones: for k = 1 the high gain goes to
    // index 1 and the low gain to index 4.
    c.Baseline[k + kNPMTs] = ToFloat(pmt.GetBaseline(sevt::PMT::eLowGain));
    c.BaselineRMS[k + kNPMTs] = ToFloat(pmt.GetBaselineRMS(sevt::PMT::eLowGain));
    c.DynodeAnode[k] = ToFloat(pmt.GetDynodeAnodeRatio());
    c.DynodeAnodeRMS[k] = ToFloat(pmt.GetDynodeAnodeRMS());
    // Version 12 gets zeros here, version 13 the PMT's own delays.
    if (c.Version < kFirstVersionWithDelays) {
      c.DynodeAnodeDelay[k] = 0;
      c.DynodeAnodeDelayRMS[k] = 0;
      c.DynodeAnodeDelayChi2[k] = 0;
    } else {
      c.DynodeAnodeDelay[k] = ToFloat(pmt.GetDynodeAnodeDelay());
      c.DynodeAnodeDelayRMS[k] = ToFloat(pmt.GetDynodeAnodeDelayRMS());
      c.DynodeAnodeDelayChi2[k] = ToFloat(pmt.GetDynodeAnodeDelayChi2());
    }
  }


  WimbCalib*
  MakeCalib(const sevt::Station& station)
  {
    const sevt::StationCalibData& calib = station.GetCalibData();
    WimbCalib* const c = new WimbCalib;
    c->Version = UShort_t(calib.GetVersion());
    c->StartSecond = calib.GetStartSecond();
    c->EndSecond = calib.GetEndSecond();
    c->NT1 = UShort_t(calib.GetNT1());
    c->NT2 = UShort_t(calib.GetNT2());
    c->NTot = UShort_t(calib.GetNTot());
    c->TubeMask = 0;
    for (int k = 0; k < kNPMTs; ++k) {
      const sevt::PMT& pmt = station.GetPMT(k + 1);
      if (pmt.HasCalibData())
        ConvertPMTCalibration(*c, pmt.GetCalibData(), k);
      // TubeOk repeats the mask bit by bit, and a PMT without calibration data leaves its bit at
      // 0. With PMTs 1 and 3 good the mask is 1 + 4 = 5, TubeOk is 1, 0, 1 and NTubesOk is 2.
      c->TubeOk[k] = (c->TubeMask >> k) & 1;
    }
    c->NTubesOk = UShort_t(c->TubeOk[0] + c->TubeOk[1] + c->TubeOk[2]);
    return c;
  }


  // The charge sum belongs to the station and is handled even when no PMT has calibration data;
  // the other histograms are per PMT. The offsets share one array, in which each per-PMT kind has
  // its own first slot and PMT k sits k places after it.
  WimbHisto*
  MakeHisto(const sevt::Station& station)
  {
    const sevt::StationCalibData& calib = station.GetCalibData();
    WimbHisto* const h = new WimbHisto;
    io::ConditionalCopy(calib.GetMuonChargeHisto(), h->Sum, WimbHisto::kNCharge, "Muon charge (sum)");
    h->Offset[WimbHisto::kSumOffset] = UShort_t(calib.GetMuonChargeHistoOffset());
    for (int k = 0; k < kNPMTs; ++k) {
      const sevt::PMT& pmt = station.GetPMT(k + 1);
      if (!pmt.HasCalibData())
        continue;
      const sevt::PMTCalibData& p = pmt.GetCalibData();
      io::ConditionalCopy(p.GetMuonBaseHisto(), h->Base[k], WimbHisto::kNBase, "Muon base histogram");
      h->Offset[WimbHisto::kBaseOffset + k] = UShort_t(p.GetMuonBaseHistoOffset());
      io::ConditionalCopy(p.GetMuonShapeHisto(), h->Shape[k], WimbHisto::kNShape, "Muon shape histogram");
      io::ConditionalCopy(p.GetMuonPeakHisto(), h->Peak[k], WimbHisto::kNPeak, "Muon peak histogram");
      h->Offset[WimbHisto::kPeakOffset + k] = UShort_t(p.GetMuonPeakHistoOffset());
      io::ConditionalCopy(p.GetMuonChargeHisto(), h->Charge[k], WimbHisto::kNCharge, "Muon charge histogram");
      h->Offset[WimbHisto::kChargeOffset + k] = UShort_t(p.GetMuonChargeHistoOffset());
    }
    return h;
  }


  /// Stations without trigger data are not written (false).
  bool
  ConvertStation(WimbStation& s, const sevt::Station& station, const sdet::SDetector& detector,
                 const utl::ReferenceEllipsoid& wgs84)
  {
    // Set first, because ConvertDescription looks the station up by this Id.
    s.Id = station.GetId();
    ConvertDescription(s, detector, wgs84);
    if (!station.HasTriggerData())
      return false;
    ConvertTriggerData(s, station.GetTriggerData());
    // Traces are written only for error code 0, so the trigger data must be converted before this
    // test. GPS and calibration data do not depend on the code.
    if (!s.Error)
      s.Fadc = MakeFadc(station);
    if (station.HasGPSData())
      s.Gps = MakeGps(station.GetGPSData());
    if (station.HasCalibData()) {
      s.Calib = MakeCalib(station);
      // Version 8 gets no histograms, version 9 is the first that does.
      if (station.GetCalibData().GetVersion() > kLastVersionWithoutHistograms)
        s.Histo = MakeHisto(station);
    }
    return true;
  }

}


namespace evt {

  // Both checks come before any write, so a refused event leaves raw as it was; the caller learns
  // of it only through the log.
  void
  ConvertEventToWimb(const Event& event, WimbEvent& raw)
  {
    if (!event.HasSEvent()) {
      LOG_ERROR("Non-existent evt::SEvent class object.");
      return;
    }
    const sevt::SEvent& sEvent = event.GetSEvent();
    if (!sEvent.HasTrigger()) {
      LOG_ERROR("Non-existent central trigger in event.");
      return;
    }

    raw.NErrorZero = UInt_t(sEvent.GetNumberOfErrorZeroStations());
    raw.Id = UInt_t(sEvent.GetHeader().GetId());
    ConvertTrigger(raw.T3, sEvent.GetTrigger());

    const utl::ReferenceEllipsoid& wgs84 = utl::ReferenceEllipsoid::GetWGS84();
    const sdet::SDetector& detector = utl::Singleton<det::Detector>::GetInstance().GetSDetector();
    // Stations are added behind any that raw already holds, in the order of the event. One that
    // ConvertStation turns down is dropped together with the fields already filled in it.
    for (auto station = sEvent.StationsBegin(); station != sEvent.StationsEnd(); ++station) {
      WimbStation s;
      if (ConvertStation(s, *station, detector, wgs84))
        raw.Stations.push_back(std::move(s));
    }
  }


  // Returns the event so that calls can be chained: event >> a >> b fills both raw events from the
  // same event.
  const Event&
  operator>>(const Event& event, WimbEvent& raw)
  {
    ConvertEventToWimb(event, raw);
    return event;
  }

}
