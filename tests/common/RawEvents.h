/*
 * Builds raw events whose values follow from the arguments alone, and compares two such events
 * through gtest. MakeWimbEvent hands each station a running seed, from which MakeStation derives
 * its numbers, while MakeLumvek derives its numbers from the eye, run and event. On the comparing
 * side ExpectSameNorixEvent goes down through the surface-detector event and the eyes to stations,
 * triggers and optional parts. Plain differences are reported and the comparison goes on; a
 * mismatch in presence or count leaves only the helper that found it. A member added to the raw
 * classes is covered only once both a builder and its comparer know it.
 */
#ifndef _tests_RawEvents_h_
#define _tests_RawEvents_h_

// Raw data-acquisition events with every member filled with distinct
// values, and their member-by-member comparison (as gtest expectations).

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekGeometryData.h>
#include <rawdata/TLumvekHeader.h>
#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace rawtest {

  /// A station with every part; values derived from `seed`.
  inline WimbStation
  MakeStation(const int id, const int seed)
  {
    WimbStation s;
    // Only seeds divisible by 3 give a nonzero error: seeds 1 and 2 give 0, seed 3 gives 3, so an
    // event with three stations contains both cases.
    s.Error = seed % 3 ? 0 : seed;
    s.Id = id;
    s.T2LifeA = Short_t(100 + seed);
    s.T2LifeB = Short_t(200 + seed);
    s.Name = "station " + std::to_string(id);
    s.Easting = 460000.5 + seed;
    s.Northing = 6080000.25 + seed;
    s.Height = 1400.125 + seed;
    s.Trigger.PLDTrigger = 256 + seed;
    s.Trigger.Window = 30 + seed;
    s.Trigger.Offset = 6 + seed;
    s.Trigger.AlgorithmName = "TOT";

    // The chained assignment attaches the new part to the station and keeps a plain pointer for
    // filling it. Nothing in this function deletes the part; the other four parts are made the
    // same way.
    WimbGps* const gps = s.Gps = new WimbGps;
    gps->Second = 1000000000u + seed;
    gps->Tick = 50000000u + seed;
    gps->TickFall = 50000000u + seed + 1;
    gps->Current100 = 100000000 + seed;
    gps->Next100 = 100000010 + seed;
    gps->Current40 = 40000000 + seed;
    gps->Next40 = 40000004 + seed;
    // Negative for seeds from 0 up (-6 for seed 1), so a lost sign shows up in the comparison.
    gps->PreviousST = -5 - seed;
    gps->CurrentST = 7 + seed;
    gps->NextST = 9 + seed;
    gps->Offset = 1234 + seed;
    gps->CorrectedNanosecond = 500000000u + seed;

    WimbCalib* const calib = s.Calib = new WimbCalib;
    // Above 255 on purpose of the comparison: seed 1 gives 264, which needs both bytes of the
    // 16-bit member.
    calib->Version = UShort_t(263 + seed);
    // Binary 101, that is tubes 0 and 2. TubeOk and NTubesOk below repeat this choice as literals,
    // so the three must be changed together.
    calib->TubeMask = 5;
    calib->StartSecond = 999999000u + seed;
    calib->EndSecond = 999999060u + seed;
    calib->NT1 = UShort_t(101 + seed);
    calib->NT2 = UShort_t(21 + seed);
    calib->NTot = UShort_t(3 + seed);
    for (int k = 0; k < WimbCalib::kNPMTs; ++k) {
      // Shifts each float array by seed and tube index: with seed 1, Rate[2] is 100.5 + 3 = 103.5.
      // The added fractions are sums of powers of two, so these small values are exact in a float.
      const float f = float(seed + k);
      calib->NumberTDA[k] = UShort_t(100 + k + seed);
      calib->Evolution[k] = UShort_t(10 + k + seed);
      calib->Rate[k] = 100.5f + f;
      calib->VEMPeak[k] = 50.25f + f;
      calib->VEMCharge[k] = 180.75f + f;
      calib->DynodeAnode[k] = 32.5f + f;
      calib->DynodeAnodeRMS[k] = 0.5f + f;
      calib->DynodeAnodeDelay[k] = 1.25f + f;
      calib->DynodeAnodeDelayRMS[k] = 0.125f + f;
      calib->DynodeAnodeDelayChi2[k] = 2.5f + f;
      // Picks bit k of the tube mask: 5 gives 1, 0, 1 for k = 0, 1, 2.
      calib->TubeOk[k] = UShort_t((5 >> k) & 1);
    }
    // Baselines have their own count, kNBaselines, so they cannot share the loop over the tubes.
    for (int b = 0; b < WimbCalib::kNBaselines; ++b) {
      calib->Baseline[b] = 50.5f + float(b + seed);
      calib->BaselineRMS[b] = 0.75f + float(b + seed);
    }
    calib->NTubesOk = 2;

    WimbHisto* const histo = s.Histo = new WimbHisto;
    for (int i = 0; i < WimbHisto::kNOffsets; ++i)
      histo->Offset[i] = UShort_t(10 * i + seed);
    // The tube index is scaled by a different step in each histogram, so that mixed-up tubes or
    // histograms give different contents: with seed 1, Base[1][2] is 1003 and Peak[1][2] is 2003.
    // Shape is not narrowed to 16 bits, and from tube 1 on its values exceed 65535.
    for (int k = 0; k < WimbHisto::kNPMTs; ++k) {
      for (int i = 0; i < WimbHisto::kNBase; ++i)
        histo->Base[k][i] = UShort_t(1000 * k + i + seed);
      for (int i = 0; i < WimbHisto::kNPeak; ++i)
        histo->Peak[k][i] = UShort_t(2000 * k + i + seed);
      for (int i = 0; i < WimbHisto::kNCharge; ++i)
        histo->Charge[k][i] = UShort_t(3000 * k + i + seed);
      for (int i = 0; i < WimbHisto::kNShape; ++i)
        histo->Shape[k][i] = 100000u * k + i + seed;
    }
    // Sum has as many bins as Charge. Its values start above 32767, so reading them as signed
    // 16-bit numbers would change them.
    for (int i = 0; i < WimbHisto::kNCharge; ++i)
      histo->Sum[i] = UShort_t(40000 + i + seed);

    WimbFadc* const fadc = s.Fadc = new WimbFadc;
    fadc->TraceLength = WimbFadc::kNSamples;
    // The remainder keeps samples within 0 to 4095, and gain 0 is then lowered by 50 so that it
    // also has negative samples. With seed 1, the first sample of tube 0 is 1 - 50 = -49 in gain 0
    // and 1001 in gain 1.
    for (int k = 0; k < WimbFadc::kNPMTs; ++k)
      for (int g = 0; g < WimbFadc::kNGains; ++g)
        for (int i = 0; i < WimbFadc::kNSamples; ++i)
          fadc->Trace[k][g][i] = Short_t((i * 7 + k * 100 + g * 1000 + seed) % 4096 - (g ? 0 : 50));

    WimbPMQuality* const quality = s.PMQuality = new WimbPMQuality;
    quality->Version = Short_t(3 + seed);
    // The three masks differ from one another, so exchanging any two of them is noticed.
    quality->TubeMask = 6;
    quality->AnodeMask = 3;
    quality->RainingMask = 5;
    return s;
  }


  /// A raw surface-detector event with every member set and the given
  /// stations, each with every part.
  inline WimbEvent
  MakeWimbEvent(const unsigned int id, const std::vector<int>& stationIds)
  {
    WimbEvent e;
    e.Id = id;
    e.NErrorZero = UInt_t(stationIds.size());
    e.Flag1 = 1;
    e.Flag2 = 2;
    e.HasMeteo = 1;
    // Differs from PreviousId, which equals the event's own id, so swapping the two trigger ids is
    // detected.
    e.T3.Id = id + 1;
    e.T3.PreviousId = id;
    e.T3.NStations = UInt_t(stationIds.size());
    e.T3.Second = 1000000000u + id;
    e.T3.MicroSecond = 123456;
    e.T3.Sender = "CDAS";
    e.T3.Algorithm = "3T2";
    e.T3.SDPAngle = 0.25f;
    // All eight bytes differ, which exposes a wrong byte order or a cut to 32 bits. Word2 below is
    // the bitwise complement, with the top bit set.
    e.Word1 = 0x0123456789abcdefull;
    for (int i = 0; i < WimbMeteo::kNSites; ++i) {
      e.Meteo.Pressure[i] = 850.5f + i;
      e.Meteo.Temperature[i] = 15.25f + i;
      e.Meteo.Humidity[i] = 40.125f + i;
      e.Meteo.DayPressure[i] = 851.5f + i;
      e.Meteo.DayTemperature[i] = 16.25f + i;
      e.Meteo.DayHumidity[i] = 41.125f + i;
    }
    for (int i = 0; i < WimbQuellan::kNWords; ++i)
      e.Quellan.Words[i] = 0xfeed0000u + i;
    // The seed follows the position in the list, not the station id: ids {101, 102} get seeds 1
    // and 2, and a repeated id still gets different contents. An empty list leaves the event
    // without stations.
    int seed = 1;
    for (const int station : stationIds)
      e.Stations.push_back(MakeStation(station, seed++));
    e.Word2 = 0xfedcba9876543210ull;
    e.Text1 = "first text";
    // Starts as a copy of the event's own trigger; the changed id and algorithm let a test tell
    // the list entry from T3.
    WimbT3Trigger other = e.T3;
    other.Id = 7;
    other.Algorithm = "FD";
    e.T3List.push_back(other);
    e.KeyId = 0;
    e.Text2 = "second text";
    return e;
  }


  /// A raw eye event of eye `eye` with mirror data of mirrors 2 and 5 and
  /// the eye's geometry.
  inline TLumvek
  MakeLumvek(const unsigned int eye, const unsigned int run, const unsigned int event)
  {
    TLumvek raw;
    // Refers to the header inside raw, so the setters below change the event that is returned.
    TLumvekHeader& h = *raw.GetEventHeader();
    h.SetEventNo(event);
    h.SetEyeNo(UChar_t(eye));
    h.SetEventClass(TLumvekHeader::kShowerCandidate);
    h.SetEventType(TLumvekHeader::kPhysics);
    h.SetRunNo(run);
    // Seconds vary with the event and nanoseconds with the eye: event 10 of eye 3 gives 1483228810
    // s and 253 ns.
    h.SetTimeStamp(Tovik::TTimeStamp(1483228800u + event, 250u + eye));
    h.SetMirrorData(2, 1000 + eye);
    h.SetMirrorData(5, 2000 + eye);
    // Pointings are set for mirrors 1 to 6, although only 2 and 5 have data. Mirror 2 of eye 3
    // gets 30.5 * 2 + 3 = 64 and 15.5 + 2 = 17.5.
    TLumvekGeometryData geometry;
    for (unsigned int m = 1; m <= 6; ++m)
      geometry.SetMirrorPointing(m, 30.5f * m + eye, 15.5f + m);
    raw.SetGeometryData(geometry);
    return raw;
  }


  // --- comparison -------------------------------------------------------------

  /// Arrays of numbers of any rank, value by value (bit by bit for floats).
  template<class Array>
  void
  ExpectSameArray(const Array& a, const Array& b, const char* const what)
  {
    // Strips all dimensions, so float[3][4] is checked as float. Pointers or classes are rejected
    // because their bytes may differ (addresses, padding) while their contents agree.
    static_assert(std::is_arithmetic<typename std::remove_all_extents<Array>::type>::value, "numbers only");
    // The reference parameters keep the array type, so sizeof covers the whole array and not a
    // pointer. Bitwise, equal NaN patterns match while 0.0 and -0.0 do not. A failure names the
    // array but not the element.
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(Array))) << what;
  }


  // Compares the scalar members exactly, without a tolerance for the angle; serves both the
  // event's own trigger and the entries of its trigger list.
  inline void
  ExpectSameT3(const WimbT3Trigger& a, const WimbT3Trigger& b)
  {
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.PreviousId, b.PreviousId);
    EXPECT_EQ(a.NStations, b.NStations);
    EXPECT_EQ(a.Second, b.Second);
    EXPECT_EQ(a.MicroSecond, b.MicroSecond);
    EXPECT_EQ(a.Sender, b.Sender);
    EXPECT_EQ(a.Algorithm, b.Algorithm);
    EXPECT_EQ(a.SDPAngle, b.SDPAngle);
  }


  /// Both absent, or both present; then `same` compares them.
  template<class Part, class Compare>
  void
  ExpectSamePart(const Part* const a, const Part* const b, const char* const what, Compare same)
  {
    SCOPED_TRACE(what);
    // Compares presence, not addresses. On a mismatch the assertion returns from this helper
    // alone, so the caller still checks its other parts; past it, testing a is enough to know that
    // b can be dereferenced too.
    ASSERT_EQ(bool(a), bool(b));
    if (a)
      same(*a, *b);
  }


  // Compares the station's own members first and then its five optional parts, each through
  // ExpectSamePart, so an absent part is accepted when it is absent on both sides. The trace puts
  // the id of a in front of failures from nested helpers too.
  inline void
  ExpectSameStation(const WimbStation& a, const WimbStation& b)
  {
    SCOPED_TRACE("station " + std::to_string(a.Id));
    EXPECT_EQ(a.Error, b.Error);
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.T2LifeA, b.T2LifeA);
    EXPECT_EQ(a.T2LifeB, b.T2LifeB);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Easting, b.Easting);
    EXPECT_EQ(a.Northing, b.Northing);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Trigger.PLDTrigger, b.Trigger.PLDTrigger);
    EXPECT_EQ(a.Trigger.Window, b.Trigger.Window);
    EXPECT_EQ(a.Trigger.Offset, b.Trigger.Offset);
    EXPECT_EQ(a.Trigger.AlgorithmName, b.Trigger.AlgorithmName);
    ExpectSamePart(a.Gps, b.Gps, "GPS", [](const WimbGps& x, const WimbGps& y) {
      EXPECT_EQ(x.Second, y.Second);
      EXPECT_EQ(x.Tick, y.Tick);
      EXPECT_EQ(x.TickFall, y.TickFall);
      EXPECT_EQ(x.Current100, y.Current100);
      EXPECT_EQ(x.Next100, y.Next100);
      EXPECT_EQ(x.Current40, y.Current40);
      EXPECT_EQ(x.Next40, y.Next40);
      EXPECT_EQ(x.PreviousST, y.PreviousST);
      EXPECT_EQ(x.CurrentST, y.CurrentST);
      EXPECT_EQ(x.NextST, y.NextST);
      EXPECT_EQ(x.Offset, y.Offset);
      EXPECT_EQ(x.CorrectedNanosecond, y.CorrectedNanosecond);
    });
    ExpectSamePart(a.Calib, b.Calib, "calibration", [](const WimbCalib& x, const WimbCalib& y) {
      EXPECT_EQ(x.Version, y.Version);
      EXPECT_EQ(x.TubeMask, y.TubeMask);
      EXPECT_EQ(x.StartSecond, y.StartSecond);
      EXPECT_EQ(x.EndSecond, y.EndSecond);
      EXPECT_EQ(x.NT1, y.NT1);
      EXPECT_EQ(x.NT2, y.NT2);
      EXPECT_EQ(x.NTot, y.NTot);
      ExpectSameArray(x.NumberTDA, y.NumberTDA, "NumberTDA");
      ExpectSameArray(x.Evolution, y.Evolution, "Evolution");
      ExpectSameArray(x.Rate, y.Rate, "Rate");
      ExpectSameArray(x.VEMPeak, y.VEMPeak, "VEMPeak");
      ExpectSameArray(x.VEMCharge, y.VEMCharge, "VEMCharge");
      ExpectSameArray(x.Baseline, y.Baseline, "Baseline");
      ExpectSameArray(x.BaselineRMS, y.BaselineRMS, "BaselineRMS");
      ExpectSameArray(x.DynodeAnode, y.DynodeAnode, "DynodeAnode");
      ExpectSameArray(x.DynodeAnodeRMS, y.DynodeAnodeRMS, "DynodeAnodeRMS");
      ExpectSameArray(x.DynodeAnodeDelay, y.DynodeAnodeDelay, "DynodeAnodeDelay");
      ExpectSameArray(x.DynodeAnodeDelayRMS, y.DynodeAnodeDelayRMS, "DynodeAnodeDelayRMS");
      ExpectSameArray(x.DynodeAnodeDelayChi2, y.DynodeAnodeDelayChi2, "DynodeAnodeDelayChi2");
      ExpectSameArray(x.TubeOk, y.TubeOk, "TubeOk");
      EXPECT_EQ(x.NTubesOk, y.NTubesOk);
    });
    ExpectSamePart(a.Histo, b.Histo, "histograms", [](const WimbHisto& x, const WimbHisto& y) {
      ExpectSameArray(x.Offset, y.Offset, "Offset");
      ExpectSameArray(x.Base, y.Base, "Base");
      ExpectSameArray(x.Peak, y.Peak, "Peak");
      ExpectSameArray(x.Charge, y.Charge, "Charge");
      ExpectSameArray(x.Sum, y.Sum, "Sum");
      ExpectSameArray(x.Shape, y.Shape, "Shape");
    });
    ExpectSamePart(a.Fadc, b.Fadc, "FADC", [](const WimbFadc& x, const WimbFadc& y) {
      EXPECT_EQ(x.TraceLength, y.TraceLength);
      // Covers the full array whatever TraceLength says, so samples beyond that length must agree
      // as well.
      ExpectSameArray(x.Trace, y.Trace, "Trace");
    });
    ExpectSamePart(a.PMQuality, b.PMQuality, "PMT quality", [](const WimbPMQuality& x, const WimbPMQuality& y) {
      EXPECT_EQ(x.Version, y.Version);
      EXPECT_EQ(x.TubeMask, y.TubeMask);
      EXPECT_EQ(x.AnodeMask, y.AnodeMask);
      EXPECT_EQ(x.RainingMask, y.RainingMask);
    });
  }


  /// Every member but Link, which is not stored.
  inline void
  ExpectSameWimbEvent(const WimbEvent& a, const WimbEvent& b)
  {
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.NErrorZero, b.NErrorZero);
    EXPECT_EQ(a.Flag1, b.Flag1);
    EXPECT_EQ(a.Flag2, b.Flag2);
    EXPECT_EQ(a.HasMeteo, b.HasMeteo);
    ExpectSameT3(a.T3, b.T3);
    EXPECT_EQ(a.Word1, b.Word1);
    ExpectSameArray(a.Meteo.Pressure, b.Meteo.Pressure, "Pressure");
    ExpectSameArray(a.Meteo.Temperature, b.Meteo.Temperature, "Temperature");
    ExpectSameArray(a.Meteo.Humidity, b.Meteo.Humidity, "Humidity");
    ExpectSameArray(a.Meteo.DayPressure, b.Meteo.DayPressure, "DayPressure");
    ExpectSameArray(a.Meteo.DayTemperature, b.Meteo.DayTemperature, "DayTemperature");
    ExpectSameArray(a.Meteo.DayHumidity, b.Meteo.DayHumidity, "DayHumidity");
    ExpectSameArray(a.Quellan.Words, b.Quellan.Words, "Quellan");
    // Must stop here on different counts, since the loop indexes b with the size of a. The members
    // after the stations are then not compared.
    ASSERT_EQ(a.Stations.size(), b.Stations.size());
    for (std::size_t i = 0; i < a.Stations.size(); ++i)
      ExpectSameStation(a.Stations[i], b.Stations[i]);
    EXPECT_EQ(a.Word2, b.Word2);
    EXPECT_EQ(a.Text1, b.Text1);
    ASSERT_EQ(a.T3List.size(), b.T3List.size());
    for (std::size_t i = 0; i < a.T3List.size(); ++i)
      ExpectSameT3(a.T3List[i], b.T3List[i]);
    EXPECT_EQ(a.KeyId, b.KeyId);
    EXPECT_EQ(a.Text2, b.Text2);
  }


  // Compares two eye events by header and geometry. Both headers are dereferenced at once and so
  // must exist, whereas the geometry may be missing if it is missing on both sides.
  inline void
  ExpectSameLumvek(const TLumvek& a, const TLumvek& b)
  {
    const TLumvekHeader& x = *a.GetEventHeader();
    const TLumvekHeader& y = *b.GetEventHeader();
    SCOPED_TRACE("eye " + std::to_string(x.GetEyeNo()));
    EXPECT_EQ(x.GetEventNo(), y.GetEventNo());
    EXPECT_EQ(x.GetEyeNo(), y.GetEyeNo());
    EXPECT_EQ(x.GetEventClass(), y.GetEventClass());
    EXPECT_EQ(x.GetEventType(), y.GetEventType());
    EXPECT_EQ(x.GetRunNo(), y.GetRunNo());
    EXPECT_EQ(x.GetTimeStamp().GetSec(), y.GetTimeStamp().GetSec());
    EXPECT_EQ(x.GetTimeStamp().GetNanoSec(), y.GetTimeStamp().GetNanoSec());
    // Reaches one number beyond mirrors 1 to 6 on either side, and checks absent mirrors too, so
    // data that turns up under a wrong number is found.
    for (unsigned int m = 0; m <= 7; ++m) {
      EXPECT_EQ(x.IsMirrorDataPresent(m), y.IsMirrorDataPresent(m)) << "mirror " << m;
      EXPECT_EQ(x.GetMirrorTimeOffset(m), y.GetMirrorTimeOffset(m)) << "mirror " << m;
    }
    ExpectSamePart(a.GetGeometryData(), b.GetGeometryData(), "geometry",
                   [](const TLumvekGeometryData& g, const TLumvekGeometryData& h) {
      for (unsigned int m = 1; m <= 6; ++m) {
        // Filled by GetMirrorPointing through its arguments, then compared exactly.
        Float_t ga, ge, ha, he;
        g.GetMirrorPointing(m, ga, ge);
        h.GetMirrorPointing(m, ha, he);
        EXPECT_EQ(ga, ha) << "mirror " << m;
        EXPECT_EQ(ge, he) << "mirror " << m;
      }
    });
  }


  // Compares whole events from the top: id, surface-detector part, then eyes. The presence of the
  // surface-detector part is asserted before Sd() is called on either event.
  inline void
  ExpectSameNorixEvent(const NorixEvent& a, const NorixEvent& b)
  {
    EXPECT_EQ(a.Id(), b.Id());
    ASSERT_EQ(a.HasSd(), b.HasSd());
    if (a.HasSd())
      ExpectSameWimbEvent(a.Sd(), b.Sd());
    // The loop tests only the end of a's eyes, so equal counts are what keeps j within b. Eyes are
    // paired by position; the same eyes in another order count as different.
    ASSERT_EQ(std::distance(a.EyesBegin(), a.EyesEnd()), std::distance(b.EyesBegin(), b.EyesEnd()));
    for (auto i = a.EyesBegin(), j = b.EyesBegin(); i != a.EyesEnd(); ++i, ++j)
      ExpectSameLumvek(*i, *j);
  }

}

#endif
