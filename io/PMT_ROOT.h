#ifndef _io_PMT_ROOT_h_
#define _io_PMT_ROOT_h_

#include <TObject.h>

namespace sevt {
  class PMT;
}

namespace io {

  class MultiTraceD_ROOT;
  class MultiTraceI_ROOT;
  class PMTCalibData_ROOT;
  class PMTQuality_ROOT;
  class PMTRecData_ROOT;
  class PMTSimData_ROOT;

  /**
     Persisted PMT of a station: FADC traces of both gains by signal
     component, stored only when the total component exists, and the
     PMT's optional parts. fTrace stays in the layout of the files but is
     neither written nor read.
  */
  class PMT_ROOT : public TObject {
  public:
    PMT_ROOT();
    PMT_ROOT(const sevt::PMT* pmt);
    virtual ~PMT_ROOT();

    /// Copy out; 0. A part the PMT already has is kept, with an error.
    int Fill(sevt::PMT* pmt) const;

  private:
    PMT_ROOT(const PMT_ROOT&) = delete;
    PMT_ROOT& operator=(const PMT_ROOT&) = delete;

    void DeleteParts();
    void FillTraces(sevt::PMT& pmt) const;

    Int_t fId;
    Int_t fStationId;
    MultiTraceD_ROOT* fTrace;
    MultiTraceI_ROOT* fFADCLGTrace;
    MultiTraceI_ROOT* fFADCHGTrace;
    MultiTraceD_ROOT* fFADCLGTraceD;
    MultiTraceD_ROOT* fFADCHGTraceD;
    PMTSimData_ROOT* fPMTSimData;
    PMTRecData_ROOT* fPMTRecData;
    PMTCalibData_ROOT* fPMTCalibData;
    PMTQuality_ROOT* fPMTQuality;

    friend struct SdRecordTestAccess;

    ClassDefOverride(PMT_ROOT, 6)
  };

}

#endif
