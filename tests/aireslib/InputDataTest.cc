// The input data of the simulation that wrote a compressed file: the
// header section that carries it, what the library keeps of it, and the
// queries that hand it out.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/cioh1infoc.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/libutils.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/sysutils.h>

#include <fcntl.h>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  // Opens compressed files and checks what the library then holds of the simulation's input data.
  // A test takes either the shared file of a real run, and is skipped without it, or input data it
  // describes itself, which OpenData has written and opened. The opening fills global blocks such
  // as initd1_c, obslev_c1 and escpcles_c0, and the expectations read them directly or through
  // queries such as croinputdata0, crooldata and crospcode. Closing a file leaves much of this in
  // place, so the order of opening, closing and querying matters inside a test. Inputs that fail
  // are told apart by irc and by the channel and stream state left behind.
  class InputData : public CompressedFileTest {
  protected:
    /// Opens a file of the writer made from input data of a version.
    int
    OpenData(const AiresInputData& input, int& irc, const string& version = "2.8.4a")
    {
      // Apart from the input data and the version the header keeps its defaults. The return code
      // is handed back unchecked, because callers expect different ones: 0 for the current writer,
      // 1 for the older versions used here, 10 or 10000 for refused data.
      AiresHeader header;
      header.input = input;
      header.version = version;
      return Open(Put("input", AiresFileWriter(header)), irc);
    }

    /// The records of the remarks scratch file.
    vector<string>
    RemarkRecords()
    {
      // An empty result stands both for a file that cannot be opened and for one without records,
      // so callers assert the size before they index the records.
      vector<string> records;
      const int stream = 31;
      if (OpenStream(stream, auxfi_c2.remarksfile, O_RDONLY, true) != 0)
        return records;
      // A nonzero status ends the loop whatever its reason, so the number of records is what tells
      // a caller whether the file was read in full.
      for (string r; ReadRecord(stream, r) == 0; )
        records.push_back(r);
      CloseStream(stream);
      return records;
    }

    // Remark lengths are stored as the raw bytes of a 32-bit integer in the machine's own order.
    // Copying the bytes avoids reading through a misaligned pointer. A record shorter than four
    // bytes fills only part of n and the rest stays zero, so an empty record gives 0; bytes past
    // the fourth are ignored.
    static int
    Length(const string& record)
    {
      int32_t n = 0;
      memcpy(&n, record.data(), min(record.size(), sizeof n));
      return n;
    }

    // Output arrays for croinputdata0, which gets no sizes, so they must have the full length of
    // the library's limits. The test framework builds a new fixture for each test, hence they
    // start at zero every time.
    int fInts[kInputInts] = { };
    double fReals[kInputReals] = { };
    int fCodes[kMaxPrimaries] = { };
    double fWeights[kMaxPrimaries] = { };
  };


  // Pins the blocks to the values of one particular run; if the shared file is exchanged, these
  // numbers have to change with it.
  TEST_F(InputData, RealFileRecords)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    OpenOk(RealFile());
    // The lengths count the text without its padding, so they have to agree with the trimmed
    // strings below: 6 and 24 characters.
    EXPECT_EQ(userandhost.userlength, 6);
    EXPECT_EQ(userandhost.hostlength, 24);
    EXPECT_EQ(userandhost.user.Trimmed(), "austin");
    EXPECT_EQ(userandhost.host.Trimmed(), "austin-ThinkPad-P1-Gen-5");
    EXPECT_EQ(filenames_c1.outdir.Trimmed(), "/home/austin/Practical_and_Accurate/test/");
    EXPECT_EQ(filenames_c1.taskname.Trimmed(), "test");
    EXPECT_EQ(filenames_c1.tasknamelength, 4);
    EXPECT_EQ(maintimes.startdate.Trimmed(), "23/Oct/2023 19:30:23");
    EXPECT_EQ(mandatory2b.count, 1);
    EXPECT_EQ(mandatory2b.code[0], 31);
    EXPECT_EQ(mandatory2b.weight[0], 1);
    EXPECT_EQ(mandatory2a.energy, 1e9);
    EXPECT_EQ(mandatory2a.status, 1);
    EXPECT_EQ(atmoslabel_c.label, 0);
    EXPECT_EQ(atmoslabel_c.name.Trimmed(), "Extended Linsley's std. atmosphere.");
    // Directives are counted from 1 while the arrays start at 0: the last of the 113 is element
    // 112, and the additional ones run from number 73 to 113.
    EXPECT_EQ(command_c.ndirectives, 113);
    EXPECT_EQ(command_c.firstadditional, 73);
    EXPECT_EQ(command_c.name[0].Trimmed(), "Exit");
    EXPECT_EQ(command_c.code[0], -7);
    EXPECT_EQ(command_c.name[112].Trimmed(), "MFPThreshold");
    EXPECT_EQ(command_c.parametername[112].Trimmed(), "Hadronic MFP threshold");
    EXPECT_EQ(initd1_c.nreal, 78);
    EXPECT_EQ(initd1_c.nint, 21);
    EXPECT_EQ(initd1_c.nswitch, 28);
    EXPECT_EQ(initdstr_c.nstring, 14);
    EXPECT_EQ(initdstr_c.poollength, 120);
    // Site 0 is not part of the count, so 12 sites fill the elements 0 to 12 and the last name
    // stands at index 12.
    EXPECT_EQ(libsites_c0.nsites, 12);
    EXPECT_EQ(libsites_c0.name[1].Trimmed(), "SouthPole");
    EXPECT_EQ(libsites_c1.latitude[1], -90);
    EXPECT_EQ(libsites_c0.name[12].Trimmed(), "Yakutsk");
    EXPECT_EQ(escpcles_c0.count, 0);
    EXPECT_EQ(globar_c.count[0] + globar_c.count[1], 0);
    EXPECT_EQ(obslev_c1.nlevels, 19);
    EXPECT_DOUBLE_EQ(obslev_c1.firstdepth, 52.595846295274);
    EXPECT_DOUBLE_EQ(obslev_c1.lastdepth, 984.33662348922);
    // The step follows from the limits and the number of levels: (984.33662348922 -
    // 52.595846295274) / 18 = 51.763376510775. Levels are ordered downwards, so the first has the
    // smallest depth and the greatest altitude.
    EXPECT_DOUBLE_EQ(obslev_ic1.depthstep, 51.763376510775);
    EXPECT_DOUBLE_EQ(obslev_ic1.lastaltitude, 430.07658105738);
    EXPECT_DOUBLE_EQ(obslev_ic1.firstaltitude, 20506.058808038);
    for (int k = 0; k < 19; ++k)
      EXPECT_EQ(obslev_f1.mark[k], 1);

    // two remarks, in the private scratch file
    EXPECT_EQ(miscinit_c.remarks, 1);
    // Comparing just the first characters makes this a test of the prefix: the remarks file has to
    // lie below the scratch directory of the fixture, whatever its own name is.
    EXPECT_EQ(auxfi_c2.remarksfile.Trimmed().compare(0, fScratch.GetPath().size(), fScratch.GetPath()), 0);
    const vector<string> remarks = RemarkRecords();
    // A remark with text takes two records, its length and then the text, so two remarks give
    // four.
    ASSERT_EQ(remarks.size(), 4u);
    EXPECT_EQ(Length(remarks[0]), 31);
    EXPECT_EQ(remarks[1], "Task generated using zhaires.py");
    EXPECT_EQ(Length(remarks[2]), 48);
    EXPECT_EQ(remarks[3], "Task generated in zhaires.py/tests::test_task.py");
  }


  TEST_F(InputData, RealFileMainParameters)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    croinputdata0(fInts, fReals, fCodes, fWeights);
    EXPECT_EQ(fInts[0], 1);
    EXPECT_EQ(fInts[1], 0);
    EXPECT_EQ(fInts[4], 0);            // one energy
    EXPECT_EQ(fInts[5], 0);            // one zenith
    EXPECT_EQ(fInts[6], 10);           // one azimuth, from geographic north
    EXPECT_EQ(fInts[7], 19);
    EXPECT_EQ(fInts[8], 0);
    EXPECT_EQ(fInts[9], 1);            // thinning
    EXPECT_EQ(fInts[14], 1);
    EXPECT_EQ(fCodes[0], 31);
    EXPECT_EQ(fWeights[0], 1);
    // Indices that are left out are not checked. Elements 14 to 18 repeat the altitudes, depths
    // and step of the observing levels. The negative value at 25 is a packed date: 2023 * 512 + 10
    // * 32 + 23 = 1036119, which is 23 October 2023.
    const struct {
      int index;
      double value;
    } reals[] = {
      { 0, 1e9 }, { 1, 1e9 }, { 2, 1.7 }, { 3, 80 }, { 4, 80 }, { 5, 0 }, { 6, 0 }, { 7, -1e-4 },
      { 8, 50000 }, { 9, 0.83246978449880 }, { 10, 0 }, { 11, 1036.1 }, { 14, 20506.058808038 },
      { 15, 52.595846295274 }, { 16, 430.07658105738 }, { 17, 984.33662348922 }, { 18, 51.763376510775 },
      { 19, 0 }, { 20, 0 }, { 21, 42000 }, { 22, -37 }, { 23, 0 }, { 25, -1036119 }, { 29, 50 },
      { 30, 2000 }, { 31, 0.01 }, { 32, 7.5e8 }, { 35, 250 }, { 36, 12000 }
    };
    // The index goes into the failure message, since the loop would otherwise hide which element
    // differs.
    for (const auto& r : reals)
      EXPECT_DOUBLE_EQ(fReals[r.index], r.value) << r.index;

    // without a current header the file kind's limits are not known
    cioclose1(channel);
    croinputdata0(fInts, fReals, fCodes, fWeights);
    // The second call writes zeros over the 250 and 12000 of the first instead of leaving them.
    // The zenith angle below is still 80, as it comes from blocks that the close does not clear.
    EXPECT_EQ(fReals[35], 0);
    EXPECT_EQ(fReals[36], 0);
    EXPECT_EQ(fReals[3], 80);
  }


  // The query without data has to come first: once a file has been read its levels outlive the
  // close, and the error could no longer be provoked.
  TEST_F(InputData, ObservingLevels)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    int irc = -1;
    int n = 0;
    // crooldata is not told the size of the arrays, so they need room for the largest number of
    // levels.
    double altitudes[kMaxObservingLevels];
    double depths[kMaxObservingLevels];
    // nothing read since the start-up
    crooldata(1, n, altitudes, depths, irc);
    EXPECT_EQ(irc, 12);
    // Drops what has been printed so far, because the later checks address the messages by their
    // position in the output.
    TakeOutput();

    const int channel = OpenOk(RealFile());
    crooldata(0, n, altitudes, depths, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(n, 19);
    EXPECT_DOUBLE_EQ(depths[0], 52.595846295274);
    EXPECT_DOUBLE_EQ(depths[18], 984.33662348922);
    EXPECT_NEAR(depths[1] - depths[0], 51.763376510775, 1e-9);
    EXPECT_NEAR(altitudes[0], 20506.06, 0.5);
    EXPECT_NEAR(altitudes[18], 430.08, 0.5);

    // Levels are numbered from 1 here, whereas the arrays of crooldata start at 0. With 19 levels
    // 1 to 19 are valid, and the neighbours 0 and 20 give false with code 2.
    EXPECT_TRUE(olsavemarked(19, 0, irc));
    EXPECT_EQ(irc, 0);
    EXPECT_FALSE(olsavemarked(0, 0, irc));
    EXPECT_EQ(irc, 2);
    EXPECT_FALSE(olsavemarked(20, 1, irc));
    EXPECT_EQ(irc, 2);
    // The first message names index 20, so the call for index 0, whose second argument is 0,
    // printed nothing, and the one with 1 did.
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[2], "wwww  Observing level index out of range.");
    EXPECT_NE(out[3].find("20"), string::npos);

    // after the close the levels stay, the marks need a header
    cioclose1(channel);
    crooldata(0, n, altitudes, depths, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(n, 19);
    // Level 1 is a valid index, so false comes from the missing header here, which code 12 tells
    // apart from the 2 of a bad index.
    EXPECT_FALSE(olsavemarked(1, 0, irc));
    EXPECT_EQ(irc, 12);
  }


  TEST_F(InputData, EvenlySpacedLevelsAndTheirMarks)
  {
    AiresInputData input;
    // Ten levels from 100 to 1000 have nine gaps of (1000 - 100) / 9 = 100, so the element i lies
    // at 100 * (i + 1).
    input.nlevels = 10;
    input.firstdepth = 100;
    input.lastdepth = 1000;
    int irc = -1;
    OpenData(input, irc);
    ASSERT_EQ(irc, 0);
    int n = 0;
    double altitudes[kMaxObservingLevels];
    double depths[kMaxObservingLevels];
    crooldata(0, n, altitudes, depths, irc);
    for (int i = 0; i < 10; ++i)
      EXPECT_NEAR(depths[i], 100 * (i + 1), 1e-9);

    // one level lies at the first depth
    input.nlevels = 1;
    // The last depth is still 1000, but a single level leaves no gap to divide by, as the number
    // of levels less one is zero. The level has to take the first depth unchanged, hence the exact
    // comparison.
    OpenData(input, irc);
    crooldata(0, n, altitudes, depths, irc);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(depths[0], 100);

    // 120 levels take three lines of marks
    input.nlevels = 120;
    // The pattern marks the levels 4, 11, 18 and so on to 116, counted from 1, and also the last
    // one. A mark lost or shifted where one line goes over to the next would move the pattern, and
    // level 120 shows that the last line is read to its end.
    for (int k = 0; k < 120; ++k)
      input.marks.push_back(k % 7 == 3 || k == 119);
    OpenData(input, irc);
    ASSERT_EQ(irc, 0);
    for (int k = 1; k <= 120; ++k)
      EXPECT_EQ(olsavemarked(k, 0, irc), (k - 1) % 7 == 3 || k == 120) << k;
    // before 1.4.0 every level was saved
    OpenData(input, irc, "1.4.0");
    // Code 1 reports a file of an older writer that was opened all the same. The marks in the
    // input are still those from above, so true for all 120 levels shows that they play no part
    // for this version.
    ASSERT_EQ(irc, 1);
    for (int k = 1; k <= 120; ++k)
      EXPECT_TRUE(olsavemarked(k, 0, irc));
  }


  TEST_F(InputData, TaskIdentity)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    OpenOk(RealFile());
    // Text of this form is filled with blanks to the length of the variable: "test" gets six of
    // them in ten characters, and the length 4 comes back separately.
    Text<10> name;
    Text<20> date;
    int length = 0;
    int version = -1;
    crotaskid(name, length, version, date);
    EXPECT_EQ(name.F().Str(), "test      ");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(version, 0);
    EXPECT_EQ(date.F().Str(), "23/Oct/2023 19:30:23");
    // One byte more than the text needs, for the terminator: 64 characters of a name, as 65 are
    // refused at the opening, and the 20 of the date.
    char cname[65];
    char cdate[21];
    // With the buffer full of letters, a missing terminator would make the comparison run on into
    // them instead of passing by luck.
    memset(cname, 'x', sizeof cname);
    crotaskidc(cname, length, version, cdate);
    EXPECT_STREQ(cname, "test");
    EXPECT_STREQ(cdate, "23/Oct/2023 19:30:23");
  }


  TEST_F(InputData, SpecialParticlesAndTheirModules)
  {
    AiresInputData input;
    // The leading blank of the parameters belongs to them: " -q 3 -v" has to come back with all
    // its 8 characters.
    input.specials = { { "Monopole", "monomod", " -q 3 -v" }, { "Quirk", "qmod", "" } };
    int irc = -1;
    OpenData(input, irc);
    ASSERT_EQ(irc, 0);
    EXPECT_EQ(escpcles_c0.count, 2);
    // Codes are given out from 80 on, so the last code is 79 plus the count: Monopole has 80 and
    // Quirk 81.
    EXPECT_EQ(escpcles_c0.lastcode, 81);
    char names[3][12];
    int nsp = 0;
    // The names go into a flat array of three rows of 12 characters. They are padded with blanks
    // and have no terminator, which is why the strings below are built with an explicit length.
    crospnames(nsp, &names[0][0], 12, 3);
    EXPECT_EQ(nsp, 2);
    EXPECT_EQ(string(names[0], 12), "Monopole    ");
    EXPECT_EQ(string(names[1], 12), "Quirk       ");

    Text<20> module;
    Text<20> pars;
    int modlen = 0;
    int parslen = 0;
    crospmodinfo("Monopole", module, modlen, pars, parslen, irc);
    EXPECT_EQ(module.F().Str(), "monomod" + string(13, ' '));
    EXPECT_EQ(modlen, 7);
    EXPECT_EQ(pars.F().Sub(1, parslen).Str(), " -q 3 -v");
    EXPECT_EQ(parslen, 8);
    crospmodinfo("Quirk", module, modlen, pars, parslen, irc);
    EXPECT_EQ(module.Trimmed(), "qmod");
    EXPECT_EQ(parslen, 0);
    EXPECT_TRUE(pars.F().IsBlank());
    // Cleared before the call, so that the 8 has to come from the unknown name. The module length
    // is set to 0 as well and does not keep the 4 of the particle before.
    irc = 0;
    crospmodinfo("Gluino", module, modlen, pars, parslen, irc);
    EXPECT_EQ(irc, 8);
    EXPECT_EQ(modlen, 0);

    int label = -1;
    EXPECT_TRUE(crospcode(81, label));
    // The label is the position in the list counted from 1, and 0 when the code belongs to no
    // special particle.
    EXPECT_EQ(label, 2);
    EXPECT_FALSE(crospcode(82, label));
    EXPECT_EQ(label, 0);
    // a coding above 1 numbers them from -99999
    ciosetpclecoding(5, 0, irc);
    // Under this coding -99999 and -99998 stand for the two particles, so -99997 is one past the
    // last, and 81 no longer names a special particle.
    EXPECT_TRUE(crospcode(-99999, label));
    EXPECT_EQ(label, 1);
    EXPECT_FALSE(crospcode(81, label));
    EXPECT_FALSE(crospcode(-99997, label));
  }


  TEST_F(InputData, GlobalsAndRemarksOfTheHeader)
  {
    AiresInputData input;
    input.dynamics = { { "X", "abc" }, { "Energy", "1.5e3" } };
    input.statics = { { "Y", "static text" } };
    input.remarksflag = true;
    input.remarks = { "ab", "" };
    int irc = -1;
    OpenData(input, irc);
    ASSERT_EQ(irc, 0);
    // Element 0 counts the dynamic variables and element 1 the static ones; getglobal reports a
    // static one as kind 2.
    EXPECT_EQ(globar_c.count[0], 2);
    EXPECT_EQ(globar_c.count[1], 1);
    EXPECT_EQ(globar_c.anydefined, 1);
    int kind = 0;
    Text<20> value;
    int length = 0;
    getglobal("Y", kind, value, length);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(value.Trimmed(), "static text");
    // The value is kept as text, "1.5e3", and converted on request. A result of 1500 and not 0
    // shows that the second argument was not used in its place.
    EXPECT_EQ(getrealfromglobal("Energy", 0.0, irc), 1500);
    EXPECT_EQ(irc, 0);

    const vector<string> remarks = RemarkRecords();
    // An empty remark has a length record of 0 and no text record after it, so "ab" and "" give
    // three records and not four.
    ASSERT_EQ(remarks.size(), 3u);
    EXPECT_EQ(Length(remarks[0]), 2);
    EXPECT_EQ(remarks[1], "ab");
    EXPECT_EQ(Length(remarks[2]), 0);
  }


  // The same input data is opened under three versions, so the differences come from the version
  // alone.
  TEST_F(InputData, OlderWritersLeaveOutParts)
  {
    AiresInputData input;
    input.switches[1][0] = false;
    input.specials = { { "Monopole", "monomod", "" } };
    input.dynamics = { { "X", "abc" } };
    int irc = -1;
    // before 1.5.5 no string parameters, before 2.1.5 no special
    // particles, before 2.3.12 no globals, up to 2.6.9 thinning always on
    OpenData(input, irc, "1.5.5");
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(initdstr_c.nstring, 0);
    EXPECT_EQ(escpcles_c0.count, 0);
    // With no special particles the last code is one below the first possible code, 80, which
    // makes the range empty.
    EXPECT_EQ(escpcles_c0.lastcode, 79);
    EXPECT_EQ(globar_c.count[0], 0);
    // The input switches thinning off, yet the record reads 1 for this version.
    EXPECT_EQ(initd1_c.switchrecord[1][0], 1);
    EXPECT_EQ(libsites_c0.nsites, 1);

    // before 1.2.1 no site table: site 0 alone
    OpenData(input, irc, "1.2.0");
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(libsites_c0.nsites, 0);
    EXPECT_EQ(libsites_c0.value[0], 1);
    EXPECT_TRUE(libsites_c0.name[0].F().IsBlank());

    // Opening as the current version again shows that the input did contain the parts missing
    // above, and that the older openings leave no defaults behind that hide them.
    OpenData(input, irc, "2.8.4a");
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(initd1_c.switchrecord[1][0], 0);
    EXPECT_EQ(escpcles_c0.count, 1);
    EXPECT_EQ(globar_c.count[0], 1);
  }


  TEST_F(InputData, SectionsBeyondTheRecordsAreRefused)
  {
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Case {
      const char* what;
      void (*change)(AiresInputData&);
      int irc;
    };
    // Each entry spoils one thing and leaves the other input data at its defaults, so the return
    // code can be put down to it. Oversized sections give 10, while the last two entries, the
    // count of globals and the name length, give 10000.
    const Case cases[] = {
      { "primaries", [](AiresInputData& d) { d.primaries.assign(33, { 31, 1.0 }); }, 10 },
      { "directives", [](AiresInputData& d) { d.directives.assign(151, d.directives[0]); }, 10 },
      { "real records", [](AiresInputData& d) { d.reals.resize(129); }, 10 },
      { "integer records", [](AiresInputData& d) { d.ints.resize(73); }, 10 },
      { "switch records", [](AiresInputData& d) { d.switches.resize(41); }, 10 },
      { "string records", [](AiresInputData& d) { d.strings.resize(25); }, 10 },
      { "string pool", [](AiresInputData& d) { d.pool.resize(769, 'p'); }, 10 },
      { "sites", [](AiresInputData& d) { d.sites.resize(26, d.sites[0]); }, 10 },
      { "special particles", [](AiresInputData& d) { d.specials.assign(11, { "Monopole", "m", "" }); }, 10 },
      { "observing levels", [](AiresInputData& d) { d.nlevels = 513; }, 10 },
      { "output directory", [](AiresInputData& d) { d.outdir = string(97, 'd'); }, 10 },
      { "task name", [](AiresInputData& d) { d.task = string(65, 't'); }, 10 },
      { "remark", [](AiresInputData& d) { d.remarksflag = true; d.remarks = { string(385, 'r') }; }, 10 },
      { "global pool", [](AiresInputData& d) { d.dynamics = { { "X", string(20481, 'v') } }; }, 10 },
      { "global count", [](AiresInputData& d) { d.dynamics.assign(641, { "X", "v" }); }, 10000 },
      { "name length", [](AiresInputData& d) { d.namelength = 17; }, 10000 },
    };
    for (const Case& k : cases) {
      // Built anew in each pass, since the changes would otherwise add up and an earlier one could
      // cause the refusal.
      AiresInputData input;
      k.change(input);
      int irc = -1;
      const int channel = OpenData(input, irc);
      EXPECT_EQ(irc, k.irc) << k.what;
      // A refused file must leave nothing behind: no channel handed out, its stream closed and no
      // current input channel. Otherwise the next case would start from the state of this one.
      EXPECT_EQ(channel, -1) << k.what;
      EXPECT_EQ(cio20_c.channelopen[0], 0) << k.what;
      EXPECT_FALSE(IsStreamOpen(11)) << k.what;
      EXPECT_EQ(cio20_c.inputchannel, -1) << k.what;
    }
  }


  TEST_F(InputData, UnreadableValuesAndUnknownModels)
  {
    AiresHeader header;
    string bytes = AiresFileWriter(header).Bytes();
    // a letter where the first line of the input data has an integer
    const size_t second = bytes.find('\n') + 1;
    // The tenth character of the second line is overwritten in place, so the file keeps its length
    // and the lines after it do not move.
    bytes[second + 9] = 'x';
    int irc = -1;
    const int channel = Open(Put("letter", bytes), irc);
    EXPECT_EQ(irc, 10);
    // Unlike the refused sections, which give -1, this failure hands back the number of the
    // channel although it is no longer open. A caller has to go by irc and not by the channel.
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(cio20_c.channelopen[0], 0);
    EXPECT_FALSE(IsStreamOpen(11));

    // an atmosphere model this library does not have
    AiresInputData input;
    input.atmosphere = 3;
    EXPECT_EQ(OpenData(input, irc), 1);
    EXPECT_EQ(irc, 10);
  }


  TEST_F(InputData, ParameterRecordsOutsideTheirTable)
  {
    AiresInputData input;
    // The entry points past the parameter records. Opening the file does not look at that, as the
    // code 0 below shows; it is the lookup by name that follows the entry and ends fatally.
    input.directives.push_back({ "FarAway", "", 900, 3, 500 });
    int irc = -1;
    OpenData(input, irc);
    ASSERT_EQ(irc, 0);
    const string text = FatalText([]() { getinpreal("FarAway"); });
    EXPECT_NE(text.find("Invalid input data directive."), string::npos) << text;
  }


  TEST_F(InputData, RemarksThatCannotBeWrittenAreFatal)
  {
    AiresInputData input;
    input.remarksflag = true;
    input.remarks = { "a remark" };
    AiresHeader header;
    header.input = input;
    const string path = Put("remarks", AiresFileWriter(header));
    // no scratch file can be made again
    RemoveFile(auxfi_c2.remarksfile);
    auxfi_c2.scratchbase.Blank();
    const string text = FatalText([&]() {
      int irc = 0;
      Open(path, irc);
    });
    EXPECT_NE(text.find("FATAL message from ciogetheader1"), string::npos) << text;
    EXPECT_NE(text.find("Error opening and/or writing internal/output file."), string::npos);
    // Even after a fatal stop the channel, both streams and the input channel have to be released,
    // as a program that survives the stop may open another file.
    EXPECT_EQ(cio20_c.channelopen[0], 0);
    EXPECT_FALSE(IsStreamOpen(11));
    EXPECT_FALSE(IsStreamOpen(58));
    EXPECT_EQ(cio20_c.inputchannel, -1);
  }


  // No file is opened here, so the test relies on the fixture starting without a current header.
  TEST_F(InputData, HeaderBlockNeedsAHeader)
  {
    croheader1info(4);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 3u);
    EXPECT_NE(out[1].find("Error message from croheader1info"), string::npos);
    EXPECT_EQ(out[2], "EEEE  There is no file header information available.");
  }

}
