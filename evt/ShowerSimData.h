#ifndef _evt_ShowerSimData_h_
#define _evt_ShowerSimData_h_

namespace evt {

  /// The simulated shower of an event; for now only what the event container needs.
  class ShowerSimData {
  };

}

#endif
