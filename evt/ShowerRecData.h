#ifndef _evt_ShowerRecData_h_
#define _evt_ShowerRecData_h_

namespace evt {

  /// The reconstructed shower of an event; for now only what the event container needs.
  class ShowerRecData {
  };

}

#endif
