/*
 * Joins the combined energy, core and axis of a reconstructed shower with up to three optional
 * parts: fluorescence, surface and laser data. The parts start absent and come into being through
 * their Make calls. The header gets by with forward declarations, so code that only passes the
 * shower around need not include the parts, while code that uses a part's members must include
 * that part's header.
 */
#ifndef _evt_ShowerRecData_h_
#define _evt_ShowerRecData_h_

#include <utl/LameShadowPtr.h>
#include <utl/Point.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Vector.h>

namespace evt {
  class LaserData;
  class ShowerFRecData;
  class ShowerSRecData;
}

// instantiated once each, in the source file of the part
extern template class utl::LameShadowPtr<evt::LaserData, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<evt::ShowerFRecData, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<evt::ShowerSRecData, utl::ThrowOnZeroDereference>;

namespace evt {

  /// The event's reconstructed shower with its fluorescence and surface reconstructions
  class ShowerRecData {
  public:
    ShowerRecData();

    double GetEnergy() const { return fEnergy; }
    double GetEnergyError() const { return fEnergyError; }
    // Sets only the energy of the combined shower; the energies inside the fluorescence and
    // surface parts are separate values and are not brought into line with it.
    void SetEnergy(const double energy, const double error) { fEnergy = energy; fEnergyError = error; }

    const utl::Point& GetCorePosition() const { return fCorePosition; }
    void SetCorePosition(const utl::Point& core) { fCorePosition = core; }

    const utl::Vector& GetAxis() const { return fShowerAxis; }
    void SetAxis(const utl::Vector& axis) { fShowerAxis = axis; }

    // Check this before GetFRecShower, which dereferences a pointer that is empty until
    // MakeFRecShower runs.
    bool HasFRecShower() const { return fShowerFRecData; }
    ShowerFRecData& GetFRecShower() { return *fShowerFRecData; }
    const ShowerFRecData& GetFRecShower() const { return *fShowerFRecData; }
    void MakeFRecShower();

    bool HasSRecShower() const { return fShowerSRecData; }
    ShowerSRecData& GetSRecShower() { return *fShowerSRecData; }
    const ShowerSRecData& GetSRecShower() const { return *fShowerSRecData; }
    void MakeSRecShower();

    bool HasLaserData() const { return fLaserData; }
    LaserData& GetLaserData() { return *fLaserData; }
    const LaserData& GetLaserData() const { return *fLaserData; }
    void MakeLaserData();

  private:
    double fEnergy;
    double fEnergyError;
    utl::Vector fShowerAxis;
    utl::Point fCorePosition;
    utl::LameShadowPtr<ShowerFRecData, utl::ThrowOnZeroDereference> fShowerFRecData;
    utl::LameShadowPtr<ShowerSRecData, utl::ThrowOnZeroDereference> fShowerSRecData;
    utl::LameShadowPtr<LaserData, utl::ThrowOnZeroDereference> fLaserData;
  };

}

#endif
