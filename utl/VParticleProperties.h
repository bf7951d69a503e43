#ifndef _utl_VParticleProperties_h_
#define _utl_VParticleProperties_h_

#include <memory>
#include <string>

namespace utl {

  /// What is known about a kind of particle: its type code, name and mass
  /// (in the framework's energy unit, eV).
  class VParticleProperties {
  public:
    virtual ~VParticleProperties() { }
    virtual int GetType() const = 0;
    virtual std::string GetName() const = 0;
    virtual double GetMass() const = 0;
  };

  typedef std::shared_ptr<const VParticleProperties> ParticlePropertiesPtr;

}

#endif
