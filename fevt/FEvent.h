#ifndef _fevt_FEvent_h_
#define _fevt_FEvent_h_

namespace fevt {

  /// The fluorescence-detector event of an event; for now only what the event container needs.
  class FEvent {
  };

}

#endif
