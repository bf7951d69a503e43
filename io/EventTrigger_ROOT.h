#ifndef _io_EventTrigger_ROOT_h_
#define _io_EventTrigger_ROOT_h_

#include <TObject.h>
#include <TString.h>

namespace sevt {
  class EventTrigger;
}

namespace io {

  /// Persisted central trigger of the surface-detector event.
  class EventTrigger_ROOT : public TObject {
  public:
    EventTrigger_ROOT();
    EventTrigger_ROOT(const sevt::EventTrigger* trigger);
    virtual ~EventTrigger_ROOT() { }

    /// Copy out; 0. Sender and algorithm end at their first zero character.
    int Fill(sevt::EventTrigger* trigger) const;

  private:
    UInt_t fTriggerId;
    UInt_t fPreviousId;
    UInt_t fNumberOfStations;
    UInt_t fTime_GPSSecond;
    UInt_t fTime_GPSNano;
    TString fSender;
    TString fAlgorithm;
    Double_t fSDPAngle;

    ClassDefOverride(EventTrigger_ROOT, 4)
  };

}

#endif
