#ifndef _io_ShowerRecData_ROOT_h_
#define _io_ShowerRecData_ROOT_h_

#include <TObject.h>

namespace io {

  /// Record of the native event file; its members come with the records
  /// that store this part of the event.
  class ShowerRecData_ROOT : public TObject {
  public:
    ShowerRecData_ROOT() { }
    virtual ~ShowerRecData_ROOT() { }

    ClassDefOverride(ShowerRecData_ROOT, 5)
  };

}

#endif
