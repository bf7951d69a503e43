#ifndef _io_ShowerRecordTools_h_
#define _io_ShowerRecordTools_h_

#include <io/Point_ROOT.h>
#include <io/Vector_ROOT.h>

#include <utl/Point.h>
#include <utl/TimeStamp.h>
#include <utl/Vector.h>

#include <TObject.h>

namespace io {

  /// What the shower records share: their times, geometry values and
  /// owned child records.
  class ShowerRecordTools {
  public:
    static UInt_t GetSecond(const utl::TimeStamp& time) { return time.GetGPSSecond(); }
    /// Whole nanoseconds, the fraction dropped.
    static UInt_t GetNanosecond(const utl::TimeStamp& time) { return UInt_t(time.GetGPSNanoSecond()); }
    static utl::TimeStamp MakeTime(const UInt_t second, const UInt_t nanosecond)
    { return utl::TimeStamp(int(second), nanosecond); }

    static utl::Point
    MakePoint(const Point_ROOT& record)
    {
      utl::Point point;
      record.Fill(&point);
      return point;
    }

    static utl::Vector
    MakeVector(const Vector_ROOT& record)
    {
      utl::Vector vector;
      record.Fill(&vector);
      return vector;
    }

    /// Deletes an owned child record and forgets it.
    template<class Record>
    static void
    Delete(Record*& record)
    {
      delete record;
      record = nullptr;
    }
  };

}

#endif
