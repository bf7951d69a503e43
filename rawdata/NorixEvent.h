#ifndef _rawdata_NorixEvent_h_
#define _rawdata_NorixEvent_h_

#include <TObject.h>

/// The combined raw data-acquisition event (surface-detector part and eye
/// events); for now only what the event container needs to own one, and
/// the class description the native event file streams it with.
class NorixEvent : public TObject {
public:
  NorixEvent();
  virtual ~NorixEvent();

  ClassDefOverride(NorixEvent, 1)
};

#endif
