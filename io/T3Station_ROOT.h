#ifndef _io_T3Station_ROOT_h_
#define _io_T3Station_ROOT_h_

#include <TObject.h>

namespace io {

  /// A station taking part in a simulated central trigger: its id and its
  /// time offset and window in the framework's time unit.
  class T3Station_ROOT : public TObject {
  public:
    T3Station_ROOT() : fId(0), fOffset(0), fWindow(0) { }
    T3Station_ROOT(const int id, const double offset, const double window) :
      fId(id), fOffset(offset), fWindow(window) { }
    virtual ~T3Station_ROOT() { }

    int GetId() const { return fId; }
    double GetOffset() const { return fOffset; }
    double GetWindow() const { return fWindow; }

  private:
    int fId;
    double fOffset;
    double fWindow;

    ClassDefOverride(T3Station_ROOT, 1)
  };

}

#endif
