/*
 * Carries the results of a rise-time fit as plain numbers: the setters store related values
 * together, and nothing is computed or checked here. Zeros can mean that nothing was set, because
 * the constructor gives every field that value.
 */
#ifndef _evt_RiseTime1000_h_
#define _evt_RiseTime1000_h_

namespace evt {

  /// Rise time of the surface-detector signals interpolated to 1000 m from the core
  class RiseTime1000 {
  public:
    RiseTime1000();

    double GetRiseTime1000() const { return fRiseTime1000; }
    double GetRiseTime1000Error() const { return fRiseTime1000Error; }
    void SetRiseTime1000(const double rt, const double rte) { fRiseTime1000 = rt; fRiseTime1000Error = rte; }

    double GetChi2() const { return fChi2; }
    double GetNdof() const { return fNdof; }
    // The number of degrees of freedom is 0 until this is called, so test it before forming chi2 /
    // ndof.
    void SetChi2Ndof(const double chi2, const double ndof) { fChi2 = chi2; fNdof = ndof; }

    double GetAlpha() const { return fAlpha; }
    double GetBeta() const { return fBeta; }
    void SetAlphaBeta(const double alpha, const double beta) { fAlpha = alpha; fBeta = beta; }

    double GetXmax() const { return fXmax; }
    double GetXmaxErrorUp() const { return fXmaxErrorUp; }
    double GetXmaxErrorDown() const { return fXmaxErrorDown; }
    // The upper error comes before the lower one; swapped arguments compile without complaint.
    void SetXmax(const double xmax, const double xmaxErrUp, const double xmaxErrDown)
    { fXmax = xmax; fXmaxErrorUp = xmaxErrUp; fXmaxErrorDown = xmaxErrDown; }

  private:
    double fRiseTime1000;
    double fRiseTime1000Error;
    double fChi2;
    double fNdof;
    double fAlpha;
    double fBeta;
    double fXmax;
    double fXmaxErrorUp;
    double fXmaxErrorDown;
  };

}

#endif
