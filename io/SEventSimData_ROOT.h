/*
 * Moves the simulated triggers between the framework's event and a ROOT array held by pointer.
 */
#ifndef _io_SEventSimData_ROOT_h_
#define _io_SEventSimData_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace sevt {
  class SEventSimData;
}

namespace io {

  /// Persisted simulated central triggers of the surface-detector event.
  class SEventSimData_ROOT : public TObject {
  public:
    // ROOT runs this constructor before it reads the members, so the pointer must start null, not
    // at a random address.
    SEventSimData_ROOT() : fT3s(nullptr) { }
    SEventSimData_ROOT(const sevt::SEventSimData* simData);
    virtual ~SEventSimData_ROOT();

    /// Appends the stored triggers; 0.
    int Fill(sevt::SEventSimData* simData) const;

  private:
    SEventSimData_ROOT(const SEventSimData_ROOT&) = delete;
    SEventSimData_ROOT& operator=(const SEventSimData_ROOT&) = delete;

    TObjArray* fT3s;

    ClassDefOverride(SEventSimData_ROOT, 1)
  };

}

#endif
