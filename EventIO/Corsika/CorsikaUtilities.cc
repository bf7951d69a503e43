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

      const int kTableSize = 100;

      // Codes below 100 are looked up on every particle of a file, so they
      // live in a flat table made once rather than in a search structure.
      struct CodeTable {
        int fPDG[kTableSize];
        bool fFilled[kTableSize];

        CodeTable() :
          fPDG(),
          fFilled()
        {
          static const int pairs[][2] = {
            { 1, 22 }, { 2, -11 }, { 3, 11 }, { 5, -13 }, { 6, 13 }, { 7, 111 },
            { 8, 211 }, { 9, -211 }, { 10, 130 }, { 11, 321 }, { 12, -321 },
            { 13, 2112 }, { 14, 2212 }, { 15, -2212 }, { 16, 310 }, { 17, 221 },
            { 18, 3122 }, { 19, 3222 }, { 20, 3212 }, { 21, 3112 }, { 22, 3322 },
            { 23, 3312 }, { 24, 3332 }, { 25, -2112 }, { 26, -3122 }, { 27, -3222 },
            { 28, -3212 }, { 29, -3112 }, { 30, -3322 }, { 31, -3312 }, { 32, -3332 },
            { 50, 223 }, { 51, 113 }, { 52, 213 }, { 53, -213 }, { 54, 2224 },
            { 55, 2214 }, { 56, 2114 }, { 57, 1114 }, { 66, 12 }, { 67, -12 },
            { 68, 14 }, { 69, -14 }, { 71, 221 }, { 72, 221 }, { 73, 221 }, { 74, 221 }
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


      // Codes 100 to 199 are not nuclei (mass number 1); of them CORSIKA
      // uses only the tau family.
      int
      TauCode(const int code)
      {
        switch (code) {
        case 131: return -15;   // tau+
        case 132: return 15;    // tau-
        case 133: return 16;    // nu_tau
        case 134: return -16;   // anti-nu_tau
        default: return 0;
        }
      }

    }


    int
    CorsikaToPDG(const int code)
    {
      if (code < 0)
        return 0;
      if (code < kTableSize)
        return GetCodeTable().fPDG[code];
      if (code < 200)
        return TauCode(code);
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
