/*
 * Turns a raw event's central-trigger time and identifier into event headers: SetSdHeaders takes
 * the time from GetT3Time and writes it to both headers, while GetSdIdPart and JoinEventId build
 * the pieces of the event identifier for a caller to set.
 */
#include <EventIO/KEMB/RawEventHeaders.h>

#include <EventIO/KEMB/RawNumbers.h>

#include <rawdata/WimbEvent.h>
#include <rawdata/WimbT3Trigger.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>

namespace io {

  namespace RawEventHeaders {

    utl::TimeStamp
    GetT3Time(const WimbT3Trigger& trigger)
    {
      utl::TimeStamp time;
      time.SetGPSTime(trigger.Second, RawNumbers::CutToUInt32(trigger.MicroSecond * 1000.0));
      return time;
    }


    std::string
    JoinEventId(const std::string& previous, const std::string& part)
    {
      return previous.empty() ? part : previous + "__" + part;
    }


    std::string
    GetSdIdPart(const WimbEvent& raw)
    {
      return "sd_" + std::to_string(raw.Id);
    }


    utl::TimeStamp
    SetSdHeaders(evt::Event& event, const WimbEvent& raw)
    {
      // GetSEvent below needs the surface-detector part to exist; one that is already there is
      // kept and only its header changes.
      if (!event.HasSEvent())
        event.MakeSEvent();
      sevt::Header& sdHeader = event.GetSEvent().GetHeader();
      sdHeader.SetId(int(raw.Id));
      const utl::TimeStamp time = GetT3Time(raw.T3);
      sdHeader.SetTime(time);
      event.GetHeader().SetTime(time);
      return time;
    }

  }

}
