#ifndef _io_FEvent_ROOT_h_
#define _io_FEvent_ROOT_h_

#include <TObject.h>

namespace io {

  /// Record of the native event file; its members come with the records
  /// that store this part of the event.
  class FEvent_ROOT : public TObject {
  public:
    FEvent_ROOT() { }
    virtual ~FEvent_ROOT() { }

    ClassDefOverride(FEvent_ROOT, 4)
  };

}

#endif
