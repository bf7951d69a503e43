/*
 * Starts a PMT calibration record with its numbers at zero, its state at eNone, both ok flags
 * false and its histograms empty.
 */
#include <sevt/PMTCalibData.h>

namespace sevt {

  PMTCalibData::PMTCalibData() :
    fRate(0),
    fVEMPeak(0),
    fVEMCharge(0),
    fBaseline{0, 0},
    fBaselineRMS{0, 0},
    fDynodeAnodeRatio(0),
    fDynodeAnodeRMS(0),
    fDynodeAnodeDelay(0),
    fDynodeAnodeDelayRMS(0),
    fDynodeAnodeDelayChi2(0),
    fEvolution(0),
    fNTDA(0),
    fCalibrationState(PMTConstants::eNone),
    fIsTubeOk(false),
    fIsLowGainOk(false),
    fMuonBaseHistoOffset(0),
    fMuonPeakHistoOffset(0),
    fMuonChargeHistoOffset(0)
  { }

}
