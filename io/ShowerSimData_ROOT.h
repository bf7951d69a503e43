#ifndef _io_ShowerSimData_ROOT_h_
#define _io_ShowerSimData_ROOT_h_

#include <TObject.h>

namespace io {

  /// Record of the native event file; its members come with the records
  /// that store this part of the event.
  class ShowerSimData_ROOT : public TObject {
  public:
    ShowerSimData_ROOT() { }
    virtual ~ShowerSimData_ROOT() { }

    ClassDefOverride(ShowerSimData_ROOT, 12)
  };

}

#endif
