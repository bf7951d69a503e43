#include <evt/LaserData.h>

#include <utl/LameShadowPtr_imp.h>

// the simulated and the reconstructed shower both hold laser data through a
// lame pointer; its out-of-line members live here, once
template class utl::LameShadowPtr<evt::LaserData, utl::ThrowOnZeroDereference>;

namespace evt {

  LaserData::LaserData() :
    fLaserWaveLength(0),
    fPolarizationStatus(false)
  { }

}
