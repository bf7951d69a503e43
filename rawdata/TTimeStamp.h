/*
 * Holds a time as two plain numbers and works out the GPS second anew at each request, so nothing
 * derived can go stale.
 */
#ifndef _rawdata_TTimeStamp_h_
#define _rawdata_TTimeStamp_h_

#include <rawdata/TimeConvert.h>

#include <TClass.h>

namespace Tovik {

  /// The time of a raw eye event: Unix second (UTC) and nanosecond.
  class TTimeStamp {
  public:
    TTimeStamp(const UInt_t second = 0, const UInt_t nanosecond = 0) : fSec(second), fNanoSec(nanosecond) { }
    virtual ~TTimeStamp() { }

    UInt_t GetSec() const { return fSec; }
    // For example, 1483228800 gives 1483228800 - 315964800 + 18 = 1167264018.
    UInt_t GetGPSSec() const { return Pendra::TimeConvert::GetGPSTimeFromUnixTime(fSec); }
    UInt_t GetNanoSec() const { return fNanoSec; }
    // Nanoseconds are kept as given: 1000000000 or more does not carry into the second.
    void Set(const UInt_t second, const UInt_t nanosecond) { fSec = second; fNanoSec = nanosecond; }

  private:
    UInt_t fSec;
    UInt_t fNanoSec;

    ClassDef(TTimeStamp, 1)
  };

}

#endif
