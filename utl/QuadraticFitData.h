/*
 * Carries the numbers of a parabola fit to the code that reads them, and evaluates the curve.
 * Nothing is derived here: range, extremum and chi2 are stored as given and do not follow a later
 * change of the coefficients.
 */
#ifndef _utl_QuadraticFitData_h_
#define _utl_QuadraticFitData_h_

namespace utl {

  /// Result of a parabola fit a + b x + c x^2 over [start, stop], with the extremum it found
  class QuadraticFitData {
  public:
    QuadraticFitData() :
      fStart(0), fStop(0), fExtremePosition(0), fExtremePositionError(0), fChi2(0), fNdof(0),
      fCoefficients{0, 0, 0}
    { }

    double GetStart() const { return fStart; }
    void SetStart(const double start) { fStart = start; }
    double GetStop() const { return fStop; }
    void SetStop(const double stop) { fStop = stop; }

    double GetExtremePosition() const { return fExtremePosition; }
    double GetExtremePositionError() const { return fExtremePositionError; }
    void SetExtremePosition(const double value, const double error)
    { fExtremePosition = value; fExtremePositionError = error; }

    double GetChi2() const { return fChi2; }
    int GetNdof() const { return fNdof; }
    void SetChi2Ndof(const double chi2, const int ndof) { fChi2 = chi2; fNdof = ndof; }

    const double* GetCoefficients() const { return fCoefficients; }
    // Copies three values, constant term first, so c must point to at least three doubles.
    void SetCoefficients(const double* const c)
    { fCoefficients[0] = c[0]; fCoefficients[1] = c[1]; fCoefficients[2] = c[2]; }

    // Horner's scheme: coefficients 1, 2, 3 at x = 2 give 1 + 2 * (2 + 2 * 3) = 17. x is not held
    // to [start, stop].
    double operator()(const double x) const
    { return fCoefficients[0] + x * (fCoefficients[1] + x * fCoefficients[2]); }

  private:
    double fStart;
    double fStop;
    double fExtremePosition;
    double fExtremePositionError;
    double fChi2;
    int fNdof;
    double fCoefficients[3];
  };

}

#endif
