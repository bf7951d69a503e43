#ifndef _io_PMTCalibData_ROOT_h_
#define _io_PMTCalibData_ROOT_h_

#include <TObject.h>

class TClonesArray;

namespace sevt {
  class PMTCalibData;
}

namespace io {

  /**
     Persisted calibration data of a PMT; its muon histograms as one
     io::TIntNumber per bin. The calibration state is not kept.
  */
  class PMTCalibData_ROOT : public TObject {
  public:
    PMTCalibData_ROOT();
    PMTCalibData_ROOT(const sevt::PMTCalibData* calibData);
    virtual ~PMTCalibData_ROOT();

    /// Copy out; 0. A missing histogram comes back empty.
    int Fill(sevt::PMTCalibData* calibData) const;

  private:
    PMTCalibData_ROOT(const PMTCalibData_ROOT&) = delete;
    PMTCalibData_ROOT& operator=(const PMTCalibData_ROOT&) = delete;

    void DeleteHistograms();

    Double_t fRate;
    Double_t fVEMPeak;
    Double_t fVEMCharge;
    Double_t fBaselineHigh;
    Double_t fBaselineLow;
    Double_t fBaselineRMSHigh;
    Double_t fBaselineRMSLow;
    Double_t fDynodeAnodeRatio;
    Double_t fDynodeAnodeRMS;
    Int_t fEvolution;
    Bool_t fIsTubeOk;
    Bool_t fIsLowGainOk;
    double fDynodeAnodeDelay;
    double fDynodeAnodeDelayRMS;
    double fDynodeAnodeDelayChi2;
    int fNTDA;
    TClonesArray* fMuonChargeHisto;
    TClonesArray* fMuonBaseHisto;
    TClonesArray* fMuonPeakHisto;
    TClonesArray* fMuonShapeHisto;
    Int_t fMuonChargeHistoOffset;
    Int_t fMuonBaseHistoOffset;
    Int_t fMuonPeakHistoOffset;

    friend struct SdRecordTestAccess;

    ClassDefOverride(PMTCalibData_ROOT, 6)
  };

}

#endif
