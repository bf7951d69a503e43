/*
 * Turns one raw eye event into the framework's event structure. The streaming operator makes the
 * FEvent and the eye where needed, then fills the event header, the FD header and the eye header,
 * and ends with a telescope for each mirror that has data. It is meant to be called once per eye
 * on the same event: the event time and id build up over the calls, while the FD header keeps the
 * id and time of the last eye.
 */
#include <io/ZarnToVostrelEventConverter.h>

#include <EventIO/KEMB/RawEventHeaders.h>

#include <rawdata/MirrorNumbers.h>
#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekGeometryData.h>
#include <rawdata/TLumvekHeader.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/ComponentSelector.h>
#include <fevt/Eye.h>
#include <fevt/EyeHeader.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <fevt/Telescope.h>
#include <utl/ErrorLogger.h>
#include <utl/TimeStamp.h>

#include <sstream>
#include <string>

namespace {

  // The same status is used to test for, make and fetch eyes and telescopes, so that all three
  // mean the same object.
  const fevt::ComponentSelector::Status kHasData = fevt::ComponentSelector::eHasData;


  /// The eye time: the raw Unix second as GPS second, with the raw
  /// nanosecond.
  utl::TimeStamp
  GetEyeTime(const TLumvekHeader& h)
  {
    utl::TimeStamp time;
    time.SetGPSTime(h.GetTimeStamp().GetGPSSec(), h.GetTimeStamp().GetNanoSec());
    return time;
  }


  std::string
  EyeEnteredTwiceMessage(const unsigned int eyeId)
  {
    const std::string stars = "  " + std::string(61, '*') + "\n";
    std::ostringstream message;
    message << "\n\n\n\n" << stars << " *  ZARN raw-eye with Id=" << eyeId
            << " added twice! *  Report corrupt data, or check your input files!\n" << stars << "\n\n";
    return message.str();
  }


  /// "data: " and the mirror's elevation, or "unknown" without geometry.
  std::string
  RawPointing(const TLumvek& eye, const unsigned int mirror)
  {
    std::ostringstream text;
    text << "data: ";
    // Azimuth is only there because GetMirrorPointing returns both angles; the text carries the
    // elevation alone.
    if (const TLumvekGeometryData* const geometry = eye.GetGeometryData()) {
      Float_t azimuth = 0;
      Float_t elevation = 0;
      geometry->GetMirrorPointing(mirror, azimuth, elevation);
      text << elevation;
    } else
      text << "unknown";
    return text.str();
  }


  void
  EnterTelescopes(fevt::Eye& eye, const TLumvek& raw)
  {
    const TLumvekHeader& h = *raw.GetEventHeader();
    // Mirror numbers start at kFirst, so the last one is kFirst + kCount - 1. A mirror's number is
    // also its telescope's id.
    for (unsigned int m = MirrorNumbers::kFirst; m < MirrorNumbers::kFirst + MirrorNumbers::kCount; ++m) {
      if (!h.IsMirrorDataPresent(m))
        continue;
      if (!eye.HasTelescope(m, kHasData))
        eye.MakeTelescope(m, kHasData);
      fevt::Telescope& telescope = eye.GetTelescope(m, kHasData);
      telescope.SetTimeOffset(h.GetMirrorTimeOffset(m));
      telescope.SetRawTelPointing(RawPointing(raw, m));
    }
  }

}


namespace io {

  void
  operator<<(evt::Event& event, const TLumvek& raw)
  {
    if (!event.HasFEvent())
      event.MakeFEvent();
    fevt::FEvent& fdEvent = event.GetFEvent();
    const TLumvekHeader& h = *raw.GetEventHeader();
    const utl::TimeStamp eyeTime = GetEyeTime(h);
    const unsigned int eyeId = h.GetEyeNo();

    // The test must come before MakeEye, after which the eye would be found in any case.
    if (fdEvent.HasEye(eyeId, kHasData))
      LOG_ERROR(EyeEnteredTwiceMessage(eyeId));
    fdEvent.MakeEye(eyeId, kHasData);
    fevt::Eye& eye = fdEvent.GetEye(eyeId, kHasData);
    if (!eye.HasHeader())
      eye.MakeHeader();

    const unsigned int run = h.GetRunNo();
    const unsigned int number = h.GetEventNo();

    evt::Header& header = event.GetHeader();
    // The event time ends up as the earliest eye time, with second zero taken as not yet set: eyes
    // at 100 s, 99 s and 101 s leave 99 s.
    if (!header.GetTime().GetGPSSecond() || header.GetTime() > eyeTime)
      header.SetTime(eyeTime);
    std::ostringstream idPart;
    // Eye 3 of run 120 with event 45 adds "eye3_run120_event45", which is joined to the id the
    // earlier eyes have built.
    idPart << "eye" << eyeId << "_run" << run << "_event" << number;
    header.SetId(RawEventHeaders::JoinEventId(header.GetId(), idPart.str()));

    fevt::Header& fdHeader = fdEvent.GetHeader();
    fdHeader.SetId(int(eyeId));
    // The count grows by one per call, unlike the id and time around it, which are overwritten.
    fdHeader.SetNEyes(fdHeader.GetNEyes() + 1);
    fdHeader.SetTime(eyeTime);

    // Raw types and classes beyond the framework's names pass as numbers.
    fevt::EyeHeader& eyeHeader = eye.GetHeader();
    eyeHeader.SetTimeStamp(eyeTime);
    eyeHeader.SetEventNumber(number);
    eyeHeader.SetRunNumber(run);
    eyeHeader.SetEventType(fevt::EyeHeader::EventType(int(h.GetEventType())));
    eyeHeader.SetEventClass(fevt::EyeHeader::EventClass(int(h.GetEventClass())));

    EnterTelescopes(eye, raw);
  }


  void
  operator>>(const fevt::Eye& /*eye*/, TLumvek& /*raw*/)
  { }

}
