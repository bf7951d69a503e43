#ifndef _io_LaserData_ROOT_h_
#define _io_LaserData_ROOT_h_

#include <io/Vector_ROOT.h>

#include <TObject.h>

namespace evt {
  class LaserData;
}

namespace io {

  /// Persisted laser-shot data of a simulated or reconstructed shower.
  class LaserData_ROOT : public TObject {
  public:
    LaserData_ROOT();
    /// Copy in; `laser` must not be null.
    LaserData_ROOT(const evt::LaserData* laser);
    virtual ~LaserData_ROOT() { }

    /// Copy out; 0.
    int Fill(evt::LaserData* laser) const;

  private:
    Double_t fLaserWavelength;
    Bool_t fPolarizationStatus;
    Vector_ROOT fPolarizationVector;

    ClassDefOverride(LaserData_ROOT, 1)
  };

}

#endif
