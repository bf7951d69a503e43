/*
 * Turns type codes into shared property objects. A fixed table fills a map on first use; Get
 * searches that map, adds nuclei to it as they are asked for, and answers other codes with a
 * massless "unknown" object that it does not keep. IsKnown tells the two outcomes apart, using the
 * table and the nucleus test but not the map. The map is shared by all callers, and Get may write
 * to it.
 */
#include <utl/ParticleProperties.h>

#include <utl/NucleusProperties.h>

#include <map>

namespace utl {

  namespace {

    // The table lists masses in MeV; this factor stores them in eV, the unit Particle uses for its
    // energies.
    constexpr double kMeV = 1e6;

    // One row of the table. The name points to a string literal and is copied into a std::string
    // when the map is filled.
    struct Entry {
      int fType;
      const char* fName;
      double fMass;
    };

    // masses from the Particle Data Group's tables
    const Entry kTable[] = {
      { 0, "undefined", 0 },
      { 11, "e-", 0.51099895 * kMeV }, { -11, "e+", 0.51099895 * kMeV },
      { 12, "nu_e", 0 }, { -12, "anti_nu_e", 0 },
      { 13, "mu-", 105.6583755 * kMeV }, { -13, "mu+", 105.6583755 * kMeV },
      { 14, "nu_mu", 0 }, { -14, "anti_nu_mu", 0 },
      { 15, "tau-", 1776.86 * kMeV }, { -15, "tau+", 1776.86 * kMeV },
      { 16, "nu_tau", 0 }, { -16, "anti_nu_tau", 0 },
      { 22, "gamma", 0 },
      { 111, "pi0", 134.9768 * kMeV },
      { 113, "rho0", 775.26 * kMeV },
      { 211, "pi+", 139.57039 * kMeV }, { -211, "pi-", 139.57039 * kMeV },
      { 213, "rho+", 775.11 * kMeV }, { -213, "rho-", 775.11 * kMeV },
      { 221, "eta", 547.862 * kMeV },
      { 223, "omega", 782.66 * kMeV },
      { 130, "kaon0L", 497.611 * kMeV }, { 310, "kaon0S", 497.611 * kMeV },
      { 321, "kaon+", 493.677 * kMeV }, { -321, "kaon-", 493.677 * kMeV },
      { 1114, "delta-", 1232 * kMeV }, { 2114, "delta0", 1232 * kMeV },
      { 2214, "delta+", 1232 * kMeV }, { 2224, "delta++", 1232 * kMeV },
      { 3122, "lambda", 1115.683 * kMeV }, { -3122, "anti_lambda", 1115.683 * kMeV },
      { 3222, "sigma+", 1189.37 * kMeV }, { -3222, "anti_sigma+", 1189.37 * kMeV },
      { 3212, "sigma0", 1192.642 * kMeV }, { -3212, "anti_sigma0", 1192.642 * kMeV },
      { 3112, "sigma-", 1197.449 * kMeV }, { -3112, "anti_sigma-", 1197.449 * kMeV },
      { 3322, "xi0", 1314.86 * kMeV }, { -3322, "anti_xi0", 1314.86 * kMeV },
      { 3312, "xi-", 1321.71 * kMeV }, { -3312, "anti_xi-", 1321.71 * kMeV },
      { 3334, "omega-", 1672.45 * kMeV }, { -3334, "anti_omega-", 1672.45 * kMeV },
      { 2112, "neutron", 939.56542052 * kMeV }, { -2112, "anti_neutron", 939.56542052 * kMeV },
      { 2212, "proton", 938.27208816 * kMeV }, { -2212, "anti_proton", 938.27208816 * kMeV },
      // the short-lived and heavy hadrons that shower simulations record as
      // mothers of muons
      { 331, "eta_prime", 957.78 * kMeV }, { 333, "phi", 1019.461 * kMeV },
      { -1114, "anti_delta-", 1232 * kMeV }, { -2114, "anti_delta0", 1232 * kMeV },
      { -2214, "anti_delta+", 1232 * kMeV }, { -2224, "anti_delta++", 1232 * kMeV },
      { 313, "kaon_star0", 895.55 * kMeV }, { -313, "anti_kaon_star0", 895.55 * kMeV },
      { 323, "kaon_star+", 891.67 * kMeV }, { -323, "kaon_star-", 891.67 * kMeV },
      { 421, "D0", 1864.84 * kMeV }, { -421, "anti_D0", 1864.84 * kMeV },
      { 411, "D+", 1869.66 * kMeV }, { -411, "D-", 1869.66 * kMeV },
      { 431, "Ds+", 1968.35 * kMeV }, { -431, "Ds-", 1968.35 * kMeV },
      { 423, "D_star0", 2006.85 * kMeV }, { -423, "anti_D_star0", 2006.85 * kMeV },
      { 413, "D_star+", 2010.26 * kMeV }, { -413, "D_star-", 2010.26 * kMeV },
      { 433, "Ds_star+", 2112.2 * kMeV }, { -433, "Ds_star-", 2112.2 * kMeV },
      { 441, "eta_c", 2984.1 * kMeV }, { 443, "J/psi", 3096.9 * kMeV },
      { 4122, "lambda_c+", 2286.46 * kMeV }, { -4122, "anti_lambda_c+", 2286.46 * kMeV },
      { 4232, "xi_c+", 2467.71 * kMeV }, { -4232, "anti_xi_c+", 2467.71 * kMeV },
      { 4132, "xi_c0", 2470.44 * kMeV }, { -4132, "anti_xi_c0", 2470.44 * kMeV },
      { 4222, "sigma_c++", 2453.97 * kMeV }, { -4222, "anti_sigma_c++", 2453.97 * kMeV },
      { 4212, "sigma_c+", 2452.65 * kMeV }, { -4212, "anti_sigma_c+", 2452.65 * kMeV },
      { 4112, "sigma_c0", 2453.75 * kMeV }, { -4112, "anti_sigma_c0", 2453.75 * kMeV },
      { 4322, "xi'_c+", 2578.2 * kMeV }, { -4322, "anti_xi'_c+", 2578.2 * kMeV },
      { 4312, "xi'_c0", 2578.7 * kMeV }, { -4312, "anti_xi'_c0", 2578.7 * kMeV },
      { 4332, "omega_c0", 2695.2 * kMeV }, { -4332, "anti_omega_c0", 2695.2 * kMeV },
      { 4224, "sigma*_c++", 2518.41 * kMeV }, { -4224, "anti_sigma*_c++", 2518.41 * kMeV },
      { 4214, "sigma*_c+", 2517.4 * kMeV }, { -4214, "anti_sigma*_c+", 2517.4 * kMeV },
      { 4114, "sigma*_c0", 2518.48 * kMeV }, { -4114, "anti_sigma*_c0", 2518.48 * kMeV },
      { 511, "B0", 5279.72 * kMeV }, { -511, "anti_B0", 5279.72 * kMeV },
      { 521, "B+", 5279.41 * kMeV }, { -521, "B-", 5279.41 * kMeV },
      { 531, "Bs0", 5366.93 * kMeV }, { -531, "anti_Bs0", 5366.93 * kMeV },
      { 541, "Bc+", 6274.47 * kMeV }, { -541, "Bc-", 6274.47 * kMeV },
      { 5122, "lambda_b0", 5619.6 * kMeV }, { -5122, "anti_lambda_b0", 5619.6 * kMeV },
      { 5112, "sigma_b-", 5815.64 * kMeV }, { -5112, "anti_sigma_b-", 5815.64 * kMeV },
      { 5222, "sigma_b+", 5810.56 * kMeV }, { -5222, "anti_sigma_b+", 5810.56 * kMeV },
      { 5232, "xi_b0", 5791.9 * kMeV }, { -5232, "anti_xi_b0", 5791.9 * kMeV },
      { 5132, "xi_b-", 5797 * kMeV }, { -5132, "anti_xi_b-", 5797 * kMeV },
      { 5332, "omega_b-", 6045.8 * kMeV }, { -5332, "anti_omega_b-", 6045.8 * kMeV }
    };

    // Holds shared pointers, so particles of one listed type refer to the same object as the map
    // does.
    typedef std::map<int, ParticlePropertiesPtr> Cache;

    // The map is built during the first call, so static objects that ask for properties while
    // being initialised find it filled, whatever their order.
    Cache&
    GetCache()
    {
      // Never destroyed: particles held by static objects may still ask.
      static Cache* const cache = [] {
        Cache* const c = new Cache;
        // Assignment by key means that a code listed twice would keep its later row, so each code
        // should have one row.
        for (const Entry& e : kTable)
          (*c)[e.fType] = std::make_shared<ParticleProperties>(e.fType, e.fName, e.fMass);
        return c;
      }();
      return *cache;
    }

  }


  // Stores the values as given: the type is not compared with the table, and the mass must already
  // be in eV.
  ParticleProperties::ParticleProperties(const int type, const std::string& name, const double mass) :
    fType(type),
    fName(name),
    fMass(mass)
  { }


  // Never returns an empty pointer. Code 22 finds its table entry; 1000026056 misses the first
  // time, is built with Z = 26 and A = 56, and is found from then on; 12345 gives a new "unknown"
  // object at each call, which still reports type 12345. Compare types, therefore, and not
  // pointers.
  ParticlePropertiesPtr
  ParticleProperties::Get(const int type)
  {
    Cache& cache = GetCache();
    // Searches with find because operator[] would insert an empty pointer for a missing code,
    // which the next call would then return.
    const Cache::const_iterator it = cache.find(type);
    if (it != cache.end())
      return it->second;
    // Codes read from damaged files may take any value: only the bounded
    // set of nuclei is kept.
    if (!NucleusProperties::IsNucleus(type))
      return std::make_shared<ParticleProperties>(type, "unknown", 0);
    // The constructor's own check cannot raise here, since IsNucleus has just accepted the same Z
    // and A.
    const ParticlePropertiesPtr made =
      std::make_shared<NucleusProperties>(NucleusProperties::ChargeNumber(type),
                                          NucleusProperties::MassNumber(type));
    // Stored only once the object exists, so a failed construction leaves no empty entry. With A
    // up to 999 and Z from 0 to A, at most 500499 nuclei can be added.
    cache[type] = made;
    return made;
  }


  // True for codes to which Get gives real properties, and also for 0, because "undefined" has a
  // row of its own.
  bool
  ParticleProperties::IsKnown(const int type)
  {
    if (NucleusProperties::IsNucleus(type))
      return true;
    // Walks the table and not the map, so asking about a code neither builds the map nor adds to
    // it; the cost is a linear search.
    for (const Entry& e : kTable)
      if (e.fType == type)
        return true;
    return false;
  }

}
