#include <io/CorsikaUtilities.h>
#include <io/CorsikaIOException.h>

#include <utl/ErrorLogger.h>
#include <utl/GeometryUtilities.h>
#include <utl/Particle.h>

#include <sstream>

using namespace std;

namespace io {

  namespace Corsika {

    namespace {

      // Codes of particles, as opposed to nuclei (mass number times 100
      // plus charge), lie below this.
      const int kTableSize = 200;

      // Codes below 200 are looked up on every particle of a file, so they
      // live in a flat table made once rather than in a search structure.
      struct CodeTable {
        int fPDG[kTableSize];
        bool fFilled[kTableSize];

        CodeTable() :
          fPDG(),
          fFilled()
        {
          // CORSIKA's particle codes (its user guide's table of particle
          // identifications) with the PDG codes of the same particles
          static const int pairs[][2] = {
            { 1, 22 }, { 2, -11 }, { 3, 11 }, { 5, -13 }, { 6, 13 }, { 7, 111 },
            { 8, 211 }, { 9, -211 }, { 10, 130 }, { 11, 321 }, { 12, -321 },
            { 13, 2112 }, { 14, 2212 }, { 15, -2212 }, { 16, 310 }, { 17, 221 },
            { 18, 3122 }, { 19, 3222 }, { 20, 3212 }, { 21, 3112 }, { 22, 3322 },
            { 23, 3312 }, { 24, 3334 }, { 25, -2112 }, { 26, -3122 }, { 27, -3222 },
            { 28, -3212 }, { 29, -3112 }, { 30, -3322 }, { 31, -3312 }, { 32, -3334 },
            // eta', phi
            { 48, 331 }, { 49, 333 },
            { 50, 223 }, { 51, 113 }, { 52, 213 }, { 53, -213 }, { 54, 2224 },
            { 55, 2214 }, { 56, 2114 }, { 57, 1114 },
            // anti-Delta--, -, 0, +; K*0, K*+, K*-, anti-K*0
            { 58, -2224 }, { 59, -2214 }, { 60, -2114 }, { 61, -1114 },
            { 62, 313 }, { 63, 323 }, { 64, -323 }, { 65, -313 },
            { 66, 12 }, { 67, -12 }, { 68, 14 }, { 69, -14 },
            // eta by decay channel
            { 71, 221 }, { 72, 221 }, { 73, 221 }, { 74, 221 },
            // D0, D+, D-, anti-D0, Ds+, Ds-, eta_c, D*0, D*+, D*-, anti-D*0,
            // Ds*+, Ds*-, J/psi
            { 116, 421 }, { 117, 411 }, { 118, -411 }, { 119, -421 }, { 120, 431 },
            { 121, -431 }, { 122, 441 }, { 123, 423 }, { 124, 413 }, { 125, -413 },
            { 126, -423 }, { 127, 433 }, { 128, -433 }, { 130, 443 },
            // tau+, tau-, nu_tau, anti-nu_tau
            { 131, -15 }, { 132, 15 }, { 133, 16 }, { 134, -16 },
            // Lambda_c+, Xi_c+, Xi_c0, Sigma_c++, +, 0, Xi'_c+, Xi'_c0,
            // Omega_c0 and their antiparticles
            { 137, 4122 }, { 138, 4232 }, { 139, 4132 }, { 140, 4222 }, { 141, 4212 },
            { 142, 4112 }, { 143, 4322 }, { 144, 4312 }, { 145, 4332 },
            { 149, -4122 }, { 150, -4232 }, { 151, -4132 }, { 152, -4222 }, { 153, -4212 },
            { 154, -4112 }, { 155, -4322 }, { 156, -4312 }, { 157, -4332 },
            // Sigma*_c++, +, 0 and their antiparticles
            { 161, 4224 }, { 162, 4214 }, { 163, 4114 },
            { 171, -4224 }, { 172, -4214 }, { 173, -4114 },
            // B0, B+, B-, anti-B0, Bs0, anti-Bs0, Bc+, Bc-, Lambda_b0, Sigma_b-,
            // Sigma_b+, Xi_b0, Xi_b-, Omega_b- and the antibaryons
            { 176, 511 }, { 177, 521 }, { 178, -521 }, { 179, -511 }, { 180, 531 },
            { 181, -531 }, { 182, 541 }, { 183, -541 }, { 184, 5122 }, { 185, 5112 },
            { 186, 5222 }, { 187, 5232 }, { 188, 5132 }, { 189, 5332 },
            { 190, -5122 }, { 191, -5112 }, { 192, -5222 }, { 193, -5232 }, { 194, -5132 },
            { 195, -5332 }
          };
          for (const auto& p : pairs)
            Insert(p[0], p[1]);
        }

        void
        Insert(const int code, const int pdg)
        {
          if (fFilled[code]) {
            ostringstream msg;
            msg << "Cannot insert pair (" << code << ", " << pdg << ") into CorsikaToPDG map.";
            LOG_ERROR(msg);
            throw CorsikaIOException(msg.str());
          }
          fFilled[code] = true;
          fPDG[code] = pdg;
        }
      };


      const CodeTable&
      GetCodeTable()
      {
        static const CodeTable table;
        return table;
      }

    }


    int
    CorsikaToPDG(const int code)
    {
      if (code < 0)
        return 0;
      if (code < kTableSize)
        return GetCodeTable().fPDG[code];
      if (code <= 9899) {
        const int a = code / 100;
        const int z = code % 100;
        if (z >= 1 && z <= a)
          return utl::Particle::NucleusCode(z, a);
      }
      return 0;
    }


    double
    CorsikaAzimuthToNorix(const double corsikaAzimuth)
    {
      return utl::GeometryUtilities::NormalizeAngle(corsikaAzimuth + 1.5707963267948966 -
                                                    kMagneticFieldDeclination);
    }

  }

}
