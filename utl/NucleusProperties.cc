/*
 * Derives a nucleus's mass, name and type code from Z and A. The constructor checks the pair and
 * computes the mass once; TypeCode repeats the check because it can be called without an object.
 * IsNucleus goes the other way, unpacking a code and testing the result without raising.
 */
#include <utl/NucleusProperties.h>

#include <utl/NonExistentComponentException.h>

#include <cmath>
#include <sstream>

namespace utl {

  namespace {

    // Indexed by Z, so the order matters: entry 0 is the neutron and entry 26 is Fe.
    const char* const kElements[] = {
      "n", "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S",
      "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
      "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
      "In", "Sn", "Sb", "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
      "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt", "Au", "Hg",
      "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U", "Np", "Pu", "Am", "Cm",
      "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn",
      "Nh", "Fl", "Mc", "Lv", "Ts", "Og"
    };
    const unsigned int kNElements = sizeof(kElements) / sizeof(kElements[0]);

    constexpr double kMeV = 1e6;
    constexpr double kProtonMass = 938.27208816 * kMeV;
    constexpr double kNeutronMass = 939.56542052 * kMeV;

    // A stays within the three decimal digits it has in the type code, and Z <= A keeps A - Z from
    // wrapping around as an unsigned number.
    bool
    ValidNucleus(const unsigned int Z, const unsigned int A)
    {
      return A >= 1 && A <= 999 && Z <= A;
    }

    double
    BindingEnergy(const unsigned int Z, const unsigned int A)
    {
      if (A < 2)
        return 0;
      const double a = A;
      const double z = Z;
      const double n = a - z;
      // Volume, surface, Coulomb and asymmetry terms in MeV, with the pairing term added below.
      // Iron-56 comes to about 495 MeV.
      double b = 15.75 * a - 17.8 * std::pow(a, 2. / 3) - 0.711 * z * (z - 1) / std::cbrt(a) -
                 23.7 * (n - z) * (n - z) / a;
      const unsigned int N = A - Z;
      if (Z % 2 == 0 && N % 2 == 0)
        b += 11.18 / std::sqrt(a);
      else if (Z % 2 == 1 && N % 2 == 1)
        b -= 11.18 / std::sqrt(a);
      // the formula fails for the lightest nuclei; never let it add mass
      return b > 0 ? b * kMeV : 0;
    }

    void
    Refuse(const unsigned int Z, const unsigned int A)
    {
      std::ostringstream msg;
      msg << "No nucleus with Z = " << Z << " and A = " << A;
      throw NonExistentComponentException(msg.str());
    }

  }


  NucleusProperties::NucleusProperties(const unsigned int Z, const unsigned int A) :
    fZ(Z),
    fA(A),
    fMass(0)
  {
    if (!ValidNucleus(Z, A))
      Refuse(Z, A);
    fMass = Z * kProtonMass + (A - Z) * kNeutronMass - BindingEnergy(Z, A);
  }


  std::string
  NucleusProperties::GetName()
    const
  {
    std::ostringstream name;
    // Iron-56 gives Fe56; beyond the table, Z = 120 and A = 300 give Z120_300.
    if (fZ < kNElements)
      name << kElements[fZ];
    else
      name << 'Z' << fZ << '_';
    name << fA;
    return name.str();
  }


  int
  NucleusProperties::TypeCode(const unsigned int Z, const unsigned int A)
  {
    if (!ValidNucleus(Z, A))
      Refuse(Z, A);
    return kNucleusBase + 1000 * int(Z) + int(A);
  }


  bool
  NucleusProperties::IsNucleus(const int type)
  {
    // Without the upper bound 1001001001 would pass as Z = 1, A = 1, because ChargeNumber drops
    // the higher digits.
    if (type < kNucleusBase || type >= kNucleusBase + 1000000)
      return false;
    return ValidNucleus(ChargeNumber(type), MassNumber(type));
  }

}
