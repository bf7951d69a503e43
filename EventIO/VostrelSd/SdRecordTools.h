#ifndef _io_SdRecordTools_h_
#define _io_SdRecordTools_h_

#include <utl/TimeStamp.h>

#include <Rtypes.h>

class TObjArray;

namespace io {

  /// What the surface-detector records share: their owned arrays and the
  /// stored form of their times.
  class SdRecordTools {
  public:
    /// Deletes the elements and the array, and forgets it.
    static void DeleteArray(TObjArray*& array);

    static UInt_t GetSecond(const utl::TimeStamp& time) { return time.GetGPSSecond(); }
    /// Whole nanoseconds, the fraction dropped.
    static UInt_t GetNanosecond(const utl::TimeStamp& time) { return UInt_t(time.GetGPSNanoSecond()); }
    static utl::TimeStamp MakeTime(const UInt_t second, const UInt_t nanosecond)
    { return utl::TimeStamp(int(second), nanosecond); }
  };

}

#endif
