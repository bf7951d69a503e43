#ifndef _utl_ShowerParticleList_h_
#define _utl_ShowerParticleList_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/ShowerParticleIterator.h>

namespace utl {

  class VShowerFileParticleIterator;

  /**
     The particles of a simulated shower that reach the ground, read through
     a file interface only when walked. The list does not own the
     interface: the simulation file object that made it does, and the
     particles can be walked only while that object lives.
  */
  class ShowerParticleList {
  public:
    typedef ShowerParticleIterator ParticleIterator;

    ShowerParticleList() : fFileInterface(nullptr) { }
    explicit ShowerParticleList(VShowerFileParticleIterator* fileInterface) :
      fFileInterface(fileInterface) { }
    virtual ~ShowerParticleList() { }

    void SetFileInterface(VShowerFileParticleIterator* fileInterface) { fFileInterface = fileInterface; }
    VShowerFileParticleIterator* GetFileInterface() const { return fFileInterface; }
    bool HasFileInterface() const { return fFileInterface; }

    /// The core's local system; when set, each walk first hands the file
    /// interface the external shower system it derives from it.
    void SetCoreLocalCoordinateSystem(const CoordinateSystemPtr& cs) { fCoreLocalCS = cs; }
    const CoordinateSystemPtr& GetCoreLocalCoordinateSystem() const { return fCoreLocalCS; }

    /// Rewinds the file and starts a new walk; without a file interface the
    /// list is empty. With neither a core system set nor an external
    /// system in the interface, raises CoordinateSystemException.
    ParticleIterator ParticlesBegin() const;
    ParticleIterator ParticlesEnd() const { return ParticleIterator(); }

  private:
    VShowerFileParticleIterator* fFileInterface;
    CoordinateSystemPtr fCoreLocalCS;
  };

}

#endif
