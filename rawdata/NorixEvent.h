#ifndef _rawdata_NorixEvent_h_
#define _rawdata_NorixEvent_h_

/// The combined raw data-acquisition event (surface-detector part and eye
/// events); for now only what the event container needs to own one.
class NorixEvent {
public:
  NorixEvent();
  virtual ~NorixEvent();
};

#endif
