#ifndef _io_Station_ROOT_h_
#define _io_Station_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace sevt {
  class Station;
}

namespace io {

  class MultiTraceD_ROOT;
  class StationCalibData_ROOT;
  class StationGPSData_ROOT;
  class StationRecData_ROOT;
  class StationSimData_ROOT;
  class StationTriggerData_ROOT;

  /**
     Persisted surface-detector station: its PMT records (entry i is the
     PMT of id first PMT id + i), its optional parts, trace start time,
     VEM traces, status, saturation and T2 life. Members missing from
     older files read as a silent station with T2 life 2.
  */
  class Station_ROOT : public TObject {
  public:
    Station_ROOT();
    Station_ROOT(const sevt::Station* station);
    virtual ~Station_ROOT();

    /// Copy out into the station the event made under the stored id; 0.
    int Fill(sevt::Station* station) const;

    Int_t GetId() const { return fId; }

  private:
    Station_ROOT(const Station_ROOT&) = delete;
    Station_ROOT& operator=(const Station_ROOT&) = delete;

    void DeleteParts();
    void FillPMTs(sevt::Station& station) const;
    void FillParts(sevt::Station& station) const;
    void FillStatus(sevt::Station& station) const;

    Int_t fId;
    TObjArray* fPMTs;
    StationSimData_ROOT* fSimData;
    StationRecData_ROOT* fRecData;
    StationCalibData_ROOT* fCalibData;
    StationTriggerData_ROOT* fTriggerData;
    StationGPSData_ROOT* fGPSData;
    UInt_t fTraceStartSecond;
    UInt_t fTraceStartNanosecond;
    MultiTraceD_ROOT* fVemTrace;
    Int_t fReconstructionStatus;
    Bool_t fSaturation[2];
    Int_t fRejectionStatus;
    Int_t fT2Life;

    friend struct SdRecordTestAccess;

    ClassDefOverride(Station_ROOT, 7)
  };

}

#endif
