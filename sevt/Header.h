#ifndef _sevt_Header_h_
#define _sevt_Header_h_

#include <utl/TimeStamp.h>

namespace sevt {

  /// Surface-detector event header: the central system's event id and time
  class Header {
  public:
    Header() : fId(0) { }

    int GetId() const { return fId; }
    void SetId(const int id) { fId = id; }

    const utl::TimeStamp& GetTime() const { return fTime; }
    void SetTime(const utl::TimeStamp& time) { fTime = time; }

  private:
    int fId;
    utl::TimeStamp fTime;
  };

}

#endif
