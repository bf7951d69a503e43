/*
 * Starts each error, correlation and fit result at zero, so a fit that was not made reads as
 * chi-square 0 with 0 degrees of freedom.
 */
#include <fevt/GeometryFitData.h>

namespace fevt {

  // The plane vector is not listed and gets its default constructor; a new number added to the
  // class needs an entry here, or it starts undefined.
  GeometryFitData::GeometryFitData() :
    fSDPThetaError(0),
    fSDPPhiError(0),
    fSDPThetaPhiCorrelation(0),
    fSDPFitChiSquare(0),
    fSDPFitNDof(0),
    fTZero(0),
    fTZeroError(0),
    fChiZero(0),
    fChiZeroError(0),
    fRp(0),
    fRpError(0),
    fRpTZeroCorrelation(0),
    fRpChi0Correlation(0),
    fChi0TZeroCorrelation(0),
    fTimeFitChiSquare(0),
    fTimeFitNDof(0),
    fNorthEastCorrelation(0),
    fNorthThetaCorrelation(0),
    fNorthPhiCorrelation(0),
    fNorthTCoreCorrelation(0),
    fEastThetaCorrelation(0),
    fEastPhiCorrelation(0),
    fEastTCoreCorrelation(0),
    fThetaPhiCorrelation(0),
    fThetaTCoreCorrelation(0),
    fPhiTCoreCorrelation(0),
    fAxisFitChiSquare(0),
    fAxisFitNDof(0)
  { }

}
