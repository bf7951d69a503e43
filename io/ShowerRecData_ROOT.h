#ifndef _io_ShowerRecData_ROOT_h_
#define _io_ShowerRecData_ROOT_h_

#include <TObject.h>

namespace evt {
  class ShowerRecData;
}

namespace io {

  class LaserData_ROOT;
  class Point_ROOT;
  class ShowerFRecData_ROOT;
  class ShowerSRecData_ROOT;
  class Vector_ROOT;

  /// Persisted reconstructed shower of an event, with its fluorescence and
  /// surface parts and laser data where the shower has them.
  class ShowerRecData_ROOT : public TObject {
  public:
    ShowerRecData_ROOT();
    /// Copy in; `rec` must not be null.
    ShowerRecData_ROOT(const evt::ShowerRecData* rec);
    virtual ~ShowerRecData_ROOT();

    /// Copy out; parts the record holds are made in `rec`. 0.
    int Fill(evt::ShowerRecData* rec) const;

  private:
    friend struct ShowerRecordTestAccess;

    ShowerRecData_ROOT(const ShowerRecData_ROOT&) = delete;
    ShowerRecData_ROOT& operator=(const ShowerRecData_ROOT&) = delete;

    void CopyIn(const evt::ShowerRecData& rec);

    Double_t fEnergy;
    Double_t fEnergyError;
    Vector_ROOT* fShowerAxis;
    Point_ROOT* fCorePosition;
    ShowerFRecData_ROOT* fShowerFRecData;
    ShowerSRecData_ROOT* fShowerSRecData;
    LaserData_ROOT* fLaserData;

    ClassDefOverride(ShowerRecData_ROOT, 5)
  };

}

#endif
