#ifndef _io_Event_ROOT_h_
#define _io_Event_ROOT_h_

#include <TObject.h>

class NorixEvent;

namespace evt {
  class Event;
}

namespace io {

  class FEvent_ROOT;
  class Header_ROOT;
  class SEvent_ROOT;
  class ShowerRecData_ROOT;
  class ShowerSimData_ROOT;

  /**
     The entry of a native file's event branch: one owned record per part
     of the event; a null member stands for an absent part. One record
     serves a whole file: assigning an event replaces all it held.
  */
  class Event_ROOT : public TObject {
  public:
    Event_ROOT();
    /// Copy in.
    Event_ROOT(const evt::Event* event);
    virtual ~Event_ROOT();

    /// Drops every part record held, then copies `event` in.
    Event_ROOT& operator=(const evt::Event& event);

    /// Copy out into an event (normally freshly reset); 0. Entries of old
    /// files without header record get the event's time and identifier
    /// from the raw surface-detector part or the detector headers.
    int Fill(evt::Event* event) const;
    /// As Fill, but what the simulated shower's record can hand over
    /// (its profiles' points) moves into the event instead of being copied:
    /// for a record read once, as an event file reads each entry.
    void HandOver(evt::Event& event);
    /// The reverse of HandOver for an event about to be reset: what this
    /// record handed over and still has room for comes back (its points
    /// then count for nothing, the next read overwrites them), so reading
    /// the next entry into the record makes no new arrays.
    void TakeBack(evt::Event& spent);

    const Header_ROOT* GetHeader() const { return fHeader; }
    bool HasRawEvent() const { return fRawEvent; }
    bool HasShowerRecData() const { return fShowerRecData; }
    bool HasShowerSimData() const { return fShowerSimData; }
    bool HasFEvent() const { return fFEvent; }
    bool HasSEvent() const { return fSEvent; }

  private:
    Event_ROOT(const Event_ROOT&) = delete;
    Event_ROOT& operator=(const Event_ROOT&) = delete;

    void CopyIn(const evt::Event& event);
    /// Copies out all but the simulated shower.
    void FillAllButSimShower(evt::Event& event) const;
    void DeleteParts();
    static void RescueHeader(evt::Event& event);

    NorixEvent* fRawEvent;
    ShowerRecData_ROOT* fShowerRecData;
    ShowerSimData_ROOT* fShowerSimData;
    FEvent_ROOT* fFEvent;
    SEvent_ROOT* fSEvent;
    Header_ROOT* fHeader;

    ClassDefOverride(Event_ROOT, 4)
  };

}

#endif
