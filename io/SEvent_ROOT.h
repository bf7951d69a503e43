#ifndef _io_SEvent_ROOT_h_
#define _io_SEvent_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace sevt {
  class SEvent;
}

namespace io {

  class EventTrigger_ROOT;
  class Meteo_ROOT;
  class sevtHeader_ROOT;

  /**
     Persisted surface-detector event: header, central trigger, weather
     data and one record per station. The event's simulation data, its
     error-zero station count and its quality cuts are not kept.
  */
  class SEvent_ROOT : public TObject {
  public:
    SEvent_ROOT();
    SEvent_ROOT(const sevt::SEvent* event);
    virtual ~SEvent_ROOT();

    /// Copy out; 0. Stations are made under their stored ids.
    int Fill(sevt::SEvent* event) const;

  private:
    SEvent_ROOT(const SEvent_ROOT&) = delete;
    SEvent_ROOT& operator=(const SEvent_ROOT&) = delete;

    void DeleteParts();

    TObjArray* fStations;
    sevtHeader_ROOT* fHeader;
    EventTrigger_ROOT* fEventTrigger;
    Meteo_ROOT* fMeteo;

    friend struct SdRecordTestAccess;

    ClassDefOverride(SEvent_ROOT, 5)
  };

}

#endif
