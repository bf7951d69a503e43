/*
 * Compares two conversions with values written out by hand: CORSIKA particle codes to PDG codes,
 * and CORSIKA azimuths to azimuths of the framework. The tests keep no shared state, so their
 * order does not matter. The first two go through tables of mainly elementary codes, with and
 * without a mapping, the third takes nuclei, whose codes carry A and Z, and the last checks the
 * rotation and its wrap into one turn. A result of 0 stands for a code without a mapping.
 */
#include <gtest/gtest.h>

#include <io/CorsikaUtilities.h>

#include <utl/Particle.h>
#include <utl/ParticleProperties.h>

#include <cmath>

using io::Corsika::CorsikaToPDG;
using io::Corsika::CorsikaAzimuthToNorix;
using utl::Particle;

TEST(CorsikaToPDG, CodeTable)
{
  // Several codes may share one type: 71 to 74 give eEta, as 17 does. The last row breaks the rule
  // for nuclei, with a code read as 100 A + Z: 200 has Z = 0, 203 has A = 2 and Z = 3, 9899 has A
  // = 98 and Z = 99. Negative codes give 0 as well, so the sign of a history record has to be
  // taken off before the lookup.
  const struct { int fCorsika; int fPDG; } cases[] = {
    { 1, Particle::ePhoton }, { 2, Particle::ePositron }, { 3, Particle::eElectron },
    { 5, Particle::eAntiMuon }, { 6, Particle::eMuon }, { 7, Particle::ePiZero },
    { 8, Particle::ePiPlus }, { 9, Particle::ePiMinus }, { 10, Particle::eKaon0L },
    { 11, Particle::eKaonPlus }, { 12, Particle::eKaonMinus }, { 13, Particle::eNeutron },
    { 14, Particle::eProton }, { 15, Particle::eAntiProton }, { 16, Particle::eKaon0S },
    { 17, Particle::eEta }, { 18, Particle::eLambda }, { 19, Particle::eSigmaPlus },
    { 20, Particle::eSigmaZero }, { 21, Particle::eSigmaMinus }, { 22, Particle::eXiZero },
    { 23, Particle::eXiMinus }, { 24, Particle::eOmegaMinus }, { 25, Particle::eAntiNeutron },
    { 26, Particle::eAntiLambda }, { 27, Particle::eAntiSigmaPlus }, { 28, Particle::eAntiSigmaZero },
    { 29, Particle::eAntiSigmaMinus }, { 30, Particle::eAntiXiZero }, { 31, Particle::eAntiXiMinus },
    { 32, Particle::eAntiOmegaMinus }, { 50, Particle::eOmegaMeson }, { 51, Particle::eRhoZero },
    { 52, Particle::eRhoPlus }, { 53, Particle::eRhoMinus }, { 54, Particle::eDeltaPlusPlus },
    { 55, Particle::eDeltaPlus }, { 56, Particle::eDeltaZero }, { 57, Particle::eDeltaMinus },
    { 66, Particle::eNuElectron }, { 67, Particle::eAntiNuElectron }, { 68, Particle::eNuMuon },
    { 69, Particle::eAntiNuMuon }, { 71, Particle::eEta }, { 72, Particle::eEta },
    { 73, Particle::eEta }, { 74, Particle::eEta },
    // the tau family
    { 131, Particle::eAntiTau }, { 132, Particle::eTau }, { 133, Particle::eNuTau },
    { 134, Particle::eAntiNuTau },
    // codes without a mapping: unused ones, records that are no particles
    // (muon information, decaying muons, Cherenkov bunches)
    { 0, 0 }, { 4, 0 }, { 33, 0 }, { 47, 0 }, { 70, 0 }, { 75, 0 }, { 76, 0 }, { 85, 0 },
    { 86, 0 }, { 95, 0 }, { 96, 0 }, { 99, 0 }, { 100, 0 }, { 101, 0 }, { 115, 0 }, { 129, 0 },
    { 135, 0 }, { 146, 0 }, { 160, 0 }, { 170, 0 }, { 196, 0 }, { 199, 0 }, { 9900, 0 },
    { 123456, 0 }, { -1, 0 }, { -14, 0 },
    // nuclei need 1 <= Z <= A
    { 200, 0 }, { 203, 0 }, { 9899, 0 }
  };
  for (const auto& c : cases)
    EXPECT_EQ(CorsikaToPDG(c.fCorsika), c.fPDG) << "CORSIKA code " << c.fCorsika;
}


// The codes of the hadrons that CORSIKA writes as mothers of muons and, with
// its charm option, at ground; the Omega baryons are 3334, not 3332.
TEST(CorsikaToPDG, ShortLivedAndHeavyHadrons)
{
  // The PDG numbers are literals here, which pins the enumerators too: 24 is eOmegaMinus in the
  // table above and 3334 here, and both tests pass only if the two are equal.
  const struct { int fCorsika; int fPDG; } cases[] = {
    { 24, 3334 }, { 32, -3334 },
    { 48, 331 }, { 49, 333 },
    // anti-Delta, K*
    { 58, -2224 }, { 59, -2214 }, { 60, -2114 }, { 61, -1114 },
    { 62, 313 }, { 63, 323 }, { 64, -323 }, { 65, -313 },
    // charmed mesons
    { 116, 421 }, { 117, 411 }, { 118, -411 }, { 119, -421 }, { 120, 431 }, { 121, -431 },
    { 122, 441 }, { 123, 423 }, { 124, 413 }, { 125, -413 }, { 126, -423 }, { 127, 433 },
    { 128, -433 }, { 130, 443 },
    // charmed baryons
    { 137, 4122 }, { 138, 4232 }, { 139, 4132 }, { 140, 4222 }, { 141, 4212 }, { 142, 4112 },
    { 143, 4322 }, { 144, 4312 }, { 145, 4332 }, { 149, -4122 }, { 150, -4232 }, { 151, -4132 },
    { 152, -4222 }, { 153, -4212 }, { 154, -4112 }, { 155, -4322 }, { 156, -4312 }, { 157, -4332 },
    { 161, 4224 }, { 162, 4214 }, { 163, 4114 }, { 171, -4224 }, { 172, -4214 }, { 173, -4114 },
    // bottom hadrons
    { 176, 511 }, { 177, 521 }, { 178, -521 }, { 179, -511 }, { 180, 531 }, { 181, -531 },
    { 182, 541 }, { 183, -541 }, { 184, 5122 }, { 185, 5112 }, { 186, 5222 }, { 187, 5232 },
    { 188, 5132 }, { 189, 5332 }, { 190, -5122 }, { 191, -5112 }, { 192, -5222 }, { 193, -5232 },
    { 194, -5132 }, { 195, -5332 }
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CorsikaToPDG(c.fCorsika), c.fPDG) << "CORSIKA code " << c.fCorsika;
    // a particle of the type has its own name and mass
    EXPECT_TRUE(utl::ParticleProperties::IsKnown(c.fPDG)) << c.fPDG;
    EXPECT_GT(utl::ParticleProperties::Get(c.fPDG)->GetMass(), 0) << c.fPDG;
  }
}


TEST(CorsikaToPDG, Nuclei)
{
  // 5626 is 100 * 56 + 26, so A comes before Z in the code, while NucleusCode takes Z first.
  EXPECT_EQ(CorsikaToPDG(5626), Particle::eIron);
  EXPECT_EQ(CorsikaToPDG(5626), Particle::NucleusCode(26, 56));
  EXPECT_EQ(CorsikaToPDG(201), Particle::NucleusCode(1, 2));
  EXPECT_EQ(CorsikaToPDG(402), Particle::NucleusCode(2, 4));
  EXPECT_EQ(CorsikaToPDG(1206), Particle::NucleusCode(6, 12));
  EXPECT_EQ(CorsikaToPDG(2814), Particle::NucleusCode(14, 28));
  // Z = A is the upper edge of the allowed range and still a nucleus; one more, 9899, gives 0 in
  // the first table.
  EXPECT_EQ(CorsikaToPDG(9898), Particle::NucleusCode(98, 98));
}


TEST(CorsikaAzimuthToNorix, TurnsMagneticNorthIntoTheFrameworksAzimuth)
{
  // In radians, about 4.23 degrees. It is given to full precision because the comparison below
  // allows only 1e-12.
  const double declination = 0.07387978723691996;
  const double pi = 3.14159265358979323846;
  // The expected angle is the CORSIKA angle plus pi / 2 minus the declination, brought into one
  // turn. For pi the sum is about 4.638, which less 2 pi is -1.645; 2 pi has to give the same as
  // 0.
  const struct { double fCorsika; double fNorix; } cases[] = {
    { 0, pi / 2 - declination },
    { pi / 2, pi - declination },
    { pi, -pi / 2 - declination },   // one turn back into [-pi, pi)
    { -pi / 2, -declination },
    { 2 * pi, pi / 2 - declination }
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CorsikaAzimuthToNorix(c.fCorsika), c.fNorix, 1e-12) << c.fCorsika;
}
