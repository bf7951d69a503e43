/*
 * Sets the numbers of a fresh reconstruction record to zero, including the rise time rejection
 * code, where zero means that no rejection bit is set; fStartTime is not listed and gets the
 * default of utl::TimeStamp.
 */
#include <sevt/StationRecData.h>

namespace sevt {

  StationRecData::StationRecData() :
    fTotalSignal(0),
    fTotalSignalError(0),
    fSPDistance(0),
    fSPDistanceError(0),
    fAzimuthShowerPlane(0),
    fPeakAmplitude(0),
    fAreaOverPeak(0),
    fShapeParameter(0),
    fShapeParameterRMS(0),
    fRiseTime(0),
    fRiseTimeRMS(0),
    fFallTime(0),
    fFallTimeRMS(0),
    fT50(0),
    fT50RMS(0),
    fResidual(0),
    fLDFResidual(0),
    fSignalStart(0),
    fSignalEnd(0),
    fMuonComponent(0),
    fStartTimeGPSCorrection(0),
    fRecoveredSignal(0),
    fRecoveredSignalError(0),
    fCorrectedRiseTime(0),
    fCorrectedRiseTimeError(0),
    fRiseTimeRejectionCode(0)
  { }

}
