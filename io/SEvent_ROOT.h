#ifndef _io_SEvent_ROOT_h_
#define _io_SEvent_ROOT_h_

#include <TObject.h>

namespace io {

  /// Record of the native event file; its members come with the records
  /// that store this part of the event.
  class SEvent_ROOT : public TObject {
  public:
    SEvent_ROOT() { }
    virtual ~SEvent_ROOT() { }

    ClassDefOverride(SEvent_ROOT, 5)
  };

}

#endif
