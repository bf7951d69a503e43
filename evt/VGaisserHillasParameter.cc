#include <evt/VGaisserHillasParameter.h>

#include <cmath>

namespace evt {

  VGaisserHillasParameter::VGaisserHillasParameter() :
    fXMax(0),
    fXMaxError(0),
    fNMax(0),
    fNMaxError(0),
    fRhoNMaxXMax(0),
    fChiSqr(0),
    fNdof(0),
    fGammaIntegral(0),
    fGammaError(0),
    fIsEnergyDeposit(false)
  { }


  double
  VGaisserHillasParameter::Profile(const double depth, const double xZero, const double lambda)
    const
  {
    const double rise = fXMax - xZero;
    if (depth <= xZero || rise <= 0 || !(lambda > 0))
      return 0;
    // in logarithms: the power alone overflows for steep profiles
    const double exponent = rise / lambda * std::log((depth - xZero) / rise) + (fXMax - depth) / lambda;
    return fNMax * std::exp(exponent);
  }


  double
  VGaisserHillasParameter::ConstantWidthIntegral(const double xZero, const double lambda)
    const
  {
    // with t = (X - X0) / lambda and w = (Xmax - X0) / lambda the integral is
    // Nmax lambda e^w w^-w Gamma(w + 1)
    const double rise = fXMax - xZero;
    if (rise <= 0 || !(lambda > 0))
      return 0;
    const double w = rise / lambda;
    return fNMax * lambda * std::exp(w - w * std::log(w) + std::lgamma(w + 1));
  }

}
