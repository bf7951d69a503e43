#ifndef _sevt_SEvent_h_
#define _sevt_SEvent_h_

namespace sevt {

  /// The surface-detector event of an event; for now only what the event container needs.
  class SEvent {
  };

}

#endif
