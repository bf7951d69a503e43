#ifndef _io_RawEventHeaders_h_
#define _io_RawEventHeaders_h_

#include <utl/TimeStamp.h>

#include <string>

class WimbT3Trigger;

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

  }

}

#endif
