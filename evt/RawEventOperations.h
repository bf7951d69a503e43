#ifndef _evt_RawEventOperations_h_
#define _evt_RawEventOperations_h_

class NorixEvent;

namespace evt {

  /**
    How events make, copy and release their raw part. The raw event's class
    belongs to the raw-data library, which is built on top of the framework
    types; it installs these operations when it is loaded, so that the event
    container never needs the raw event's definition.
  */
  struct RawEventOperations {
    NorixEvent* (*fMake)();
    NorixEvent* (*fCopy)(const NorixEvent&);
    void (*fRelease)(NorixEvent*);
  };

  void SetRawEventOperations(const RawEventOperations& operations);

  /// The installed operations; raises utl::NorixException when the raw-data
  /// library is not part of the program.
  const RawEventOperations& GetRawEventOperations();

}

#endif
