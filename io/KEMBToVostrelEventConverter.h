#ifndef _io_KEMBToVostrelEventConverter_h_
#define _io_KEMBToVostrelEventConverter_h_

class WimbEvent;

namespace sevt {
  class StationGPSData;
}

namespace evt {

  class Event;

  /**
    Fills the event's surface-detector part from a raw surface-detector
    event: header, central trigger, weather and every station with its
    trigger, GPS, calibration, PMT quality, calibration histograms and
    FADC traces. Missing parts are made; existing stations and parts are
    overwritten field by field, nothing is removed. The event identifier
    gains "sd_" and the raw identifier; the event time becomes the time of
    the central trigger.

    Stations unknown to the detector description are left out, and
    repeated stations with an error code are skipped; both are reported as
    warnings.
  */
  void ConvertWimbToEvent(Event& event, const WimbEvent& raw);

  /// ConvertWimbToEvent(event, raw).
  Event& operator<<(Event& event, const WimbEvent& raw);

}

namespace io {

  /**
    Sets the corrected nanosecond of a station's GPS data from its tick, the
    clock count of the next second (Next100), the ST values and the offset
    (its low 16 bits, in units of 0.01 ns), 100 ns less when the tick fall
    equals the tick. A Next100 of 0 gives no nanosecond: the corrected
    nanosecond is left as it was and a warning is logged.
  */
  void ApplyTimeCorrection(sevt::StationGPSData& gps);

}

#endif
