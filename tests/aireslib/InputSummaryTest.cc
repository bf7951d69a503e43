// The summary of the input parameters printed after the creator lines of
// a compressed file's header: against the simulation's own summary of the
// real run, and line by line for the forms its parameters take.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/inisry.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/sysutils.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

using namespace aires;
using namespace testdata;
using namespace std;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

  // Checks the text that inpsry prints about the input parameters of a compressed file. For the
  // real file the output of croheader1info is compared with the simulation's own summary, which
  // SummaryOfTheRun cuts down to the sections both have. The other tests load input data through
  // OpenData, often change fields of the global blocks such as initd1_c or command_c, and call
  // Summary again; it prints from the blocks, so the file need not be reopened. LineOf and
  // LineAfter pick lines by their label, and Line builds the expected text in the same column
  // layout.
  const char kRealSummary[] = "aires/test.sry";

  typedef vector<string> Lines;


  /// The lines of the simulation's summary from its remarks to its
  /// atmospheric model, without the sections the library does not print:
  /// the run control, the file names and the radial limits of the output
  /// files.
  Lines
  SummaryOfTheRun(const Lines& sry)
  {
    const auto remarks = find(sry.begin(), sry.end(), ">>>>          REMARKS.");
    // Searching from the remarks on passes over an earlier mention of the model. If there are no
    // remarks the search starts at the end, so the model counts as missing too.
    const auto model = find_if(remarks, sry.end(), [](const string& l) {
        return l.find("Atmospheric model:") != string::npos; });
    // The copy starts two lines before the title of the remarks, so these lines must exist. An
    // empty result stands for a summary without the expected marks, and the caller notices it by
    // the number of lines.
    if (remarks - sry.begin() < 2 || model == sry.end())
      return { };
    Lines lines;
    bool skipping = false;
    // The line of the model itself is still included, hence the comparison with "not greater".
    for (auto it = remarks - 2; it <= model; ++it) {
      if (*it == "     RUN CONTROL:" || *it == "     FILE NAMES:")
        skipping = true;
      // Decided before the flag is cleared, so the empty line that ends a section is dropped
      // together with it. Otherwise two empty lines would follow each other where a section was
      // cut out. The line of the radial limits is dropped by itself and does not start a section.
      const bool skipped = skipping || it->find("Output file radial limits:") != string::npos;
      if (skipping && it->empty())
        skipping = false;
      if (!skipped)
        lines.push_back(*it);
    }
    return lines;
  }


  class InputSummary : public CompressedFileTest {
  protected:
    /// Opens a file of the writer with its input data.
    void
    OpenData(const AiresInputData& input = AiresInputData())
    {
      AiresHeader header;
      header.input = input;
      OpenOk(Put("input", AiresFileWriter(header)));
      // Discards what the opening printed, so that the next Summary returns its own lines and the
      // indices into them hold.
      TakeOutput();
    }

    // Takes the output after printing, so repeated calls in a test do not see the lines of earlier
    // ones.
    Lines
    Summary(const int ouflag = 0)
    {
      inpsry(ouflag);
      return TakeOutput();
    }

    /// The summary's line of a label; "(absent)" when it has none.
    static string
    LineOf(const Lines& lines, const string& label)
    {
      // A marker takes the first 9 columns, the label ends at column 36 and the value starts at
      // 38. The size is checked first because compare throws on a position past the end; a line
      // with an empty value has just 38 characters and still counts. The last condition refuses
      // labels that merely end alike: "energy" would start at 30, but in the line of "Primary
      // energy" the text starts at 22.
      for (const string& l : lines)
        if (l.size() >= 38 && l.compare(36 - label.size(), label.size() + 2, label + ": ") == 0 &&
            l.find_first_not_of(' ', 9) == 36 - label.size())
          return l;
      return "(absent)";
    }

    /// The line after the line of a label.
    static string
    LineAfter(const Lines& lines, const string& label)
    {
      // The line is looked up again by its full text. When the label is missing, the search is for
      // "(absent)", which is not found either, so a missing label and a label on the last line
      // both give "(absent)".
      const auto it = find(lines.begin(), lines.end(), LineOf(lines, label));
      return it == lines.end() || it + 1 == lines.end() ? "(absent)" : *(it + 1);
    }

    static string
    Line(const string& marker, const string& label, const string& value)
    {
      // The marker has to be 9 characters long and the label at most 27, or the number of blanks
      // would wrap round to a huge size. "Primary zenith angle" has 20 characters and gets 7
      // blanks before it, so the value starts at column 38 as LineOf expects.
      return marker + string(27 - label.size(), ' ') + label + ": " + value;
    }
  };


  TEST_F(InputSummary, RealFileAgreesWithTheSimulationsOwnSummary)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    SKIP_WITHOUT_SHARED(kRealSummary);
    OpenOk(RealFile());
    TakeOutput();
    croheader1info(0);
    const Lines out = TakeOutput();
    const Lines expected = SummaryOfTheRun(FileLines(SharedFile(kRealSummary)));
    // Fixes the size of the filtered summary, so that a filter that finds nothing cannot make the
    // comparison pass with no lines.
    ASSERT_EQ(expected.size(), 57u);
    // Three lines come before the summary, the creator, the date and an empty one, and two close
    // it: 3 + 57 + 2 = 62. The loop below can then index both sides.
    ASSERT_EQ(out.size(), 3 + expected.size() + 2);
    EXPECT_THAT(Lines(out.begin(), out.begin() + 3),
                ElementsAre("               Created by: austin@austin-ThinkPad-P1-Gen-5",
                            "            Creation date: 23/Oct/2023 19:30:23", ""));
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(out[3 + i], expected[i]) << "line " << i;
    // the simulation's ZHAireS extension prints its own section in place of the end
    EXPECT_THAT(Lines(out.end() - 2, out.end()), ElementsAre("", ">>>>"));
  }


  TEST_F(InputSummary, WrittenToEachStreamOfTheSelector)
  {
    AiresInputData input;
    input.remarksflag = true;
    input.remarks = { "first remark", "", "third" };
    OpenData(input);
    // The log has to be open before the summary is printed with a selector that includes it.
    openlog("SEQUENTIAL");
    const Lines out = Summary(2);                          // standard output and the log
    // The empty second remark still takes a line of its own, and that line is empty, without the
    // five blanks of indentation the others get.
    EXPECT_THAT(Lines(out.begin(), out.begin() + 8),
                ElementsAre("", ">>>>", ">>>>          REMARKS.", ">>>>", "", "     first remark", "",
                            "     third"));
    // Closed before it is read, so that what was written is in the file. The comparison is with
    // the whole log, so nothing but the summary may stand in it.
    closelog();
    const Lines log = FileLines(fScratch.File("test.lgf"));
    EXPECT_EQ(log, out);
  }


  TEST_F(InputSummary, RemarksThatCannotBeReadAreReportedAndTheSummaryGoesOn)
  {
    AiresInputData input;
    input.remarksflag = true;
    input.remarks = { "first remark", "second" };
    OpenData(input);
    // the remarks file cut inside the second remark's text
    const string path = auxfi_c2.remarksfile.F().Unpadded();
    const string bytes = ReadBytes(path);
    WriteBytes(path, bytes.substr(0, bytes.size() - 3));
    const Lines out = Summary();
    // The first remark is intact and is printed before the damage is met. Its index is 5 because
    // five lines of frame come before it.
    EXPECT_EQ(out[5], "     first remark");
    EXPECT_THAT(out, ::testing::Contains("EEEE  Error opening or reading internal file. Unit is listed."));
    EXPECT_THAT(out, ::testing::Contains(HasSubstr("Error message from inpsry")));
    EXPECT_THAT(out, ::testing::Contains(">>>>          PARAMETERS AND OPTIONS IN EFFECT."));
    // The cut remark is left out altogether, not printed in part.
    EXPECT_EQ(find(out.begin(), out.end(), "     second"), out.end());

    // The second way to fail: the file is gone and not just damaged. The message is the same, and
    // the summary still runs to its closing mark.
    RemoveFile(auxfi_c2.remarksfile);
    const Lines gone = Summary();
    EXPECT_THAT(gone, ::testing::Contains("EEEE  Error opening or reading internal file. Unit is listed."));
    EXPECT_EQ(gone.back(), ">>>>");
  }


  // Without remarks the frame of their block goes too, so the title of the parameters moves up to
  // the third line.
  TEST_F(InputSummary, NoRemarksNoRemarksBlock)
  {
    OpenData();
    const Lines out = Summary();
    EXPECT_THAT(Lines(out.begin(), out.begin() + 4),
                ElementsAre("", ">>>>", ">>>>          PARAMETERS AND OPTIONS IN EFFECT.", ">>>>"));
    EXPECT_EQ(find(out.begin(), out.end(), ">>>>          REMARKS."), out.end());
  }


  TEST_F(InputSummary, DefaultsNoteAndStatusMarkers)
  {
    OpenData();
    EXPECT_EQ(Summary()[4], ">>>> \"(D)\" indicates that the corresponding default value is being used.");
    // Without defaults in use the note becomes an empty line and is not removed, so the line
    // numbers after it stay the same.
    initd1_c.defaults = 0;
    EXPECT_EQ(Summary()[4], "");
    // A negative status marks a missing value, zero a default, and a positive one gets blanks. The
    // 7 shows that positive values other than 1 are treated alike.
    for (const auto& [status, marker] : vector<pair<int, string>>{
        { -1, "     (X) " }, { 0, "     (D) " }, { 1, string(9, ' ') }, { 7, string(9, ' ') } }) {
      // Record 2 holds the zenith angle, so its status decides the marker of that line while the
      // value stays at 80.
      initd1_c.realstatus[2] = status;
      EXPECT_EQ(LineOf(Summary(), "Primary zenith angle"), Line(marker, "Primary zenith angle", "   80.00 deg"));
    }
  }


  TEST_F(InputSummary, TaskName)
  {
    OpenData();
    struct Case {
      string name;
      int version;
      Lines lines;
    };
    const string fifty = "abcdefghijklmnopqrstuvwxy0123456789ABCDEFGHIJKLMNO";
    // Three layouts depend on the length. With 20 characters the version fits on the line of the
    // name; with 30 it gets a line of its own; 50 are shortened to the first 19, three dots and
    // the last 20, which makes 42. A version of 0 is not printed.
    const Case cases[] = {
      { "test", 0, { "test" } },
      { string(20, 'n'), 10, { string(20, 'n') + "    Version: 10" } },
      { string(30, 'n'), 1, { string(30, 'n'), "1" } },
      { fifty, 0, { fifty.substr(0, 19) + "..." + fifty.substr(30) } },
      { fifty, 2, { fifty.substr(0, 19) + "..." + fifty.substr(30), "2" } },
    };
    for (const Case& c : cases) {
      filenames_c1.taskname.F().Assign(c.name);
      // The block holds the text and its length separately, so both have to be set together.
      filenames_c1.tasknamelength = int(c.name.size());
      filenames_c1.taskversion = c.version;
      const Lines out = Summary();
      EXPECT_EQ(LineOf(out, "Task Name"), Line(string(9, ' '), "Task Name", c.lines[0])) << c.name;
      // One entry in lines means that no separate version line may appear, either because the
      // version is 0 or because it stands beside the name.
      EXPECT_EQ(LineOf(out, "Task Version"),
                c.lines.size() > 1 ? Line(string(9, ' '), "Task Version", c.lines[1]) : "(absent)") << c.name;
    }
    filenames_c1.tasknamestatus = 0;
    EXPECT_THAT(LineOf(Summary(), "Task Name"), ::testing::StartsWith("     (D) "));
  }


  TEST_F(InputSummary, SiteAndDate)
  {
    OpenData();
    initd1_c.intrecord[2][0] = 1;
    // The sign tells two forms of the date apart: a positive number is a year with fraction, a
    // negative one a packed day.
    initd1_c.realrecord[38][0] = 2017.5;                   // a year with fraction
    Lines out = Summary();
    EXPECT_EQ(LineOf(out, "Site"), Line(string(9, ' '), "Site", "ElNihuil"));
    EXPECT_EQ(LineAfter(out, "Site"), string(38, ' ') + "(Lat: -35.20 deg. Long:  -69.20 deg.)");
    EXPECT_EQ(LineOf(out, "Date"), Line(string(9, ' '), "Date", "2017.500"));
    EXPECT_EQ(LineAfter(out, "Date"), "");
    // Packed as year * 512 + month * 32 + day, with the sign reversed: 2023 * 512 + 10 * 32 + 23 =
    // 1036119. The day stays below 32 and the month below 16, so the parts do not run into each
    // other.
    initd1_c.realrecord[38][0] = -(2023 * 512 + 10 * 32 + 23);
    EXPECT_EQ(LineOf(Summary(), "Date"), Line(string(9, ' '), "Date", "23/Oct/2023"));
    // A site number outside the table leaves the value empty but keeps the line with its label.
    initd1_c.intrecord[2][0] = 99;                         // no such site
    EXPECT_EQ(LineOf(Summary(), "Site"), Line(string(9, ' '), "Site", ""));
  }


  TEST_F(InputSummary, Primaries)
  {
    OpenData();
    EXPECT_EQ(LineOf(Summary(), "Primary particle"), Line(string(9, ' '), "Primary particle", "Proton"));
    // An empty list is shown as a missing value, with the marker (X), whatever the particle arrays
    // still contain.
    mandatory2b.count = 0;
    EXPECT_EQ(LineOf(Summary(), "Primary particle"), Line("     (X) ", "Primary particle", "      NONE"));
    // The first entry is still the proton of the default input; the two others are filled in
    // below, before the summary is printed again.
    mandatory2b.count = 3;
    mandatory2b.code[1] = 1;
    mandatory2b.weight[1] = 0.5;
    int irc = -1;
    // Made from 26 protons and 30 neutrons, so the name printed below has the mass number 26 + 30
    // = 56.
    mandatory2b.code[2] = nuclcode(26, 30, irc);
    mandatory2b.weight[2] = 1e-4;
    const Lines out = Summary();
    // With more than one primary the label turns to the plural and the weights appear. A weight
    // without exponent is followed by four blanks, the room an exponent takes up in 1.0000E-04, so
    // they belong to the expected text.
    EXPECT_EQ(LineOf(out, "Primary particles"),
              Line(string(9, ' '), "Primary particles", "Proton              Weight =   1.000    "));
    EXPECT_EQ(LineAfter(out, "Primary particles"), string(38, ' ') + "Gamma               Weight =  0.5000    ");
    // Lines of further primaries have no label, so the third is reached from the position of the
    // second.
    const auto it = find(out.begin(), out.end(), LineAfter(out, "Primary particles"));
    EXPECT_EQ(*(it + 1), string(38, ' ') + "Fe^56 (Z=26, N=30)  Weight =  1.0000E-04");
  }


  TEST_F(InputSummary, PrimaryEnergy)
  {
    OpenData();
    Lines out = Summary();
    EXPECT_EQ(LineOf(out, "Primary energy"), Line(string(9, ' '), "Primary energy", "1.0000 EeV"));
    EXPECT_EQ(LineAfter(out, "Primary energy"), LineOf(out, "Primary zenith angle"));    // no "(Gamma = " line
    // Energies are in GeV, and 1e10 GeV is 10 EeV. Changing this record alone turns the single
    // value into a range, so it holds the upper limit; the line with the exponent is printed for a
    // range.
    initd1_c.realrecord[0][0] = 1e10;
    out = Summary();
    EXPECT_EQ(LineOf(out, "Primary energy"), Line(string(9, ' '), "Primary energy", "From 1.0000 EeV to 10.000 EeV"));
    EXPECT_EQ(LineAfter(out, "Primary energy"), string(38, ' ') + "(Gamma = 1.700000)");
    // The status of the energy has precedence: the range set above is no longer shown.
    mandatory2a.status = -1;
    EXPECT_EQ(LineOf(Summary(), "Primary energy"), Line("     (X) ", "Primary energy", "      NONE"));
  }


  TEST_F(InputSummary, AnglesAndThinning)
  {
    OpenData();
    Lines out = Summary();
    EXPECT_EQ(LineOf(out, "Primary zenith angle"), Line(string(9, ' '), "Primary zenith angle", "   80.00 deg"));
    EXPECT_EQ(LineOf(out, "Zenith angle distribution"), "(absent)");
    EXPECT_EQ(LineOf(out, "Zero azimuth direction"), Line(string(9, ' '), "Zero azimuth direction", "Local magnetic north"));
    EXPECT_EQ(LineOf(out, "Thinning energy"), Line(string(9, ' '), "Thinning energy", "1.0000E-04 Relative"));
    // Records 2 and 3 are the limits of the zenith angle. Once they differ a range is printed, and
    // the line of its distribution, absent above, appears. For the azimuth just the upper limit is
    // changed, so its range starts at 0.
    initd1_c.realrecord[2][0] = 10;
    initd1_c.realrecord[3][0] = 60;
    initd1_c.realrecord[5][0] = 359.5;
    // Switch 0 set to 1 gives the geographic origin of the azimuth, and switch 1 set to 0 turns
    // thinning off, which prints NONE whatever the thinning energy is.
    initd1_c.switchrecord[0][0] = 1;
    initd1_c.switchrecord[1][0] = 0;
    out = Summary();
    EXPECT_EQ(LineOf(out, "Primary zenith angle"),
              Line(string(9, ' '), "Primary zenith angle", "From   10.00 deg to   60.00 deg"));
    EXPECT_EQ(LineOf(out, "Zenith angle distribution"), Line(string(9, ' '), "Zenith angle distribution", "Sine"));
    EXPECT_EQ(LineOf(out, "Primary azimuth angle"),
              Line(string(9, ' '), "Primary azimuth angle", "From    0.00 deg to  359.50 deg"));
    EXPECT_EQ(LineOf(out, "Zero azimuth direction"), Line(string(9, ' '), "Zero azimuth direction", "Geographic north"));
    EXPECT_EQ(LineOf(out, "Thinning energy"), Line(string(9, ' '), "Thinning energy", "NONE"));
    initd1_c.intrecord[0][0] = 2;
    EXPECT_EQ(LineOf(Summary(), "Zenith angle distribution"),
              Line(string(9, ' '), "Zenith angle distribution", "Sine Cosine"));
  }


  TEST_F(InputSummary, AltitudesAndObservingLevels)
  {
    OpenData();
    const Lines out = Summary();
    EXPECT_EQ(LineOf(out, "Injection altitude"), Line(string(9, ' '), "Injection altitude", "50.000 km (0.8324698 g/cm2)"));
    // The unit takes two characters, so "m" is followed by an additional blank before the depth.
    EXPECT_EQ(LineOf(out, "Ground altitude"), Line(string(9, ' '), "Ground altitude", "0.0000 m  (1036.100 g/cm2)"));
    EXPECT_EQ(LineOf(out, "First obs. level altitude"),
              Line("     (D) ", "First obs. level altitude", "16.000 km (100.0000 g/cm2)"));
    EXPECT_EQ(LineOf(out, "Last obs. level altitude"),
              Line("     (D) ", "Last obs. level altitude", "1.0000 km (900.0000 g/cm2)"));
    // Five levels from 100 to 900 g/cm2 have four gaps: (900 - 100) / 4 = 200.
    EXPECT_EQ(LineOf(out, "Obs. levels and depth step"),
              Line("     (D) ", "Obs. levels and depth step", "         5   200.000 g/cm2"));
  }


  TEST_F(InputSummary, GeomagneticField)
  {
    OpenData();
    initd1_c.intrecord[3][0] = 0;
    Lines out = Summary();
    EXPECT_EQ(LineOf(out, "Geomagnetic field"), Line(string(9, ' '), "Geomagnetic field", "Off"));
    // A field that is off has no lines for direction and fluctuation: the next label follows at
    // once.
    EXPECT_EQ(LineAfter(out, "Geomagnetic field"), LineOf(out, "Table energy limits"));
    initd1_c.intrecord[3][0] = 2;
    // The sign chooses the meaning: a negative fluctuation is relative and printed without its
    // sign, -0.1 as "0.1000 Relative".
    initd1_c.realrecord[37][0] = -0.1;                     // relative fluctuation
    initd1_c.realstatus[35] = 0;
    out = Summary();
    EXPECT_EQ(LineOf(out, "Geomagnetic field"), Line(string(9, ' '), "Geomagnetic field", "Intensity: 42.000 uT"));
    const auto it = find(out.begin(), out.end(), LineOf(out, "Geomagnetic field"));
    // The line of the direction has no label but a marker of its own: status 0 of record 35 gives
    // it (D), while the intensity above stays unmarked. The 9 characters of the marker and 29
    // blanks reach the value column, 38.
    EXPECT_EQ(*(it + 1), "     (D) " + string(29, ' ') + "I:  -37.00 deg. D:    0.00 deg");
    EXPECT_EQ(*(it + 2), string(38, ' ') + "Fluctuation: 0.1000 Relative");
  }


  TEST_F(InputSummary, TableLimits)
  {
    OpenData();
    const Lines out = Summary();
    // Each limit gets the unit that suits it: 0.01 GeV is 10 MeV and 7.5e8 GeV is 750 PeV.
    EXPECT_EQ(LineOf(out, "Table energy limits"), Line(string(9, ' '), "Table energy limits", "10.000 MeV to 750.00 PeV"));
    EXPECT_EQ(LineOf(out, "Table radial limits"), Line(string(9, ' '), "Table radial limits", "50.000 m  to 2.0000 km"));
  }


  TEST_F(InputSummary, AdditionalParameters)
  {
    AiresInputData input;
    input.reals[11][0] = 8e-5;                             // GammaCutEnergy
    input.ints[1][0] = 48;                                 // MaxFieldsToAdd
    input.switches[2][0] = true;                           // RecordSpecPrimar
    OpenData(input);
    Lines out = Summary();
    const auto title = find(out.begin(), out.end(), "     ADDITIONAL PARAMETERS:");
    // Stops the test before the iterator is moved, as stepping from the end would leave the
    // output.
    ASSERT_NE(title, out.end());
    EXPECT_EQ(*(title - 1), "");
    // The value is in GeV, so 8e-5 prints as 80 keV.
    EXPECT_THAT(Lines(title + 1, title + 5),
                ElementsAre(Line(string(9, ' '), "Cut energy for gammas", "80.000 keV"),
                            Line(string(9, ' '), "Max fields added", "48"),
                            Line(string(9, ' '), "Record special primaries", "On"),
                            Line(string(9, ' '), "Hadronic Mean Free Paths", "Standard")));
    // shown when its printing flag is set or the user set it
    command_c.printflag[4] = 0;
    initd1_c.intstatus[1] = 0;
    command_c.printflag[5] = 0;
    initd1_c.switchstatus[2] = 2;
    initdstr_c.status[0] = 0;
    out = Summary();
    EXPECT_EQ(LineOf(out, "Max fields added"), "(absent)");
    EXPECT_EQ(LineOf(out, "Record special primaries"), Line(string(9, ' '), "Record special primaries", "On"));
    EXPECT_EQ(LineOf(out, "Hadronic Mean Free Paths"), Line("     (D) ", "Hadronic Mean Free Paths", "Standard"));
    // each kind of code with its form
    struct Kind {
      int code;
      double value;
      string text;
    };
    // The code of the directive alone chooses how the number is printed, while label and record
    // stay the same: 2500 becomes 2.5000 km under 1010, and 1e3 becomes 1.0000 TeV under both 1410
    // and 500.
    for (const Kind& k : { Kind{ 810, 10, "10.00000" }, Kind{ 1010, 2500, "2.5000 km" },
                           Kind{ 1210, 5e-10, "5.0000E-10 sec" }, Kind{ 1410, 1e3, "1.0000 TeV" },
                           Kind{ 500, 1e3, "1.0000 TeV" } }) {
      command_c.code[3] = k.code;
      initd1_c.realrecord[11][0] = k.value;
      EXPECT_EQ(LineOf(Summary(), "Cut energy for gammas"), Line(string(9, ' '), "Cut energy for gammas", k.text))
        << k.code;
    }
    // a data index outside its table cannot be shown
    command_c.dataindex[3] = 500;
    EXPECT_EQ(LineOf(Summary(), "Cut energy for gammas"), "(absent)");
    // no additional directive: no section
    command_c.firstadditional = command_c.ndirectives + 1;
    out = Summary();
    EXPECT_EQ(find(out.begin(), out.end(), "     ADDITIONAL PARAMETERS:"), out.end());
    const auto misc = find(out.begin(), out.end(), "     MISCELLANEOUS:");
    ASSERT_NE(misc, out.end());
    // Exactly one empty line separates the two sections, so the section left out adds none of its
    // own.
    EXPECT_EQ(*(misc - 2), LineOf(out, "Table radial limits"));
  }


  TEST_F(InputSummary, SeedAndAtmosphere)
  {
    OpenData();
    initd1_c.realstatus[49] = 1;                           // beyond the writer's 40 records
    // A seed counts as given when it lies strictly between 0 and 1. Both limits and a negative
    // value read as automatic, and a given seed is printed with 12 decimals.
    for (const auto& [seed, text] : vector<pair<double, string>>{
        { 0, "Automatic" }, { 1, "Automatic" }, { -0.5, "Automatic" }, { 0.5, "0.500000000000" },
        { 0.1289004370, "0.128900437000" } }) {
      initd1_c.realrecord[49][0] = seed;
      EXPECT_EQ(LineOf(Summary(), "Seed of random generator"), Line(string(9, ' '), "Seed of random generator", text))
        << seed;
    }
    atmoslabel_c.status = 0;
    const Lines out = Summary();
    // The name of the model is printed with the blanks that follow it, so they are part of the
    // expected line.
    EXPECT_EQ(LineOf(out, "Atmospheric model"),
              Line("     (D) ", "Atmospheric model", "Extended Linsley's std. atmosphere.       "));
    EXPECT_THAT(Lines(out.end() - 2, out.end()), ElementsAre("", ">>>>"));
  }

}
