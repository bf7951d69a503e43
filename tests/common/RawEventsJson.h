/*
 * Builds JSON text for the raw station, event and eye records by plain string joining, without a
 * JSON library. The Json overloads turn numbers, strings and arrays into text, and Part adds the
 * pointed-to records of a station or null. SdJson calls StationJson once per station and sets the
 * results into the event's text, while EyeJson stands alone and works through the getters of the
 * eye record. Keys, their order and the lack of spaces are fixed here, so a comparison as text
 * depends on them.
 */
#ifndef _tests_RawEventsJson_h_
#define _tests_RawEventsJson_h_

// What an independent reader (jsroot) shows of the raw records, as JSON
// text: the expectations of the cross-check tests of files holding them.

#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekGeometryData.h>
#include <rawdata/TLumvekHeader.h>
#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>

namespace rawtest {

  inline std::string
  Json(const double v)
  {
    // Integers and flags arrive here too, converted to double, which is exact up to 2^53. With 17
    // digits a double reads back unchanged, and a float shows its widened value: 0.1f becomes
    // 0.10000000149011612.
    std::ostringstream text;
    text << std::setprecision(17) << v;
    return text.str();
  }

  // The text goes between the quotes without escaping, so it must hold no quote, backslash or
  // control character.
  inline std::string Json(const std::string& v) { return "\"" + v + "\""; }

  /// Arrays of any rank, as nested JSON arrays.
  template<class T, std::size_t N>
  std::string
  Json(const T (&a)[N])
  {
    // The recursion picks the overload by element: {{1,2},{3,4}} first meets rows, then numbers,
    // and gives [[1,2],[3,4]]. A char array also lands here rather than in the string overload,
    // and prints as a list of numbers.
    std::string text = "[";
    for (std::size_t i = 0; i < N; ++i)
      text += (i ? "," : "") + Json(a[i]);
    return text + "]";
  }

  // T has to be named in the call: a lambda without captures converts to the function pointer only
  // when T is not deduced from it.
  template<class T>
  std::string
  Part(const T* const part, std::string (*json)(const T&))
  {
    return part ? json(*part) : "null";
  }


  inline std::string
  StationJson(const WimbStation& s)
  {
    std::string text = "{\"Error\":" + Json(s.Error) + ",\"Id\":" + Json(s.Id) + ",\"T2LifeA\":" + Json(s.T2LifeA) +
      ",\"T2LifeB\":" + Json(s.T2LifeB) + ",\"Name\":" + Json(s.Name) + ",\"Easting\":" + Json(s.Easting) +
      ",\"Northing\":" + Json(s.Northing) + ",\"Height\":" + Json(s.Height) +
      ",\"Trigger\":{\"PLDTrigger\":" + Json(s.Trigger.PLDTrigger) + ",\"Window\":" + Json(s.Trigger.Window) +
      ",\"AlgorithmName\":" + Json(s.Trigger.AlgorithmName) + "}";
    // From here on come the parts held by pointer; the key is written even when the part is
    // absent, with null as its value.
    text += ",\"Gps\":" + Part<WimbGps>(s.Gps, [](const WimbGps& g) {
      return "{\"Second\":" + Json(g.Second) + ",\"TickFall\":" + Json(g.TickFall) + ",\"PreviousST\":" +
        Json(g.PreviousST) + ",\"Offset\":" + Json(g.Offset) + ",\"CorrectedNanosecond\":" +
        Json(g.CorrectedNanosecond) + "}";
    });
    text += ",\"Histo\":" + Part<WimbHisto>(s.Histo, [](const WimbHisto& h) {
      return "{\"Offset\":" + Json(h.Offset) + ",\"Base\":" + Json(h.Base) + ",\"Peak\":" + Json(h.Peak) +
        ",\"Charge\":" + Json(h.Charge) + ",\"Sum\":" + Json(h.Sum) + ",\"Shape\":" + Json(h.Shape) + "}";
    });
    text += ",\"Calib\":" + Part<WimbCalib>(s.Calib, [](const WimbCalib& c) {
      return "{\"Version\":" + Json(c.Version) + ",\"TubeMask\":" + Json(c.TubeMask) + ",\"NTot\":" +
        Json(c.NTot) + ",\"Evolution\":" + Json(c.Evolution) + ",\"Rate\":" + Json(c.Rate) + ",\"Baseline\":" +
        Json(c.Baseline) + ",\"DynodeAnodeDelayChi2\":" + Json(c.DynodeAnodeDelayChi2) + ",\"TubeOk\":" +
        Json(c.TubeOk) + ",\"NTubesOk\":" + Json(c.NTubesOk) + "}";
    });
    text += ",\"Fadc\":" + Part<WimbFadc>(s.Fadc, [](const WimbFadc& f) {
      return "{\"TraceLength\":" + Json(f.TraceLength) + ",\"Trace\":" + Json(f.Trace) + "}";
    });
    text += ",\"PMQuality\":" + Part<WimbPMQuality>(s.PMQuality, [](const WimbPMQuality& q) {
      return "{\"Version\":" + Json(q.Version) + ",\"TubeMask\":" + Json(q.TubeMask) + ",\"AnodeMask\":" +
        Json(q.AnodeMask) + ",\"RainingMask\":" + Json(q.RainingMask) + "}";
    });
    return text + "}";
  }


  inline std::string
  SdJson(const WimbEvent& e)
  {
    // A station's text is never empty, so an empty string here means that no comma is due yet.
    std::string stations;
    for (const WimbStation& s : e.Stations)
      stations += (stations.empty() ? "" : ",") + StationJson(s);
    // Word1 and Word2 are written as quoted decimals straight from the integer, since Json would
    // round them above 2^53. T3List shows its first entry alone and must have one.
    return "{\"Id\":" + Json(e.Id) + ",\"NErrorZero\":" + Json(e.NErrorZero) + ",\"Flag1\":" + Json(e.Flag1) +
      ",\"Flag2\":" + Json(e.Flag2) + ",\"HasMeteo\":" + Json(e.HasMeteo) + ",\"T3\":{\"Id\":" + Json(e.T3.Id) +
      ",\"Second\":" + Json(e.T3.Second) + ",\"MicroSecond\":" + Json(e.T3.MicroSecond) + ",\"Sender\":" +
      Json(e.T3.Sender) + ",\"Algorithm\":" + Json(e.T3.Algorithm) + ",\"SDPAngle\":" + Json(e.T3.SDPAngle) +
      "},\"Word1\":\"" + std::to_string(e.Word1) + "\",\"Meteo\":{\"Pressure\":" + Json(e.Meteo.Pressure) +
      ",\"DayHumidity\":" + Json(e.Meteo.DayHumidity) + "},\"Quellan\":{\"Words\":" + Json(e.Quellan.Words) +
      "},\"Stations\":[" + stations + "],\"Word2\":\"" + std::to_string(e.Word2) + "\",\"Text1\":" +
      Json(e.Text1) + ",\"T3List\":[{\"Id\":" + Json(e.T3List.at(0).Id) + ",\"Algorithm\":" +
      Json(e.T3List.at(0).Algorithm) + "}],\"KeyId\":" + Json(double(e.KeyId)) + ",\"Text2\":" + Json(e.Text2) + "}";
  }


  inline std::string
  EyeJson(const TLumvek& eye)
  {
    // Both the header and the geometry are dereferenced unchecked, so the eye must hold them.
    const TLumvekHeader& h = *eye.GetEventHeader();
    std::string present, offsets, azimuths, elevations;
    // Mirrors are numbered from 1, so mirror 1 becomes element 0 of each of the four lists.
    for (unsigned int m = 1; m <= 6; ++m) {
      const std::string comma = m > 1 ? "," : "";
      present += comma + (h.IsMirrorDataPresent(m) ? "1" : "0");
      offsets += comma + Json(h.GetMirrorTimeOffset(m));
      // GetMirrorPointing hands its results back through these two, which have no value before the
      // call.
      Float_t azimuth, elevation;
      eye.GetGeometryData()->GetMirrorPointing(m, azimuth, elevation);
      azimuths += comma + Json(azimuth);
      elevations += comma + Json(elevation);
    }
    return "{\"fHeader\":{\"fEventNo\":" + Json(h.GetEventNo()) + ",\"fEyeNo\":" + Json(h.GetEyeNo()) +
      ",\"fEventClass\":" + Json(h.GetEventClass()) + ",\"fEventType\":" + Json(h.GetEventType()) +
      ",\"fRunNo\":" + Json(h.GetRunNo()) + ",\"fTimeStamp\":{\"fSec\":" + Json(h.GetTimeStamp().GetSec()) +
      ",\"fNanoSec\":" + Json(h.GetTimeStamp().GetNanoSec()) + "},\"fMirrorDataPresent\":[" + present +
      "],\"fMirrorTimeOffset\":[" + offsets + "]},\"fGeometry\":{\"fMirrorAzimuth\":[" + azimuths +
      "],\"fMirrorElevation\":[" + elevations + "]}}";
  }

}

#endif
