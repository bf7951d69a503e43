#ifndef _io_PMTRecData_ROOT_h_
#define _io_PMTRecData_ROOT_h_

#include <TObject.h>

namespace sevt {
  class PMTRecData;
}

namespace io {

  class MultiTraceD_ROOT;

  /**
     Persisted reconstruction data of a PMT and its VEM traces (kept only
     when the total component exists). Fit data, baselines, saturation
     counts, signal collections and the muon production depth are not kept.
  */
  class PMTRecData_ROOT : public TObject {
  public:
    PMTRecData_ROOT();
    PMTRecData_ROOT(const sevt::PMTRecData* recData);
    virtual ~PMTRecData_ROOT();

    /// Copy out; 0.
    int Fill(sevt::PMTRecData* recData) const;

  private:
    PMTRecData_ROOT(const PMTRecData_ROOT&) = delete;
    PMTRecData_ROOT& operator=(const PMTRecData_ROOT&) = delete;

    Double_t fRiseTime;
    Double_t fRiseTimeRMS;
    Double_t fFallTime;
    Double_t fFallTimeRMS;
    Double_t fT50;
    Double_t fVEMPeak;
    Double_t fVEMPeakError;
    Bool_t fIsVEMPeakFromHistogram;
    Double_t fVEMCharge;
    Double_t fVEMChargeError;
    Bool_t fIsVEMChargeFromHistogram;
    Double_t fAreaOverPeak;
    Double_t fTotalCharge;
    Double_t fTotalChargeError;
    Double_t fPeakAmplitude;
    Double_t fShapeParameter;
    Double_t fMuonChargeSlope;
    Double_t fMuonPulseDecayTime;
    Double_t fMuonPulseDecayTimeError;
    Double_t fDynodeAnodeRatio;
    MultiTraceD_ROOT* fTrace;

    friend struct SdRecordTestAccess;

    ClassDefOverride(PMTRecData_ROOT, 7)
  };

}

#endif
