// The AIRES library's unit system: conversions into the internal units and
// the readable print forms, checked also against the print-outs of a real
// AIRES run.

#include <io/AiresLibrary/conversion.h>

#include <common/SharedData.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace aires;
using std::string;

namespace {

  // setunits fills the unit tables that the converters and print routines work from, so it runs
  // before each test. Nothing else of the library's start-up is needed here, which is why the
  // larger library fixture is not used.
  class AiresUnits : public ::testing::Test {
  protected:
    void SetUp() override { setunits(); }
  };

  // The shared signature of lnice, enice, bnice and tnice: value, keyword number (0 for none),
  // output field and returned text length. It lets a table row name the routine to call.
  typedef void (*Formatter)(const double&, const int&, const Field&, int&);

  // The field is filled with a marker first, so a routine that reports a length without writing
  // its text returns "###" and fails the comparison. The result is cut at the reported length,
  // which keeps trailing blanks that belong to the print form.
  string
  Nice(const Formatter f, const double value, const int key = 0)
  {
    char text[80];
    Field field(text);
    field.Assign("###");
    int len = -1;
    f(value, key, field, len);
    return string(text, len);
  }


  // Two tests share these rows: one formats fValue and compares it with fText, the other looks for
  // fBefore, fText and fAfter joined together in the summary file. A changed text has to satisfy
  // both.
  struct RealPrintout {
    Formatter fFormatter;
    double fValue;
    int fKey;
    const char* fText;
    const char* fBefore;    // what the summary writes around the text
    const char* fAfter;
  };

  // Print-outs of the summary of the real run in ../shared/aires/test.sry.
  const RealPrintout kRealPrintouts[] = {
    { lnice, 50000, 0, "50.000 km", "Injection altitude: ", " (0.8324698" },
    { lnice, 0, 0, "0.0000 m ", "Ground altitude: ", " (1036.100" },
    { lnice, 50, 0, "50.000 m ", "Table radial limits: ", " to " },
    { lnice, 2000, 0, "2.0000 km", " to ", "\n" },
    { lnice, 250, 0, "250.00 m ", "Output file radial limits: ", " to " },
    { lnice, 12000, 0, "12.000 km", " to ", " (grdpcles)" },
    { enice, 1e9, 0, "1.0000 EeV", "Primary energy: ", "\n" },
    { enice, -1e-4, 2, "1.0000E-04 Relative", "Thinning energy: ", "\n" },
    { enice, 8e-5, 0, "80.000 keV", "Cut energy for gammas: ", "\n" },
    { enice, 0.01, 0, "10.000 MeV", "Cut energy for mu+ mu-: ", "\n" },
    { enice, 0.12, 0, "120.00 MeV", "Cut energy for nucleons: ", "\n" },
    { enice, 7.5e8, 0, "750.00 PeV", " to ", "\n" },
    { bnice, 42000, 0, "42.000 uT", "Intensity: ", "\n" },
    { tnice, 5e-10, 0, "5.0000E-10 sec", "Time Domain Bin Size: ", "\n" },
    { tnice, 85.83, 0, "1 min 25.83 sec", "Total CPU time: ", "\n" },
    { tnice, -1, 1, "Infinite", "CPU time per run:   ", "\n" }
  };

}


TEST_F(AiresUnits, ConvertersUseTheirRecords)
{
  int irc = -1;
  // A blank unit returns the number unchanged with code 1, an unknown one returns it unchanged
  // with code 3, and a recognised one converts it with code 0.
  EXPECT_EQ(7.5, convunit(7.5, "   ", 7, lunits_c.name, lunits_c.factor, irc));
  EXPECT_EQ(1, irc);
  // Unit names are case-sensitive here: "M" is not the metre, so 7.5 comes back unconverted with
  // code 3.
  EXPECT_EQ(7.5, l2meters(7.5, "M", irc));
  EXPECT_EQ(3, irc);
  EXPECT_EQ(7.5, l2meters(7.5, "m ", irc));
  EXPECT_EQ(0, irc);
  EXPECT_EQ(5000, l2meters(5, "km", irc));
  EXPECT_EQ(0.01, l2meters(1, "cm", irc));
  EXPECT_EQ(2e-9, t2sec(2, "ns", irc));
  EXPECT_EQ(7200, t2sec(2, "hr", irc));
  EXPECT_EQ(6241506363.094028, e2gev(1, "J", irc));
  EXPECT_EQ(1e-6, e2gev(1, "KeV", irc));
  EXPECT_EQ(0, irc);
  EXPECT_EQ(50000, b2nt(0.5, "Gs", irc));
  EXPECT_EQ(57.29577951308232, angle2deg(1, "rad", irc));
  EXPECT_EQ(1, angle2deg(1, "deg", irc));
  EXPECT_EQ(2, angle2deg(2, "grad", irc));
  EXPECT_EQ(3, irc);

  // The imperial factors are products in double arithmetic.
  EXPECT_EQ(0.30479999999999996, lunits_c.factor[5]);
  // EXPECT_EQ compares exactly, so 0.9144 would not do here. Regrouping the multiplications behind
  // these factors can change the last digit and fail the test.
  EXPECT_EQ(0.9143999999999999, lunits_c.factor[6]);
  EXPECT_EQ(1609.3439999999998, lunits_c.factor[7]);
  // The multipliers lead out of the internal unit, the opposite way to the factors: pi/180 takes
  // degrees to radians, while angle2deg above turns 1 rad into 57.29... degrees.
  EXPECT_EQ(0.017453292519943295, aunits_c.multiplier[2]);
  EXPECT_EQ(1e-9 * 1e9, tunits_c.factortons[1]);
  EXPECT_EQ(1 / (60 * 1e9), tunits_c.multiplierfromns[3]);
}


TEST_F(AiresUnits, ReadableUnitsFollowTheThresholds)
{
  struct Case { Formatter fFormatter; double fValue; int fKey; const char* fText; };
  // The unit follows the magnitude, so -1500 m still becomes km. Outside the range of the scaled
  // units the base unit returns with an exponent: 0.0009 m, 1e6 m, or 2e18 GeV as 2.0000E+27 eV.
  // With a keyword the minus sign is dropped, and for enice a key beyond the keywords leaves the
  // bare number. A three-digit exponent pushes out the E, as in 1.0000+301.
  const Case cases[] = {
    { lnice, 0, 0, "0.0000 m " }, { enice, 0, 0, "0.0000 eV " }, { bnice, 0, 0, "0.0000 T " },
    { lnice, 1500, 0, "1.5000 km" }, { lnice, 0.5, 0, "50.000 cm" }, { lnice, 1, 0, "1.0000 m " },
    { lnice, 1000, 0, "1.0000 km" }, { lnice, 0.001, 0, "0.1000 cm" },
    { lnice, 0.0009, 0, "9.0000E-04 m " }, { lnice, 1e6, 0, "1.0000E+06 m " },
    { lnice, 2e7, 0, "2.0000E+07 m " }, { lnice, -1500, 0, "-1.5000 km" },
    { lnice, -1, 1, "Infinite    " }, { enice, 3e6, 0, "3.0000 PeV" },
    { enice, 1e-11, 0, "1.0000E-02 eV " }, { enice, 2e18, 0, "2.0000E+27 eV " },
    { enice, -1e-4, 1, "1.0000E-04 Infinite" }, { enice, -1234.6, 2, "1235. Relative" },
    { enice, -2, 7, "2.000" }, { bnice, 48000, 0, "48.000 uT" }, { bnice, -5, 1, "5.000 Infinite" },
    { bnice, 2e12, 0, "2.0000E+03 T " }, { lnice, 1e301, 0, "1.0000+301 m " }
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fText, Nice(c.fFormatter, c.fValue, c.fKey)) << c.fValue << " " << c.fKey;
}


TEST_F(AiresUnits, TimesPrintInTheirOwnForms)
{
  struct Case { double fValue; int fKey; const char* fText; };
  // Seconds are rounded before the split, so 59.999 becomes 60.00 and carries into "1 min". Zero
  // seconds are left out, but zero minutes stay when seconds follow. A year counts 365 days:
  // 86400000 s is 1000 days, or 2.740 yr. A number too wide for its place prints as asterisks.
  const Case cases[] = {
    { 9.99, 0, "9.9900 sec" }, { 10, 0, "10.00 sec" }, { 59.999, 0, "1 min" }, { 3600, 0, "1 hr" },
    { 3661, 0, "1 hr 01 min 01.00 sec" }, { 3900, 0, "1 hr 05 min" },
    { 3605.5, 0, "1 hr 00 min 05.50 sec" }, { 90, 0, "1 min 30.00 sec" }, { 45.678, 0, "45.68 sec" },
    { -90, 0, "-1 min 30.00 sec" }, { 3600000, 0, "41.667 days" }, { 86400000, 0, "2.740 yr" },
    { 0.0001, 0, "1.0000E-04 sec" }, { 0, 0, "0.0000E+00 sec" }, { -1, 1, "Infinite" },
    { 1e30, 0, "*************** yr" }
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fText, Nice(tnice, c.fValue, c.fKey)) << c.fValue;
}


TEST_F(AiresUnits, KeywordsBeyondTheTableLeaveTheTextAlone)
{
  for (const Formatter f : { tnice, lnice }) {
    char text[40];
    Field field(text);
    field.Assign("previous text");
    int len = -1;
    f(-1, 3, field, len);
    // The length of 0 is the sole sign that nothing was printed; the field still holds its earlier
    // text, so a caller has to go by the length.
    EXPECT_EQ(0, len);
    EXPECT_EQ("previous text", CField(text, 40).Trimmed());
  }
}


TEST_F(AiresUnits, RealRunPrintouts)
{
  for (const RealPrintout& p : kRealPrintouts)
    EXPECT_EQ(p.fText, Nice(p.fFormatter, p.fValue, p.fKey)) << p.fValue;
}


TEST_F(AiresUnits, RealRunPrintoutsAreThoseOfTheSummaryFile)
{
  SKIP_WITHOUT_SHARED("aires/test.sry");
  std::ifstream in(testdata::SharedFile("aires/test.sry"));
  const string summary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const RealPrintout& p : kRealPrintouts) {
    // The blank inside fText matters: "0.0000 m " followed by " (1036.100" gives the two blanks of
    // the summary, while "50.000 km" leaves just one.
    const string fragment = string(p.fBefore) + p.fText + p.fAfter;
    EXPECT_NE(string::npos, summary.find(fragment)) << fragment;
  }
}


TEST_F(AiresUnits, EnergyScale)
{
  struct Case { double fValue; const char* fName; int fLen; double fMultiplier; };
  // The multiplier takes GeV to the chosen unit, so 0.5 GeV with 1e3 reads 500 MeV, and the factor
  // is its inverse. Exactly 1 GeV still goes to MeV, the sign plays no part in the choice, and
  // zero falls to eV. The length leaves out the blank that pads "eV ".
  const Case cases[] = {
    { 0.5, "MeV", 3, 1e3 }, { 1, "MeV", 3, 1e3 }, { 100, "GeV", 3, 1 }, { 1e-6, "eV ", 2, 1e9 },
    { 1e30, "YeV", 3, 1e-15 }, { 0, "eV ", 2, 1e9 }, { -2e5, "TeV", 3, 1e-3 }, { 2e4, "GeV", 3, 1 }
  };
  for (const Case& c : cases) {
    char name[3];
    int len = 0;
    double multiplier = 0, factor = 0;
    escale(c.fValue, Field(name), len, multiplier, factor);
    EXPECT_EQ(c.fName, string(name, 3)) << c.fValue;
    EXPECT_EQ(c.fLen, len) << c.fValue;
    EXPECT_DOUBLE_EQ(c.fMultiplier, multiplier) << c.fValue;
    EXPECT_DOUBLE_EQ(1 / c.fMultiplier, factor) << c.fValue;
  }
}


TEST_F(AiresUnits, NumberWithUnitOrKeyword)
{
  const FixedText<12> keys[2] = { MakeText<12>("Relative"), MakeText<12>("Infinite") };
  // A keyword may be shortened to three characters: "Rel" matches, "Re" is too short, and
  // "Relatives" fails because it runs past the keyword.
  const int minlen[2] = { 3, 3 };
  struct Case {
    UnitConverter fConverter; const char* fText; int fRaw; double fValue; int fKey; int fIrc;
    const char* fUnit; int fUnitLen;
  };
  // Codes: 0 for a converted unit, 1 for a number alone, 2 for a keyword (whose index counts from
  // 1), 3 for an unknown word, 4 for blank text, 5 for no number. With 4 and 5 the value is the
  // default passed in, -5. A missing unit has length 1, not 0.
  const Case cases[] = {
    { l2meters, "10 km", 0, 10000, 0, 0, "km", 2 },
    { l2meters, "10", 0, 10, 0, 1, "", 1 },
    { l2meters, "10 Rel", 0, 10, 1, 2, "Rel", 3 },
    { l2meters, "10 Relative", 0, 10, 1, 2, "Relative", 8 },
    { l2meters, "3 Inf", 0, 3, 2, 2, "Inf", 3 },
    { l2meters, "10 Re", 0, 10, 0, 3, "Re", 2 },
    { l2meters, "10 Relatives", 0, 10, 0, 3, "Relatives", 9 },
    { l2meters, "10 parsec", 1, 10, 0, 3, "parsec", 6 },
    { l2meters, "abc", 0, -5, 0, 5, "", 1 },
    { l2meters, "   ", 0, -5, 0, 4, "", 1 },
    { t2sec, "2 ns", 0, 2e-9, 0, 0, "ns", 2 }
  };
  for (const Case& c : cases) {
    const string text = c.fText;
    int wbegin = 0, wend = 0, keyindex = -9, unitlen = -9, irc = -9;
    double value = 0;
    char unit[8];
    nplusunit(c.fConverter, 1, text, int(text.size()), wbegin, wend, 2, keys, minlen, c.fRaw, -5.0,
              value, keyindex, Field(unit), unitlen, irc);
    EXPECT_EQ(c.fIrc, irc) << text;
    EXPECT_DOUBLE_EQ(c.fValue, value) << text;
    EXPECT_EQ(c.fKey, keyindex) << text;
    EXPECT_EQ(c.fUnitLen, unitlen) << text;
    // The field holds 8 characters but the length is that of the whole word: "Relatives" reports 9
    // and is stored as "Relative". The expected text is cut the same way.
    EXPECT_EQ(string(c.fUnit).substr(0, 8), CField(unit, 8).Trimmed()) << text;
  }
}
