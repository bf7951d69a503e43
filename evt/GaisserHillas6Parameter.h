#ifndef _evt_GaisserHillas6Parameter_h_
#define _evt_GaisserHillas6Parameter_h_

#include <evt/VGaisserHillasParameter.h>

namespace evt {

  /**
    Gaisser-Hillas profile whose width changes with depth as a quadratic,
    lambda(X) = A + B X + C X^2 (the form CONEX and CORSIKA fit).
  */
  class GaisserHillas6Parameter : public VGaisserHillasParameter {
  public:
    GaisserHillas6Parameter();

    GaisserHillas6Parameter* Create() const override { return new GaisserHillas6Parameter; }
    GaisserHillas6Parameter* Clone() const override { return new GaisserHillas6Parameter(*this); }

    double Eval(const double depth) const override;
    /// Numerical integral: the varying width has no closed form
    double GetIntegral() const override;
    double GetIntegralError() const override { return GetGammaError(); }

    double GetXZero() const { return fXZero; }
    double GetXZeroError() const { return fXZeroError; }
    void SetXZero(const double xZero, const double error) { fXZero = xZero; fXZeroError = error; }

    double GetA() const { return fA; }
    double GetAError() const { return fAError; }
    void SetA(const double a, const double error) { fA = a; fAError = error; }

    double GetB() const { return fB; }
    double GetBError() const { return fBError; }
    void SetB(const double b, const double error) { fB = b; fBError = error; }

    double GetC() const { return fC; }
    double GetCError() const { return fCError; }
    void SetC(const double c, const double error) { fC = c; fCError = error; }

    /// The width lambda(X) at a depth
    double GetLambda(const double depth) const { return fA + depth * (fB + depth * fC); }

  private:
    double fXZero;
    double fXZeroError;
    double fA;
    double fAError;
    double fB;
    double fBError;
    double fC;
    double fCError;
  };

}

#endif
