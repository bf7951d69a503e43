#ifndef _utl_TimeStamp_h_
#define _utl_TimeStamp_h_

#include <utl/SafeBoolCast.h>
#include <utl/TimeInterval.h>

#include <cstdint>

namespace utl {

  /**
    An instant of GPS time: whole seconds (unsigned 32-bit, as stored in
    files) and the nanoseconds within that second, kept in [0, 1e9).

    A second given as a signed int is taken modulo 2^32, so that a stored
    unsigned second that went through an int (above 2^31) comes back as the
    same second.
  */
  class TimeStamp : public SafeBoolCast<TimeStamp> {
  public:
    TimeStamp() : fGPSSecond(0), fGPSNanoSecond(0) { }
    TimeStamp(const int second, const double nanosecond)
    { SetNormalized(second, nanosecond); }

    unsigned int GetGPSSecond() const { return fGPSSecond; }
    double GetGPSNanoSecond() const { return fGPSNanoSecond; }

    void SetGPSTime(const unsigned int second, const double nanosecond = 0)
    { Normalize(second, nanosecond); }

    /// Stores the instant with the nanosecond in [0, 1e9), whole seconds
    /// carried into the second.
    void SetNormalized(const int second, const double nanosecond)
    { Normalize(second, nanosecond); }

    TimeStamp& operator+=(const TimeInterval& interval);
    TimeStamp& operator-=(const TimeInterval& interval);
    TimeStamp operator+(const TimeInterval& interval) const
    { TimeStamp t(*this); return t += interval; }
    TimeStamp operator-(const TimeInterval& interval) const
    { TimeStamp t(*this); return t -= interval; }
    /// The time from `other` to this instant.
    TimeInterval operator-(const TimeStamp& other) const;

    bool operator==(const TimeStamp& other) const
    { return fGPSSecond == other.fGPSSecond && fGPSNanoSecond == other.fGPSNanoSecond; }
    bool operator!=(const TimeStamp& other) const { return !(*this == other); }
    bool operator<(const TimeStamp& other) const
    {
      return fGPSSecond < other.fGPSSecond ||
        (fGPSSecond == other.fGPSSecond && fGPSNanoSecond < other.fGPSNanoSecond);
    }
    bool operator>(const TimeStamp& other) const { return other < *this; }
    bool operator<=(const TimeStamp& other) const { return !(other < *this); }
    bool operator>=(const TimeStamp& other) const { return !(*this < other); }

    static TimeStamp Max(const TimeStamp& a, const TimeStamp& b)
    { return a < b ? b : a; }

    bool BoolCast() const { return fGPSSecond || fGPSNanoSecond; }

  private:
    void Normalize(std::int64_t second, double nanosecond);

    std::uint32_t fGPSSecond;
    double fGPSNanoSecond;
  };

}

#endif
