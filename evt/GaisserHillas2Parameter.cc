/*
 * Passes the two fixed shape values to the base-class formulas, for the profile and its integral
 * alike, so the two stay consistent.
 */
#include <evt/GaisserHillas2Parameter.h>

namespace evt {

  double GaisserHillas2Parameter::GetFixedXZero() { return 0; }
  double GaisserHillas2Parameter::GetFixedLambda() { return 70 * kGramPerSquareCm; }


  double
  GaisserHillas2Parameter::Eval(const double depth)
    const
  {
    return Profile(depth, GetFixedXZero(), GetFixedLambda());
  }


  double
  GaisserHillas2Parameter::GetIntegral()
    const
  {
    return ConstantWidthIntegral(GetFixedXZero(), GetFixedLambda());
  }

}
