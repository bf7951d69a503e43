#ifndef _rawdata_WimbEvent_h_
#define _rawdata_WimbEvent_h_

#include <rawdata/WimbMeteo.h>
#include <rawdata/WimbQuellan.h>
#include <rawdata/WimbStation.h>
#include <rawdata/WimbT3Trigger.h>
#include <rawdata/counted_ptr.h>

#include <TObject.h>

#include <string>
#include <vector>

/**
  One raw surface-detector event as the central data acquisition writes
  it: header, central trigger, weather and stations. Written to files one
  per key.

  Link is shared by copies and is not stored: it is the acquisition's
  in-memory reference to a further event, and what it refers to may be
  shared by, or lead back to, the events that hold it.
*/
class WimbEvent : public TObject {
public:
  WimbEvent();
  WimbEvent(const WimbEvent& other);
  /// Takes the stations, texts and T3 list of `other` instead of copying
  /// them; the rest is copied (Link shared).
  WimbEvent(WimbEvent&& other);
  virtual ~WimbEvent();
  WimbEvent& operator=(const WimbEvent& other);

  /**
    The name under which the event is stored: KeyId, the number of
    error-zero stations and the T3 algorithm, joined by "#" (at most 254
    characters). A KeyId of 0 is first set to Id. The text is in a buffer
    shared by all events that the next call overwrites.
  */
  const char* Key();
  UInt_t numberoferrorzerostation() const { return NErrorZero; }
  WimbMeteo meteo() const { return Meteo; }

  counted_ptr<WimbEvent> Link;
  UInt_t Id;
  /// Number of stations with error code 0.
  UInt_t NErrorZero;
  UChar_t Flag1;
  UChar_t Flag2;
  /// Nonzero: Meteo holds valid weather data.
  UChar_t HasMeteo;
  WimbT3Trigger T3;
  ULong64_t Word1;
  WimbMeteo Meteo;
  WimbQuellan Quellan;
  /// In data-acquisition order.
  std::vector<WimbStation> Stations;
  ULong64_t Word2;
  std::string Text1;
  std::vector<WimbT3Trigger> T3List;
  /// Identifier of the key text; 0 until Key() sets it.
  ULong64_t KeyId;
  std::string Text2;

  ClassDefOverride(WimbEvent, 1)
};

#endif
