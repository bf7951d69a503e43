#ifndef _io_StationTriggerData_ROOT_h_
#define _io_StationTriggerData_ROOT_h_

#include <TObject.h>

namespace sevt {
  class StationTriggerData;
}

namespace io {

  /// Persisted trigger data of a station; algorithm, PLD time offset and
  /// PLD version are not kept.
  class StationTriggerData_ROOT : public TObject {
  public:
    StationTriggerData_ROOT() : fOffset(0), fWindowSize(0), fErrorCode(0), fPLDTrigger(0) { }
    StationTriggerData_ROOT(const sevt::StationTriggerData* triggerData);
    virtual ~StationTriggerData_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::StationTriggerData* triggerData) const;

  private:
    Int_t fOffset;
    Int_t fWindowSize;
    Int_t fErrorCode;
    Int_t fPLDTrigger;

    ClassDefOverride(StationTriggerData_ROOT, 4)
  };

}

#endif
