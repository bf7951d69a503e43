#ifndef _io_RawNumbers_h_
#define _io_RawNumbers_h_

#include <cmath>
#include <cstdint>
#include <limits>

namespace io {

  /**
    The conversions of numbers into the narrower or unsigned fields of the
    raw records, in the forms the raw data acquisition defines (cut toward
    zero, low bits), done without the undefined behaviour of C++'s own
    conversions of out-of-range values.
  */
  namespace RawNumbers {

    /// Cut toward zero and keep the low 32 bits of the integer (as an
    /// unsigned number: -88 gives 2^32 - 88). A value that is not finite
    /// has no integer: 0.
    inline std::uint32_t
    CutToUInt32(const double value)
    {
      if (!std::isfinite(value))
        return 0;
      const double kRange = 4294967296.0;
      // exact: the remainder of a whole number by a power of two
      double low = std::fmod(std::trunc(value), kRange);
      if (low < 0)
        low += kRange;
      return std::uint32_t(low);
    }

    /// The low 16 bits of an integer, read as a signed 16-bit number.
    inline std::int16_t
    LowBits16(const std::int64_t value)
    {
      const std::uint16_t bits = std::uint16_t(std::uint64_t(value));
      return bits < 0x8000 ? std::int16_t(bits) : std::int16_t(int(bits) - 0x10000);
    }

    /// The float nearest to a double, as IEEE arithmetic rounds: beyond
    /// the range of floats the infinity of its sign.
    inline float
    ToFloat(const double value)
    {
      const double kMax = std::numeric_limits<float>::max();
      // half the spacing of floats at the top of their range
      const double kHalfStep = std::ldexp(1.0, 103);
      if (std::fabs(value) > kMax) {
        const float top = std::fabs(value) - kMax < kHalfStep ? float(kMax) : std::numeric_limits<float>::infinity();
        return std::copysign(top, float(value > 0 ? 1 : -1));
      }
      return float(value);
    }

  }

}

#endif
