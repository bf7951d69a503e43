#ifndef _utl_NucleusProperties_h_
#define _utl_NucleusProperties_h_

#include <utl/VParticleProperties.h>

#include <string>

namespace utl {

  /**
     Properties of a nucleus of charge Z and mass number A. Its type code
     is the framework's nucleus code 1000000000 + 1000 Z + A (iron-56 is
     1000026056), which stored files carry. The mass
     is that of Z protons and A - Z neutrons less the binding energy of the
     semi-empirical (Weizsäcker) mass formula.
  */
  class NucleusProperties : public VParticleProperties {
  public:
    /// Needs 0 <= Z <= A and 1 <= A <= 999; raises
    /// NonExistentComponentException otherwise.
    NucleusProperties(unsigned int Z, unsigned int A);

    int GetType() const override { return TypeCode(fZ, fA); }
    std::string GetName() const override;
    double GetMass() const override { return fMass; }

    unsigned int GetChargeNumber() const { return fZ; }
    unsigned int GetMassNumber() const { return fA; }

    /// The type code of the nucleus; invalid Z, A raise
    /// NonExistentComponentException.
    static int TypeCode(unsigned int Z, unsigned int A);
    /// Whether the code has the form of a nucleus code of a valid nucleus.
    static bool IsNucleus(int type);
    static unsigned int ChargeNumber(int type) { return ((type - kNucleusBase) / 1000) % 1000; }
    static unsigned int MassNumber(int type) { return (type - kNucleusBase) % 1000; }

    static constexpr int kNucleusBase = 1000000000;

  private:
    unsigned int fZ;
    unsigned int fA;
    double fMass;
  };

}

#endif
