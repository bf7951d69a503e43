#ifndef _io_StoredTime_h_
#define _io_StoredTime_h_

#include <utl/TimeStamp.h>

#include <Rtypes.h>

namespace io {

  /// The form in which the native records store a time: whole GPS seconds
  /// and whole nanoseconds, the fraction of a nanosecond dropped.
  class StoredTime {
  public:
    static UInt_t GetSecond(const utl::TimeStamp& time) { return time.GetGPSSecond(); }
    static UInt_t GetNanosecond(const utl::TimeStamp& time) { return UInt_t(time.GetGPSNanoSecond()); }
    static utl::TimeStamp MakeTime(const UInt_t second, const UInt_t nanosecond)
    { return utl::TimeStamp(int(second), double(nanosecond)); }
  };

}

#endif
