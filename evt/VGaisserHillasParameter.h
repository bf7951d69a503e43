#ifndef _evt_VGaisserHillasParameter_h_
#define _evt_VGaisserHillasParameter_h_

namespace evt {

  /**
    Gaisser-Hillas description of a longitudinal profile: the quantities
    every form shares (depth and size at the maximum with their errors, fit
    quality, integral). The concrete forms add their shape parameters and
    the profile function itself.

    Depths are in the framework's internal units.
  */
  class VGaisserHillasParameter {
  public:
    virtual ~VGaisserHillasParameter() { }

    /// A new fit of the same concrete form in its default state
    virtual VGaisserHillasParameter* Create() const = 0;
    /// A copy of the same concrete form
    virtual VGaisserHillasParameter* Clone() const = 0;

    virtual double operator()(const double depth) const { return Eval(depth); }
    virtual double Eval(const double depth) const = 0;
    /// Integral of the profile over depth
    virtual double GetIntegral() const = 0;
    virtual double GetIntegralError() const = 0;

    double GetXMax() const { return fXMax; }
    double GetXMaxError() const { return fXMaxError; }
    void SetXMax(const double xMax, const double error)
    { fXMax = xMax; fXMaxError = error; }

    double GetNMax() const { return fNMax; }
    double GetNMaxError() const { return fNMaxError; }
    bool IsdEdXProfile() const { return fIsEnergyDeposit; }
    void SetNMax(const double nMax, const double error, const bool isEnergyDeposit = false)
    { fNMax = nMax; fNMaxError = error; fIsEnergyDeposit = isEnergyDeposit; }

    double GetNMaxXMaxCorrelation() const { return fRhoNMaxXMax; }
    void SetNMaxXMaxCorrelation(const double rho) { fRhoNMaxXMax = rho; }

    double GetChiSquare() const { return fChiSqr; }
    unsigned int GetNdof() const { return fNdof; }
    void SetChiSquare(const double chi2, const unsigned int ndof)
    { fChiSqr = chi2; fNdof = ndof; }

  protected:
    /// 1 g/cm^2 in the framework's internal units
    static constexpr double kGramPerSquareCm = 6.241509744511525e37;

    VGaisserHillasParameter();
    VGaisserHillasParameter(const VGaisserHillasParameter&) = default;
    VGaisserHillasParameter& operator=(const VGaisserHillasParameter&) = default;

    /// Integral of the profile and its error as the fit left them
    double GetGammaIntegral() const { return fGammaIntegral; }
    double GetGammaError() const { return fGammaError; }

    /**
      The Gaisser-Hillas function at depth for a width lambda:
      N(X) = Nmax ((X - X0) / (Xmax - X0))^((Xmax - X0) / lambda) exp((Xmax - X) / lambda),
      zero before the first interaction point X0 and where the parameters
      describe no profile (Xmax <= X0 or lambda <= 0).
    */
    double Profile(const double depth, const double xZero, const double lambda) const;
    /// Integral over all depths of the profile with a constant width
    double ConstantWidthIntegral(const double xZero, const double lambda) const;

  private:
    double fXMax;
    double fXMaxError;
    double fNMax;
    double fNMaxError;
    double fRhoNMaxXMax;
    double fChiSqr;
    unsigned int fNdof;
    double fGammaIntegral;
    double fGammaError;
    bool fIsEnergyDeposit;
  };

}

#endif
