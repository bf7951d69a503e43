/*
 * Keeps the outcome of an exponential fit as plain values. The code that runs the fit stores
 * range, parameters, errors and fit quality through the setters, and operator() evaluates the
 * curve from whatever is stored. The setters check nothing.
 */
#ifndef _utl_ExponentialFitData_h_
#define _utl_ExponentialFitData_h_

#include <cmath>

namespace utl {

  /// Result of a fit amplitude exp(slope x) + offset over [start, stop]
  class ExponentialFitData {
  public:
    // With everything zero, an unfilled result evaluates to 0 for any finite x.
    ExponentialFitData() :
      fStart(0), fStop(0), fAmplitude(0), fAmplitudeError(0), fSlope(0), fSlopeError(0),
      fOffset(0), fChi2(0), fNdof(0)
    { }

    double GetStart() const { return fStart; }
    void SetStart(const double start) { fStart = start; }
    double GetStop() const { return fStop; }
    void SetStop(const double stop) { fStop = stop; }

    double GetAmplitude() const { return fAmplitude; }
    double GetAmplitudeError() const { return fAmplitudeError; }
    void SetAmplitude(const double value, const double error) { fAmplitude = value; fAmplitudeError = error; }

    double GetSlope() const { return fSlope; }
    double GetSlopeError() const { return fSlopeError; }
    void SetSlope(const double value, const double error) { fSlope = value; fSlopeError = error; }

    double GetOffset() const { return fOffset; }
    void SetOffset(const double offset) { fOffset = offset; }

    double GetChi2() const { return fChi2; }
    int GetNdof() const { return fNdof; }
    // Both values are stored as given; ndof is 0 until set, so test it before dividing chi2 by it.
    void SetChi2Ndof(const double chi2, const int ndof) { fChi2 = chi2; fNdof = ndof; }

    // The fit range is not consulted, so x outside it extrapolates. Amplitude 2, slope -1 and
    // offset 3 give 2 * 1 + 3 = 5 at x = 0.
    double operator()(const double x) const { return fAmplitude * std::exp(fSlope * x) + fOffset; }

  private:
    double fStart;
    double fStop;
    double fAmplitude;
    double fAmplitudeError;
    double fSlope;
    double fSlopeError;
    double fOffset;
    double fChi2;
    int fNdof;
  };

}

#endif
