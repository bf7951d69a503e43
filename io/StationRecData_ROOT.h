/*
 * Stores a station's reconstruction results as a flat list of numbers between the converting
 * constructor, which takes them in, and Fill, which gives them back. Fill is not const, so it
 * cannot be called through a const record.
 */
#ifndef _io_StationRecData_ROOT_h_
#define _io_StationRecData_ROOT_h_

#include <TObject.h>

namespace sevt {
  class StationRecData;
}

namespace io {

  /// Persisted reconstruction data of a station; every member of the
  /// framework's data is kept.
  class StationRecData_ROOT : public TObject {
  public:
    StationRecData_ROOT();
    StationRecData_ROOT(const sevt::StationRecData* recData);
    virtual ~StationRecData_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::StationRecData* recData);

  private:
    Double_t fTotalSignal;
    Double_t fTotalSignalError;
    Double_t fSPDistance;
    Double_t fSPDistanceError;
    Double_t fAzimuthShowerPlane;
    Double_t fPeakAmplitude;
    Double_t fAreaOverPeak;
    Double_t fShapeParameter;
    Double_t fShapeParameterRMS;
    Double_t fRiseTime;
    Double_t fRiseTimeRMS;
    Double_t fFallTime;
    Double_t fFallTimeRMS;
    Double_t fT50;
    Double_t fT50RMS;
    Double_t fResidual;
    Double_t fLDFResidual;
    UInt_t fSignalStart;
    UInt_t fSignalEnd;
    Double_t fMuonComponent;
    UInt_t fStartTime_Sec;
    UInt_t fStartTime_Nano;
    Double_t fStartTimeGPSCorrection;
    Double_t fRecoveredSignal;
    Double_t fRecoveredSignalError;
    Double_t fCorrectedRiseTime;
    Double_t fCorrectedRiseTimeError;
    Int_t fRiseTimeRejectionCode;

    // ROOT writes this class version with the data and uses it to match stored layouts to the
    // class, so raise it whenever a persisted member is added, removed or retyped.
    ClassDefOverride(StationRecData_ROOT, 8)
  };

}

#endif
