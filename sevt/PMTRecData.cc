/*
 * Starts a reconstruction record at zero and allocates its optional parts, the baseline trace of
 * each gain and the muon production depth, when their Make method is called.
 */
#include <sevt/PMTRecData.h>

namespace sevt {

  PMTRecData::PMTRecData() :
    fRiseTime(0),
    fRiseTimeRMS(0),
    fFallTime(0),
    fFallTimeRMS(0),
    fT50(0),
    fVEMPeak(0),
    fVEMPeakError(0),
    fIsVEMPeakFromHistogram(false),
    fVEMCharge(0),
    fVEMChargeError(0),
    fIsVEMChargeFromHistogram(false),
    fAreaOverPeak(0),
    fTotalCharge(0),
    fTotalChargeError(0),
    fPeakAmplitude(0),
    fShapeParameter(0),
    fMuonChargeSlope(0),
    fMuonPulseDecayTime(0),
    fMuonPulseDecayTimeError(0),
    fDynodeAnodeRatio(0),
    fIsUsedInGlobalMPD(false),
    fFADCBaselineError{0, 0},
    fFADCBaselineWindow{0, 0},
    fFADCSaturatedBins{0, 0},
    fGainUsed(PMTConstants::eHighGain)
  { }


  void
  PMTRecData::MakeFADCBaseline(const PMTConstants::PMTGain gain)
  {
    // A second call for the same gain puts a new trace of zeros in place of the filled one.
    fFADCBaseline[PMTConstants::GainIndex(gain)] =
      new utl::TraceD(sdet::Station::GetFADCTraceLength(), sdet::Station::GetFADCBinSize(), 0);
  }


  void
  PMTRecData::MakeMuonProductionDepth()
  {
    // A second call likewise starts over with a new table.
    fMuonProductionDepth = new utl::TabulatedFunctionErrors(1, 0.001);
  }

}
