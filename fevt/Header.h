#ifndef _fevt_Header_h_
#define _fevt_Header_h_

#include <utl/TimeStamp.h>

namespace fevt {

  /**
    Header of the fluorescence-detector event. The eye count is the
    header's own, kept by whoever builds the event; it need not match the
    number of eyes the event holds.
  */
  class Header {
  public:
    Header() : fId(0), fNEyes(0) { }

    int GetId() const { return fId; }
    void SetId(const int id) { fId = id; }

    int GetNEyes() const { return fNEyes; }
    void SetNEyes(const int n) { fNEyes = n; }

    const utl::TimeStamp& GetTime() const { return fTime; }
    void SetTime(const utl::TimeStamp& time) { fTime = time; }

  private:
    int fId;
    int fNEyes;
    utl::TimeStamp fTime;
  };

}

#endif
