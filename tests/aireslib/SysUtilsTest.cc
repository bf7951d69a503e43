// Clocks, dates, files, environment and shell commands of the AIRES library.

#include <io/AiresLibrary/absfnset.h>
#include <io/AiresLibrary/apopen.h>
#include <io/AiresLibrary/daticpu.h>
#include <io/AiresLibrary/importvar.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/sysspawn.h>
#include <io/AiresLibrary/sysutils.h>

#include <common/ScratchDir.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

using namespace aires;
using std::string;

namespace {

  // Returns the bytes as they are, line ends included. A file that cannot be opened gives an empty
  // string, so a comparison with expected content fails normally.
  string
  Slurp(const string& path)
  {
    std::ifstream in(path);
    return string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }


  // Creates the file or replaces its content. The stream is a temporary that closes at the end of
  // the statement, so the content is written before the caller goes on.
  void
  Touch(const string& path, const string& content = "")
  {
    std::ofstream(path) << content;
  }

}


TEST(AiresSysUtils, StoredDatesConvert)
{
  int v[3] = { 0, 0, 0 };
  // A negative date packs the day as year * 512 + month * 32 + day. The result is a year with a
  // fraction taken at the middle of the day: 1 March 2000 is day 61 of 366, giving 2000 + 60.5 /
  // 366.
  const double packed = -(2000 * 512 + 3 * 32 + 1);
  EXPECT_DOUBLE_EQ(2000 + (1 + 31 + 29 - 0.5) / 366, cvtfltdate(packed, v));
  EXPECT_EQ(2000, v[0]); EXPECT_EQ(3, v[1]); EXPECT_EQ(1, v[2]);
  // The conversion also sets February's length in the shared table monthd, so the table follows
  // the year converted last.
  EXPECT_EQ(29, monthd[1]);

  // A positive value is already a fractional year and is returned unchanged. Half of 365 days is
  // 182.5, which falls in day 183; the first six months have 181, so this is 2 July.
  EXPECT_EQ(1900.5, cvtfltdate(1900.5, v));
  EXPECT_EQ(1900, v[0]); EXPECT_EQ(7, v[1]); EXPECT_EQ(2, v[2]);
  EXPECT_EQ(28, monthd[1]);

  // A date written by the conversion comes back as the same day.
  const double written = cvtfltdate(-(2023 * 512 + 10 * 32 + 23), v);
  int back[3] = { 0, 0, 0 };
  EXPECT_EQ(written, cvtfltdate(written, back));
  EXPECT_EQ(2023, back[0]); EXPECT_EQ(10, back[1]); EXPECT_EQ(23, back[2]);

  // The comma operator makes the call finish before v[0] is read.
  EXPECT_EQ(2100, (cvtfltdate(-(2100 * 512 + 2 * 32 + 29), v), v[0]));
  EXPECT_EQ(29, monthd[1]);
  // The last instant of a year stays in December.
  cvtfltdate(2001.9999999, v);
  EXPECT_EQ(12, v[1]); EXPECT_EQ(31, v[2]);
}


TEST(AiresSysUtils, DateTextHasFixedColumns)
{
  // The order is year, month, day, hour, minute, second. The text takes 20 columns and the rest of
  // the field is blanked.
  const int values[6] = { 2024, 1, 3, 4, 5, 6 };
  char text[22];
  Field field(text);
  datifmt(values, field);
  EXPECT_EQ("03/Jan/2024 04:05:06  ", string(text, 22));
  const int damaged[6] = { 12, 13, 45, 23, 59, 100 };
  datifmt(damaged, field);
  // A month outside the table prints as question marks and seconds too wide for two columns as
  // stars, so the columns keep their places. The literal is split because two question marks and a
  // slash would form a trigraph, which older language modes turn into a backslash.
  EXPECT_EQ("45/??" "?/0012 23:59:**  ", string(text, 22));

  char now[20];
  dati(Field(now));
  EXPECT_TRUE(std::regex_match(string(now, 20),
                               std::regex("[0-3][0-9]/(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)/"
                                          "[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
    << string(now, 20);
}


TEST(AiresSysUtils, CpuTimeMeasuresFromTheSavedValue)
{
  double total = 0, delta = 0;
  // With 1 the call stores its reading in lastcputime; with 0 it leaves the stored value alone.
  cputime(1, total, delta);
  EXPECT_EQ(total, lastcputime);
  const double saved = lastcputime;
  // volatile keeps the compiler from removing the loop, which is there to use up processor time.
  volatile double sink = 0;
  for (int i = 0; i < 2000000; ++i)
    sink = sink + i;
  double t1 = 0, d1 = 0, t2 = 0, d2 = 0;
  cputime(0, t1, d1);
  cputime(0, t2, d2);
  EXPECT_EQ(saved, lastcputime);
  EXPECT_DOUBLE_EQ(t1 - saved, d1);
  // Both differences count from the saved value, not from the previous call. The clock may not
  // have ticked in between, so t2 is only required not to be smaller.
  EXPECT_DOUBLE_EQ(t2 - saved, d2);
  EXPECT_GE(t2, t1);
  EXPECT_GE(total, 0);
}


TEST(AiresSysUtils, LookForFileTriesSeparatedPrefixesThenTheNameAlone)
{
  testdata::ScratchDir one("aires_look1");
  testdata::ScratchDir two("aires_look2");
  Touch(two.File("data.txt"));
  // Prefixes are put straight in front of the name, so each has to bring its own slash. The file
  // exists in the second directory alone.
  const string list = one.GetPath() + "/:" + two.GetPath() + "/";
  char full[300];
  bool exists = true;
  int len = -1;
  // The second directory has no separator after it, so it is never tried.
  lookforfile("data.txt", list, int(list.size()), ":", exists, Field(full), len);
  EXPECT_FALSE(exists);
  EXPECT_EQ(0, len);
  // The array starts uninitialised, so this also proves that a failed search blanks the whole
  // field.
  EXPECT_TRUE(CField(full, 300).IsBlank());

  const string ended = list + ":";
  lookforfile("data.txt", ended, int(ended.size()), ":", exists, Field(full), len);
  EXPECT_TRUE(exists);
  EXPECT_EQ(two.File("data.txt"), string(full, len));

  // The name alone is tried last.
  const string absolute = two.File("data.txt");
  lookforfile(absolute, list, int(list.size()), ":", exists, Field(full), len);
  EXPECT_TRUE(exists);
  EXPECT_EQ(absolute, string(full, len));
}


TEST(AiresSysUtils, RemovingAndAppending)
{
  testdata::ScratchDir dir("aires_files");
  const string name = dir.File("log file.txt");
  Touch(name, "first\n");
  int rc = -1;
  // "UNKNOWN" accepts an existing file and writes behind its content. The name has a blank inside,
  // so just trailing blanks may be cut from it.
  appendopen(30, name, "UNKNOWN", "FORMATTED", rc);
  ASSERT_EQ(0, rc);
  EXPECT_EQ(0, WriteLine(30, "second"));
  CloseStream(30);
  EXPECT_EQ("first\nsecond\n", Slurp(name));

  appendopen(30, name, "NEW", "FORMATTED", rc);
  // Failures come back as 10000 plus the system's errno: a file that exists for "NEW", one that is
  // missing for "OLD", a missing folder, or a status that is not accepted.
  EXPECT_EQ(10000 + EEXIST, rc);
  appendopen(30, dir.File("missing"), "OLD", "FORMATTED", rc);
  EXPECT_EQ(10000 + ENOENT, rc);
  appendopen(30, dir.File("no/such/dir"), "UNKNOWN", "FORMATTED", rc);
  EXPECT_EQ(10000 + ENOENT, rc);
  appendopen(30, name, "SCRATCH", "FORMATTED", rc);
  EXPECT_EQ(10000 + EINVAL, rc);

  appendopen(31, name, "OLD", "FORMATTED", rc);
  ASSERT_EQ(0, rc);
  // The file is still open on unit 31, so the call has to close the stream as well as delete the
  // file, and to ignore the blanks after the name.
  rmfile(31, name + "   ");
  EXPECT_FALSE(IsStreamOpen(31));
  std::ifstream gone(name);
  EXPECT_FALSE(gone.good());
  // A missing file is no error.
  rmfile(31, name);
}


TEST(AiresSysUtils, ImportVarReadsTheEnvironment)
{
  setenv("AIRES_TEST_VARIABLE", "some value ", 1);
  char value[16];
  int length = -1;
  importvar("AIRES_TEST_VARIABLE   ", Field(value), length);
  EXPECT_EQ("some value      ", string(value, 16));
  // The length leaves out the trailing blank of the value, giving 10, not 11. A value too long for
  // the field is cut, and the length is then that of the stored part.
  EXPECT_EQ(10, length);
  setenv("AIRES_TEST_VARIABLE", "a value longer than the field", 1);
  importvar("AIRES_TEST_VARIABLE", Field(value), length);
  EXPECT_EQ("a value longer t", string(value, 16));
  EXPECT_EQ(16, length);
  unsetenv("AIRES_TEST_VARIABLE");
  importvar("AIRES_TEST_VARIABLE", Field(value), length);
  // An unset variable blanks the field, so the value read before does not linger.
  EXPECT_EQ(string(16, ' '), string(value, 16));
  EXPECT_EQ(0, length);
}


TEST(AiresSysUtils, SysspawnRedirectsIntoLiteralFileNames)
{
  testdata::ScratchDir dir("aires_spawn");
  // Names that a shell would split or expand reach it as one word each.
  const string input = dir.File("in put $HOME 'q'.txt");
  const string output = dir.File("out;rm -rf x `y` \"z\".txt");
  Touch(input, "hello from the input\n");
  int rc = -1;
  // The blanks after both names are padding and must not become part of the files' names.
  sysspawn("cat        ", input + "  ", output + "  ", rc);
  EXPECT_EQ(0, rc);
  EXPECT_EQ("hello from the input\n", Slurp(output));

  // The text goes to standard error and still lands in the output file, so both channels are
  // redirected. The greeting from the first command is gone, so the file is replaced, not
  // extended.
  sysspawn("echo to-stderr 1>&2", "", output, rc);
  EXPECT_EQ(0, rc);
  EXPECT_EQ("to-stderr\n", Slurp(output));

  sysspawn("exit 3", " ", " ", rc);
  EXPECT_NE(0, rc);
  sysspawn("true", "", "", rc);
  EXPECT_EQ(0, rc);
}


TEST(AiresSysUtils, FullPathsFromDirectoryAndName)
{
  const char* const oldHome = std::getenv("HOME");
  // Copies the value at once, because setenv may invalidate the pointer from getenv. The test
  // changes HOME for the whole process and has to put it back at the end.
  const string savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/someone", 1);
  struct Case { const char* fDir; const char* fFull; int fLen; };
  // A dot, "./" and an empty directory add nothing to the name. Otherwise a slash is inserted
  // where it is missing, and a leading ~ is replaced by HOME.
  const Case cases[] = {
    { ".", "f.grd", 5 }, { "./", "f.grd", 5 }, { "", "f.grd", 5 }, { "data", "data/f.grd", 10 },
    { "/abs/dir/", "/abs/dir/f.grd", 14 }, { "~/x", "/home/someone/x/f.grd", 21 },
    { "~", "/home/someone/f.grd", 19 }
  };
  for (const Case& c : cases) {
    char dir[200];
    Field(dir).Assign(string(c.fDir));
    char full[184];
    int fulllen = -1, irc = -1;
    absfnset(Field(dir), int(string(c.fDir).size()), "f.grd", 5, Field(full), fulllen, irc);
    EXPECT_EQ(0, irc) << c.fDir;
    EXPECT_EQ(c.fLen, fulllen) << c.fDir;
    // The max keeps a length left at -1 from turning into a huge count when the string is built.
    EXPECT_EQ(c.fFull, string(full, std::max(0, fulllen))) << c.fDir;
  }

  // Without a usable home directory "~/" is an error the caller hears of.
  for (const char* const home : { "", "  ", "relative/home" }) {
    setenv("HOME", home, 1);
    char dir[200];
    Field(dir).Assign("~/x");
    char full[184];
    Field(full).Assign("untouched");
    int fulllen = -1, irc = -1;
    absfnset(Field(dir), 3, "f.grd", 5, Field(full), fulllen, irc);
    EXPECT_EQ(1, irc) << "'" << home << "'";
    EXPECT_EQ("~/x", CField(dir, 200).Trimmed());
    EXPECT_EQ("untouched", CField(full, 184).Trimmed());
  }
  unsetenv("HOME");
  char dir[200];
  Field(dir).Assign("~/x");
  int dirlen = 3, irc = -1;
  absdirset(Field(dir), dirlen, irc);
  EXPECT_EQ(1, irc);
  EXPECT_EQ(3, dirlen);

  // A directory that grows beyond its field stays as it was.
  setenv("HOME", ("/" + string(300, 'h')).c_str(), 1);
  // The expanded path needs more than 300 characters and the field has 200, so the call gives code
  // 2 and leaves the length at 3.
  absdirset(Field(dir), dirlen, irc);
  EXPECT_EQ(2, irc);
  EXPECT_EQ(3, dirlen);
  char full[10];
  int fulllen = 0;
  Field(dir).Assign("/d");
  absfnset(Field(dir), 2, "a-long-file-name", 16, Field(full), fulllen, irc);
  EXPECT_EQ(0, irc);
  // The length is that of the whole path, 19, although the field holds ten characters and the code
  // is 0. Comparing it with the field's size is how a caller notices the cut.
  EXPECT_EQ(19, fulllen);
  EXPECT_EQ("/d/a-long", string(full, 9));

  // An originally unset HOME is removed again, not left behind as an empty value.
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}
