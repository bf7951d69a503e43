#ifndef _io_PMTSimData_ROOT_h_
#define _io_PMTSimData_ROOT_h_

#include <TObject.h>

#include <vector>

namespace sevt {
  class PMTSimData;
}

namespace io {

  class MultiTimeDistributionD_ROOT;
  class MultiTimeDistributionI_ROOT;
  class MultiTraceD_ROOT;
  class MultiTraceI_ROOT;

  /**
     Persisted simulation data of a PMT: photo-electron, base and filter
     time distributions (kept only when the total component exists), the
     untriggered FADC signal of both gains and, per simulated trigger
     time, the triggered FADC traces of both gains (six parallel vectors).
  */
  class PMTSimData_ROOT : public TObject {
  public:
    PMTSimData_ROOT();
    PMTSimData_ROOT(const sevt::PMTSimData* simData);
    virtual ~PMTSimData_ROOT();

    /// Copy out into freshly made simulation data; 0. Untriggered traces
    /// come back only when both gains are stored; of trigger vectors of
    /// unequal length, only the entries all of them hold are read.
    int Fill(sevt::PMTSimData* simData) const;

  private:
    PMTSimData_ROOT(const PMTSimData_ROOT&) = delete;
    PMTSimData_ROOT& operator=(const PMTSimData_ROOT&) = delete;

    void DeleteParts();
    void FillDistributions(sevt::PMTSimData& simData) const;
    void FillUntriggeredTraces(sevt::PMTSimData& simData) const;
    void FillTriggeredTraces(sevt::PMTSimData& simData) const;

    MultiTimeDistributionI_ROOT* fPETimeDistribution;
    MultiTimeDistributionD_ROOT* fBaseSignals;
    MultiTimeDistributionD_ROOT* fFilterSignals;
    MultiTimeDistributionI_ROOT* fFADCTraceHigh;
    MultiTimeDistributionI_ROOT* fFADCTraceLow;
    MultiTimeDistributionD_ROOT* fFADCTraceDHigh;
    MultiTimeDistributionD_ROOT* fFADCTraceDLow;
    std::vector<UInt_t> fTriggerSeconds;
    std::vector<UInt_t> fTriggerNanoseconds;
    std::vector<MultiTraceI_ROOT*> fFADCTracesHigh;
    std::vector<MultiTraceI_ROOT*> fFADCTracesLow;
    std::vector<MultiTraceD_ROOT*> fFADCTracesDHigh;
    std::vector<MultiTraceD_ROOT*> fFADCTracesDLow;

    friend struct SdRecordTestAccess;

    ClassDefOverride(PMTSimData_ROOT, 6)
  };

}

#endif
