#ifndef _io_StationCalibData_ROOT_h_
#define _io_StationCalibData_ROOT_h_

#include <TObject.h>

class TClonesArray;

namespace sevt {
  class StationCalibData;
}

namespace io {

  /// Persisted calibration data of a station, its muon charge histogram
  /// as one io::TIntNumber per bin.
  class StationCalibData_ROOT : public TObject {
  public:
    StationCalibData_ROOT();
    StationCalibData_ROOT(const sevt::StationCalibData* calibData);
    virtual ~StationCalibData_ROOT();

    /// Copy out; 0. A missing histogram comes back empty.
    int Fill(sevt::StationCalibData* calibData) const;

  private:
    StationCalibData_ROOT(const StationCalibData_ROOT&) = delete;
    StationCalibData_ROOT& operator=(const StationCalibData_ROOT&) = delete;

    Int_t fVersion;
    UInt_t fStartSecond;
    UInt_t fEndSecond;
    UInt_t fNT1;
    UInt_t fNT2;
    UInt_t fNTot;
    UInt_t fNTubesOk;
    TClonesArray* fMuonChargeHisto;
    Int_t fMuonChargeHistoOffset;

    friend struct SdRecordTestAccess;

    ClassDefOverride(StationCalibData_ROOT, 5)
  };

}

#endif
