// The longitudinal profile read from a synthetic ".long" file.

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "corsika/CorsikaFileWriter.h"

#include <io/CorsikaShowerFile.h>

#include <evt/Event.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>

#include <utl/TabulatedFunction.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace io;
using testcorsika::FileWriter;
using testcorsika::ScratchDir;

namespace {

  // Builds small ".long" texts with known numbers, has CorsikaShowerFile read them, and compares
  // the stored profiles, energy deposit and Gaisser-Hillas fit with values worked out by hand.
  // LongShower holds the settings, Text turns them into tables, WriteText puts these on disk, and
  // ProfileRead reads them into a fresh shower. The text has to be written before a ProfileRead is
  // constructed, since its constructor does the whole read. The log capture has to exist by then
  // too, because the messages come during the read. One test goes through Read with a particle
  // file instead.
  const double kGramPerSquareCentimeter = 6.241509744511525e37;
  const double kPi = 3.14159265358979323846;

  // The defaults give ten slant rows of 10 g/cm^2 with a valid fit. fStep is printed without
  // decimals in the headers but used unrounded in the rows, so it has to be a whole number for the
  // two to agree.
  struct LongShower {
    int fNumber = 1;
    int fBins = 10;
    const char* fKind = "SLANT";
    double fStep = 10;
    bool fFit = true;
    double fChi = 2;
    double fLastHadronCut = 0.02;
  };

  // Declared apart from the definition because GCC does not accept the attribute there in this
  // position. It lets the compiler check the arguments against the format string.
  std::string
  Format(const char* const format, ...)
    __attribute__((format(printf, 1, 2)));

  std::string
  Format(const char* const format, ...)
  {
    // Output is cut at 511 characters. The longest line here, a table row, has 117: 8 for the
    // depth, nine columns of 12 and the line end.
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
  }

  // One shower's part of a ".long" file in the form CORSIKA writes: the
  // particle table (charged = 100 + bin), the energy-deposit table and the fit.
  std::string
  Text(const LongShower& s)
  {
    std::ostringstream out;
    out << Format(" LONGITUDINAL DISTRIBUTION IN %5d %-8s STEPS OF %5.0f. G/CM**2 FOR SHOWER %7d\n",
                  s.fBins, s.fKind, s.fStep, s.fNumber)
        << " DEPTH       GAMMAS   POSITRONS   ELECTRONS         MU+         MU-     HADRONS     CHARGED"
           "      NUCLEI   CHERENKOV\n";
    // With the defaults the depths run from 10 to 100. Positrons plus electrons give 30 + i and
    // the two muon columns give 3, the sums that the electron and muon profiles are checked
    // against.
    for (int i = 0; i < s.fBins; ++i)
      out << Format("%8.1f %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E\n",
                    (i + 1) * s.fStep, 1000. + i, 10., 20. + i, 1., 2., 0., 100. + i, 0., 0.);
    out << Format(" LONGITUDINAL ENERGY DEPOSIT IN %5d %-8s STEPS OF %5.0f. G/CM**2 FOR SHOWER %7d\n",
                  s.fBins, s.fKind, s.fStep, s.fNumber)
        << " DEPTH         GAMMA    EM IONIZ     EM CUT    MU IONIZ      MU CUT  HADR IONIZ    HADR CUT"
           "   NEUTRINO        SUM  \n";
    // Deposits belong to the middle of a bin, so these depths run from 5 to 95, half a step less
    // than in the particle table.
    for (int i = 0; i < s.fBins; ++i) {
      const double hadronCut = i == s.fBins - 1 ? s.fLastHadronCut : 0.02;
      // gamma, em ioniz, em cut, mu ioniz, mu cut, hadr ioniz, hadr cut, neutrino
      const double v[8] = { 0.1, 1, 0.5, 0.2, 0.1, 0.05, hadronCut, 0.01 };
      // The sum covers all eight columns, neutrinos included: 1.98 with the default hadron cut.
      // The expected deposits start from this number.
      double sum = 0;
      for (const double x : v)
        sum += x;
      out << Format("%8.1f %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E %11.5E\n",
                    (i + 0.5) * s.fStep, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], sum);
    }
    // P1 to P6 are Nmax, X0, Xmax and the three coefficients A, B and C. Nmax is 1000 times the
    // shower number, which tells the fits of different showers apart.
    if (s.fFit)
      out << " FIT OF THE HILLAS CURVE   N(T) = P1*((T-P2)/(P3-P2))**((P3-P2)/(P4+P5*T+P6*T**2)) * "
             "EXP((P3-T)/(P4+P5*T+P6*T**2))\n"
          << " TO LONGITUDINAL DISTRIBUTION OF               ALL CHARGED PARTICLES\n"
          << Format(" PARAMETERS         =  %11.4E %11.4E %11.4E %11.4E %11.4E %11.4E\n",
                    1000. * s.fNumber, -10., 50., 20., 0.01, -1e-5)
          << Format(" CHI**2/DOF         = %11.4E\n", s.fChi)
          << " AV. DEVIATION IN % =  1.0000E+00\n";
    out << "\n";
    return out.str();
  }

  void
  WriteText(const std::string& name, const std::string& text)
  {
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a reader opens it. An existing file is overwritten, which lets a loop reuse one name.
    std::ofstream(name.c_str()) << text;
  }

  // A shower of the given zenith, its profile read from the file by a file
  // object that has no particle file.
  struct ProfileRead {
    ProfileRead(const std::string& base, const double zenith)
    {
      event.MakeSimShower();
      // Needed before the read, because vertical depths are stretched by 1/cos(zenith) while they
      // are read.
      event.GetSimShower().SetZenith(zenith);
      CorsikaShowerFile file(base, eRead, false);
      status = file.ReadProfile(event.GetSimShower());
    }

    const evt::ShowerSimData& Shower() const { return event.GetSimShower(); }

    const utl::TabulatedFunction&
    Profile(const evt::ShowerSimData::ProfileType type)
      const
    {
      return Shower().GetLongitudinalProfile(type);
    }

    evt::Event event;
    Status status;
  };

  // Stored depths carry the library's internal unit; the division gives g/cm^2, the unit of the
  // file.
  double Depth(const utl::TabulatedFunction& f, const int i) { return f[i].X() / kGramPerSquareCentimeter; }

}


// A missing profile file is no error: the read reports success and leaves a message.
TEST(CorsikaProfile, MissingFileLeavesTheShowerAlone)
{
  ScratchDir dir;
  testdata::LogCapture log;
  ProfileRead r(dir.File("sim"), 0);
  EXPECT_EQ(r.status, eSuccess);
  EXPECT_TRUE(log.Contains("Cannot find file: " + dir.File("sim.long")));
  EXPECT_FALSE(r.Shower().HasLongitudinalProfile(evt::ShowerSimData::eCharged));
  EXPECT_FALSE(r.Shower().HasGHParameters());
}


TEST(CorsikaProfile, SlantTablesWithTwoMoreBins)
{
  ScratchDir dir;
  LongShower s;
  WriteText(dir.File("sim.long"), Text(s));
  testdata::LogCapture log;
  ProfileRead r(dir.File("sim"), 0.5);
  ASSERT_EQ(r.status, eSuccess);
  for (const evt::ShowerSimData::ProfileType type :
         { evt::ShowerSimData::eCharged, evt::ShowerSimData::eMuon, evt::ShowerSimData::ePhoton,
           evt::ShowerSimData::eElectron, evt::ShowerSimData::eEnergyDeposit }) {
    ASSERT_TRUE(r.Shower().HasLongitudinalProfile(type));
    EXPECT_EQ(r.Profile(type).GetNPoints(), 12u) << type;
  }
  const utl::TabulatedFunction& charged = r.Profile(evt::ShowerSimData::eCharged);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(Depth(charged, i), 10 * (i + 1), 1e-9);
    EXPECT_NEAR(charged[i].Y(), 100 + i, 1e-9);
  }
  EXPECT_NEAR(Depth(charged, 10), 110, 1e-9);
  EXPECT_NEAR(Depth(charged, 11), 120, 1e-9);
  // Row 3 has 1 + 2 muons, 1000 + 3 photons, and 10 positrons with 23 electrons.
  EXPECT_NEAR(r.Profile(evt::ShowerSimData::eMuon)[3].Y(), 3, 1e-9);
  EXPECT_NEAR(r.Profile(evt::ShowerSimData::ePhoton)[3].Y(), 1003, 1e-9);
  EXPECT_NEAR(r.Profile(evt::ShowerSimData::eElectron)[3].Y(), 33, 1e-9);

  // the appended bins follow the fit's shape from the last row
  ASSERT_TRUE(r.Shower().HasGHParameters());
  const evt::VGaisserHillasParameter& gh = r.Shower().GetGHParameters();
  const double g100 = gh.Eval(100 * kGramPerSquareCentimeter);
  // The last row holds 109 particles at 100 g/cm^2. Scaling the fit to that value, instead of
  // using its Nmax of 1000 directly, keeps the profile from jumping where the table ends.
  EXPECT_NEAR(charged[10].Y(), 109 * gh.Eval(110 * kGramPerSquareCentimeter) / g100, 1e-9);
  EXPECT_NEAR(charged[11].Y(), 109 * gh.Eval(120 * kGramPerSquareCentimeter) / g100, 1e-9);

  // dE/dX per g/cm^2: the sum less neutrinos and the invisible parts of the
  // muon and hadron cuts, over the bin width
  const utl::TabulatedFunction& dEdX = r.Profile(evt::ShowerSimData::eEnergyDeposit);
  // 1.98 - 0.01 - 0.0575 - 0.00522 leaves 1.90728 GeV per bin, or 0.190728 GeV per g/cm^2.
  const double deposit = float(1.98f - 0.01f - 0.575f * 0.1f - 0.261f * 0.02f) / 10;
  EXPECT_NEAR(Depth(dEdX, 0), 5, 1e-9);
  // The divisor is one GeV per g/cm^2 in internal units: 1e9 eV over 6.2415e37.
  EXPECT_NEAR(dEdX[0].Y() / 1.6021764620000003e-29, deposit, 1e-6);
  EXPECT_NEAR(Depth(dEdX, 11), 115, 1e-9);
  // the last two tabulated bins are replaced by the fit's shape too
  const double g75 = gh.Eval(75 * kGramPerSquareCentimeter);
  EXPECT_NEAR(dEdX[9].Y() / 1.6021764620000003e-29, deposit * gh.Eval(95 * kGramPerSquareCentimeter) / g75,
              1e-6);

  // the fit as read: slant depths are taken as they are
  EXPECT_NEAR(gh.GetNMax(), 1000, 1e-9);
  EXPECT_NEAR(gh.GetXMax() / kGramPerSquareCentimeter, 50, 1e-4);
  // The file gives chi square per degree of freedom, so the stored value is that times 10. The row
  // count itself serves as the number of degrees of freedom; the six parameters are not
  // subtracted.
  EXPECT_NEAR(gh.GetChiSquare(), 10 * 2, 1e-5);
  EXPECT_EQ(gh.GetNdof(), 10u);
  const evt::GaisserHillas6Parameter& gh6 = dynamic_cast<const evt::GaisserHillas6Parameter&>(gh);
  EXPECT_NEAR(gh6.GetXZero() / kGramPerSquareCentimeter, -10, 1e-5);
  EXPECT_NEAR(gh6.GetA() / kGramPerSquareCentimeter, 20, 1e-5);
  EXPECT_NEAR(gh6.GetB(), 0.01, 1e-9);
  EXPECT_NEAR(gh6.GetC() * kGramPerSquareCentimeter, -1e-5, 1e-12);
  EXPECT_TRUE(log.Contains("(SLANT DEPTH)"));
}


// The same rows as in the slant test, now measured vertically: 1/cos(60 degrees) is 2, so the last
// row moves from 100 to 200 and the appended bins lie at 220 and 240.
TEST(CorsikaProfile, VerticalDepthsAreTakenAlongTheAxis)
{
  ScratchDir dir;
  LongShower s;
  s.fKind = "VERTICAL";
  WriteText(dir.File("sim.long"), Text(s));
  testdata::LogCapture log;
  ProfileRead r(dir.File("sim"), kPi / 3);
  ASSERT_EQ(r.status, eSuccess);
  // at 60 degrees every depth and the bin width double
  const utl::TabulatedFunction& charged = r.Profile(evt::ShowerSimData::eCharged);
  EXPECT_NEAR(Depth(charged, 0), 20, 1e-9);
  EXPECT_NEAR(Depth(charged, 9), 200, 1e-9);
  EXPECT_NEAR(Depth(charged, 11), 240, 1e-4);
  const utl::TabulatedFunction& dEdX = r.Profile(evt::ShowerSimData::eEnergyDeposit);
  EXPECT_NEAR(Depth(dEdX, 0), 10, 1e-9);
  // A bin still holds 1.90728 GeV but is twice as wide, so the deposit per g/cm^2 halves.
  const double deposit = float(1.98f - 0.01f - 0.575f * 0.1f - 0.261f * 0.02f) / 20;
  EXPECT_NEAR(dEdX[0].Y() / 1.6021764620000003e-29, deposit, 1e-6);
  // and so do Xmax, A, B and C of the fit, but not X0
  const evt::GaisserHillas6Parameter& gh =
    dynamic_cast<const evt::GaisserHillas6Parameter&>(r.Shower().GetGHParameters());
  EXPECT_NEAR(gh.GetXMax() / kGramPerSquareCentimeter, 100, 1e-4);
  EXPECT_NEAR(gh.GetXZero() / kGramPerSquareCentimeter, -10, 1e-5);
  EXPECT_NEAR(gh.GetA() / kGramPerSquareCentimeter, 40, 1e-4);
  EXPECT_NEAR(gh.GetB(), 0.02, 1e-8);
  EXPECT_NEAR(gh.GetC() * kGramPerSquareCentimeter, -2e-5, 1e-11);
  EXPECT_TRUE(log.Contains("(VERTICAL DEPTH)"));
}


TEST(CorsikaProfile, CalorimetricEnergyCountsTheGroundBin)
{
  ScratchDir dir;
  LongShower s;
  s.fBins = 3;
  s.fLastHadronCut = 10;
  WriteText(dir.File("sim.long"), Text(s));
  testdata::LogCapture log;
  ProfileRead r(dir.File("sim"), 0);
  ASSERT_EQ(r.status, eSuccess);
  // two bins of their deposit, and the ground bin with all but 39% of the
  // hadron cut
  const double deposit = float(1.98f - 0.01f - 0.575f * 0.1f - 0.261f * 0.02f);
  // Muon cut and neutrinos are left out here: 1.85 + 0.61 * 10 = 7.95 GeV, and 11.76456 GeV with
  // the two bins above. Treated like those, the last row would give 9.2825 GeV, which the large
  // hadron cut makes easy to tell apart.
  const double ground = float(0.1f + 1 + 0.5f + 0.2f + 0.05f + (1 - 0.39f) * 10);
  EXPECT_NEAR(r.Shower().GetCalorimetricEnergy(), (2 * deposit + ground) * 1e9, 1e3);
  EXPECT_EQ(r.Profile(evt::ShowerSimData::eCharged).GetNPoints(), 5u);
}


// The tables are still read and extended by two bins when the fit is rejected, but the last value,
// 109, is repeated because there is no shape to follow.
TEST(CorsikaProfile, InvalidFitIsLeftOutAndTheEndsStayFlat)
{
  ScratchDir dir;
  for (const double chi : { 0., -3. }) {
    LongShower s;
    s.fChi = chi;
    WriteText(dir.File("sim.long"), Text(s));
    testdata::LogCapture log;
    ProfileRead r(dir.File("sim"), 0);
    ASSERT_EQ(r.status, eSuccess);
    EXPECT_FALSE(r.Shower().HasGHParameters());
    EXPECT_TRUE(log.Contains("CORISKA shower with invalid GH fit: Xmax=50 Nmax=1000 X0=-10 chi2/ndf="));
    const utl::TabulatedFunction& charged = r.Profile(evt::ShowerSimData::eCharged);
    ASSERT_EQ(charged.GetNPoints(), 12u);
    EXPECT_EQ(charged[10].Y(), 109);
    EXPECT_EQ(charged[11].Y(), 109);
  }
}


// What is already set wins item by item: the one-point charged profile and the fit with Nmax 77
// survive, while the absent muon profile and dE/dX are filled from the same file.
TEST(CorsikaProfile, WhatTheShowerHasIsKept)
{
  ScratchDir dir;
  WriteText(dir.File("sim.long"), Text(LongShower()));
  testdata::LogCapture log;
  evt::Event event;
  event.MakeSimShower();
  evt::ShowerSimData& shower = event.GetSimShower();
  utl::TabulatedFunction mine;
  mine.PushBack(1, 2);
  shower.MakeLongitudinalProfile(mine, evt::ShowerSimData::eCharged);
  evt::GaisserHillas6Parameter fit;
  fit.SetNMax(77, 0, false);
  fit.SetXMax(500 * kGramPerSquareCentimeter, 0);
  shower.MakeGHParameters(fit);
  CorsikaShowerFile file(dir.File("sim"), eRead, false);
  ASSERT_EQ(file.ReadProfile(shower), eSuccess);
  EXPECT_EQ(shower.GetLongitudinalProfile(evt::ShowerSimData::eCharged).GetNPoints(), 1u);
  EXPECT_EQ(shower.GetGHParameters().GetNMax(), 77);
  EXPECT_EQ(shower.GetLongitudinalProfile(evt::ShowerSimData::eMuon).GetNPoints(), 12u);
  EXPECT_TRUE(shower.HasdEdX());
}


TEST(CorsikaProfile, InvalidHeadersAndMissingShowers)
{
  ScratchDir dir;
  // Each file text is paired with a part of the message it must cause. The bin count overflows, is
  // negative or is absent in three of them, and one has a step of zero, by which no deposit could
  // be divided. The spaces before the carets are part of the compared text.
  const struct { std::string fText; std::string fLog; } cases[] = {
    { " LONGITUDINAL DISTRIBUTION IN    10 SIDEWAYS STEPS OF   10. G/CM**2 FOR SHOWER       1\n",
      "line: \" LONGITUDINAL DISTRIBUTION IN    10 SIDEWAYS STEPS OF   10. G/CM**2 FOR SHOWER       1\" "
      "contains invalid string at                ^^^^^^^\nwhich is neither VERTICAL nor SLANT !" },
    { " LONGITUDINAL DISTRIBUTION IN    10 SLANT STEPS OF   10. G/CM**2 FOR SHOWER       1\n"
      " LONGITUDINAL ENERGY DEPOSIT IN    10 UPWARDS STEPS OF   10. G/CM**2 FOR SHOWER       1\n",
      "contains invalid string at                ^^^^^^^\n which is neither VERTICAL nor SLANT !" },
    { " LONGITUDINAL DISTRIBUTION IN " + std::string(60, '9') + " SLANT STEPS\n", "is invalid:" },
    { " LONGITUDINAL DISTRIBUTION IN -5 SLANT STEPS\n", "is invalid:" },
    { " LONGITUDINAL DISTRIBUTION IN\n", "is invalid:" },
    { " LONGITUDINAL DISTRIBUTION IN    10 SLANT STEPS OF   10. G/CM**2 FOR SHOWER       1\n"
      " LONGITUDINAL ENERGY DEPOSIT IN    10 SLANT STEPS OF   0. G/CM**2 FOR SHOWER       1\n", "is invalid:" },
    { "no tables at all\n", "Cannot find shower 1 in file." },
  };
  for (const auto& c : cases) {
    WriteText(dir.File("sim.long"), c.fText);
    testdata::LogCapture log;
    ProfileRead r(dir.File("sim"), 0);
    EXPECT_EQ(r.status, eFail) << c.fText;
    EXPECT_TRUE(log.Contains(c.fLog)) << log.Text();
    // The line naming the file is expected for malformed headers; a shower that is not found has a
    // message of its own.
    EXPECT_TRUE(log.Contains(c.fLog.find("Cannot") == 0 ? "" :
                             "Corsika longitunal file \"" + dir.File("sim.long") + "\" is invalid:\n"));
    // No charged profile is stored even where the particle header was valid and the energy header
    // was not.
    EXPECT_FALSE(r.Shower().HasLongitudinalProfile(evt::ShowerSimData::eCharged));
  }
}


TEST(CorsikaProfile, EachShowerReadsItsOwnPart)
{
  // three showers in the particle file, two in the profile file
  FileWriter w(false);
  w.AddRunHeader(7.5f);
  for (int n = 1; n <= 3; ++n) {
    w.AddEventHeader(n);
    w.AddEventTrailer(n);
  }
  w.AddRunTrailer(3);
  ScratchDir dir;
  w.Write(dir.File("DAT000001"));
  LongShower first, second;
  second.fNumber = 2;
  second.fFit = false;   // no fit of its own: the next shower's is not taken
  WriteText(dir.File("DAT000001.long"), Text(first) + Text(second));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("DAT000001"), eRead, true);
  evt::Event one, two, three, four;
  ASSERT_EQ(file.Read(one), eSuccess);
  EXPECT_NEAR(one.GetSimShower().GetGHParameters().GetNMax(), 1000, 1e-9);
  ASSERT_EQ(file.Read(two), eSuccess);
  EXPECT_EQ(two.GetSimShower().GetLongitudinalProfile(evt::ShowerSimData::eCharged).GetNPoints(), 12u);
  EXPECT_FALSE(two.GetSimShower().HasGHParameters()) << "a trailer without fit gives none either";
  // Makes sure that the message checked next comes from the third read.
  log.Clear();
  EXPECT_EQ(file.Read(three), eFail);
  EXPECT_TRUE(log.Contains("Cannot find shower 3 in file."));
  // the shower is filled all the same, and reading goes on
  EXPECT_EQ(three.GetSimShower().GetShowerNumber(), 3);
  EXPECT_EQ(file.Read(four), eEOF);
}


TEST(CorsikaProfile, TablesThatDisagreeWithTheirHeadersAreNotExtended)
{
  ScratchDir dir;
  LongShower s;
  s.fBins = 5;
  std::string text = Text(s);
  // the particle header announces more rows than follow
  text.replace(text.find("    5 SLANT"), 11, "    8 SLANT");
  WriteText(dir.File("sim.long"), text);
  testdata::LogCapture log;
  ProfileRead r(dir.File("sim"), 0);
  ASSERT_EQ(r.status, eSuccess);
  EXPECT_EQ(r.Profile(evt::ShowerSimData::eCharged).GetNPoints(), 5u);
  EXPECT_EQ(r.Profile(evt::ShowerSimData::eEnergyDeposit).GetNPoints(), 5u);

  // two rows are too few for the fit's shape
  LongShower two;
  // Three rows were enough in the ground bin test; with two the table keeps its length.
  two.fBins = 2;
  WriteText(dir.File("sim.long"), Text(two));
  ProfileRead r2(dir.File("sim"), 0);
  ASSERT_EQ(r2.status, eSuccess);
  EXPECT_EQ(r2.Profile(evt::ShowerSimData::eCharged).GetNPoints(), 2u);
}
