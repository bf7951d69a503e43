#include <io/AiresUtilities.h>

#include <utl/ErrorLogger.h>
#include <utl/GeometryUtilities.h>
#include <utl/NucleusProperties.h>
#include <utl/Particle.h>

#include <sstream>

using namespace std;

namespace io {

  namespace Aires {

    double kMagneticFieldDeclination = 0;

    namespace {

      const int kLastElementaryCode = 31;
      const int kLastTableCode = 99;
      const int kFirstNucleusCode = 100;
      const int kLastNucleusCode = 83230;
      // The framework's nucleus codes hold mass numbers up to this.
      const int kLargestMassNumber = 999;

      // Elementary codes are looked up on every particle of a file, so they
      // live in a flat table made once rather than in a search structure.
      struct CodeTable {
        int fPDG[2 * kLastElementaryCode + 1];
        bool fFilled[2 * kLastElementaryCode + 1];

        CodeTable() :
          fPDG(),
          fFilled()
        {
          static const int pairs[][2] = {
            { 1, 22 }, { 2, -11 }, { -2, 11 }, { 3, -13 }, { -3, 13 }, { 4, -15 }, { -4, 15 },
            { 6, 12 }, { -6, -12 }, { 7, 14 }, { -7, -14 }, { 8, 16 }, { -8, -16 },
            { 10, 111 }, { 11, 211 }, { -11, -211 }, { 12, 310 }, { 13, 130 }, { 14, 321 },
            { -14, -321 }, { 15, 221 }, { 20, 3122 }, { -20, -3122 }, { 30, 2112 },
            { -30, -2112 }, { 31, 2212 }, { -31, -2212 }
          };
          for (const auto& p : pairs)
            Insert(p[0], p[1]);
        }

        void
        Insert(const int code, const int pdg)
        {
          const int i = code + kLastElementaryCode;
          if (fFilled[i]) {
            ostringstream msg;
            msg << "Cannot insert pair (" << code << ", " << pdg << ") into AiresToPDG map.";
            LOG_ERROR(msg);
            return;
          }
          fFilled[i] = true;
          fPDG[i] = pdg;
        }

        int
        Find(const int code)
          const
        {
          if (code < -kLastElementaryCode || code > kLastElementaryCode)
            return utl::Particle::eUndefined;
          return fPDG[code + kLastElementaryCode];
        }
      };


      const CodeTable&
      GetCodeTable()
      {
        static const CodeTable table;
        return table;
      }


      // The library codes a nucleus of Z protons and N neutrons as
      // 31 Z + N + 108 with N - Z from -8 to 23, which makes Z the whole
      // number of 32s in code - 100. Codes that decode to no protons or to
      // a negative neutron count stand for no nucleus.
      int
      NucleusCode(const int code)
      {
        const int z = (code - 100) / 32;
        const int a = code - 30 * z - 108;
        if (z < 1 || a < z || a > kLargestMassNumber)
          return utl::Particle::eUndefined;
        return utl::Particle::NucleusCode(z, a);
      }

    }


    int
    AiresToPDG(const int code)
    {
      if (code <= kLastTableCode)
        return GetCodeTable().Find(code);
      if (code >= kFirstNucleusCode && code <= kLastNucleusCode)
        return NucleusCode(code);
      return utl::Particle::eUndefined;
    }


    double
    AiresAzimuthToNorix(const double azimuth)
    {
      return utl::GeometryUtilities::NormalizeAngle(1.5707963267948966 + azimuth -
                                                    kMagneticFieldDeclination);
    }

  }

}
