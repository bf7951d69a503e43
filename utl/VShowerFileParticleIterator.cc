/*
 * Replaces the stored coordinate system, which GetExternalShowerCoordinateSystem then returns by
 * reference.
 */
#include <utl/VShowerFileParticleIterator.h>

namespace utl {

  void
  VShowerFileParticleIterator::SetExternalShowerCoordinateSystem(const CoordinateSystemPtr& cs)
  {
    fExternalShowerCS = cs;
  }

}
