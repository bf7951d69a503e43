// Start-up, shutdown, scratch files, the log and the banners of the AIRES
// library.

#include "AiresLibraryFixture.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

using namespace aires;
using std::string;
using std::vector;

namespace {

  // Adds two views of the scratch files to the shared library fixture: the names the library has
  // recorded in auxfi_c2, and the entries really present in the test's temporary folder. Checking
  // both shows a stray file as well as a missing one.
  class AiresStartStop : public testdata::AiresLibraryTest {
  protected:
    // The order remarks, shower, temporary matters, since tests match names[0] to names[2] against
    // different patterns. The strings are copies, so they still hold the old names after a later
    // start-up rewrites the fields.
    vector<string>
    ScratchNames()
    {
      return { auxfi_c2.remarksfile.Trimmed(), auxfi_c2.showerfile.Trimmed(), auxfi_c2.tmpfile.Trimmed() };
    }

    /// The files left in the test's temporary folder.
    size_t
    FilesInTemporaryFolder()
    {
      size_t n = 0;
      for (const auto& entry : std::filesystem::directory_iterator(fScratch.GetPath())) {
        (void)entry;
        ++n;
      }
      return n;
    }
  };



}


TEST_F(AiresStartStop, ScratchFilesArePrivateAndGoAtShutdown)
{
  basicstart0();
  const string base = auxfi_c2.scratchbase.Trimmed();
  EXPECT_TRUE(std::regex_match(base, std::regex("__Aires3001_[0-9]{4}"))) << base;
  const vector<string> names = ScratchNames();
  const string folder = fScratch.GetPath() + "/" + base;
  // The six plain dots stand for any six characters, while the escaped dot must be a real one. In
  // the third name the variable part follows the suffix instead of preceding it.
  EXPECT_TRUE(std::regex_match(names[0], std::regex(folder + "_......\\.rmks_TMP"))) << names[0];
  EXPECT_TRUE(std::regex_match(names[1], std::regex(folder + "_......\\.shwz_TMP"))) << names[1];
  EXPECT_TRUE(std::regex_match(names[2], std::regex(folder + "\\.TMP_......"))) << names[2];
  for (const string& name : names) {
    struct stat s;
    // lstat does not follow links, so a symbolic link in place of the file would fail the
    // regular-file check below. The assertion stops the test before s is read unfilled.
    ASSERT_EQ(0, lstat(name.c_str(), &s)) << name;
    EXPECT_TRUE(S_ISREG(s.st_mode));
    EXPECT_EQ(0600u, s.st_mode & 0777) << name;
  }
  EXPECT_EQ(3u, FilesInTemporaryFolder());

  // A second start-up replaces the files of the first.
  basicstart0();
  EXPECT_EQ(3u, FilesInTemporaryFolder());
  // The vector still holds the names of the first start-up. With three files in the folder and
  // none of them under an old name, the second start-up must have made three new ones.
  for (const string& name : names)
    EXPECT_FALSE(testdata::Exists(name)) << name;

  // Holds the remarks file open on a stream, so that the shutdown has something to close as well
  // as files to remove.
  ASSERT_EQ(0, OpenStream(58, auxfi_c2.remarksfile, O_WRONLY | O_TRUNC, true));
  airesshutdown();
  EXPECT_EQ(0u, FilesInTemporaryFolder());
  EXPECT_FALSE(IsStreamOpen(58));
  EXPECT_EQ(1, auxfi_c2.logclosed);
}


TEST_F(AiresStartStop, ScratchFilesAreMadeAfreshWhenGone)
{
  basicstart0();
  const string before = auxfi_c2.tmpfile.Trimmed();
  // While the file exists the call keeps its name; once it is unlinked, the next call must come up
  // with a different one.
  EXPECT_EQ(0, ReadyScratchFile(eTemporaryScratch));
  EXPECT_EQ(before, auxfi_c2.tmpfile.Trimmed());
  unlink(before.c_str());
  EXPECT_EQ(0, ReadyScratchFile(eTemporaryScratch));
  const string after = auxfi_c2.tmpfile.Trimmed();
  EXPECT_NE(before, after);
  EXPECT_TRUE(testdata::Exists(after));

  // A link planted under the name is not written through.
  const string remarks = auxfi_c2.remarksfile.Trimmed();
  const string target = fScratch.File("target");
  unlink(remarks.c_str());
  // The link points at a target that does not exist. Opening the old name for creation would
  // follow the link and create the target, so its absence shows that the name was not reused.
  ASSERT_EQ(0, symlink(target.c_str(), remarks.c_str()));
  EXPECT_EQ(0, ReadyScratchFile(eRemarksScratch));
  EXPECT_NE(remarks, auxfi_c2.remarksfile.Trimmed());
  EXPECT_FALSE(testdata::Exists(target));
  unlink(remarks.c_str());

  // Without a start-up there is no name to make one from.
  auxfi_c2.scratchbase.Blank();
  // The recorded name has to be blank too, or there would still be an old name to work from. It
  // must stay blank after the failure.
  auxfi_c2.showerfile.Blank();
  EXPECT_NE(0, ReadyScratchFile(eShowerScratch));
  EXPECT_TRUE(auxfi_c2.showerfile.F().IsBlank());
}


TEST_F(AiresStartStop, LogLinesWithAndWithoutDate)
{
  openlog("SEQUENTIAL");
  EXPECT_EQ(0, auxfi_c2.logclosed);
  EXPECT_EQ(fScratch.File("test.lgf"), auxfi_c2.filename.Trimmed());
  // The first argument selects the destination: 1 reaches the log alone, 2 the screen and the log.
  // The second selects the prefix: 0 gives two blanks, 1 gives "> " with date and time. Trailing
  // blanks are dropped.
  putlog(1, 0, "indented line   ");
  putlog(2, 1, "Task completed.");
  closelog();
  const vector<string> screen = TakeOutput();
  ASSERT_EQ(1u, screen.size());
  EXPECT_TRUE(std::regex_match(screen[0], std::regex("> [0-3][0-9]/[A-Z][a-z]{2}/[0-9]{4} "
                                                     "[0-9]{2}:[0-9]{2}:[0-9]{2}\\. Task completed\\.")))
    << screen[0];
  vector<string> log = testdata::FileLines(fScratch.File("test.lgf"));
  ASSERT_EQ(2u, log.size());
  EXPECT_EQ("  indented line", log[0]);
  // The comparison includes the seconds, so both copies of the line must carry the same time
  // stamp.
  EXPECT_EQ(screen[0], log[1]);

  openlog("APPEND");
  putlog(1, 0, "appended");
  closelog();
  log = testdata::FileLines(fScratch.File("test.lgf"));
  ASSERT_EQ(3u, log.size());
  EXPECT_EQ("  appended", log[2]);

  // Unlike "APPEND", which kept the two earlier lines, "SEQUENTIAL" empties an existing log even
  // if nothing is written afterwards.
  openlog("SEQUENTIAL");
  closelog();
  EXPECT_TRUE(testdata::FileLines(fScratch.File("test.lgf")).empty());
}


TEST_F(AiresStartStop, LogThatCannotBeOpened)
{
  // The folder does not exist, so each openlog in this test fails.
  SetLogStem(fScratch.File("missing/folder/test"));
  // This library's own program code: silent, the flag kept.
  auxfi_c2.logclosed = 1;
  openlog("APPEND");
  EXPECT_EQ(1, auxfi_c2.logclosed);
  EXPECT_TRUE(TakeOutput().empty());

  // The simulation program's codes stop: with a panic while the log is not
  // reporting, through the fatal report when it is.
  main_c1.pgmcode = 1000;
  // Creates scratch files so that the loop after the panic can check that a fatal stop removes
  // them.
  basicstart0();
  const vector<string> scratch = ScratchNames();
  auxfi_c2.logreporting = 0;
  EXPECT_EQ("Panic! Fatal error opening log file.", testdata::FatalText([] { openlog("APPEND"); }));
  const vector<string> panic = TakeOutput();
  ASSERT_EQ(2u, panic.size());
  EXPECT_EQ("!!!! Panic! Fatal error opening log file.", panic[0]);
  EXPECT_EQ("!!!! Stopping.", panic[1]);
  for (const string& name : scratch)
    EXPECT_FALSE(testdata::Exists(name)) << name;

  auxfi_c2.logreporting = 1;
  const string text = testdata::FatalText([] { openlog("SEQUENTIAL"); });
  // The report names the routine, then gives the message, then puts each value between > and <:
  // first the unit number, right-justified, then the file name.
  EXPECT_EQ("FATAL message from openlog\n"
            "Error opening and/or writing internal/output file. Unit is listed.\n"
            "Check disk quota or protection of corresponding directory.\n"
            ">          7<\n>" + fScratch.File("missing/folder/test.lgf") + "<", text);
}


TEST_F(AiresStartStop, LogWriteFailures)
{
  std::ostringstream broken;
  // With badbit set, each write to the stream fails without needing a real device. putlog reaches
  // stream 8 when its first argument is 3.
  broken.setstate(std::ios::badbit);
  AttachStream(8, &broken);
  const string text = testdata::FatalText([] { putlog(3, 0, "lost"); });
  EXPECT_NE(string::npos, text.find("FATAL message from putlog")) << text;
  EXPECT_NE(string::npos, text.find(">          8<\n>Error writing AIRES log file.<")) << text;
  // Detaches the local stream before it goes out of scope. TakeOutput then drops what the failure
  // printed, so the next comparison sees just its own line.
  CloseStream(8);
  TakeOutput();

  // A later stream of the range fails quietly with this library's code.
  ASSERT_EQ(0, OpenStream(kLogStream, "/dev/full", O_WRONLY));
  auxfi_c2.logclosed = 0;
  putlog(2, 0, "to both");
  EXPECT_EQ((vector<string>{ "  to both" }), TakeOutput());
  main_c1.pgmcode = 1999;
  ASSERT_EQ(0, OpenStream(kLogStream, "/dev/full", O_WRONLY));
  EXPECT_NE(string::npos, testdata::FatalText([] { putlog(2, 0, "to both"); }).find(">          7<"));
}


TEST_F(AiresStartStop, Banners)
{
  std::ostringstream out;
  AttachStream(9, &out);
  int nlines = 0;
  aireslogo(9, nlines);
  EXPECT_EQ(14, nlines);
  userandhost.userlength = 6;
  userandhost.user.F().Assign("austin");
  const string longHost = "a-very-long-host-name-of-30-ch";
  userandhost.host.F().Assign(longHost);
  userandhost.hostlength = int(longHost.size());
  main_c1.pgmcode = 1000;
  welcome(9, " ", nlines);
  EXPECT_EQ(6, nlines);
  // The host name gets 28 columns. At length 30 it is cut to 25 characters plus three dots; at
  // length 28 it is printed whole.
  userandhost.hostlength = 28;
  main_c1.pgmcode = 2100;
  // The second argument becomes the first character of the line, giving "#>>>"; a blank there
  // leaves ">>>>".
  welcome(9, "#", nlines);
  CloseStream(9);

  std::istringstream in(out.str());
  vector<string> lines;
  for (string line; std::getline(in, line); )
    lines.push_back(line);
  ASSERT_EQ(26u, lines.size());
  EXPECT_EQ(">>>>", lines[0]);
  EXPECT_EQ(">>>>        AAAAA    IIII   RRRRRR    EEEEEEE    SSSSS       \\", lines[2]);
  EXPECT_EQ(">>>>       AA   AA   IIII   RR   RR   EEEEEEE    SSSSS         / \\", lines[9]);
  // The line must be 70 characters long, as 70 - 11 = 59. For a line shorter than 11 the unsigned
  // difference wraps to a huge number, so the check still fails.
  EXPECT_EQ(59u, lines[12].size() - 11);
  EXPECT_EQ(">>>>", lines[14]);
  EXPECT_EQ(">>>> This is AIRES version 2.8.4a (12/Dec/2006)", lines[15]);
  EXPECT_EQ(">>>> (Compiled by Norix Vostrel EventIO, date: 24/Oct/2014) *", lines[16]);
  EXPECT_TRUE(std::regex_match(lines[17], std::regex(">>>> USER: austin, HOST: a-very-long-host-name-of-..., "
                                                     "DATE: [0-3][0-9]/[A-Z][a-z]{2}/[0-9]{4}")))
    << lines[17];
  EXPECT_EQ(">>>>", lines[18]);
  EXPECT_EQ("", lines[19]);
  EXPECT_EQ("#>>>", lines[20]);
  EXPECT_EQ("#>>> This is AIRES (Summary) version 2.8.4a (12/Dec/2006)", lines[21]);
  EXPECT_NE(string::npos, lines[23].find("HOST: a-very-long-host-name-of-30-, DATE"));
}


TEST_F(AiresStartStop, BannersMatchTheRealRun)
{
  SKIP_WITHOUT_SHARED("aires/test.sry");
  std::ostringstream out;
  AttachStream(9, &out);
  int nlines = 0;
  aireslogo(9, nlines);
  main_c1.pgmcode = 1000;
  welcome(9, " ", nlines);
  CloseStream(9);
  std::istringstream in(out.str());
  vector<string> ours;
  for (string line; std::getline(in, line); )
    ours.push_back(line);
  // The summary opens with an empty line, then the logo; the affiliation
  // line is each build's own.
  const vector<string> summary = testdata::FileLines(testdata::SharedFile("aires/test.sry"));
  ASSERT_GT(summary.size(), 13u);
  // ours[0] pairs with summary[1] because of the leading empty line. The loop ends at ours[11],
  // before the line that differs between builds.
  for (size_t i = 0; i < 12; ++i)
    EXPECT_EQ(summary[i + 1], ours[i]) << i;
  const vector<string> log = testdata::FileLines(testdata::SharedFile("aires/test.lgf"));
  ASSERT_GT(log.size(), 2u);
  // The logo takes ours[0] to ours[13], so the banner that opens the log starts at index 14.
  EXPECT_EQ(log[0], ours[14]);
  EXPECT_EQ(log[1], ours[15]);
}


TEST_F(AiresStartStop, WelcomeRefusesThisLibrarysProgramCode)
{
  basicstart0();
  std::ostringstream out;
  AttachStream(9, &out);
  // A value welcome would not produce, to show that a refused call leaves the count alone.
  int nlines = -1;
  const string text = testdata::FatalText([&] { welcome(9, " ", nlines); });
  CloseStream(9);
  EXPECT_EQ("FATAL message from welcome\nInvalid value for internal parameter \"pgmcode\"", text);
  // The opening line is already out when the program code is refused, so a fatal stop leaves a
  // partial banner behind.
  EXPECT_EQ(">>>>\n", out.str());
  EXPECT_EQ(-1, nlines);
  EXPECT_EQ(0u, FilesInTemporaryFolder());
}
