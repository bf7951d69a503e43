#ifndef _rawdata_NorixEvent_h_
#define _rawdata_NorixEvent_h_

#include <rawdata/TLumvek.h>

#include <TObject.h>

#include <vector>

class WimbEvent;

/**
  A combined raw event of the data acquisition: its 64-bit identifier, the
  raw surface-detector event (owned, or none) and the raw events of the
  eyes that took part. Copies are whole: surface-detector part and eye
  events included.
*/
class NorixEvent : public TObject {
public:
  typedef std::vector<TLumvek> EyeContainer;
  typedef EyeContainer::iterator EyeIterator;
  typedef EyeContainer::const_iterator ConstEyeIterator;

  NorixEvent();
  NorixEvent(const NorixEvent& other);
  virtual ~NorixEvent();
  NorixEvent& operator=(const NorixEvent& other);

  ULong64_t Id() const { return EventId; }
  void SetId(const ULong64_t id) { EventId = id; }

  bool HasSd() const { return SdEvent; }
  /// The surface-detector part; raises utl::NonExistentComponentException
  /// when the event has none.
  WimbEvent& Sd();
  const WimbEvent& Sd() const;
  /// The event's surface-detector part becomes a copy of `sd` (made when
  /// the event has none).
  void PushEvent(const WimbEvent& sd);
  /// The same, taking the stations of `sd` rather than copying them when
  /// the event has no surface-detector part yet.
  void PushEvent(WimbEvent&& sd);

  EyeIterator EyesBegin() { return Eyes.begin(); }
  EyeIterator EyesEnd() { return Eyes.end(); }
  ConstEyeIterator EyesBegin() const { return Eyes.begin(); }
  ConstEyeIterator EyesEnd() const { return Eyes.end(); }
  /// Appends a copy of the eye event.
  void PushEvent(const TLumvek& eye);

private:
  /// Kept and copied, never interpreted.
  UInt_t Flags;
  ULong64_t EventId;
  WimbEvent* SdEvent;
  EyeContainer Eyes;

  ClassDefOverride(NorixEvent, 2)
};

#endif
