#include <rawdata/TimeConvert.h>

#include <algorithm>
#include <iterator>

namespace {

  const unsigned int kGPSEpochInUnixTime = 315964800;  // 1980-01-06 00:00:00 UTC

  /// The Unix seconds at which UTC went on after each leap second that
  /// was inserted since the GPS epoch (the first second of the next day).
  const unsigned int kLeapSecondsInUnixTime[] = {
    362793600,   // 1981-07-01
    394329600,   // 1982-07-01
    425865600,   // 1983-07-01
    489024000,   // 1985-07-01
    567993600,   // 1988-01-01
    631152000,   // 1990-01-01
    662688000,   // 1991-01-01
    709948800,   // 1992-07-01
    741484800,   // 1993-07-01
    773020800,   // 1994-07-01
    820454400,   // 1996-01-01
    867715200,   // 1997-07-01
    915148800,   // 1999-01-01
    1136073600,  // 2006-01-01
    1230768000,  // 2009-01-01
    1341100800,  // 2012-07-01
    1435708800,  // 2015-07-01
    1483228800   // 2017-01-01
  };

}


namespace Pendra {

  unsigned int
  TimeConvert::GetGPSTimeFromUnixTime(const unsigned int unixSecond)
  {
    if (unixSecond < kGPSEpochInUnixTime)
      return 0;
    const unsigned int leapSeconds =
      std::upper_bound(std::begin(kLeapSecondsInUnixTime), std::end(kLeapSecondsInUnixTime), unixSecond) -
      std::begin(kLeapSecondsInUnixTime);
    return unixSecond - kGPSEpochInUnixTime + leapSeconds;
  }

}
