// The longitudinal profiles of AIRES showers from the table files beside
// the compressed file, and the Gaisser-Hillas fit of the charged profile.

#include "AiresReaderFixture.h"

#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/VGaisserHillasParameter.h>

#include <utl/TabulatedFunction.h>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace std;
using namespace testaires;

namespace {

  typedef evt::ShowerSimData Sim;

  // The two arrays run in step: index t names a table by its suffix and the profile it has to
  // fill. PutTables also derives its values from t, so a change of order here shifts the numbers
  // the tests expect.
  const char* const kSuffixes[5] = { ".t1291", ".t7991", ".t1001", ".t1205", ".t1207" };
  const Sim::ProfileType kTypes[5] = { Sim::eCharged, Sim::eEnergyDeposit, Sim::ePhoton, Sim::eElectron,
                                       Sim::eMuon };

  /// A table's text: comment lines, then one row per level (3 numbers per
  /// shower, 7 for the whole run), depth d(i) and value v(i) of level i.
  string
  TableText(const int levels, const bool perShower, const function<double(int)>& depth,
            const function<double(int)>& value)
  {
    // Comment lines may stand before the first row and after the last one. Between rows they end
    // the table, as the case "comment among the rows" shows.
    string text = "# AIRES table\n#\n# level  depth  value\n";
    char row[200];
    // Levels count from 1, so depth and value get 1 to levels, while the profile read back holds
    // level i at index i - 1.
    for (int i = 1; i <= levels; ++i) {
      if (perShower)
        snprintf(row, sizeof(row), "%6d %.12g %.12g\n", i, depth(i), value(i));
      else
        snprintf(row, sizeof(row), "%6d %.12g %.12g %g %g %g %g\n", i, depth(i), value(i), 1.0, 2.0, 3.0, 4.0);
      text += row;
    }
    return text + "# end\n";
  }

  // Vertical depth in g/cm2; the profiles hold slant depth, which is this divided by the cosine of
  // the zenith angle.
  double Depth(const int i) { return 100.0 * i; }

  /// Gaisser-Hillas function of slant depth x.
  double
  GaisserHillas(const double x, const double xMax, const double nMax, const double x0, const double lambda)
  {
    // At or below x0 the base of the power is zero or negative, and a negative base with a
    // fractional exponent would give NaN.
    if (x <= x0)
      return 0;
    // At x = xMax both the power and the exponential are 1, so the curve peaks at exactly nMax.
    return nMax * pow((x - x0) / (xMax - x0), (xMax - x0) / lambda) * exp((xMax - x) / lambda);
  }


  // Tables have to be in the scratch folder before ReadOne is called, because it writes the shower
  // file, opens it and reads it in one go.
  class AiresProfileTables : public AiresReaderTest {
  protected:
    /// The shower of a file of one shower (zenith 60 degrees) read with the
    /// tables put beside it.
    evt::Event
    ReadOne(const string& name, const int number = 1, const AiresInputData& input = MakeInputData())
    {
      // Sixty degrees replaces the default zenith of 80 and makes the cosine one half, so slant
      // depths are twice the vertical ones: level 1 at 100 g/cm2 comes out near 200.
      Shower s = ShowerOf(number, 2);
      s.zenith = 60;
      io::AiresShowerFile file(PutShowers(name, { s }, input), io::eRead);
      evt::Event event;
      // An ASSERT would not compile here, since it returns without a value from a function that
      // must return an event.
      EXPECT_EQ(file.Read(event), io::eSuccess);
      return event;
    }

    void PutTable(const string& path, const string& text) { WriteBytes(path, text); }

    void
    PutTables(const string& base, const bool perShower, const int levels = 5)
    {
      // Table t holds 10 * (t + 1) + i at level i: the charged table 11 to 15, the energy deposit
      // 21 to 25, and so on. Up to ten levels no value occurs twice, so a swapped table or a
      // shifted row shows up.
      for (int t = 0; t < 5; ++t)
        PutTable(base + kSuffixes[t], TableText(levels, perShower, Depth, [t](int i) { return 10.0 * (t + 1) + i; }));
    }
  };


  TEST_F(AiresProfileTables, TablesAreNamedAfterTheFileAndTheShower)
  {
    struct Case {
      const char* fFile;
      int fShower;
      const char* fTable;
      bool fPerShower;
    };
    // The base name ends at the first dot ("a.b.c" gives "a") or is the whole name when there is
    // none. The shower number is padded to four digits, and 10000 appears with six, as 010000. The
    // last case has a table for the whole run, without a shower number and with seven numbers a
    // row.
    const Case cases[] = {
      { "run7.grdpcles", 12, "run7_s0012.t1291", true },
      { "run7.grdpcles", 9999, "run7_s9999.t1291", true },
      { "run7.grdpcles", 10000, "run7_s010000.t1291", true },
      { "a.b.c", 3, "a_s0003.t1291", true },
      { "plain", 1, "plain_s0001.t1291", true },
      { "run7.grdpcles", 12, "run7.t1291", false },
    };
    for (const Case& c : cases) {
      // A new folder for each case keeps earlier tables out of reach. In a shared one, the last
      // case would find run7_s0012.t1291 from the first case, which fits its file and shower too.
      ScratchDir folder;
      const string table = folder.File(c.fTable);
      WriteBytes(table, TableText(5, c.fPerShower, Depth, [](int i) { return i; }));
      Shower s = ShowerOf(c.fShower, 1);
      // The file is written by hand because PutShowers would place it in the test's scratch
      // folder, away from this case's table.
      AiresFileWriter w(ReaderHeader(MakeInputData()));
      AddShower(w, s);
      w.Write(folder.File(c.fFile));
      io::AiresShowerFile file(folder.File(c.fFile), io::eRead);
      // Capturing starts after the file is opened, so the message looked for has to come from
      // Read.
      LogCapture log;
      evt::Event event;
      ASSERT_EQ(file.Read(event), io::eSuccess);
      EXPECT_TRUE(log.Contains("Reading profile from: " + table)) << c.fTable;
      EXPECT_TRUE(event.GetSimShower().HasLongitudinalProfile(Sim::eCharged)) << c.fTable;
    }
  }


  TEST_F(AiresProfileTables, PerShowerTablesFillTheFiveProfiles)
  {
    PutTables(fScratch.File("run_s0001"), true);
    const evt::Event event = ReadOne("run.grdpcles");
    const Sim& shower = event.GetSimShower();
    // the zenith as the file holds it, about 60 degrees
    const double cosZenith = cos(shower.GetZenith());
    // the slant depth step between levels, g/cm2
    const double step = 1036.1 / 5 / cosZenith;
    for (int t = 0; t < 5; ++t) {
      ASSERT_TRUE(shower.HasLongitudinalProfile(kTypes[t])) << kSuffixes[t];
      const utl::TabulatedFunction& f = shower.GetLongitudinalProfile(kTypes[t]);
      ASSERT_EQ(f.GetNPoints(), 5u) << kSuffixes[t];
      for (int i = 0; i < 5; ++i) {
        // The table's vertical depth turns into slant depth, so level 1 is expected at 100 /
        // cosZenith. The zenith comes from the event, because a nominal 60 degrees might not agree
        // to 1e-12.
        EXPECT_NEAR(f[i].X() / kGramPerSquareCentimeter / (Depth(i + 1) / cosZenith), 1, 1e-12) << kSuffixes[t];
        // For the energy deposit at level 1 this is 21, and the expected density is 21 / 414.4,
        // about 0.0507 GeV per g/cm2. The step comes from the ground depth of 1036.1 in the input
        // data shared among 5 levels, not from the spacing of 100 in the table.
        const double value = 10.0 * (t + 1) + i + 1;
        // the deposit per g/cm2 of slant depth, GeV in the framework's units
        const double expected = kTypes[t] == Sim::eEnergyDeposit ? value / step * 1e9 / kGramPerSquareCentimeter :
          value;
        EXPECT_NEAR(f[i].Y() / expected, 1, 1e-12) << kSuffixes[t] << " level " << i + 1;
      }
    }
  }


  TEST_F(AiresProfileTables, TheChargedTableDecidesTheLayoutOfAllFive)
  {
    // the whole run's tables with seven numbers a row; the per-shower
    // gamma table beside them is not the layout's
    PutTables(fScratch.File("run"), false);
    // The value 99 occurs in no other table here, so taking this file by mistake would show in the
    // photon check below.
    PutTable(fScratch.File("run_s0001.t1001"), TableText(5, true, Depth, [](int) { return 99.0; }));
    const evt::Event event = ReadOne("run.grdpcles");
    const Sim& shower = event.GetSimShower();
    for (int t = 0; t < 5; ++t)
      ASSERT_TRUE(shower.HasLongitudinalProfile(kTypes[t])) << kSuffixes[t];
    // Photons are table 2, so level 1 holds 10 * 3 + 1 = 31; muons are table 4, so level 5 holds
    // 10 * 5 + 5 = 55. These whole numbers are neither rounded nor rescaled, hence the exact
    // comparison.
    EXPECT_EQ(shower.GetLongitudinalProfile(Sim::ePhoton)[0].Y(), 31);
    EXPECT_EQ(shower.GetLongitudinalProfile(Sim::eMuon)[4].Y(), 55);
  }


  TEST_F(AiresProfileTables, WithoutAChargedTableTheOthersAreTakenFromTheWholeRun)
  {
    PutTable(fScratch.File("run.t1001"), TableText(5, false, Depth, [](int i) { return i; }));
    // This table is present but must stay unused: with no charged table the reader goes over to
    // the names of the whole run, and run.t1207 does not exist.
    PutTable(fScratch.File("run_s0001.t1207"), TableText(5, true, Depth, [](int i) { return i; }));
    LogCapture log;
    const evt::Event event = ReadOne("run.grdpcles");
    const string base = fScratch.File("run");
    // Messages are matched letter by letter, including the space after the bracket, which the
    // energy deposit's message below does not have.
    EXPECT_TRUE(log.Contains("Unable to find Aires charge profile file ( neither " + base + "_s0001.t1291 nor " +
                             base + ".t1291)"));
    // The reading message is expected even though the file is missing; the failure is reported in
    // addition to it.
    EXPECT_TRUE(log.Contains("Reading energy deposit from: " + base + ".t7991"));
    EXPECT_TRUE(log.Contains("Unable to find Aires energy deposit profile file (neither " + base +
                             "_s0001.t7991 nor " + base + ".t7991)"));
    EXPECT_TRUE(log.Contains("Reading gamma profile from: " + base + ".t1001"));
    EXPECT_TRUE(log.Contains("Reading muon profile from: " + base + ".t1207"));
    const Sim& shower = event.GetSimShower();
    EXPECT_FALSE(shower.HasLongitudinalProfile(Sim::eCharged));
    EXPECT_FALSE(shower.HasdEdX());
    EXPECT_TRUE(shower.HasLongitudinalProfile(Sim::ePhoton));
    EXPECT_FALSE(shower.HasLongitudinalProfile(Sim::eElectron));
    EXPECT_FALSE(shower.HasLongitudinalProfile(Sim::eMuon));
  }


  TEST_F(AiresProfileTables, ShortOrDamagedTablesAreLeftOutWithAWarning)
  {
    const string rows = TableText(5, true, Depth, [](int i) { return i; });
    struct Case {
      const char* fWhat;
      string fText;
      const char* fProblem;
    };
    // Row numbers in the messages count data rows from 1, not lines of text: in the case "a word"
    // row 2 is the third line. The word "nan" is refused although C's number parsing accepts it,
    // and the level must be a whole number.
    const Case cases[] = {
      { "short", TableText(4, true, Depth, [](int i) { return i; }), "has 4 of its 5 rows" },
      { "comments only", "# nothing\n# here\n", "has 0 of its 5 rows" },
      { "empty", "", "has 0 of its 5 rows" },
      { "a word", "# t\n1 100 1\n2 200 two\n3 300 3\n4 400 4\n5 500 5\n",
        "holds \"two\" in row 2, which is no number" },
      { "comment among the rows", "# t\n1 100 1\n2 200 2\n# more\n3 300 3\n4 400 4\n5 500 5\n",
        "has 2 of its 5 rows" },
      { "not a number", "1 100 1\n2 200 nan\n3 300 3\n4 400 4\n5 500 5\n",
        "holds \"nan\" in row 2, which is no number" },
      { "level of a fraction", "1 100 1\n2.5 200 2\n3 300 3\n4 400 4\n5 500 5\n",
        "has no observing-level number in row 2" },
      { "number run into the next", "1 100 1\n2 200 2e\n3 300 3\n4 400 4\n5 500 5\n",
        "holds \"2e\" in row 2, which is no number" },
    };
    for (const Case& c : cases) {
      ScratchDir folder;
      // the gamma table is damaged, the muon table sound
      WriteBytes(folder.File("run_s0001.t1291"), rows);
      WriteBytes(folder.File("run_s0001.t1001"), c.fText);
      WriteBytes(folder.File("run_s0001.t1207"), rows);
      AiresFileWriter w(ReaderHeader(MakeInputData()));
      AddShower(w, ShowerOf(1, 2));
      w.Write(folder.File("run.grdpcles"));
      io::AiresShowerFile file(folder.File("run.grdpcles"), io::eRead);
      LogCapture log;
      evt::Event event;
      // A damaged table costs its own profile, while the read itself still succeeds and the other
      // profiles are filled.
      ASSERT_EQ(file.Read(event), io::eSuccess) << c.fWhat;
      const Sim& shower = event.GetSimShower();
      EXPECT_FALSE(shower.HasLongitudinalProfile(Sim::ePhoton)) << c.fWhat;
      EXPECT_TRUE(shower.HasLongitudinalProfile(Sim::eCharged)) << c.fWhat;
      EXPECT_TRUE(shower.HasLongitudinalProfile(Sim::eMuon)) << c.fWhat;
      EXPECT_TRUE(log.Contains("WARNING")) << c.fWhat;
      EXPECT_TRUE(log.Contains("AIRES profile table " + folder.File("run_s0001.t1001") + " " + c.fProblem +
                               ": the profile is left out.")) << c.fWhat << "\n" << log.Text();
    }
  }


  TEST_F(AiresProfileTables, TheChargedProfileIsFittedWithAGaisserHillasCurve)
  {
    AiresInputData input = MakeInputData();
    // These four values must agree with the table written below: 50 rows at 20 * i g/cm2 run from
    // 20 to 1000. With fewer rows than nlevels the table would be left out and there would be
    // nothing to fit.
    input.nlevels = 50;
    input.firstdepth = 20;
    input.lastdepth = 1000;
    input.depthstep = 20;
    const double cosZenith = cos(60 * kDegree);
    const double xMax = 720;
    const double nMax = 2.5e9;
    const double x0 = -30;
    const double lambda = 65;
    // The curve is evaluated at slant depth, 20 * i / 0.5, so its maximum of 720 falls on level
    // 18, well inside the table.
    PutTable(fScratch.File("run_s0001.t1291"),
             TableText(50, true, [](int i) { return 20.0 * i; },
                       [=](int i) { return GaisserHillas(20.0 * i / cosZenith, xMax, nMax, x0, lambda); }));
    const evt::Event event = ReadOne("run.grdpcles", 1, input);
    const Sim& shower = event.GetSimShower();
    ASSERT_TRUE(shower.HasGHParameters());
    // the fit's, not the end record's
    const evt::GaisserHillas4Parameter* const gh =
      dynamic_cast<const evt::GaisserHillas4Parameter*>(&shower.GetGHParameters());
    // Stops the test before the null pointer is used, should the shower hold parameters of another
    // type.
    ASSERT_NE(gh, nullptr);
    // The end record carries a maximum of 750, so 720 within 0.05 also proves that the value comes
    // from the fit.
    EXPECT_NEAR(gh->GetXMax() / kGramPerSquareCentimeter, xMax, 0.05);
    EXPECT_NEAR(gh->GetNMax() / nMax, 1, 1e-4);
    EXPECT_NEAR(gh->GetXZero() / kGramPerSquareCentimeter, x0, 1);
    EXPECT_EQ(gh->GetXMaxError(), 0);
    EXPECT_GT(gh->GetNdof(), 0u);
    // The table is the exact curve apart from rounding to 12 digits, so almost no residual may
    // remain.
    EXPECT_LT(gh->GetChiSquare() / gh->GetNdof(), 1e-6);
  }


  TEST_F(AiresProfileTables, FitOfAShowerWithParametersIsDropped)
  {
    AiresInputData input = MakeInputData();
    input.nlevels = 50;
    // The curve peaks at level 18 of 50 (40 * 18 = 720), so this profile does have a maximum.
    PutTable(fScratch.File("run_s0001.t1291"),
             TableText(50, true, [](int i) { return 20.0 * i; },
                       [](int i) { return GaisserHillas(40.0 * i, 720, 1e9, -30, 65); }));
    io::AiresShowerFile file(PutShowers("run.grdpcles", { ShowerOf(1, 2) }, input), io::eRead);
    evt::Event event;
    event.MakeSimShower();
    evt::GaisserHillas2Parameter kept;
    // A maximum of 321 matches neither the table's 720 nor the end record's 750, so any
    // overwriting by Read would be seen.
    kept.SetXMax(321, 0);
    event.GetSimShower().MakeGHParameters(kept);
    ASSERT_EQ(file.Read(event), io::eSuccess);
    EXPECT_TRUE(event.GetSimShower().HasLongitudinalProfile(Sim::eCharged));
    EXPECT_EQ(event.GetSimShower().GetGHParameters().GetXMax(), 321);
  }


  TEST_F(AiresProfileTables, FailedFitLeavesTheEndRecordsMaximum)
  {
    // a profile that only grows has no maximum to fit
    PutTable(fScratch.File("run_s0001.t1291"), TableText(5, true, Depth, [](int i) { return 1e6 * i; }));
    LogCapture log;
    const evt::Event event = ReadOne("run.grdpcles");
    // The text is compared with its line breaks and the blank before the first of them.
    EXPECT_TRUE(log.Contains("Aires fit for the Gaisser-Hillas function failed! \n"
                             "GHParameters object from simulated shower will \nNOT be made.\n"));
    const Sim& shower = event.GetSimShower();
    EXPECT_TRUE(shower.HasLongitudinalProfile(Sim::eCharged));
    ASSERT_TRUE(shower.HasGHParameters());
    EXPECT_NE(dynamic_cast<const evt::GaisserHillas2Parameter*>(&shower.GetGHParameters()), nullptr);
    // 750 g/cm2 is the default xmax of Shower, which AddShower writes into the end record.
    EXPECT_NEAR(shower.GetGHParameters().GetXMax() / kGramPerSquareCentimeter, 750, 1e-3);
  }


  TEST_F(AiresProfileTables, EachShowerHasItsOwnTables)
  {
    PutTable(fScratch.File("run_s0001.t1001"), TableText(5, true, Depth, [](int) { return 1.0; }));
    PutTable(fScratch.File("run_s0002.t1001"), TableText(5, true, Depth, [](int) { return 2.0; }));
    // The charged tables are needed for the gamma tables to be found: without them the reader
    // would look for run.t1001 instead of the tables of each shower.
    PutTable(fScratch.File("run_s0001.t1291"), TableText(5, true, Depth, [](int) { return 1.0; }));
    PutTable(fScratch.File("run_s0002.t1291"), TableText(5, true, Depth, [](int) { return 2.0; }));
    // The file holds shower 2 before shower 1, yet the loop expects 1.0 first, so the first Read
    // has to deliver the profile of shower 1.
    io::AiresShowerFile file(PutShowers("run.grdpcles", { ShowerOf(2, 1), ShowerOf(1, 1) }), io::eRead);
    for (const double value : { 1.0, 2.0 }) {
      evt::Event event;
      ASSERT_EQ(file.Read(event), io::eSuccess);
      EXPECT_EQ(event.GetSimShower().GetLongitudinalProfile(Sim::ePhoton)[3].Y(), value);
    }
  }

}
