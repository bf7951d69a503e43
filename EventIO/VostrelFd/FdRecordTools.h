#ifndef _io_FdRecordTools_h_
#define _io_FdRecordTools_h_

#include <utl/TimeStamp.h>

#include <Rtypes.h>

class TObjArray;

namespace io {

  /**
     What the fluorescence-detector records share: the stored form of
     component status and of times, and their owned arrays.

     A status is stored with eUnknown (0) as -1, so that 0 is left for
     records of class versions without a status, which read as 0 and are
     taken to hold data.
  */
  class FdRecordTools {
  public:
    static const Int_t kStoredUnknown = -1;
    static const Int_t kHasData = 6;

    template<typename Status>
    static Int_t
    EncodeStatus(const Status status)
    {
      const Int_t value = Int_t(status);
      return value ? value : kStoredUnknown;
    }

    template<typename Status>
    static Status
    DecodeStatus(const Int_t stored)
    {
      if (stored == kStoredUnknown)
        return Status(0);
      return Status(stored ? stored : kHasData);
    }

    static UInt_t GetSecond(const utl::TimeStamp& time) { return time.GetGPSSecond(); }
    /// Whole nanoseconds, the fraction dropped.
    static UInt_t GetNanosecond(const utl::TimeStamp& time) { return UInt_t(time.GetGPSNanoSecond()); }
    static utl::TimeStamp MakeTime(const UInt_t second, const UInt_t nanosecond)
    { return utl::TimeStamp(int(second), double(nanosecond)); }

    /// Deletes the elements and the array, and forgets it.
    static void DeleteArray(TObjArray*& array);
  };

}

#endif
