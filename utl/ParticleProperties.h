#ifndef _utl_ParticleProperties_h_
#define _utl_ParticleProperties_h_

#include <utl/VParticleProperties.h>

#include <string>

namespace utl {

  /**
     Properties of a particle type. Get hands out one shared object per
     code: the elementary particles of the framework's table, nuclei (codes
     1000000000 + 1000 Z + A, see NucleusProperties), and for any other
     code an object named "unknown" with mass 0, so that particles of codes
     this table lacks can still be carried through.
  */
  class ParticleProperties : public VParticleProperties {
  public:
    ParticleProperties(int type, const std::string& name, double mass);

    int GetType() const override { return fType; }
    std::string GetName() const override { return fName; }
    double GetMass() const override { return fMass; }

    static ParticlePropertiesPtr Get(int type);
    /// Whether the code is one of the table's or a nucleus code.
    static bool IsKnown(int type);

  private:
    int fType;
    std::string fName;
    double fMass;
  };

}

#endif
