/*
 * Checks how FillShowerSimData turns a CONEX header and shower into a ShowerSimData, and how it
 * refuses input it cannot use. The tests build fresh records with MakeHeader and MakeShower,
 * change a few fields where needed, fill a shower for a chosen output version and depth shift, and
 * read it back through its getters. Xs, Ys and InDepthUnits turn the stored profiles into plain
 * vectors for comparison. The last test covers the resizing of CONEXShower itself.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"

#include <io/CONEXHeader.h>
#include <io/CONEXIOException.h>
#include <io/CONEXShower.h>
#include <io/FillShowerSimData.h>

#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>
#include <utl/NucleusProperties.h>
#include <utl/TabulatedFunction.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace io;
using evt::ShowerSimData;

namespace {

  // Internal energies are in eV. Cuts, deposits and ground energies are scaled by this, while the
  // shower energy is not: fLogE = 19 gives 1e19 directly.
  const double kGeV = 1e9;
  const double kDegree = 0.017453292519943295;
  const double kDepth = 6.241509744511525e37;   // g/cm^2

  // A header of distinct cut values, so that each test sees which one was taken.
  CONEXHeader
  MakeHeader()
  {
    CONEXHeader h;
    h.fParticleID = 100;
    h.fSeed = 7;
    // Before version 2.5 this cut also serves as the muon cutoff and fECutEM as the electron
    // cutoff; from 2.5 on the two profile cuts below take their place.
    h.fECutHadrons = 1;
    h.fECutEM = 0.001f;
    h.fECutLongProfMuons = 2;
    h.fECutLongProfElectrons = 0.002f;
    // Bin i of the fixed axis lies at fFirstDepth + i * fDelX, so the fourth bin is at 0.5 + 3 *
    // 10 = 30.5.
    h.fDelX = 10;
    h.fFirstDepth = 0.5f;
    return h;
  }


  // Four bins on an axis of its own (0, 20, 40, 70) unlike the header's
  // fixed binning (0.5, 10.5, 20.5, 30.5).
  CONEXShower
  MakeShower()
  {
    // The length given here sizes the arrays, so the loop below may write bins 0 to 3 and no
    // further.
    CONEXShower s(4);
    s.fLogE = 19;
    s.fZenith = 60;
    s.fAzimuth = 30;
    s.fXfirst = 15;
    s.fX0 = -40;
    s.fXmax = 750;
    s.fNmax = 6e9f;
    s.fP1 = 60;
    s.fP2 = -0.01f;
    s.fP3 = 1e-5f;
    s.fChi2 = 2;
    const float x[] = { 0, 20, 40, 70 };
    // Charged minus muons gives 9, 70, 30 and -3. The last bin has more muons than charged
    // particles, which exercises the clamp to 0 for electrons in old versions.
    const float n[] = { 10, 100, 50, 5 };
    const float mu[] = { 1, 30, 20, 8 };
    const float dedx[] = { 1, 2, 3, 4 };
    for (int i = 0; i < 4; ++i) {
      s.fX[i] = x[i];
      s.fN[i] = n[i];
      s.fNmu[i] = mu[i];
      s.fNgam[i] = 1000 + i;
      s.fNele[i] = 500 + i;
      s.fdEdX[i] = dedx[i];
      s.fMuProd[i] = -0.5f + i;
    }
    s.fGroundEnergy[0] = 100;
    s.fGroundEnergy[1] = 10;
    s.fGroundEnergy[2] = 1e6f;
    return s;
  }


  std::vector<double>
  Xs(const utl::TabulatedFunction& f)
  {
    return std::vector<double>(f.XBegin(), f.XEnd());
  }


  std::vector<double>
  Ys(const utl::TabulatedFunction& f)
  {
    return std::vector<double>(f.YBegin(), f.YEnd());
  }


  // Works on its own copy of the values, so the profile they came from keeps its internal units.
  std::vector<double>
  InDepthUnits(std::vector<double> v)
  {
    for (double& x : v)
      x /= kDepth;
    return v;
  }


  // The tolerance scales with the expected value: 70 allows 7e-5. For an expected 0 only 1e-36
  // remains, which in practice demands zero. A difference in length ends this helper, but the
  // calling test goes on.
  void
  ExpectNear(const std::vector<double>& expected, const std::vector<double>& actual,
             const double relative = 1e-6)
  {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(expected[i], actual[i], relative * (std::fabs(expected[i]) + 1e-30)) << "point " << i;
  }


  // Throws std::bad_cast if the shower holds another kind of fit. The reference points into the
  // shower, so it must not outlive it.
  const evt::GaisserHillas6Parameter&
  SixParameters(const ShowerSimData& shower)
  {
    return dynamic_cast<const evt::GaisserHillas6Parameter&>(shower.GetGHParameters());
  }

}


TEST(FillShowerSimData, ScalarsInInternalUnits)
{
  ShowerSimData shower;
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shower, 0);
  EXPECT_EQ(2212, shower.GetPrimaryParticle());
  EXPECT_DOUBLE_EQ(1e19, shower.GetEnergy());
  EXPECT_DOUBLE_EQ(60 * kDegree, shower.GetZenith());
  EXPECT_DOUBLE_EQ(30 * kDegree, shower.GetAzimuth());
  EXPECT_DOUBLE_EQ(15 * kDepth, shower.GetXFirst());
  ASSERT_TRUE(shower.HasGHParameters());
  const evt::GaisserHillas6Parameter& gh = SixParameters(shower);
  EXPECT_DOUBLE_EQ(750 * kDepth, gh.GetXMax());
  EXPECT_DOUBLE_EQ(-40 * kDepth, gh.GetXZero());
  EXPECT_DOUBLE_EQ(6e9f, gh.GetNMax());
  // fNmax is a number of particles, not an energy deposit, and the fit has to say so.
  EXPECT_FALSE(gh.IsdEdXProfile());
  // The units follow from a width that is a polynomial in depth: A is a depth, B a pure number and
  // C an inverse depth, so C is divided by the unit where A is multiplied.
  EXPECT_DOUBLE_EQ(60 * kDepth, gh.GetA());
  // The f suffix matters: the value was stored as a float, and -0.01 as a double would differ by
  // more than EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(-0.01f, gh.GetB());
  EXPECT_DOUBLE_EQ(1e-5f / kDepth, gh.GetC());
  EXPECT_EQ(0, gh.GetXMaxError());
  EXPECT_EQ(0, gh.GetAError());
}


// Which members a version reads: profile cuts from 2.5 on (single
// precision), the per-shower depth axis from 2 on (single precision), the
// photon, electron and muon-production arrays from 1.1 on (the stored
// float against the double 1.1, so that 1.1f passes).
TEST(FillShowerSimData, OutputVersionGates)
{
  struct Case {
    float fVersion;
    bool fProfileCuts;
    bool fDepthAxis;
    bool fSplit;
  };
  // The next float below 1.1f is about 1.0999999, less than the double 1.1, while 1.1f itself is
  // about 1.10000002. The two neighbours fall on opposite sides of the gate.
  const float below11 = std::nextafter(1.1f, 0.f);
  const Case cases[] = {
    { 0, false, false, false },
    { below11, false, false, false },
    { 1.1f, false, false, true },
    { 1.2f, false, false, true },
    { std::nextafter(2.f, 0.f), false, false, true },
    { 2, false, true, true },
    { std::nextafter(2.5f, 0.f), false, true, true },
    { 2.5f, true, true, true },
    { 2.51f, true, true, true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.fVersion));
    ShowerSimData shower;
    FillShowerSimData(MakeHeader(), MakeShower(), c.fVersion, shower, 0);

    // Profile cuts give 0.002 GeV for electrons, the general EM cut 0.001 GeV.
    EXPECT_DOUBLE_EQ((c.fProfileCuts ? 0.002f : 0.001f) * kGeV,
                     shower.GetEnergyCutoff(ShowerSimData::eElectron));
    EXPECT_DOUBLE_EQ((c.fProfileCuts ? 2 : 1) * kGeV, shower.GetEnergyCutoff(ShowerSimData::eMuon));

    // Versions without a stored axis take the header's binning, whatever the shower's own fX
    // holds.
    const std::vector<double> axis = c.fDepthAxis ? std::vector<double>{ 0, 20, 40, 70 }
                                                  : std::vector<double>{ 0.5, 10.5, 20.5, 30.5 };
    ExpectNear(axis, InDepthUnits(Xs(shower.GetLongitudinalProfile(ShowerSimData::eCharged))));

    EXPECT_EQ(c.fSplit, shower.HasLongitudinalProfile(ShowerSimData::ePhoton));
    EXPECT_EQ(c.fSplit, shower.HasLongitudinalProfile(ShowerSimData::eMuonProduction));
    // Without separate arrays the electrons are derived bin by bin as charged minus muons, with 5
    // - 8 = -3 set to 0.
    const std::vector<double> electrons = c.fSplit ? std::vector<double>{ 500, 501, 502, 503 }
                                                   : std::vector<double>{ 9, 70, 30, 0 };
    EXPECT_EQ(electrons, Ys(shower.GetLongitudinalProfile(ShowerSimData::eElectron)));
    EXPECT_TRUE(shower.HasLongitudinalProfile(ShowerSimData::eMuon));
    EXPECT_TRUE(shower.HasdEdX());
  }
}


TEST(FillShowerSimData, NegativeAndUndefinedBinsBecomeZero)
{
  CONEXShower s = MakeShower();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  s.fN[0] = -3;
  s.fNmu[0] = nan;
  s.fNele[1] = -1;
  s.fNgam[2] = nan;
  s.fdEdX[3] = -7;
  s.fMuProd[0] = -2;
  ShowerSimData shower;
  FillShowerSimData(MakeHeader(), s, 2.51f, shower, 0);
  EXPECT_EQ(0, shower.GetLongitudinalProfile(ShowerSimData::eCharged)[0].Y());
  EXPECT_EQ(0, shower.GetLongitudinalProfile(ShowerSimData::eMuon)[0].Y());
  EXPECT_EQ(0, shower.GetLongitudinalProfile(ShowerSimData::eElectron)[1].Y());
  EXPECT_EQ(0, shower.GetLongitudinalProfile(ShowerSimData::ePhoton)[2].Y());
  EXPECT_EQ(0, shower.GetdEdX()[3].Y());
  // muon production is a rate that may be negative: kept as stored
  EXPECT_EQ(-2, shower.GetLongitudinalProfile(ShowerSimData::eMuonProduction)[0].Y());

  // electrons as charged minus muons, from the clamped values, never below 0
  ShowerSimData old;
  // Version 0 ignores the stored electrons, so the -1 in bin 1 has no effect and 100 - 30 = 70
  // appears. In bin 0 both inputs are first set to 0; the raw NaN would otherwise spread into the
  // difference.
  FillShowerSimData(MakeHeader(), s, 0, old, 0);
  EXPECT_EQ((std::vector<double>{ 0, 70, 30, 0 }), Ys(old.GetLongitudinalProfile(ShowerSimData::eElectron)));
}


// The deposit of a bin sits at its centre; the last bin of a per-shower
// axis has no width, so it lies at its own depth and adds no energy.
TEST(FillShowerSimData, EnergyDepositAndCalorimetricEnergy)
{
  // The deposit is stored in GeV per g/cm^2, so both units enter.
  const double perDepth = kGeV / kDepth;
  {
    ShowerSimData shower;
    FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shower, 0);
    // The centres are (0 + 20) / 2 = 10, (20 + 40) / 2 = 30 and (40 + 70) / 2 = 55, then the last
    // bin at its own 70.
    ExpectNear({ 10, 30, 55, 70 }, InDepthUnits(Xs(shower.GetdEdX())));
    ExpectNear({ 1 * perDepth, 2 * perDepth, 3 * perDepth, 4 * perDepth }, Ys(shower.GetdEdX()));
    ExpectNear({ 10, 30, 55, 70 }, InDepthUnits(Xs(shower.GetLongitudinalProfile(ShowerSimData::eMuonProduction))));
    // Bin widths 20, 20 and 30 give 20 + 40 + 90 = 150 GeV. With 100 + 0.61 * 10 = 106.1 GeV at
    // the ground the total is 256.1 GeV; the third ground energy, 1e6, does not count.
    const double deposited = (1 * 20 + 2 * 20 + 3 * 30) * kGeV;
    EXPECT_NEAR((100 + 0.61 * 10) * kGeV + deposited, shower.GetCalorimetricEnergy(), 1e-6 * kGeV);
  }
  {
    ShowerSimData shower;
    FillShowerSimData(MakeHeader(), MakeShower(), 1.1f, shower, 0);
    ExpectNear({ 5.5, 15.5, 25.5, 35.5 }, InDepthUnits(Xs(shower.GetdEdX())));
    // On the fixed axis the last bin has a width of 10 like the others, so all four count: 100 GeV
    // deposited, 206.1 GeV in total.
    const double deposited = (1 + 2 + 3 + 4) * 10 * kGeV;
    EXPECT_NEAR((100 + 0.61 * 10) * kGeV + deposited, shower.GetCalorimetricEnergy(), 1e-6 * kGeV);
  }
}


TEST(FillShowerSimData, ShiftMovesEveryDepthAndPrependsEmptyBins)
{
  const double shift = 100 * kDepth;
  ShowerSimData plain;
  ShowerSimData shifted;
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, plain, 0);
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shifted, shift);

  // Muon production is left out of this list and checked after the loop, as its number of points
  // does not change.
  for (const ShowerSimData::ProfileType type : { ShowerSimData::eCharged, ShowerSimData::eMuon,
         ShowerSimData::ePhoton, ShowerSimData::eElectron, ShowerSimData::eEnergyDeposit }) {
    SCOPED_TRACE("profile " + std::to_string(type));
    const utl::TabulatedFunction& f = shifted.GetLongitudinalProfile(type);
    const utl::TabulatedFunction& g = plain.GetLongitudinalProfile(type);
    ASSERT_EQ(g.GetNPoints() + 2, f.GetNPoints());
    // The first empty bin lies at 5 internal units, which is next to nothing in g/cm^2. The second
    // lies half the shift further down, at 50 g/cm^2 for a shift of 100. The real bins follow from
    // 100 on.
    EXPECT_EQ(5, f[0].X());
    EXPECT_EQ(5 + 50 * kDepth, f[1].X());
    EXPECT_EQ(0, f[0].Y());
    EXPECT_EQ(0, f[1].Y());
    for (unsigned int i = 0; i < g.GetNPoints(); ++i) {
      EXPECT_NEAR(g[i].X() + shift, f[i + 2].X(), 1e-9 * shift);
      EXPECT_EQ(g[i].Y(), f[i + 2].Y());
    }
  }
  // muon production gets no empty bins in front
  EXPECT_EQ(plain.GetLongitudinalProfile(ShowerSimData::eMuonProduction).GetNPoints(),
            shifted.GetLongitudinalProfile(ShowerSimData::eMuonProduction).GetNPoints());

  EXPECT_DOUBLE_EQ(plain.GetXFirst() + shift, shifted.GetXFirst());
  // The shift leaves the bin widths as they are and the empty bins hold no deposit, so the energy
  // stays the same.
  EXPECT_DOUBLE_EQ(plain.GetCalorimetricEnergy(), shifted.GetCalorimetricEnergy());
  // The shifted fit cannot simply keep its old width coefficients. Read at depth 100, they would
  // give 60 - 1 + 0.1 = 59.1 where the unshifted shower has 60 at depth 0.
  const evt::GaisserHillas6Parameter& p = SixParameters(plain);
  const evt::GaisserHillas6Parameter& s = SixParameters(shifted);
  EXPECT_DOUBLE_EQ(p.GetXMax() + shift, s.GetXMax());
  EXPECT_DOUBLE_EQ(p.GetXZero() + shift, s.GetXZero());
  // the width is the same function of the depth along the moved shower
  for (const double x : { 0., 300., 750., 1200. })
    EXPECT_NEAR(p.GetLambda(x * kDepth), s.GetLambda(x * kDepth + shift), 1e-9 * p.GetLambda(x * kDepth));
}


TEST(FillShowerSimData, SmallShiftAddsNoEmptyBins)
{
  ShowerSimData shower;
  // The 5 is in internal units, not g/cm^2. It only reaches the depth where the first empty bin
  // would go, so there is no room for one.
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shower, 5);
  EXPECT_EQ(4u, shower.GetLongitudinalProfile(ShowerSimData::eCharged).GetNPoints());
}


TEST(FillShowerSimData, BinsShiftedAboveTheTopAreDropped)
{
  ShowerSimData shower;
  // The depths 0, 20, 40 and 70 become -30, -10, 10 and 40, and the negative ones go.
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shower, -30 * kDepth);
  // bins at 0 and 20 g/cm^2 lie above the top once moved up by 30
  ExpectNear({ 10, 40 }, InDepthUnits(Xs(shower.GetLongitudinalProfile(ShowerSimData::eCharged))));
  EXPECT_EQ((std::vector<double>{ 50, 5 }), Ys(shower.GetLongitudinalProfile(ShowerSimData::eCharged)));
  // The deposit is dropped by the depth of the bin, not by its centre: the second bin has its
  // centre at 30 - 30 = 0, yet it goes with its start at -10. The third centre moves from 55 to
  // 25.
  ExpectNear({ 25, 40 }, InDepthUnits(Xs(shower.GetdEdX())));
  // Only the third bin still adds energy, 3 * 30 = 90 GeV, since the last one has no width.
  EXPECT_NEAR((100 + 0.61 * 10 + 3 * 30) * kGeV, shower.GetCalorimetricEnergy(), 1e-6 * kGeV);
  EXPECT_EQ(2u, shower.GetLongitudinalProfile(ShowerSimData::eMuonProduction).GetNPoints());
}


TEST(FillShowerSimData, FitValidity)
{
  struct Case {
    float fChi2;
    bool fValid;
  };
  // A usable chi2 is positive and below about 1e13. As a float, 1e13f is slightly less than the
  // double 1e13, so a plain comparison with the double would let it through. NaN must fail as
  // well.
  const Case cases[] = {
    { 2, true },
    { 1e-30f, true },
    { 9e12f, true },
    { 0, false },
    { -1, false },
    { 1e13f, false },
    { 5e20f, false },
    { std::numeric_limits<float>::quiet_NaN(), false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chi2 " + std::to_string(c.fChi2));
    CONEXShower s = MakeShower();
    s.fChi2 = c.fChi2;
    // A new capture for each case, so a message from an earlier case cannot satisfy the check
    // below.
    testdata::LogCapture log;
    ShowerSimData shower;
    FillShowerSimData(MakeHeader(), s, 2.51f, shower, 0);
    EXPECT_EQ(c.fValid, shower.HasGHParameters());
    // The expected text stops before the chi2 value, which differs from case to case. The message
    // appears only when the fit is rejected.
    EXPECT_EQ(!c.fValid, log.Contains("CONEX shower with invalid GH fit: Xmax=750 Nmax=6e+09 X0=-40 chi2/ndf="));
    // the rest of the shower is filled in either case
    EXPECT_TRUE(shower.HasdEdX());
    EXPECT_DOUBLE_EQ(15 * kDepth, shower.GetXFirst());
  }
}


// Six parameters leave nX - 6 degrees of freedom; a shorter profile has
// none rather than a count that wraps around.
TEST(FillShowerSimData, DegreesOfFreedom)
{
  struct Case {
    int fBins;
    unsigned int fNdof;
  };
  // With unsigned arithmetic 3 - 6 would become 4294967293, so the count has to stop at 0.
  for (const Case c : { Case{ 10, 4 }, Case{ 6, 0 }, Case{ 3, 0 }, Case{ 0, 0 } }) {
    SCOPED_TRACE("bins " + std::to_string(c.fBins));
    CONEXShower s = MakeShower();
    // Resizes the arrays together with fNX. The depth axis is then written again for the new
    // length so that it rises evenly.
    s.SetVectorLength(c.fBins);
    for (int i = 0; i < c.fBins; ++i)
      s.fX[i] = 10 * i;
    s.fChi2 = 1.5f;
    ShowerSimData shower;
    FillShowerSimData(MakeHeader(), s, 2.51f, shower, 0);
    ASSERT_TRUE(shower.HasGHParameters());
    EXPECT_EQ(c.fNdof, shower.GetGHParameters().GetNdof());
    // fChi2 is per degree of freedom: 10 bins give 1.5 * 4 = 6, and with no degrees of freedom the
    // product is 0.
    EXPECT_FLOAT_EQ(1.5f * c.fNdof, shower.GetGHParameters().GetChiSquare());
    EXPECT_EQ(unsigned(c.fBins), shower.GetLongitudinalProfile().GetNPoints());
  }
}


// CONEX codes a nucleus 100 A; its charge is that of the stable nucleus of
// mass A (the more abundant one where two are stable).
TEST(FillShowerSimData, PrimaryTable)
{
  struct Case {
    int fConex;
    int fCode;
  };
  // The codes 0 and 100 are the photon and the proton. The others become 1000000000 + 1000 Z + A,
  // so 5600 with Z = 26 gives 1000026056.
  const Case cases[] = {
    { 0, 22 },
    { 100, 2212 },
    { 400, utl::NucleusProperties::TypeCode(2, 4) },
    { 1200, utl::NucleusProperties::TypeCode(6, 12) },
    { 1400, utl::NucleusProperties::TypeCode(7, 14) },
    { 1600, utl::NucleusProperties::TypeCode(8, 16) },
    { 2800, utl::NucleusProperties::TypeCode(14, 28) },
    { 5600, 1000026056 },
    { 200, 1000001002 },    // deuteron
    { 300, 1000002003 },    // helium-3, not the decaying tritium
    { 2000, 1000010020 },   // neon-20
    { 2400, 1000012024 },   // magnesium-24
    { 3600, 1000018036 },   // argon-36 rather than the rare sulphur-36
    { 4000, 1000020040 },   // calcium-40 rather than argon-40
    { 5000, 1000024050 },   // chromium-50 rather than titanium-50
    { 5400, 1000026054 },   // iron-54 rather than chromium-54
    { 5500, 1000025055 },   // manganese-55
  };
  for (const Case& c : cases) {
    CONEXHeader h = MakeHeader();
    h.fParticleID = c.fConex;
    ShowerSimData shower;
    FillShowerSimData(h, MakeShower(), 2.51f, shower, 0);
    EXPECT_EQ(c.fCode, shower.GetPrimaryParticle()) << "CONEX code " << c.fConex;
  }
  // every mass up to iron's but the two without a stable nucleus
  for (unsigned int a = 2; a <= 56; ++a) {
    if (a == 5 || a == 8)
      continue;
    CONEXHeader h = MakeHeader();
    h.fParticleID = 100 * a;
    ShowerSimData shower;
    FillShowerSimData(h, MakeShower(), 2.51f, shower, 0);
    const int code = shower.GetPrimaryParticle();
    ASSERT_TRUE(utl::NucleusProperties::IsNucleus(code)) << "A " << a;
    EXPECT_EQ(a, utl::NucleusProperties::MassNumber(code));
    const unsigned int z = utl::NucleusProperties::ChargeNumber(code);
    // A loose band that catches a wrong or swapped charge without repeating the table: A = 56
    // allows Z from 18 to 29.
    EXPECT_TRUE(z >= a / 3 && z <= (a + 1) / 2 + 1) << "A " << a << " Z " << z;
  }
}


// Codes that are no 100 A, mass numbers without a stable nucleus (5, 8)
// and nuclei heavier than iron.
TEST(FillShowerSimData, UnknownPrimaryIsRaisedAfterTheCutoffs)
{
  // Being a multiple of 100 is not enough: -400 is negative, 500 and 800 have no stable nucleus,
  // and 5700 and 20000 lie beyond iron.
  for (const int code : { -1, 1, 99, 101, 2001, 2050, 500, 800, -400, 5601, 5700, 20000 }) {
    CONEXHeader h = MakeHeader();
    h.fParticleID = code;
    ShowerSimData shower;
    testdata::LogCapture log;
    try {
      FillShowerSimData(h, MakeShower(), 2.51f, shower, 0);
      // Reached only if no exception was thrown.
      ADD_FAILURE() << "code " << code << " accepted";
    } catch (const CONEXIOException& e) {
      // The text is compared letter for letter, here and in the log, so a change to the message
      // needs a change in this test too.
      EXPECT_EQ(std::string("Unkown primary particle type !"), e.what());
      EXPECT_EQ("CONEX IO exception", e.GetExceptionName());
    }
    EXPECT_TRUE(log.Contains("Unkown primary particle type !"));
    // These checks fix the order of filling: the cutoffs are set before the primary is looked up,
    // the energy and the profiles after it. A caller that catches the exception holds a partly
    // filled shower.
    EXPECT_DOUBLE_EQ(0.002f * kGeV, shower.GetEnergyCutoff(ShowerSimData::eElectron));
    EXPECT_EQ(0, shower.GetEnergy());
    EXPECT_FALSE(shower.HasLongitudinalProfile());
  }
}


TEST(FillShowerSimData, KeepsProfilesAndFitOverwritesScalars)
{
  ShowerSimData shower;
  utl::TabulatedFunction mine;
  // A single point is enough to tell this profile from the four bins that the fill would make.
  mine.PushBack(1, 2);
  shower.MakeLongitudinalProfile(mine, ShowerSimData::eCharged);
  evt::GaisserHillas6Parameter fit;
  fit.SetXMax(1, 0);
  shower.MakeGHParameters(fit);
  shower.SetEnergy(5);
  shower.SetXFirst(5);

  // What is already there stays and what is missing is added: the charged profile keeps its one
  // point and the fit its Xmax of 1, while the muon profile is new. Energy and first interaction
  // depth change from 5 to the record's values.
  FillShowerSimData(MakeHeader(), MakeShower(), 2.51f, shower, 0);
  EXPECT_EQ(1u, shower.GetLongitudinalProfile(ShowerSimData::eCharged).GetNPoints());
  EXPECT_EQ(1, shower.GetGHParameters().GetXMax());
  EXPECT_EQ(4u, shower.GetLongitudinalProfile(ShowerSimData::eMuon).GetNPoints());
  EXPECT_DOUBLE_EQ(1e19, shower.GetEnergy());
  EXPECT_DOUBLE_EQ(15 * kDepth, shower.GetXFirst());
}


// A bin count the arrays have no room for is refused, never read past.
TEST(FillShowerSimData, BinCountBeyondTheArraysIsRefused)
{
  for (const int n : { 5, -1 }) {
    CONEXShower s = MakeShower();
    // Setting fNX directly leaves the arrays at four bins, which SetVectorLength would not do.
    // Both 5 and -1 then disagree with what the arrays can hold.
    s.fNX = n;
    ShowerSimData shower;
    testdata::LogCapture log;
    EXPECT_THROW(FillShowerSimData(MakeHeader(), s, 2.51f, shower, 0), CONEXIOException) << n;
    // The count is checked before a profile is made, so a refused shower has none.
    EXPECT_FALSE(shower.HasLongitudinalProfile());
  }
  // outputs before 2 keep no depth axis, so that array may be empty
  CONEXShower s = MakeShower();
  s.fX.clear();
  ShowerSimData shower;
  FillShowerSimData(MakeHeader(), s, 1.1f, shower, 0);
  EXPECT_EQ(4u, shower.GetLongitudinalProfile().GetNPoints());
  // From version 2 on the axis is read from the shower, so the empty fX is refused, even though
  // this shower object already holds profiles from the call above.
  EXPECT_THROW(FillShowerSimData(MakeHeader(), s, 2.f, shower, 0), CONEXIOException);
}


TEST(CONEXShower, SetVectorLengthKeepsScalars)
{
  CONEXShower s = MakeShower();
  // Grows the seven arrays from 4 to 7 bins in one step and moves fNX and the capacity with them;
  // the scalar fields are checked to be unchanged.
  s.SetVectorLength(7);
  EXPECT_EQ(7, s.fNX);
  EXPECT_EQ(7, s.GetCapacity());
  for (const std::vector<float>* a : { &s.fX, &s.fN, &s.fdEdX, &s.fNmu, &s.fNgam, &s.fNele, &s.fMuProd })
    EXPECT_EQ(7u, a->size());
  EXPECT_EQ(19, s.fLogE);
  EXPECT_EQ(2, s.fChi2);
  EXPECT_EQ(1e6f, s.fGroundEnergy[2]);
  // A negative length is refused with the same exception here and in the constructor.
  EXPECT_THROW(s.SetVectorLength(-1), CONEXIOException);
  EXPECT_THROW(CONEXShower(-2), CONEXIOException);
}
