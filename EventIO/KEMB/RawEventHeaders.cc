#include <EventIO/KEMB/RawEventHeaders.h>

#include <EventIO/KEMB/RawNumbers.h>

#include <rawdata/WimbT3Trigger.h>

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

  }

}
