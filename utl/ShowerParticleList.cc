/*
 * Starts a walk over the shower's particles by settling the coordinate system, then the file
 * position.
 */
#include <utl/ShowerParticleList.h>

#include <utl/CoordinateSystemException.h>
#include <utl/VShowerFileParticleIterator.h>

namespace utl {

  ShowerParticleList::ParticleIterator
  ShowerParticleList::ParticlesBegin()
    const
  {
    if (!fFileInterface)
      return ParticlesEnd();
    if (fCoreLocalCS)
      fFileInterface->SetExternalShowerCoordinateSystem(
        fFileInterface->ComputeExternalShowerCoordinateSystem(fCoreLocalCS));
    else if (!fFileInterface->GetExternalShowerCoordinateSystem())
      throw CoordinateSystemException("No coordinate system to place the shower's ground particles in");
    // Both the system and the rewind must come before the iterator is made, because its
    // constructor reads the first particle at once.
    fFileInterface->Rewind();
    return ParticleIterator(*fFileInterface);
  }

}
