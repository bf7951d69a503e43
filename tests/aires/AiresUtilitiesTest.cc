// AIRES particle codes and azimuths in the framework's terms.

#include <io/AiresUtilities.h>

#include <utl/Particle.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace io::Aires;

namespace {

  const double kPi = 3.14159265358979323846;

  int Nucleus(const int z, const int a) { return utl::Particle::NucleusCode(z, a); }

  struct Code {
    int fAires;
    int fNorix;
    const char* fName;
  };


  void
  ExpectCodes(const Code* const begin, const Code* const end)
  {
    for (const Code* c = begin; c != end; ++c)
      EXPECT_EQ(c->fNorix, AiresToPDG(c->fAires)) << c->fName << " (AIRES " << c->fAires << ")";
  }

}


TEST(AiresParticleCodes, ElementaryParticles)
{
  const Code codes[] = {
    { 1, 22, "gamma" }, { 2, -11, "e+" }, { -2, 11, "e-" }, { 3, -13, "mu+" },
    { -3, 13, "mu-" }, { 4, -15, "tau+" }, { -4, 15, "tau-" }, { 6, 12, "nu(e)" },
    { -6, -12, "nubar(e)" }, { 7, 14, "nu(mu)" }, { -7, -14, "nubar(mu)" },
    { 8, 16, "nu(tau)" }, { -8, -16, "nubar(tau)" }, { 10, 111, "pi0" }, { 11, 211, "pi+" },
    { -11, -211, "pi-" }, { 12, 310, "K0S" }, { 13, 130, "K0L" }, { 14, 321, "K+" },
    { -14, -321, "K-" }, { 15, 221, "eta" }, { 20, 3122, "lambda" },
    { -20, -3122, "lambdabar" }, { 30, 2112, "neutron" }, { -30, -2112, "antineutron" },
    { 31, 2212, "proton" }, { -31, -2212, "antiproton" },
  };
  ExpectCodes(std::begin(codes), std::end(codes));
}


TEST(AiresParticleCodes, Nuclei)
{
  // 31 Z + N + 108.
  const Code codes[] = {
    { 139, Nucleus(1, 1), "hydrogen-1" }, { 140, Nucleus(1, 2), "deuterium" },
    { 141, Nucleus(1, 3), "tritium" }, { 172, Nucleus(2, 4), "helium-4" },
    { 301, Nucleus(6, 13), "carbon-13" }, { 944, Nucleus(26, 56), "iron-56" },
    { 1272, Nucleus(36, 84), "krypton-84" }, { 1283, Nucleus(36, 95), "krypton-95" },
    { 1116 + 28 + 108, Nucleus(36, 64), "krypton-64, N - Z = -8" },
  };
  ExpectCodes(std::begin(codes), std::end(codes));
  EXPECT_EQ(1000026056, AiresToPDG(944));
  EXPECT_EQ(1000002004, AiresToPDG(172));
}


TEST(AiresParticleCodes, NoSuchParticle)
{
  const Code codes[] = {
    { 0, 0, "unused 0" }, { 5, 0, "unused 5" }, { -5, 0, "unused -5" },
    { 16, 0, "unused 16" }, { -1, 0, "Cherenkov photon" }, { -10, 0, "second pi0" },
    { -12, 0, "second K0S" }, { 21, 0, "Sigma0" }, { 28, 0, "Omega-b" },
    { 80, 0, "first special particle" }, { 99, 0, "last code of the table range" },
    { -99999, 0, "special particle, negative form" }, { -500, 0, "negative" },
    { 83231, 0, "above the nucleus range" }, { 2147483647, 0, "largest code" },
    { -2147483647 - 1, 0, "smallest code" },
  };
  ExpectCodes(std::begin(codes), std::end(codes));
}


TEST(AiresParticleCodes, NucleusCodesOfNoNucleus)
{
  // Codes that decode to a negative neutron count or to no protons, and
  // nuclei heavier than the framework's nucleus codes hold.
  const Code codes[] = {
    { 100, 0, "Z 0, N -8" }, { 107, 0, "Z 0, N -1" }, { 108, 0, "Z 0, N 0" },
    { 131, 0, "Z 0, N 23" }, { 132, 0, "Z 1, N -7" }, { 138, 0, "Z 1, N -1" },
    { 164, 0, "Z 2, N -6" }, { 169, 0, "Z 2, N -1" }, { 229, 0, "Z 4, N -3" },
    { 83230, 0, "Z 2597" }, { 32 * 600 + 100, 0, "Z 600, A 1192" },
  };
  ExpectCodes(std::begin(codes), std::end(codes));
  // The heaviest that a framework code holds, and one more neutron.
  EXPECT_EQ(Nucleus(490, 999), AiresToPDG(31 * 490 + 509 + 108));
  EXPECT_EQ(0, AiresToPDG(31 * 490 + 510 + 108));
}


namespace {

  class AiresAzimuth : public ::testing::Test {
  protected:
    void SetUp() override { fSaved = kMagneticFieldDeclination; }
    void TearDown() override { kMagneticFieldDeclination = fSaved; }

  private:
    double fSaved = 0;
  };

}


TEST_F(AiresAzimuth, TurnedByAQuarterAndTheDeclination)
{
  struct Case {
    double fDeclination;
    double fAires;
    double fNorix;
  };
  const double d = 0.1234;
  const Case cases[] = {
    { 0, 0, kPi / 2 },
    { kPi / 2, 0, 0 },
    { 0, kPi / 2, -kPi },
    { 0, kPi, -kPi / 2 },
    { 0, -kPi / 2, 0 },
    { d, 1, kPi / 2 + 1 - d },
    { -d, 1, kPi / 2 + 1 + d },
    { d, 3 * kPi, -kPi / 2 - d },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "declination " << c.fDeclination << ", azimuth "
                                    << c.fAires);
    kMagneticFieldDeclination = c.fDeclination;
    EXPECT_NEAR(c.fNorix, AiresAzimuthToNorix(c.fAires), 1e-15);
  }
  // Each conversion uses the declination in effect when it is made.
  kMagneticFieldDeclination = 0;
  const double before = AiresAzimuthToNorix(0.5);
  kMagneticFieldDeclination = 0.5;
  EXPECT_NEAR(before - 0.5, AiresAzimuthToNorix(0.5), 1e-15);
}
