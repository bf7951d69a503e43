#ifndef _utl_TimeInterval_h_
#define _utl_TimeInterval_h_

#include <utl/SafeBoolCast.h>

namespace utl {

  /**
    A length of time in the framework's time unit, the nanosecond. It
    converts to a plain double, so sums, differences and comparisons of
    intervals are those of their lengths.
  */
  class TimeInterval : public SafeBoolCast<TimeInterval> {
  public:
    TimeInterval(const double interval = 0) : fInterval(interval) { }

    TimeInterval& operator=(const double interval) { fInterval = interval; return *this; }

    double GetInterval() const { return fInterval; }
    operator double() const { return fInterval; }

    /// The interval in seconds.
    double GetSecond() const { return fInterval * 1e-9; }
    /// The interval in nanoseconds.
    double GetNanoSecond() const { return fInterval; }

    TimeInterval& operator+=(const TimeInterval& other) { fInterval += other.fInterval; return *this; }
    TimeInterval& operator-=(const TimeInterval& other) { fInterval -= other.fInterval; return *this; }
    TimeInterval& operator*=(const double factor) { fInterval *= factor; return *this; }
    TimeInterval& operator/=(const double divisor) { fInterval /= divisor; return *this; }

    static TimeInterval Min(const TimeInterval& a, const TimeInterval& b)
    { return b.fInterval < a.fInterval ? b : a; }
    static TimeInterval Max(const TimeInterval& a, const TimeInterval& b)
    { return a.fInterval < b.fInterval ? b : a; }

    bool BoolCast() const { return fInterval != 0; }

  private:
    double fInterval;
  };

}

#endif
