#include <sevt/EventTrigger.h>

namespace sevt {

  bool
  EventTrigger::IsFD()
    const
  {
    // eye-triggered events are sent by the eyes' data acquisition, whose
    // sender names all begin with "FD"
    return fSender.compare(0, 2, "FD") == 0;
  }

}
