#ifndef _evt_GaisserHillas2Parameter_h_
#define _evt_GaisserHillas2Parameter_h_

#include <evt/VGaisserHillasParameter.h>

namespace evt {

  /**
    Gaisser-Hillas profile with only Xmax and Nmax free: the first
    interaction point and the width are fixed (X0 at the top of the
    atmosphere, a width of 70 g/cm^2, the usual values for a profile
    described by its maximum alone).
  */
  class GaisserHillas2Parameter : public VGaisserHillasParameter {
  public:
    GaisserHillas2Parameter() { }

    GaisserHillas2Parameter* Create() const override { return new GaisserHillas2Parameter; }
    GaisserHillas2Parameter* Clone() const override { return new GaisserHillas2Parameter(*this); }

    double Eval(const double depth) const override;
    double GetIntegral() const override;
    double GetIntegralError() const override { return GetGammaError(); }

    static double GetFixedXZero();
    static double GetFixedLambda();
  };

}

#endif
