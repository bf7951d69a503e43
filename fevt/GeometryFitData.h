/*
 * Stores the results of three fits for the reconstruction classes that derive from it, and
 * computes nothing itself. The plane's fit comes with two angle errors and one correlation, the
 * time fit with three parameters, and the axis fit with correlations and a fit quality. Each group
 * has its own setters, so redoing one fit leaves the others' numbers standing. Whoever repeats the
 * plane fit has to renew the later results too.
 */
#ifndef _fevt_GeometryFitData_h_
#define _fevt_GeometryFitData_h_

#include <utl/AxialVector.h>

namespace fevt {

  /**
    The geometry fits an eye or a telescope reconstruction makes: the
    shower-detector plane (SDP), the time fit within it and the axis fit,
    each with errors, correlations and fit quality.
  */
  class GeometryFitData {
  public:
    const utl::AxialVector& GetSDP() const { return fSDP; }
    /* Leaves the errors, the correlation and the chi-square as they were; set these again along
       with a new plane. */
    void SetSDP(const utl::AxialVector& sdp) { fSDP = sdp; }

    double GetSDPThetaError() const { return fSDPThetaError; }
    void SetSDPThetaError(const double error) { fSDPThetaError = error; }
    double GetSDPPhiError() const { return fSDPPhiError; }
    void SetSDPPhiError(const double error) { fSDPPhiError = error; }
    /* A correlation is free of units and lies between -1 and 1. The covariance is its product with
       both errors: 0.5 with errors 0.01 and 0.02 gives 0.0001. */
    double GetSDPCorrThetaPhi() const { return fSDPThetaPhiCorrelation; }
    void SetSDPCorrThetaPhi(const double rho) { fSDPThetaPhiCorrelation = rho; }

    double GetSDPFitChiSquare() const { return fSDPFitChiSquare; }
    unsigned int GetSDPFitNDof() const { return fSDPFitNDof; }
    /* Chi-square and degrees of freedom go in together, as neither judges a fit alone: 24 with 20
       degrees gives 1.2 per degree. Check for zero degrees before dividing. */
    void SetSDPFitChiSquare(const double sdpChi2, const unsigned int ndof)
    { fSDPFitChiSquare = sdpChi2; fSDPFitNDof = ndof; }

    /* T zero, chi zero and Rp are the parameters of the time fit; each is set with its error,
       unlike the plane. */
    double GetTZero() const { return fTZero; }
    double GetTZeroError() const { return fTZeroError; }
    void SetTZero(const double tZero, const double error) { fTZero = tZero; fTZeroError = error; }

    double GetChiZero() const { return fChiZero; }
    double GetChiZeroError() const { return fChiZeroError; }
    void SetChiZero(const double chiZero, const double error) { fChiZero = chiZero; fChiZeroError = error; }

    double GetRp() const { return fRp; }
    double GetRpError() const { return fRpError; }
    void SetRp(const double rp, const double error) { fRp = rp; fRpError = error; }

    double GetRpTZeroCorrelation() const { return fRpTZeroCorrelation; }
    double GetRpChi0Correlation() const { return fRpChi0Correlation; }
    double GetChi0TZeroCorrelation() const { return fChi0TZeroCorrelation; }
    /* Three parameters make three pairs, so this is the full set. The arguments are all doubles,
       and the order is Rp with T zero, Rp with chi zero, chi zero with T zero. */
    void SetTimeFitCorrelations(const double rRpT0, const double rRpChi0, const double rChi0T0)
    { fRpTZeroCorrelation = rRpT0; fRpChi0Correlation = rRpChi0; fChi0TZeroCorrelation = rChi0T0; }

    double GetTimeFitChiSquare() const { return fTimeFitChiSquare; }
    unsigned int GetTimeFitNDof() const { return fTimeFitNDof; }
    void SetTimeFitChiSquare(const double tfitChi2, const unsigned int ndof)
    { fTimeFitChiSquare = tfitChi2; fTimeFitNDof = ndof; }

    /* The class holds no errors for north, east, theta, phi and core time, so a covariance needs
       them from elsewhere. The plane's theta and phi errors belong to a different fit. */
    double GetNorthEastCorrelation() const { return fNorthEastCorrelation; }
    double GetNorthThetaCorrelation() const { return fNorthThetaCorrelation; }
    double GetNorthPhiCorrelation() const { return fNorthPhiCorrelation; }
    double GetNorthTCoreCorrelation() const { return fNorthTCoreCorrelation; }
    double GetEastThetaCorrelation() const { return fEastThetaCorrelation; }
    double GetEastPhiCorrelation() const { return fEastPhiCorrelation; }
    double GetEastTCoreCorrelation() const { return fEastTCoreCorrelation; }
    double GetThetaPhiCorrelation() const { return fThetaPhiCorrelation; }
    double GetThetaTCoreCorrelation() const { return fThetaTCoreCorrelation; }
    double GetPhiTCoreCorrelation() const { return fPhiTCoreCorrelation; }
    void
    SetAxisFitCorrelations(const double northEast, const double northTheta, const double northPhi,
                           const double northTCore, const double eastTheta, const double eastPhi,
                           const double eastTCore, const double thetaPhi, const double thetaTCore,
                           const double phiTCore)
    {
      /* Five parameters make 4 + 3 + 2 + 1 = 10 pairs, passed row by row: north with the four
         others, east with the remaining three, theta with two, then phi with core time. Keep this
         order in calls, since the compiler cannot tell one double from another. */
      fNorthEastCorrelation = northEast;
      fNorthThetaCorrelation = northTheta;
      fNorthPhiCorrelation = northPhi;
      fNorthTCoreCorrelation = northTCore;
      fEastThetaCorrelation = eastTheta;
      fEastPhiCorrelation = eastPhi;
      fEastTCoreCorrelation = eastTCore;
      fThetaPhiCorrelation = thetaPhi;
      fThetaTCoreCorrelation = thetaTCore;
      fPhiTCoreCorrelation = phiTCore;
    }

    double GetAxisFitChiSquare() const { return fAxisFitChiSquare; }
    unsigned int GetAxisFitNDof() const { return fAxisFitNDof; }
    void SetAxisFitChiSquare(const double globalChi2, const unsigned int ndof)
    { fAxisFitChiSquare = globalChi2; fAxisFitNDof = ndof; }

  protected:
    /* Protected, so the class serves only as a base and is not created by itself. */
    GeometryFitData();

  private:
    utl::AxialVector fSDP;
    double fSDPThetaError;
    double fSDPPhiError;
    double fSDPThetaPhiCorrelation;
    double fSDPFitChiSquare;
    /* Unsigned: a caller that subtracts parameters from data points must check first, as 2 minus 3
       wraps round to a huge number. */
    unsigned int fSDPFitNDof;
    double fTZero;
    double fTZeroError;
    double fChiZero;
    double fChiZeroError;
    double fRp;
    double fRpError;
    double fRpTZeroCorrelation;
    double fRpChi0Correlation;
    double fChi0TZeroCorrelation;
    double fTimeFitChiSquare;
    unsigned int fTimeFitNDof;
    double fNorthEastCorrelation;
    double fNorthThetaCorrelation;
    double fNorthPhiCorrelation;
    double fNorthTCoreCorrelation;
    double fEastThetaCorrelation;
    double fEastPhiCorrelation;
    double fEastTCoreCorrelation;
    double fThetaPhiCorrelation;
    double fThetaTCoreCorrelation;
    double fPhiTCoreCorrelation;
    double fAxisFitChiSquare;
    unsigned int fAxisFitNDof;
  };

}

#endif
