/*
 * Sets the starting state of a surface reconstruction and creates its optional parts on request.
 * Until the reconstruction fills them in, the numbers are 0 and the size type is eUndefined.
 */
#include <evt/ShowerSRecData.h>

#include <utl/LameShadowPtr_imp.h>

// held through a lame pointer by the reconstructed shower
template class utl::LameShadowPtr<evt::ShowerSRecData, utl::ThrowOnZeroDereference>;

namespace evt {

  // The list follows the order in which the members are declared, which is the order they are
  // initialised in; keep the two alike when adding a field.
  ShowerSRecData::ShowerSRecData() :
    fCorrelationXY(0),
    fBeta(0),
    fBetaError(0),
    fBetaSystematics(0),
    fGamma(0),
    fGammaError(0),
    fNKGFermiMu(0),
    fNKGFermiTau(0),
    fCurvature(0),
    fCurvatureError(0),
    fCt0(0),
    fCt0Error(0),
    fShowerSizeType(eUndefined),
    fShowerSize(0),
    fShowerSizeError(0),
    fShowerSizeSystematics(0),
    fLDFOptimumDistance(0),
    fLDFChi2(0),
    fLDFNdof(0),
    fLDFLikelihood(0),
    fThetaError(0),
    fPhiError(0),
    fCorrelationThetaPhi(0),
    fAngleChi2(0),
    fAngleNdof(0),
    fTimeResidualMean(0),
    fTimeResidualSpread(0),
    fEnergy(0),
    fEnergyError(0),
    fNumberOfActiveStations(0),
    fT4Trigger(0),
    fT5Trigger(0),
    fLDFRecStage(0),
    fBadPeriodId(0)
  { }


  // Each Make call assigns a new object, so a repeated call drops the contents filled in earlier.
  void ShowerSRecData::MakeLDF() { fLDF = new utl::TabulatedFunctionErrors(1, 0.001); }
  void ShowerSRecData::MakeRiseTime1000() { fRiseTime1000 = new RiseTime1000; }
  void ShowerSRecData::MakePlaneFrontRecData() { fPlaneFrontRecData = new sevt::PlaneFrontRecData; }
  void ShowerSRecData::MakeFootprintData() { fFootprintData = new sevt::SdFootprintData; }


  void
  ShowerSRecData::MakeMPDHistogram(const unsigned int nBins, const double start, const double stop)
  {
    fMPDHistogram = new MPDHistogram(nBins, start, stop);
  }

}
