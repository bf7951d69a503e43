#ifndef _utl_VShowerFileParticleIterator_h_
#define _utl_VShowerFileParticleIterator_h_

#include <utl/CoordinateSystemPtr.h>

namespace utl {

  class Particle;
  class ShowerParticleIterator;

  /**
     Interface through which a shower's ground-particle list reads the
     particles from a simulation file only when they are walked.
     Implementations place their particles in the external shower
     coordinate system, the system of the file's positions and directions.
  */
  class VShowerFileParticleIterator {
  public:
    VShowerFileParticleIterator() : fAssociatedIterator(nullptr) { }
    VShowerFileParticleIterator(const VShowerFileParticleIterator& other) :
      fAssociatedIterator(other.fAssociatedIterator),
      fExternalShowerCS(other.fExternalShowerCS) { }
    VShowerFileParticleIterator&
    operator=(const VShowerFileParticleIterator& other)
    {
      fAssociatedIterator = other.fAssociatedIterator;
      fExternalShowerCS = other.fExternalShowerCS;
      return *this;
    }
    virtual ~VShowerFileParticleIterator() { }

    /// The next particle, held by the iterator and valid until the next
    /// call, or null when the shower has no more.
    virtual Particle* GetOneParticle() = 0;
    /// Start again with the shower's first particle.
    virtual void Rewind() = 0;
    /// The system of the file's positions and directions, derived from cs.
    virtual CoordinateSystemPtr ComputeExternalShowerCoordinateSystem(const CoordinateSystemPtr& cs) = 0;

    void SetExternalShowerCoordinateSystem(const CoordinateSystemPtr& cs);
    /// (inline: readers ask for it once a particle)
    const CoordinateSystemPtr& GetExternalShowerCoordinateSystem() const { return fExternalShowerCS; }

    /// The list iterator currently walking this file, if any.
    const ShowerParticleIterator* GetAssociatedIterator() const { return fAssociatedIterator; }
    void SetAssociatedIterator(const ShowerParticleIterator* it) { fAssociatedIterator = it; }

  private:
    const ShowerParticleIterator* fAssociatedIterator;
    CoordinateSystemPtr fExternalShowerCS;
  };

}

#endif
