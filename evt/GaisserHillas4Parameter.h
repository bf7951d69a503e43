/*
 * Holds the X0 and the constant width of a fitted profile, each with its error, and five
 * correlation coefficients for them. Each setter stores its arguments as given and leaves the
 * other values alone. Code that knows a fit only through the base class uses Create for a fresh
 * fit of this form and Clone for a copy of the stored values.
 */
#ifndef _evt_GaisserHillas4Parameter_h_
#define _evt_GaisserHillas4Parameter_h_

#include <evt/VGaisserHillasParameter.h>

namespace evt {

  /// Gaisser-Hillas profile with free X0 and constant width lambda
  class GaisserHillas4Parameter : public VGaisserHillasParameter {
  public:
    GaisserHillas4Parameter();

    // Create and Clone hand over a bare heap object, so the caller must own and release it.
    GaisserHillas4Parameter* Create() const override { return new GaisserHillas4Parameter; }
    GaisserHillas4Parameter* Clone() const override { return new GaisserHillas4Parameter(*this); }

    double Eval(const double depth) const override;
    double GetIntegral() const override;
    double GetIntegralError() const override { return GetGammaError(); }

    double GetXZero() const { return fXZero; }
    double GetXZeroError() const { return fXZeroError; }
    void SetXZero(const double xZero, const double error) { fXZero = xZero; fXZeroError = error; }

    double GetLambda() const { return fLambda; }
    double GetLambdaError() const { return fLambdaError; }
    void SetLambda(const double lambda, const double error) { fLambda = lambda; fLambdaError = error; }

    // Four parameters make six pairs; the five here involve lambda or X0, so NMax with XMax is not
    // among them.
    double GetNMaxLambdaCorrelation() const { return fRhoNMaxLambda; }
    double GetNMaxX0Correlation() const { return fRhoNMaxX0; }
    double GetXMaxLambdaCorrelation() const { return fRhoXMaxLambda; }
    double GetXMaxX0Correlation() const { return fRhoXMaxX0; }
    double GetLambdaX0Correlation() const { return fRhoLambdaX0; }
    void SetNMaxLambdaCorrelation(const double rho) { fRhoNMaxLambda = rho; }
    void SetNMaxX0Correlation(const double rho) { fRhoNMaxX0 = rho; }
    void SetXMaxLambdaCorrelation(const double rho) { fRhoXMaxLambda = rho; }
    void SetXMaxX0Correlation(const double rho) { fRhoXMaxX0 = rho; }
    void SetLambdaX0Correlation(const double rho) { fRhoLambdaX0 = rho; }

  private:
    double fXZero;
    double fXZeroError;
    double fLambda;
    double fLambdaError;
    double fRhoNMaxLambda;
    double fRhoNMaxX0;
    double fRhoXMaxLambda;
    double fRhoXMaxX0;
    double fRhoLambdaX0;
  };

}

#endif
