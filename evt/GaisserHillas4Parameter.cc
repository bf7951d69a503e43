/*
 * Uses the same base-class formulas as the two-parameter profile, but with this object's own
 * fXZero and fLambda, which stay zero until set.
 */
#include <evt/GaisserHillas4Parameter.h>

namespace evt {

  GaisserHillas4Parameter::GaisserHillas4Parameter() :
    fXZero(0),
    fXZeroError(0),
    fLambda(0),
    fLambdaError(0),
    fRhoNMaxLambda(0),
    fRhoNMaxX0(0),
    fRhoXMaxLambda(0),
    fRhoXMaxX0(0),
    fRhoLambdaX0(0)
  { }


  double
  GaisserHillas4Parameter::Eval(const double depth)
    const
  {
    return Profile(depth, fXZero, fLambda);
  }


  double
  GaisserHillas4Parameter::GetIntegral()
    const
  {
    return ConstantWidthIntegral(fXZero, fLambda);
  }

}
