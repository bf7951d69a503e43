#ifndef _rawdata_TimeConvert_h_
#define _rawdata_TimeConvert_h_

namespace Pendra {

  /// Conversion of the eyes' Unix times into the GPS time of the surface
  /// detector.
  class TimeConvert {
  public:
    /**
      The GPS second of a Unix second (UTC): seconds since the GPS epoch
      1980-01-06 00:00:00 UTC plus the leap seconds inserted since then (18
      from 2017-01-01 on). Unix seconds before the GPS epoch give 0.
    */
    static unsigned int GetGPSTimeFromUnixTime(unsigned int unixSecond);
  };

}

#endif
