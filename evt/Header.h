/*
 * Keeps an event's identifier and time as two independent values; the identifier is empty until
 * SetId is called, and neither setter touches the other value.
 */
#ifndef _evt_Header_h_
#define _evt_Header_h_

#include <utl/TimeStamp.h>

#include <string>

namespace evt {

  /// The event's identifier text and its GPS time.
  class Header {
  public:
    const std::string& GetId() const { return fId; }
    const utl::TimeStamp& GetTime() const { return fTimeStamp; }

    void SetId(const std::string& id) { fId = id; }
    void SetTime(const utl::TimeStamp& time) { fTimeStamp = time; }

  private:
    utl::TimeStamp fTimeStamp;
    std::string fId;
  };

}

#endif
