/*
 * Gathers the helpers shared by the shower records, adding conversions from geometry records to
 * framework values to the inherited time and ownership functions. They are static, so the records
 * call them through a typedef without creating an object.
 */
#ifndef _io_ShowerRecordTools_h_
#define _io_ShowerRecordTools_h_

#include <io/Point_ROOT.h>
#include <io/Vector_ROOT.h>

#include <EventIO/Vostrel/OwnedRecords.h>
#include <EventIO/Vostrel/StoredTime.h>

#include <utl/Point.h>
#include <utl/Vector.h>

#include <TObject.h>

namespace io {

  /// What the shower records share: their times, geometry values and
  /// owned child records.
  class ShowerRecordTools : public StoredTime, public OwnedRecords {
  public:
    // The record can only fill an existing point, so a local one is filled and returned by value,
    // ready to pass straight to a setter.
    static utl::Point
    MakePoint(const Point_ROOT& record)
    {
      utl::Point point;
      record.Fill(&point);
      return point;
    }

    // Works like MakePoint, for axes, polarization and position errors.
    static utl::Vector
    MakeVector(const Vector_ROOT& record)
    {
      utl::Vector vector;
      record.Fill(&vector);
      return vector;
    }
  };

}

#endif
