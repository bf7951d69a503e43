#include <evt/GaisserHillas6Parameter.h>

#include <algorithm>
#include <cmath>

namespace evt {

  GaisserHillas6Parameter::GaisserHillas6Parameter() :
    fXZero(0),
    fXZeroError(0),
    fA(0),
    fAError(0),
    fB(0),
    fBError(0),
    fC(0),
    fCError(0)
  { }


  double
  GaisserHillas6Parameter::Eval(const double depth)
    const
  {
    return Profile(depth, fXZero, GetLambda(depth));
  }


  double
  GaisserHillas6Parameter::GetIntegral()
    const
  {
    const double rise = GetXMax() - fXZero;
    const double widthAtMax = GetLambda(GetXMax());
    if (rise <= 0 || !(widthAtMax > 0))
      return 0;

    // Simpson's rule over the rise, then over the tail in pieces of one
    // width at the maximum until a piece adds nothing that counts. A width
    // that grows with depth can keep the profile from falling to zero, so
    // the tail ends at the deepest slant depth through the atmosphere, a
    // horizontal path (about 36000 g/cm^2).
    const double kDeepestSlantDepth = 40000 * kGramPerSquareCm;
    const int kStepsPerPiece = 200;
    const auto simpson =
      [this](const double from, const double to) {
        const double h = (to - from) / kStepsPerPiece;
        double sum = Eval(from) + Eval(to);
        for (int i = 1; i < kStepsPerPiece; ++i)
          sum += (i % 2 ? 4 : 2) * Eval(from + i * h);
        return sum * h / 3;
      };

    double integral = simpson(fXZero, GetXMax());
    for (double from = GetXMax(); from < kDeepestSlantDepth; from += widthAtMax) {
      const double part = simpson(from, std::min(from + widthAtMax, kDeepestSlantDepth));
      integral += part;
      if (std::fabs(part) <= 1e-12 * std::fabs(integral))
        break;
    }
    return integral;
  }

}
