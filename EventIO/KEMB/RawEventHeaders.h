#ifndef _io_RawEventHeaders_h_
#define _io_RawEventHeaders_h_

#include <utl/TimeStamp.h>

#include <string>

class WimbEvent;
class WimbT3Trigger;

namespace evt {
  class Event;
}

namespace io {

  /// What the raw records give the event headers: the time of a central
  /// trigger and the pieces of the event identifier.
  namespace RawEventHeaders {

    /// The trigger's GPS second with its microsecond times 1000 (cut to an
    /// unsigned 32-bit number) as nanosecond.
    utl::TimeStamp GetT3Time(const WimbT3Trigger& trigger);

    /// `previous` followed by "__" and `part`, or `part` alone when
    /// `previous` is empty.
    std::string JoinEventId(const std::string& previous, const std::string& part);

    /// "sd_" and the raw identifier: what a raw surface-detector event
    /// adds to the event identifier.
    std::string GetSdIdPart(const WimbEvent& raw);

    /**
      The surface-detector header (its part made when missing) takes the
      raw identifier and the trigger time, and the event header that time;
      the event identifier is left to the caller. Returns the time.
    */
    utl::TimeStamp SetSdHeaders(evt::Event& event, const WimbEvent& raw);

  }

}

#endif
