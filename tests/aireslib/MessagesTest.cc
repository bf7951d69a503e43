// The AIRES library's message table and reports: what is printed, where it
// goes, and that a fatal report returns control to the caller.

#include "AiresLibraryFixture.h"

#include <fstream>
#include <regex>

using namespace aires;
using std::string;
using std::vector;

namespace {

  class AiresMessages : public testdata::AiresLibraryTest { };

  // Checks the shape of the date and time only, so the result does not depend on the clock.
  const char* const kDate = "[0-3][0-9]/[A-Z][a-z][a-z]/[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9]";

  // A report without data, as most of the library's are.
  void
  Report(const int selector, const CField& name, const int severity, const CField& routine,
         const CField& text, const CField& chardata = " ")
  {
    // Both counts are zero, so the null arrays go with no data. A blank chardata prints no line,
    // which the line counts in the tests rely on.
    errprint(selector, name, severity, routine, text, 0, nullptr, 0, nullptr, chardata);
  }

}


TEST_F(AiresMessages, TableHoldsTheLibraryMessages)
{
  // Entry 0 is the dummy message and is not counted, so the last valid index equals the count.
  EXPECT_EQ(76, error_c.count);
  EXPECT_EQ("*", error_c.name[0].Trimmed());
  EXPECT_EQ("$A01", error_c.name[1].Trimmed());
  EXPECT_EQ("$I01", error_c.name[76].Trimmed());
  EXPECT_EQ(1, error_c.defaultseverity[76]);
  // A $ ends a line of message text, and the text in use ends with one. Only that single character
  // lies beyond the last position of entry 75.
  EXPECT_EQ('$', error_c.text.F()(error_c.usedlength));
  EXPECT_EQ(error_c.lastpos[75] + 1, error_c.usedlength);
  // Pieces registered for one line print as one line.
  Report(0, "$A09", 1, "writer", " ");
  const vector<string> lines = TakeOutput();
  // Two frame lines, the title and two lines of text from the table. The blank text of the caller
  // adds none.
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("Info  Error opening and/or writing internal/output file. Unit is listed.", lines[2]);
  EXPECT_EQ("Info  Check disk quota or protection of corresponding directory.", lines[3]);
}


TEST_F(AiresMessages, WarningReportLayout)
{
  // A report is framed by two lines that hold only the prefix. Between them come the dated title,
  // then the text from the table, then the caller's text.
  Report(0, "$CI3", 2, "crorewind", "File is not open.");
  const vector<string> lines = TakeOutput();
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("wwww  ", lines[0]);
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(string("wwww  ") + kDate +
                                                    "\\. Warning message from crorewind")))
    << lines[1];
  EXPECT_EQ("wwww  Error reading compressed output data file.", lines[2]);
  EXPECT_EQ("wwww  File is not open.", lines[3]);
  EXPECT_EQ("wwww  ", lines[4]);
}


TEST_F(AiresMessages, SeverityDefaultsAndDummyMessage)
{
  // fLines includes the two frame lines and the title, so 3 means a message without text, as for
  // the dummy, and 5 one with two lines. A severity of zero or less takes the default of the
  // message: "$CC1" with -5 comes out as a warning. A positive one replaces it, as 3 does for the
  // dummy.
  struct Case { const char* fName; int fSeverity; const char* fHead; const char* fWord; size_t fLines; };
  const Case cases[] = {
    { "*", 0, "Info  ", "Informative", 3 }, { "*", 3, "EEEE  ", "Error", 3 },
    { "$G02", 0, "EEEE  ", "Error", 4 }, { "$CC1", -5, "wwww  ", "Warning", 5 },
    { "$CU1", 2, "wwww  ", "Warning", 4 }
  };
  for (const Case& c : cases) {
    // TakeOutput() after each report also empties the captured output, so the next case counts its
    // own lines only.
    Report(0, string(c.fName), c.fSeverity, "someroutine", " ");
    const vector<string> lines = TakeOutput();
    ASSERT_EQ(c.fLines, lines.size()) << c.fName;
    EXPECT_EQ(c.fHead, lines.front()) << c.fName;
    EXPECT_NE(string::npos, lines[1].find(string(". ") + c.fWord + " message from someroutine"))
      << lines[1];
    EXPECT_EQ(c.fHead, lines.back()) << c.fName;
  }
}


TEST_F(AiresMessages, TextDataAndCharacterDatum)
{
  const int ints[7] = { 1, -22, 333, 4444, 55555, 666666, 7777777 };
  const double reals[3] = { 1.0, 12345.0, -0.05 };
  // The $ splits the caller's text into two lines. Seven integers exceed the five that fit on a
  // line; the other two continue on a line without the prefix, and the closing < comes after the
  // last one.
  errprint(0, "*", 1, "lister", "first$second", 7, ints, 3, reals, "the datum");
  vector<string> lines = TakeOutput();
  const vector<string> expected = {
    "Info  ",
    "",
    "Info  first",
    "Info  second",
    "Info  >          1,        -22,        333,       4444,      55555,",
    "     666666,    7777777<",
    "Info  >  1.000    , 1.2345E+04,-5.0000E-02<",
    "Info  >the datum<",
    "Info  "
  };
  ASSERT_EQ(expected.size(), lines.size());
  // The title holds the date, so it is blanked to let the whole report be compared at once.
  lines[1] = "";
  EXPECT_EQ(expected, lines);

  // A mark at the end of the text starts one more line, which stays empty. Exactly five integers
  // fill their line without a continuation, and the blank datum is left out.
  errprint(0, "*", 1, "lister", "ends with a mark$", 5, ints, 0, reals, "   ");
  const vector<string> more = TakeOutput();
  ASSERT_EQ(6u, more.size());
  EXPECT_EQ("Info  ends with a mark", more[2]);
  EXPECT_EQ("Info  ", more[3]);
  EXPECT_EQ("Info  >          1,        -22,        333,       4444,      55555<", more[4]);
}


TEST_F(AiresMessages, UnknownNameFallsBackToTheDummy)
{
  Report(0, "$ZZ9", 0, "somewhere", "Still printed.");
  const vector<string> lines = TakeOutput();
  // Three lines for the block about the unknown name, then a normal report of four lines under the
  // dummy, whose default severity makes it "Info".
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("====", lines[0]);
  EXPECT_EQ("====  Unknown message \"$ZZ9\". Assuming dummy (\"*\") message name.", lines[1]);
  EXPECT_EQ("====", lines[2]);
  EXPECT_EQ("Info  ", lines[3]);
  EXPECT_EQ("Info  Still printed.", lines[5]);
}


TEST_F(AiresMessages, FatalReportReturnsControlWithItsText)
{
  const int unit = 58;
  basicstart0();
  // The name is copied before the report, because the shutdown must delete this file and the test
  // looks for it afterwards.
  const string remarks = auxfi_c2.remarksfile.Trimmed();
  ASSERT_TRUE(testdata::Exists(remarks));
  string text;
  try {
    errprint(0, "$CI3", 7, "crorewind", "File is not open.", 1, &unit, 0, nullptr, " ");
    ADD_FAILURE() << "a fatal report must not return normally";
  } catch (const FatalReport& e) {
    text = e.what();
    EXPECT_EQ("crorewind", e.GetRoutine());
  }
  // The exception carries the report without prefixes, date, frame lines and the "Stopping." line
  // that the printed form has.
  EXPECT_EQ("FATAL message from crorewind\nError reading compressed output data file.\n"
            "File is not open.\n>         58<", text);
  const vector<string> lines = TakeOutput();
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("FFFF  ", lines[0]);
  EXPECT_NE(string::npos, lines[1].find(". FATAL message from crorewind"));
  EXPECT_EQ("FFFF  >         58<", lines[4]);
  EXPECT_EQ("FFFF  Stopping.", lines[5]);
  EXPECT_EQ("FFFF  ", lines[6]);
  // The shutdown ran: scratch files gone, log closed. The library goes on.
  EXPECT_FALSE(testdata::Exists(remarks));
  EXPECT_EQ(1, auxfi_c2.logclosed);
  Report(0, "*", 1, "after", "Still working.");
  EXPECT_EQ(4u, TakeOutput().size());
}


TEST_F(AiresMessages, SelectorsChooseStreams)
{
  // Selectors 1 to 3 are codes: 1 is the log on stream 7, 2 standard output and the log, 3 stream
  // 8. From 9 on a selector is the stream number itself, and the rest go to standard output on 6.
  // Selector 8 is therefore not stream 8.
  struct Case { int fSelector; int fFirst; int fLast; };
  const Case cases[] = {
    { 1, 7, 7 }, { 2, 6, 7 }, { 3, 8, 8 }, { 0, 6, 6 }, { -4, 6, 6 }, { 4, 6, 6 }, { 8, 6, 6 },
    { 9, 9, 9 }, { 58, 58, 58 }
  };
  for (const Case& c : cases) {
    int first = 0, last = 0;
    minmaxou(c.fSelector, first, last);
    EXPECT_EQ(c.fFirst, first) << c.fSelector;
    EXPECT_EQ(c.fLast, last) << c.fSelector;
  }
  std::ostringstream eight;
  // The stream object is local to this test, so stream 8 is closed before the object goes out of
  // scope.
  AttachStream(8, &eight);
  Report(3, "*", 1, "r", "to eight");
  EXPECT_NE(string::npos, eight.str().find("Info  to eight"));
  EXPECT_TRUE(TakeOutput().empty());
  CloseStream(8);
}


TEST_F(AiresMessages, ClosedLogIsReopenedForAppendingOrLeftOut)
{
  closelog();
  Report(1, "*", 1, "r", "into the log");
  // The report itself opened the log again; no other call lies between closelog() and this check.
  EXPECT_EQ(0, auxfi_c2.logclosed);
  EXPECT_EQ(1, auxfi_c2.logreporting);
  EXPECT_TRUE(TakeOutput().empty());
  Report(2, "*", 1, "r", "both");
  EXPECT_EQ(4u, TakeOutput().size());
  // Closing first makes sure that the lines have reached the file before it is read.
  CloseStream(kLogStream);
  const vector<string> log = testdata::FileLines(fScratch.File("test.lgf"));
  // Two reports of four lines. The first one is still there, so reopening did not empty the file,
  // and the texts stand at 2 and 4 + 2.
  ASSERT_EQ(8u, log.size());
  EXPECT_EQ("Info  into the log", log[2]);
  EXPECT_EQ("Info  both", log[6]);

  // A log that cannot be reopened: selector 1 writes nothing at all,
  // selector 2 only standard output.
  SetLogStem(fScratch.File("no/such/folder/test"));
  closelog();
  Report(1, "*", 1, "r", "nowhere");
  EXPECT_TRUE(TakeOutput().empty());
  EXPECT_EQ(1, auxfi_c2.logclosed);
  Report(2, "*", 1, "r", "screen only");
  EXPECT_EQ(4u, TakeOutput().size());
  EXPECT_EQ(8u, testdata::FileLines(fScratch.File("test.lgf")).size());
}


TEST_F(AiresMessages, RegistrationProblemsStopWithTheirBlock)
{
  // Gives the second line of the block that mtxtappnd prints before it throws. A call that does
  // not throw gives "returned", and output without the ==== frame gives "no block", so each way to
  // fail shows in the comparison.
  const auto stops = [this](const int mode, const string& name, const string& text) {
    try {
      mtxtappnd(mode, name, 3, text);
    } catch (const FatalReport&) {
      const vector<string> lines = TakeOutput();
      return lines.size() >= 3 && lines.front() == "====" && lines.back() == "====" ? lines[1] : "no block";
    }
    return string("returned");
  };
  // Mode 2 registers a new name. Modes 1 and 0 continue a message, and both names refused here are
  // in the table but are not its last entry.
  EXPECT_EQ("====  Error message \"$A09\" already exists.", stops(2, "$A09", "again"));
  EXPECT_EQ("====  Message \"$A09\" is not defined yet,", stops(1, "$A09", "more"));
  EXPECT_EQ("====  Message \"*\" is not defined yet,", stops(0, "*", "more"));
  EXPECT_EQ(76, error_c.count);

  // Fills the table from 77 up to its limit, so the next registration fails for want of an entry
  // and not of text room.
  for (int i = 77; i <= maxerrcodes; ++i)
    mtxtappnd(2, "X" + std::to_string(i), 2, "extra");
  EXPECT_EQ(95, error_c.count);
  EXPECT_EQ("====  Not enough space to store error message named: X096", stops(2, "X096", "one too many"));
  EXPECT_EQ(95, error_c.count);

  // With the table empty, the next failure can only come from the length of the text. The
  // usedlength of 0 afterwards shows that no part of it was stored.
  clearerrmess();
  EXPECT_EQ(0, error_c.count);
  EXPECT_EQ("====  Not enough space to store error message named: BIG",
            stops(2, "BIG", string(erravlen, 'x')));
  EXPECT_EQ(0, error_c.usedlength);
}


TEST_F(AiresMessages, RegistrationWarningsGoOn)
{
  clearerrmess();
  // Severity 9 is out of range: the message is registered all the same, with 1 in its place.
  mtxtappnd(2, "ABCD", 9, "first piece ");
  vector<string> lines = TakeOutput();
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("====  Warning: Out of range value for default severity", lines[1]);
  EXPECT_EQ(1, error_c.defaultseverity[1]);
  // Mode 0 goes on in the same line and mode 1 begins a new one. The $ inside the last piece is
  // accepted with a warning but still breaks the line, so three pieces print as three lines: the
  // first two joined, then the two halves of the third.
  mtxtappnd(0, "ABCD", 0, "continued");
  mtxtappnd(1, "ABCD", 0, "with a $ inside");
  lines = TakeOutput();
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("====  with a $ inside", lines[2]);
  Report(0, "ABCD", 0, "r", " ");
  lines = TakeOutput();
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("Info  first piece continued", lines[2]);
  EXPECT_EQ("Info  with a ", lines[3]);
  EXPECT_EQ("Info   inside", lines[4]);
}


TEST_F(AiresMessages, ReportBeforeTheTableIsFilled)
{
  // The table is global, so its content is set aside here and put back at the end.
  const error_c_t saved = error_c;
  error_c = error_c_t();
  Report(0, "*", 0, "early", "Printed anyway.");
  const vector<string> lines = TakeOutput();
  // With no entries even "*" is unknown, so three lines come before the report, which still
  // appears as informative.
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("Info  ", lines[3]);
  EXPECT_EQ("Info  Printed anyway.", lines[5]);
  error_c = saved;
}
