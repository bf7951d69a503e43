#include <utl/TimeStamp.h>
#include <utl/NorixException.h>

#include <cmath>
#include <sstream>

namespace {

  const double kNanoSecondsPerSecond = 1e9;
  // Seconds wrap at 2^32; reducing a carry by this keeps it exact in 64 bits.
  const double kSecondRange = 4294967296.0;


  // Whole seconds of an interval, reduced modulo 2^32, and what is left.
  void
  SplitSeconds(const double nanosecond, std::int64_t& seconds, double& rest)
  {
    const double carry = std::floor(nanosecond / kNanoSecondsPerSecond);
    rest = nanosecond - carry * kNanoSecondsPerSecond;
    seconds = static_cast<std::int64_t>(std::fmod(carry, kSecondRange));
  }

}


namespace utl {

  void
  TimeStamp::Normalize(std::int64_t second, double nanosecond)
  {
    if (!std::isfinite(nanosecond)) {
      std::ostringstream msg;
      msg << "Time stamp with a non-finite nanosecond (" << nanosecond << ')';
      throw NorixException(msg.str());
    }
    std::int64_t carry = 0;
    SplitSeconds(nanosecond, carry, nanosecond);
    second += carry;
    // the division above may round across a second boundary
    if (nanosecond >= kNanoSecondsPerSecond) {
      nanosecond -= kNanoSecondsPerSecond;
      ++second;
    } else if (nanosecond < 0) {
      nanosecond += kNanoSecondsPerSecond;
      --second;
    }
    // only a value far beyond any time scale loses its fraction here
    if (!(nanosecond >= 0 && nanosecond < kNanoSecondsPerSecond))
      nanosecond = 0;
    fGPSSecond = static_cast<std::uint32_t>(static_cast<std::uint64_t>(second));
    fGPSNanoSecond = nanosecond;
  }


  TimeStamp&
  TimeStamp::operator+=(const TimeInterval& interval)
  {
    std::int64_t seconds = 0;
    double rest = 0;
    SplitSeconds(interval.GetInterval(), seconds, rest);
    Normalize(std::int64_t(fGPSSecond) + seconds, fGPSNanoSecond + rest);
    return *this;
  }


  TimeStamp&
  TimeStamp::operator-=(const TimeInterval& interval)
  {
    return *this += TimeInterval(-interval.GetInterval());
  }


  TimeInterval
  TimeStamp::operator-(const TimeStamp& other)
    const
  {
    const std::int64_t seconds = std::int64_t(fGPSSecond) - std::int64_t(other.fGPSSecond);
    return TimeInterval(double(seconds) * kNanoSecondsPerSecond +
                        (fGPSNanoSecond - other.fGPSNanoSecond));
  }

}
