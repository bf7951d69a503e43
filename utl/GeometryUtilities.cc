#include <utl/GeometryUtilities.h>

#include <cmath>

namespace utl {

  namespace GeometryUtilities {

    double
    NormalizeAngle(const double angle)
    {
      if (!std::isfinite(angle))
        return std::nan("");
      constexpr double kPi = 3.14159265358979323846;
      constexpr double kTwoPi = 2 * kPi;
      if (angle >= -kPi && angle < kPi)
        return angle;
      double a = std::fmod(angle + kPi, kTwoPi);
      if (a < 0)
        a += kTwoPi;
      a -= kPi;
      // Rounding may land exactly on the open end of the range.
      return a < kPi ? a : -kPi;
    }

  }

}
