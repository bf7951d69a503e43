#ifndef _io_TelescopeTriggerData_ROOT_h_
#define _io_TelescopeTriggerData_ROOT_h_

#include <io/SLTData_ROOT.h>

#include <TObject.h>
#include <TString.h>

#include <vector>

namespace fevt {
  class TelescopeTriggerData;
}

namespace io {

  class TraceI_ROOT;

  /// Persisted trigger of a telescope: the telescope-level decision (TLT),
  /// one record per SLT data set and the pixel multiplicity.
  class TelescopeTriggerData_ROOT : public TObject {
  public:
    TelescopeTriggerData_ROOT() : fTLTAccepted(false), fTLTLabel("unknown"), fMultiplicity(nullptr) { }
    TelescopeTriggerData_ROOT(const fevt::TelescopeTriggerData* triggerData);
    virtual ~TelescopeTriggerData_ROOT();

    /// Copy out; the target's SLT data sets are replaced by the stored ones.
    void Fill(fevt::TelescopeTriggerData* triggerData) const;

  private:
    TelescopeTriggerData_ROOT(const TelescopeTriggerData_ROOT&) = delete;
    TelescopeTriggerData_ROOT& operator=(const TelescopeTriggerData_ROOT&) = delete;

    bool fTLTAccepted;
    TString fTLTLabel;
    std::vector<io::SLTData_ROOT> fSLTData;
    TraceI_ROOT* fMultiplicity;

    ClassDefOverride(TelescopeTriggerData_ROOT, 5)
  };

}

#endif
