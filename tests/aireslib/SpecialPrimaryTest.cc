// An external module taking over a special primary: the input file the
// simulation program leaves, the particle file the module writes, the
// state it hands back, the queries, the injection point and the particle
// routines, and input files that are short, damaged or beyond the
// records' room.

#include "AiresLibraryFixture.h"
#include "InterchangeFiles.h"

#include <io/AiresLibrary/RecordReader.h>
#include <io/AiresLibrary/SpecialInterchange.h>
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/speilib.h>
#include <io/AiresLibrary/speilibc.h>
#include <io/AiresLibrary/speilibfc.h>

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace aires;
using namespace testdata;
using namespace std;
using ::testing::HasSubstr;

namespace {

  /// Every record the input file can replace, kept to be put back, so
  /// that no test leaves another the state of its module.
  struct SavedRecords {
    // Each member starts as a copy of the library's global of the same kind, so making a
    // SavedRecords object is the act of saving. Nothing has to be called for it.
    spei_c0_t c0 = spei_c0;
    spei_s0_t s0 = spei_s0;
    spei_csc_t csc = spei_csc;
    spei_c1_t c1 = spei_c1;
    spei_c2_t c2 = spei_c2;
    kernelspecial_c_t variables = kernelspecial_c;
    speimisc_c_t capacities = speimisc_c;
    auxsh_c_t shower = auxsh_c;
    filenames_c1_t filenames = filenames_c1;
    userandhost_t user = userandhost;
    mandatory1_t runcontrol = mandatory1;
    mandatory2a_t energy = mandatory2a;
    mandatory2b_t primaries = mandatory2b;
    globar_c_t globals = globar_c;
    atmosd_c_t atmosphere = atmosd_c;
    random0_c_t random = random0_c;
    initd1_c_t parameters = initd1_c;
    initdstr_c_t strings = initdstr_c;
    libsites_c0_t sites = libsites_c0;
    libsites_c1_t coordinates = libsites_c1;

    void
    Restore() const
    {
      // Whole structures are assigned back, arrays and counts together. A record added to the
      // members above needs its line here too, or a test would leave it changed for the tests that
      // run after it.
      spei_c0 = c0;
      spei_s0 = s0;
      spei_csc = csc;
      spei_c1 = c1;
      spei_c2 = c2;
      kernelspecial_c = variables;
      speimisc_c = capacities;
      auxsh_c = shower;
      filenames_c1 = filenames;
      userandhost = user;
      mandatory1 = runcontrol;
      mandatory2a = energy;
      mandatory2b = primaries;
      globar_c = globals;
      atmosd_c = atmosphere;
      random0_c = random;
      initd1_c = parameters;
      initdstr_c = strings;
      libsites_c0 = sites;
      libsites_c1 = coordinates;
    }
  };


  /// What speistart hands out; NaN until it does.
  struct Shower {
    // A number that no test expects from a file. Tests of failed starts compare with it to show
    // that speistart set nothing before it gave up.
    int showerno = -12345;
    double primener = NAN;
    double injpos[3] = { NAN, NAN, NAN };
    double xvinj = NAN;
    double zground = NAN;
    double xvground = NAN;
    double dgroundinj = NAN;
    double uprim[3] = { NAN, NAN, NAN };
  };


  // One record of the particle file after the first two: an integer and five reals. For a particle
  // these are its code, energy, direction x, y, z and weight. An injection point has
  // kInjectionRecord, then x, y, z and the time twice. A null particle has key 0, and the end
  // record holds five zeros.
  struct Particle {
    int key;
    double v[5];
  };


  // The interface keeps its state in global records and in two files with fixed names, so each
  // test gets a snapshot of the records and an empty directory of its own. A typical test calls
  // Put to write the input file, Start to load it, then the routines under test, and reads the
  // particle file back with Particles or LastParticle.
  class SpecialPrimary : public AiresLibraryTest {
  protected:
    void
    SetUp() override
    {
      AiresLibraryTest::SetUp();
      // Taken after the base class has set up and before anything of this test runs, so TearDown
      // returns to exactly that state.
      fSaved.reset(new SavedRecords);
      // Read before the change of directory below, as TearDown needs the place to go back to.
      fOldDirectory = filesystem::current_path();
      // the files have fixed names in the working directory: a private one
      const string work = fScratch.File("work");
      filesystem::create_directory(work);
      filesystem::current_path(work);
      // Any marker other than kSpeiReady means that the interface is not set up. Clearing it here
      // makes a test without Start see that state whatever ran before it.
      spei_c0.marker = 0;
    }

    void
    TearDown() override
    {
      // Both streams are closed whether or not the test got as far as opening them, because a
      // stream left open would still be attached to its unit in the next test.
      CloseStream(kParticleStream);
      CloseStream(kModuleInputStream);
      // The process leaves the private directory before the base class tears down, and the
      // relative file names are no longer used from here on.
      filesystem::current_path(fOldDirectory);
      fSaved->Restore();
      AiresLibraryTest::TearDown();
    }

    static void
    PutBytes(const string& bytes)
    {
      // The stream is a temporary, so the file is flushed and closed at the end of this statement
      // and speistart finds it complete. An earlier input file is truncated, and binary mode keeps
      // the record bytes as they are.
      ofstream(kModuleInputFile, ios::binary) << bytes;
    }

    static void Put(const ModuleInputFile& f) { PutBytes(f.Bytes()); }

    // Takes the records without their byte counts and frames them here. A test can therefore
    // change the length of a record and still get counts that agree with it.
    static void Put(const vector<string>& records) { PutBytes(FramedRecords(records)); }

    static Shower
    Start()
    {
      Shower s;
      // The arguments are filled by reference. When the start ends fatally the local object is
      // lost with the call, so tests that look at the values after a failure call speistart
      // themselves on a Shower of their own.
      speistart(s.showerno, s.primener, s.injpos, s.xvinj, s.zground, s.xvground, s.dgroundinj, s.uprim);
      return s;
    }

    /// The report speistart ends in ("returned" when it succeeds).
    static string
    StartReport()
    {
      return FatalText([] { Start(); });
    }

    /// The particle file's records after the head and the shower counter.
    static vector<Particle>
    Particles()
    {
      const vector<string> records = ParticleFileRecords();
      vector<Particle> particles;
      // Records 0 and 1 are the head and the shower counter. With fewer than three records the
      // loop does not run and the result is empty.
      for (size_t i = 2; i < records.size(); ++i) {
        RecordFields f(records[i]);
        Particle p;
        p.key = f.Int();
        for (double& v : p.v)
          v = f.Real();
        // A particle record must hold its integer and five reals and nothing more. A longer one
        // fails the test here, although its values could be read.
        EXPECT_TRUE(f.AtEnd());
        particles.push_back(p);
      }
      return particles;
    }

    /// The last record of the particle file; a key of 0 and NaNs when it
    /// has none beyond its head.
    static Particle
    LastParticle()
    {
      const vector<Particle> p = Particles();
      // The NaNs compare unequal to everything, so a check of any value fails when no record was
      // there to read.
      return p.empty() ? Particle{ 0, { NAN, NAN, NAN, NAN, NAN } } : p.back();
    }

    /// The particle file as far as it was written.
    static vector<string>
    ParticleFileRecords()
    {
      // The file is read by its name and not through the library's stream, so records still held
      // in the stream's buffer have to be written out first.
      FlushStream(kParticleStream);
      return ReadFramedRecords(kParticleFile);
    }

    // Counts the head and the shower counter as well. After a plain start the number is 3, with
    // the default injection point as the third.
    static size_t ParticleRecords() { return ParticleFileRecords().size(); }

    static void
    ExpectHead(const string& record)
    {
      RecordFields f(record);
      // Both files the module writes open with this same head. The texts have a fixed width of 24
      // characters, the 18 of the title being followed by 6 blanks, so the blanks in the literals
      // count.
      EXPECT_EQ(f.Text(24), "--- AIRES spio ---      ");
      EXPECT_EQ(f.Int(), 0);
      EXPECT_EQ(f.Text(24), "2.8.4a                  ");
      EXPECT_EQ(f.Int(), 2080401);
      // The check number is taken from an unchanged ModuleInputFile, so the output must carry the
      // same one as the input.
      EXPECT_EQ(f.Int(), ModuleInputFile().check);
      EXPECT_TRUE(f.AtEnd());
    }

    unique_ptr<SavedRecords> fSaved;
    filesystem::path fOldDirectory;
  };


  string
  FieldText(const Field& f, const int length)
  {
    // Positions in a text count from 1. A length of 0 gives an empty string, which the variable
    // named Empty relies on.
    return f.Sub(1, length).Str();
  }


  // Follows every group of values from the input file to where it ends up: the arguments of
  // speistart, the records shared with the rest of the library, and the first records of the new
  // particle file.
  TEST_F(SpecialPrimary, StartHandsOutTheShowerAndLoadsTheInputState)
  {
    const ModuleInputFile f;
    Put(f);
    const Shower s = Start();
    // With first shower 11 and counter 4 this is 11 - 1 + 4 = 14.
    EXPECT_EQ(s.showerno, 14);                            // first shower number - 1 + counter
    EXPECT_EQ(s.primener, 2.5e9);
    EXPECT_EQ(vector<double>(s.injpos, s.injpos + 3), vector<double>({ 3, 4, 1000 }));
    EXPECT_EQ(s.xvinj, 12.5);
    EXPECT_EQ(s.zground, 1000);
    EXPECT_EQ(s.xvground, 900.75);
    // The injection point (3, 4, 1000) lies at ground altitude 1000, so its distance from the
    // origin at ground level is sqrt(9 + 16) = 5. The comparison allows for rounding, unlike the
    // values around it.
    EXPECT_DOUBLE_EQ(s.dgroundinj, 5);
    EXPECT_EQ(vector<double>(s.uprim, s.uprim + 3), vector<double>({ 0.6, 0, -0.8 }));
    EXPECT_EQ(spei_c0.marker, kSpeiReady);

    // the records of the rest of the library
    EXPECT_EQ(filenames_c1.taskname.Trimmed(), "specialtask");
    EXPECT_EQ(filenames_c1.tasknamelength, 11);
    EXPECT_EQ(filenames_c1.taskversion, 3);
    EXPECT_EQ(userandhost.user.Trimmed(), "tester");
    EXPECT_EQ(userandhost.host.Trimmed(), "testhost.example");
    EXPECT_EQ(userandhost.hostlength, 16);
    EXPECT_EQ(auxsh_c.showercounter, 4);
    EXPECT_EQ(mandatory1.runcontrol[0], 7);
    EXPECT_EQ(mandatory1.runcontrol[5], 10);
    // The depth and altitudes handed out above are also stored in the fixed slots 8 to 10, which
    // lie past the three real records counted by nreal.
    EXPECT_EQ(initd1_c.realrecord[8][0], 12.5);           // injection depth
    EXPECT_EQ(initd1_c.realrecord[9][0], 1000);           // ground altitude
    EXPECT_EQ(initd1_c.realrecord[10][0], 900.75);        // ground depth
    EXPECT_EQ(initd1_c.nreal, 3);
    EXPECT_EQ(initd1_c.nreal2, 4);
    EXPECT_EQ(initd1_c.realrecord[2][1], 80);
    EXPECT_EQ(initd1_c.realstatus[2], 1);
    EXPECT_EQ(initd1_c.realsecond[2], 3);
    EXPECT_EQ(initd1_c.nint, 2);
    EXPECT_EQ(initd1_c.intrecord[1][0], -1);
    EXPECT_EQ(initd1_c.intstatus[1], 1);
    EXPECT_EQ(initd1_c.intsecond[1], 4);
    EXPECT_EQ(initd1_c.nswitch, 1);
    EXPECT_EQ(initd1_c.nswitch2, 4);
    EXPECT_EQ(vector<int>(initd1_c.switchrecord[0], initd1_c.switchrecord[0] + 3), vector<int>({ 1, 1, 0 }));
    EXPECT_EQ(initdstr_c.nstring, 1);
    EXPECT_EQ(initdstr_c.poollength, 22);
    EXPECT_EQ(initdstr_c.further[0], 5);
    EXPECT_EQ(initdstr_c.further[1], 6);
    Text<20> word;
    int wordlen = 0;
    StringRecordValue(0, word, wordlen);
    EXPECT_EQ(FieldText(word, wordlen), "Standard");
    // Sites are numbered from 0, so the count of 1 goes with a last site at index 1.
    EXPECT_EQ(libsites_c0.nsites, 1);
    EXPECT_EQ(libsites_c0.name[1].Trimmed(), "ElNihuil");
    EXPECT_EQ(libsites_c0.value[1], 8);
    EXPECT_EQ(libsites_c1.latitude[1], -35.2);
    EXPECT_EQ(libsites_c1.longitude[1], -69.2);
    EXPECT_EQ(libsites_c1.third[1], 1400);
    EXPECT_EQ(mandatory2b.count, 2);
    EXPECT_EQ(mandatory2b.code[1], 1);
    EXPECT_EQ(mandatory2b.weight[1], 0.5);
    EXPECT_EQ(mandatory2a.energy, 1e9);
    EXPECT_EQ(mandatory2a.status, 1);
    EXPECT_EQ(random0_c.x, 0.25);
    EXPECT_EQ(random0_c.c, 0.125);
    EXPECT_EQ(random0_c.s, 0.5);
    // Two layers have three boundaries, so each column holds n = 3 values. The file stores the
    // eight columns one after another: column 2, boundary 1 is entry 2 * 3 + 1 = 7.
    const int n = f.nlayers + 1;
    EXPECT_EQ(atmosd_c.nlayers, 2);
    EXPECT_EQ(atmosd_c.nexponential, 1);
    EXPECT_EQ(atmosd_c.abovetop, 3);
    // The order of these pointers is the order of the columns in the file. Swapping two of them
    // would compare the wrong coefficients.
    const double* const columns[8] = { atmosd_c.X, atmosd_c.H, atmosd_c.a, atmosd_c.d,
                                       atmosd_c.b, atmosd_c.e, atmosd_c.k, atmosd_c.f };
    for (int c = 0; c < 8; ++c)
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(columns[c][i], f.atmosphere[c * n + i]) << c << " " << i;
    for (const auto& [name, kind, value] : vector<tuple<string, int, string>>{
        { "G1", 1, "value one" }, { "Empty", 1, "" }, { "G3", 1, "3" }, { "S1", 2, "static text" } }) {
      // The starting values 0 and -2 differ from every expected result, so a lookup that sets
      // nothing is noticed. Kind 1 stands for the dynamic table and 2 for the static one, and
      // Empty shows that a defined variable may have length 0.
      int k = 0;
      Text<40> v;
      int len = -2;
      getglobal(name, k, v, len);
      EXPECT_EQ(k, kind) << name;
      EXPECT_EQ(FieldText(v, len), value) << name;
    }
    EXPECT_EQ(globar_c.anydefined, 1);
    EXPECT_EQ(kernelspecial_c.nint, 2);
    EXPECT_EQ(kernelspecial_c.nreal, 3);
    // Recording of the variables is on after a start, until sprecordvars(0) turns it off.
    EXPECT_EQ(kernelspecial_c.record, 1);
    // the capacities are held to the records' room
    EXPECT_EQ(speimisc_c.intcapacity, kSpecialIntVariables);
    // The room is 12 integers and 50 reals, the same two numbers that the round trip finds in the
    // returned state.
    EXPECT_EQ(speimisc_c.realcapacity, kSpecialRealVariables);

    // the particle file so far: head, shower counter, the default injection point
    const vector<string> records = ParticleFileRecords();
    ASSERT_EQ(records.size(), 3u);
    ExpectHead(records[0]);
    RecordFields counter(records[1]);
    EXPECT_EQ(counter.Int(), 4);
    EXPECT_TRUE(counter.AtEnd());
    const Particle p = LastParticle();
    EXPECT_EQ(p.key, kInjectionRecord);
    // The default point is P0 itself. Both times are -120.25, the offset that is added to the time
    // of every later injection point as well.
    EXPECT_EQ(vector<double>(p.v, p.v + 5), vector<double>({ 3, 4, 1000, -120.25, -120.25 }));
  }


  TEST_F(SpecialPrimary, Queries)
  {
    Put(ModuleInputFile());
    Start();
    int tot = 0, first = 0, last = 0;
    spnshowers(tot, first, last);
    // Seven showers starting at 11 end at 11 + 7 - 1 = 17.
    EXPECT_EQ(vector<int>({ tot, first, last }), vector<int>({ 7, 11, 17 }));
    Text<16> name;
    int len = 0;
    sprimname(name, len);
    EXPECT_EQ(FieldText(name, len), "Mystery");
    // Eight characters are taken first and two of them go in the trimming, which leaves six. A
    // buffer of 8 therefore loses a letter of a name that has only 7.
    Text<8> shortName;                                     // cut before it is trimmed
    sprimname(shortName, len);
    EXPECT_EQ(FieldText(shortName, len), "Myster");
    Text<40> pars;
    speigetpars(pars, len);
    EXPECT_EQ(FieldText(pars, len), "alpha=1 beta=2");
    // The rest of the buffer must be blank, so nothing of an earlier text can show behind the new
    // one.
    EXPECT_EQ(pars.F().Sub(len + 1, 40).UsedLength(), 0);
    // The returned length tells how long the parameters are, not how much fitted. A caller with a
    // short buffer must not use it as an index, which is why the text is compared as a whole here
    // and not through FieldText.
    Text<5> cut;
    speigetpars(cut, len);
    EXPECT_EQ(len, 14);                                    // the full length
    EXPECT_EQ(cut.F().Str(), "alpha");
    Text<40> mn, full;
    int mnlen = 0, fulllen = 0;
    speigetmodname(mn, mnlen, full, fulllen);
    EXPECT_EQ(FieldText(mn, mnlen), "mymod");
    EXPECT_EQ(FieldText(full, fulllen), "/opt/modules/mymod");
    Text<64> task;
    int tver = 0;
    speitask(task, len, tver);
    EXPECT_EQ(FieldText(task, len), "specialtask");
    EXPECT_EQ(tver, 3);
    EXPECT_EQ(spsimprogversion(), 2080401);

    // the same through the NUL-terminated entry points
    char cpars[kModuleParameterBuffer + 1];
    // These entry points get no buffer size, so the caller has to provide the full documented
    // length and one more character for the NUL.
    speigetparsc(cpars, len);
    EXPECT_STREQ(cpars, "alpha=1 beta=2");
    EXPECT_EQ(len, 14);
    char cmn[kModuleNameBuffer + 1], cfull[kModuleFullNameBuffer + 1];
    speigetmodnamec(cmn, mnlen, cfull, fulllen);
    EXPECT_STREQ(cmn, "mymod");
    EXPECT_EQ(mnlen, 5);
    EXPECT_STREQ(cfull, "/opt/modules/mymod");
    EXPECT_EQ(fulllen, 18);
    // A task name has at most 64 characters, and the NUL makes 65.
    char ctask[65];
    speitaskc(ctask, len, tver);
    EXPECT_STREQ(ctask, "specialtask");
    EXPECT_EQ(len, 11);
    char cname[17];
    sprimnamec(cname, len);
    EXPECT_STREQ(cname, "Mystery");
    EXPECT_EQ(len, 7);
    EXPECT_EQ(TakeOutput(), vector<string>());             // nothing reported
  }


  TEST_F(SpecialPrimary, TextsLongerThanTheirBuffersAreCut)
  {
    ModuleInputFile f;
    // The three texts share one area of 1024 characters. 200 + 600 + 180 = 980 stays within it, so
    // the file is accepted and the cutting is left to the queries.
    f.modname = string(200, 'm');
    f.fullname = string(600, 'f');
    f.pars = string(180, 'p');
    Put(f);
    Start();
    char pars[177], mn[177], full[513];
    int plen = 0, mnlen = 0, fulllen = 0;
    speigetparsc(pars, plen);
    speigetmodnamec(mn, mnlen, full, fulllen);
    EXPECT_EQ(string(pars), string(176, 'p'));
    // Here the length is that of the cut text, 176 of 180, so it always matches the NUL-terminated
    // string. speigetpars in the test above gives the uncut length instead.
    EXPECT_EQ(plen, 176);
    EXPECT_EQ(string(mn), string(176, 'm'));
    EXPECT_EQ(mnlen, 176);
    EXPECT_EQ(string(full), string(512, 'f'));
    EXPECT_EQ(fulllen, 512);
  }


  // No Start is made, so the marker is still the 0 of SetUp. Each query must report the error,
  // return zero counts and lengths where it has them, and leave the caller's Text buffers alone.
  TEST_F(SpecialPrimary, QueriesBeforeTheInterfaceIsSetUp)
  {
    int tot = 9, first = 9, last = 9;
    spnshowers(tot, first, last);
    EXPECT_EQ(tot, 0);
    Text<16> name("untouched");
    int len = 9;
    sprimname(name, len);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(name.Trimmed(), "untouched");
    // The assignment yields len itself, so it is set back to 9 and then passed by reference in one
    // step. Without the reset, the 0 of the previous query would satisfy the check.
    speigetpars(name, len = 9);
    EXPECT_EQ(len, 0);
    int mnlen = 9, fulllen = 9;
    // The same buffer serves as both names, so the later check that it still reads untouched
    // covers the two at once.
    speigetmodname(name, mnlen, name, fulllen);
    EXPECT_EQ(mnlen + fulllen, 0);
    int tver = 9;
    speitask(name, len = 9, tver);
    EXPECT_EQ(len + tver, 0);
    EXPECT_EQ(spsimprogversion(), 0);
    int old = 9;
    // Unlike the lengths, the old version number is not zeroed but left as the caller had it.
    speimv(5, old);
    EXPECT_EQ(old, 9);
    EXPECT_EQ(name.Trimmed(), "untouched");
    // The NUL-terminated form must hand back a proper string even on failure, so it empties the
    // buffer where speitask would leave it unchanged.
    char text[65] = "x";
    speitaskc(text, len = 9, tver);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(len, 0);

    const vector<string> out = TakeOutput();
    int reports = 0;
    for (const string& l : out)
      if (l == "EEEE  Cannot retrieve data. Interface not set up properly.")
        ++reports;
    // Eight queries were made and each reports once. The names below are only seven, as the report
    // of speitaskc is not looked for under a name of its own.
    EXPECT_EQ(reports, 8);
    for (const string routine : { "spnshowers", "sprimname", "speigetpars", "speigetmodname", "speitask",
                                  "spsimprogversion", "speimv" })
      EXPECT_THAT(out, ::testing::Contains(::testing::EndsWith(". Error message from " + routine)));
  }


  // One routine both asks for and sets the version: it hands back the old number, 0 changes
  // nothing, and a number outside 1 to 759375 is reported and ignored.
  TEST_F(SpecialPrimary, ModuleVersion)
  {
    Put(ModuleInputFile());
    Start();
    struct Case {
      int mvnew;
      int expected;
      bool reported;
    };
    int version = 42;
    // The cases build on each other, as version carries the number left by the one before. The
    // file gives 42, 0 keeps it, 759375 replaces it, the next two are refused and still return
    // 759375, and 1 is stored last.
    for (const Case& c : { Case{ 0, 42, false }, Case{ 759375, 759375, false }, Case{ 759376, 759375, true },
                           Case{ -1, 759375, true }, Case{ 1, 1, false } }) {
      int old = -5;
      speimv(c.mvnew, old);
      EXPECT_EQ(old, version) << c.mvnew;
      EXPECT_EQ(spei_c0.moduleversion, c.expected) << c.mvnew;
      // Taken in every turn, so that each case sees only its own report. The size is tested before
      // the third line is looked at, since most cases report nothing.
      const vector<string> out = TakeOutput();
      const bool reported = !out.empty() && out.size() > 3 &&
        out[2] == "EEEE  Invalid external module version number. Instruction ignored.";
      EXPECT_EQ(reported, c.reported) << c.mvnew;
      if (c.reported) {
        // The report names speisetmv, although the routine called is speimv.
        EXPECT_THAT(out[1], HasSubstr("Error message from speisetmv"));
      }
      version = c.expected;
    }
  }


  TEST_F(SpecialPrimary, VariablesWithinUseAndCapacity)
  {
    ModuleInputFile f;
    f.intcapacity = 20;                                    // held to 12
    // Two reals may be set while the file brings three, so the limits for reading and for setting
    // differ and can be told apart below.
    f.realcapacity = 2;
    Put(f);
    Start();
    struct Case {
      int index;
      int value;
      int irc;
    };
    // Indices count from 1 and the file has two integers in use. An index outside 1 to 2 gives the
    // value 0 with code 3, and the 99 set before each call shows that the zero was really written.
    for (const Case& c : { Case{ 1, 7, 0 }, Case{ 2, -8, 0 }, Case{ 0, 0, 3 }, Case{ 3, 0, 3 }, Case{ -1, 0, 3 } }) {
      int value = 99;
      int irc = -1;
      speigetintvar(c.index, value, irc);
      EXPECT_EQ(value, c.value) << c.index;
      EXPECT_EQ(irc, c.irc) << c.index;
    }
    int irc = -1;
    speisetintvar(13, 5, irc);
    EXPECT_EQ(irc, 8);
    speisetintvar(0, 5, irc);
    EXPECT_EQ(irc, 8);
    speisetintvar(12, 55, irc);
    EXPECT_EQ(irc, 0);
    // Setting index 12 raises the number in use from 2 to 12, so the indices between them become
    // readable too.
    EXPECT_EQ(kernelspecial_c.nint, 12);
    int value = 0;
    speigetintvar(12, value, irc);
    EXPECT_EQ(value, 55);
    // a capacity below the number in use: the values beyond it read, not set
    double real = 0;
    speigetrealvar(3, real, irc);
    EXPECT_EQ(real, 1e300);
    EXPECT_EQ(irc, 0);
    speisetrealvar(3, 1, irc);
    EXPECT_EQ(irc, 8);
    speisetrealvar(2, 4.5, irc);
    EXPECT_EQ(irc, 0);
    // Setting an index already in use leaves the count alone; it stays at 3 although the capacity
    // is 2.
    EXPECT_EQ(kernelspecial_c.nreal, 3);
    speigetrealvar(4, real, irc);
    EXPECT_EQ(real, 0);
    EXPECT_EQ(irc, 3);
    EXPECT_TRUE(sprecordvarenabled());
    sprecordvars(0);
    EXPECT_FALSE(sprecordvarenabled());
    // Any nonzero value is meant here, 2 being neither of the numbers a plain switch would use.
    sprecordvars(2);
    EXPECT_TRUE(sprecordvarenabled());
  }


  // Runs a module from start to end. The particle file must hold the calls in the order they were
  // made, and the input file must be replaced by the state the module leaves.
  TEST_F(SpecialPrimary, RoundTripThroughTheParticleFileAndTheReturnedState)
  {
    Put(ModuleInputFile());
    Start();
    int irc = -1;
    spinjpoint(0, 10, 20, 30, 0, 100, irc);
    EXPECT_EQ(irc, 0);
    // The direction need not have length 1: (0, 0, 2) is written as (0, 0, 1).
    spaddp0(1, 5, 0, 0, 0, 2, 1.5, irc);
    EXPECT_EQ(irc, 0);
    spaddp0(-2, 7, 1, 0, 0, 3, 1, irc);                  // along u in the shower frame
    EXPECT_EQ(irc, 0);
    const int codes[2] = { 3, -3 };
    const double energies[2] = { 0.5, 0.25 };
    const double weights[2] = { 2, 4 };
    double directions[8] = { 3, 0, 4, 99, 0, -2, 0, 99 };  // leading dimension 4
    spaddpn(2, codes, energies, 0, 4, directions, weights, irc);
    EXPECT_EQ(irc, 0);
    // The caller's own array is normalised in place: (3, 0, 4) is divided by 5 and (0, -2, 0) by
    // 2. The fourth value of each column is padding and stays 99.
    EXPECT_EQ(vector<double>(directions, directions + 8), vector<double>({ 0.6, 0, 0.8, 99, 0, -1, 0, 99 }));
    // A null particle has only an energy and a weight. It is written with key 0 and the shower's
    // direction u, and counts in the totals like the others.
    spaddnull(3, 2, irc);
    EXPECT_EQ(irc, 0);
    sp1stint(0, 1, 2, 3, irc);
    EXPECT_EQ(irc, 0);
    int old = 0;
    speimv(77, old);
    // Index 5 raises the integers in use from 2 to 5, and index 4 below raises the reals from 3 to
    // 4. Both counts are looked for in the returned state.
    speisetintvar(5, 55, irc);
    speisetrealvar(4, 9.5, irc);
    sprecordvars(0);
    // Two single particles, two from spaddpn and the null particle. Injection points are not
    // counted.
    EXPECT_EQ(spei_c2.count, 5);
    // Writes the end record and then the returned state, where the 6 appears behind the module
    // version 77.
    speiend(6);
    EXPECT_EQ(spei_c0.marker, kSpeiReady);                // queries keep answering
    EXPECT_EQ(spsimprogversion(), 2080401);

    const vector<string> s2m = ReadFramedRecords(kParticleFile);
    // The head, the shower counter, two injection points, five particles and the end record.
    ASSERT_EQ(s2m.size(), 10u);
    ExpectHead(s2m[0]);
    const vector<Particle> p = Particles();
    // The time 100 is turned into a length with the speed of light in metres per nanosecond and
    // shifted by the offset: 29.9792458 - 120.25 = -90.2707542.
    const double t = 0.299792458 * 100 - 120.25;
    const vector<pair<int, vector<double>>> expected = {
      { kInjectionRecord, { 3, 4, 1000, -120.25, -120.25 } },
      { kInjectionRecord, { 10, 20, 30, t, t } },
      { 1, { 5, 0, 0, 1, 1.5 } },
      { -2, { 7, 0.6, 0, -0.8, 1 } },
      { 3, { 0.5, 0.6, 0, 0.8, 2 } },
      { -3, { 0.25, 0, -1, 0, 4 } },
      { 0, { 3, 0.6, 0, -0.8, 2 } },
      { kEndRecord, { 0, 0, 0, 0, 0 } }
    };
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].key, expected[i].first) << i;
      for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(p[i].v[k], expected[i].second[k], 1e-15) << i << " " << k;
    }

    // the returned state replaces the input file
    const vector<string> m2s = ReadFramedRecords(kModuleInputFile);
    // The order of the 15 records matters, as the checks below go by position. Three of them, 8 to
    // 10, are the table of dynamic variables and exist only when there are any.
    ASSERT_EQ(m2s.size(), 15u);
    ExpectHead(m2s[0]);
    RecordFields r1(m2s[1]);
    EXPECT_EQ(r1.Int(), 4);
    RecordFields r2(m2s[2]);
    EXPECT_EQ(r2.Int(), 77);
    EXPECT_EQ(r2.Int(), 6);
    RecordFields r3(m2s[3]);
    // Integers in use, reals in use, and the recording switch that sprecordvars(0) turned off.
    EXPECT_EQ(r3.Int(), 5);
    EXPECT_EQ(r3.Int(), 4);
    EXPECT_EQ(r3.Int(), 0);
    RecordFields r4(m2s[4]);
    EXPECT_EQ(r4.Int(), 12);
    EXPECT_EQ(r4.Int(), 50);
    RecordFields r5(m2s[5]);
    EXPECT_EQ(r5.Int(), 7);
    EXPECT_EQ(r5.Int(), -8);
    // Variables 3 and 4 came into use only because variable 5 was set. Their values are skipped,
    // not checked.
    r5.Int();
    r5.Int();
    EXPECT_EQ(r5.Int(), 55);
    EXPECT_TRUE(r5.AtEnd());
    RecordFields r6(m2s[6]);
    for (const double v : { 1.5, -2.25, 1e300, 9.5 })
      EXPECT_EQ(r6.Real(), v);
    EXPECT_TRUE(r6.AtEnd());
    RecordFields r7(m2s[7]);
    EXPECT_EQ(r7.Int(), 3);
    // the first table of global variables only
    const vector<string> table = ModuleInputFile::GlobalTableRecords(ModuleInputFile().dynamics);
    EXPECT_EQ(vector<string>(m2s.begin() + 8, m2s.begin() + 11), table);
    RecordFields r11(m2s[11]);
    EXPECT_EQ(r11.Int(), 1);
    RecordFields r12(m2s[12]);
    // The state of the random generator is returned as it was loaded, since this module drew no
    // numbers.
    EXPECT_EQ(r12.Real(), 0.25);
    EXPECT_EQ(r12.Real(), 0.125);
    EXPECT_EQ(r12.Real(), 0.5);
    RecordFields r13(m2s[13]);
    EXPECT_EQ(r13.Int(), 5);
    // Each energy counts times its weight, the null particle included: 7.5 + 7 + 1 + 1 + 6 = 22.5.
    EXPECT_DOUBLE_EQ(r13.Real(), 5 * 1.5 + 7 + 0.5 * 2 + 0.25 * 4 + 3 * 2);
    EXPECT_TRUE(r13.AtEnd());
    RecordFields r14(m2s[14]);
    // The kind of the first interaction point, 1 for a point given in full, and then its
    // coordinates. sp1stint only stored them, so this is where they reach a file.
    EXPECT_EQ(r14.Int(), 1);
    EXPECT_EQ(r14.Real(), 1);
    EXPECT_EQ(r14.Real(), 2);
    EXPECT_EQ(r14.Real(), 3);
    EXPECT_TRUE(r14.AtEnd());
    for (const auto& entry : filesystem::directory_iterator("."))
      EXPECT_THAT(entry.path().filename().string(), ::testing::StartsWith("_AIRESSpecialParticle_.")) <<
        "only the two files";
    EXPECT_EQ(TakeOutput(), vector<string>());
  }


  TEST_F(SpecialPrimary, AModuleThatAddsNothingWritesFourRecords)
  {
    ModuleInputFile f;
    // Leaves only static variables, which are not returned to the simulation.
    f.dynamics.clear();
    Put(f);
    Start();
    speiend(0);
    // The head, the shower counter, the default injection point and the end record.
    EXPECT_EQ(ParticleRecords(), 4u);
    EXPECT_EQ(LastParticle().key, kEndRecord);
    // without global variables of the first table their records are absent
    EXPECT_EQ(ReadFramedRecords(kModuleInputFile).size(), 12u);
  }


  TEST_F(SpecialPrimary, InjectionPoint)
  {
    Put(ModuleInputFile());
    Start();
    int irc = -1;
    // the same as the memory of the last call, all zeros at the start
    spinjpoint(0, 0, 0, 0, 0, 0, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(ParticleRecords(), 3u);
    spinjpoint(0, 1, 2, 3, 0, 10, irc);
    spinjpoint(0, 1, 2, 3, 0, 10, irc);
    // Only the first of the two equal calls writes a record. A point that repeats the last one is
    // passed over with code 0.
    EXPECT_EQ(ParticleRecords(), 4u);

    // a speed: the time is the distance from P0 along u over beta
    spinjpoint(0, 3 + 0.6 * 50, 4 + 7, 1000 - 0.8 * 50, 1, 0.5, irc);
    EXPECT_EQ(irc, 0);
    const Particle last = LastParticle();
    // The point lies 50 along u from P0 and 7 to the side in y. u has no y component, so the
    // sideways step does not count and the time is 50 / 0.5 - 120.25 = -20.25.
    EXPECT_NEAR(last.v[3], 50 / 0.5 - 120.25, 1e-12);
    EXPECT_EQ(last.v[3], last.v[4]);

    struct Refusal {
      int csys;
      int tsw;
      double t0beta;
      int irc;
      bool pointReplaced;
    };
    // The speed must be above 0 and at most 1, NaN being refused as well, and the time switch must
    // be known. These checks come after the new point has been stored, while an unknown frame is
    // refused before it.
    for (const Refusal& r : { Refusal{ 0, 1, 0, 12, true }, Refusal{ 0, 1, 1.5, 12, true },
                              Refusal{ 0, 1, NAN, 12, true }, Refusal{ 0, 2, 1, 14, true },
                              Refusal{ 3, 0, 1, 16, false } }) {
      // Set again in every turn, to tell a stored 42 from one left by the case before.
      spei_c1.x = -1;
      spinjpoint(r.csys, 42, 43, 44, r.tsw, r.t0beta, irc);
      EXPECT_EQ(irc, r.irc) << r.csys << " " << r.tsw << " " << r.t0beta;
      EXPECT_EQ(spei_c1.x, r.pointReplaced ? 42 : -1);
    }
    // The four records from before and the one with a speed. None of the refused calls wrote
    // anything, even where the point in memory was replaced.
    EXPECT_EQ(ParticleRecords(), 5u);

    // in the shower frame: along u from P0
    spinjpoint(1, 0, 0, 10, 1, 1, irc);
    EXPECT_EQ(irc, 0);
    const Particle shower = LastParticle();
    // Ten units along u = (0.6, 0, -0.8) from P0 = (3, 4, 1000) lead to (9, 4, 992). At speed 1
    // the time is 10 plus the offset.
    EXPECT_NEAR(shower.v[0], 3 + 6, 1e-12);
    EXPECT_NEAR(shower.v[1], 4, 1e-12);
    EXPECT_NEAR(shower.v[2], 1000 - 8, 1e-12);
    EXPECT_NEAR(shower.v[3], 10 - 120.25, 1e-12);
  }


  // The first interaction is only kept in memory, and a later call replaces an earlier one. The
  // first argument chooses the frame or, with 11 and 12, that only the height is given.
  TEST_F(SpecialPrimary, FirstInteraction)
  {
    Put(ModuleInputFile());
    Start();
    int irc = -1;
    sp1stint(0, 1, 2, 3, irc);
    EXPECT_EQ(vector<double>({ spei_c1.x1, spei_c1.y1, spei_c1.z1 }), vector<double>({ 1, 2, 3 }));
    EXPECT_EQ(spei_c1.firstkind, 1);
    // With 11 the x and y passed are ignored: 1 and 2 stay from the call before and only z becomes
    // 9. The kind records that the point was given this way.
    sp1stint(11, 7, 8, 9, irc);
    EXPECT_EQ(vector<double>({ spei_c1.x1, spei_c1.y1, spei_c1.z1 }), vector<double>({ 1, 2, 9 }));
    EXPECT_EQ(spei_c1.firstkind, 2);
    sp1stint(12, 7, 8, 10, irc);
    EXPECT_EQ(spei_c1.firstkind, 3);
    EXPECT_EQ(spei_c1.z1, 10);
    sp1stint(2, 7, 8, 11, irc);
    EXPECT_EQ(irc, 16);
    // An unknown first argument leaves both the kind and the point as they were.
    EXPECT_EQ(spei_c1.firstkind, 3);
    EXPECT_EQ(spei_c1.z1, 10);
    sp1stint(1, 0, 0, 10, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_NEAR(spei_c1.x1, 9, 1e-12);
    EXPECT_NEAR(spei_c1.z1, 992, 1e-12);
    EXPECT_EQ(ParticleRecords(), 3u);                    // nothing written before the end
  }


  // Refused calls must leave no trace, neither in the file nor in the totals that speiend returns.
  // The table also fixes which code wins when several arguments are bad.
  TEST_F(SpecialPrimary, RefusedParticlesAreNotWritten)
  {
    Put(ModuleInputFile());
    Start();
    struct Case {
      const char* what;
      double energy;
      int csys;
      double u[3];
      double weight;
      int irc;
    };
    // The checks run in the order weight (9), energy (8), direction (5) and frame (16). A call
    // with energy -1 and weight 0 therefore gives 9, and one with a zero direction in frame 2
    // gives 5. A weight must be finite and at least 1.
    for (const Case& c : { Case{ "light weight", 1, 0, { 0, 0, 1 }, 0.5, 9 },
                           Case{ "weight NaN", 1, 0, { 0, 0, 1 }, NAN, 9 },
                           Case{ "weight infinite", 1, 0, { 0, 0, 1 }, INFINITY, 9 },
                           Case{ "no energy", 0, 0, { 0, 0, 1 }, 1, 8 },
                           Case{ "energy NaN", NAN, 0, { 0, 0, 1 }, 1, 8 },
                           Case{ "weight before energy", -1, 0, { 0, 0, 1 }, 0, 9 },
                           Case{ "no direction", 1, 0, { 0, 0, 0 }, 1, 5 },
                           Case{ "direction NaN", 1, 0, { NAN, 0, 1 }, 1, 5 },
                           Case{ "energy before direction", -1, 0, { 0, 0, 0 }, 1, 8 },
                           Case{ "bad frame", 1, 2, { 0, 0, 1 }, 1, 16 },
                           Case{ "direction before frame", 1, 2, { 0, 0, 0 }, 1, 5 } }) {
      int irc = -1;
      spaddp0(1, c.energy, c.csys, c.u[0], c.u[1], c.u[2], c.weight, irc);
      EXPECT_EQ(irc, c.irc) << c.what;
    }
    int irc = -1;
    // The null particle follows the same rules for weight and energy, with the same codes.
    spaddnull(1, 0.5, irc);
    EXPECT_EQ(irc, 9);
    spaddnull(0, 1, irc);
    EXPECT_EQ(irc, 8);
    EXPECT_EQ(ParticleRecords(), 3u);
    EXPECT_EQ(spei_c2.count, 0);
    EXPECT_EQ(spei_c2.etotal, 0);
  }


  // The whole set is checked before any of it is written, so a bad particle at the end keeps the
  // good ones before it out of the file too.
  TEST_F(SpecialPrimary, SeveralParticlesStopAtTheFirstRefusedOne)
  {
    Put(ModuleInputFile());
    Start();
    const int codes[3] = { 1, 2, 3 };
    const double energies[3] = { 1, 1, 1 };
    const double weights[3] = { 1, 1, 0.5 };
    double directions[9] = { 0, 0, 2, 0, 3, 0, 0, 0, 7 };
    int irc = -1;
    spaddpn(3, codes, energies, 0, 3, directions, weights, irc);
    EXPECT_EQ(irc, 9);
    // The two accepted directions are already normalised in the caller's array. The third particle
    // fails on its weight of 0.5 before its direction is touched, so the 7 remains.
    EXPECT_EQ(vector<double>(directions, directions + 9), vector<double>({ 0, 0, 1, 0, 1, 0, 0, 0, 7 }));
    double more[6] = { 0, 0, 2, 1, 0, 0 };
    spaddpn(2, codes, energies, 5, 3, more, weights, irc);
    EXPECT_EQ(irc, 16);
    EXPECT_EQ(more[2], 1);                                 // normalised before the frame was refused
    EXPECT_EQ(ParticleRecords(), 3u);
    EXPECT_EQ(spei_c2.count, 0);
    // An empty set is a success that writes nothing.
    spaddpn(0, codes, energies, 0, 3, more, weights, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(ParticleRecords(), 3u);
  }


  // spaddp0 turns directions and isas2as turns points, each from the shower frame. Both must use
  // the same axes, or a particle would not head towards the point with the same local coordinates.
  TEST_F(SpecialPrimary, ShowerFrameDirectionsFollowTheFrameOfPoints)
  {
    // Two inclined axes, the second with a y component, and the two vertical ones, for which the
    // horizontal axes cannot be derived from u. All have length 1.
    for (const vector<double>& u : { vector<double>{ 0.6, 0, -0.8 }, vector<double>{ 0.48, -0.36, -0.8 },
                                     vector<double>{ 0, 0, -1 }, vector<double>{ 0, 0, 1 } }) {
      SCOPED_TRACE(testing::Message() << u[0] << " " << u[1] << " " << u[2]);
      ModuleInputFile f;
      copy(u.begin(), u.end(), f.u);
      Put(f);
      Start();
      if (std::fabs(u[2]) >= 0.999999999999) {
        EXPECT_EQ(vector<double>({ spei_csc.e1x, spei_csc.e1y }), vector<double>({ 1, 0 }));
        // For a vertical shower the first axis is fixed to x. The second takes the sign of u's z
        // component, (0, -1, 0) for a shower going down, which keeps the three axes right-handed.
        EXPECT_EQ(vector<double>({ spei_csc.e2x, spei_csc.e2y, spei_csc.e2z }), vector<double>({ 0, u[2], 0 }));
      }
      const vector<vector<double>> locals = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 0.2, -0.7, 0.5 } };
      for (const vector<double>& l : locals) {
        int irc = -1;
        spaddp0(1, 1, 1, l[0], l[1], l[2], 1, irc);
        ASSERT_EQ(irc, 0);
        double X = 0, Y = 0, Z = 0;
        isas2as(l[0], l[1], l[2], X, Y, Z);
        // isas2as gives a point measured from the origin of the ground frame, so P0 is taken off
        // to leave the direction alone.
        const double d[3] = { X - f.p0[0], Y - f.p0[1], Z - f.p0[2] };
        // The file holds unit directions, so the difference is scaled before comparing. The last
        // local vector, for one, has length sqrt(0.78).
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const Particle p = LastParticle();
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(p.v[k + 1], d[k] / n, 1e-12) << l[0] << " " << l[1] << " " << l[2];
      }
      // The next turn starts again with files of the same names, so this particle file is given up
      // first.
      CloseStream(kParticleStream);
    }
  }


  TEST_F(SpecialPrimary, InputFileWithAnotherHeadIsRefused)
  {
    ModuleInputFile f;
    f.head = "--- AIRES spio ---";
    Put(f);
    // Declared outside the call, so that its values can be looked at after the failure.
    Shower s;
    const string report = FatalText([&] {
        speistart(s.showerno, s.primener, s.injpos, s.xvinj, s.zground, s.xvground, s.dgroundinj, s.uprim); });
    EXPECT_THAT(report, HasSubstr("FATAL message from speistart"));
    EXPECT_THAT(report, HasSubstr("Error processing external module interchange file.\nInvalid file header."));
    EXPECT_EQ(s.showerno, Shower().showerno);
    EXPECT_NE(spei_c0.marker, kSpeiReady);
    // The particle file is made only after the input file has been accepted.
    EXPECT_FALSE(Exists(kParticleFile));
  }


  TEST_F(SpecialPrimary, MissingShortAndDamagedInputFilesAreRefusedWithRecordsUnchanged)
  {
    const string failed = "Error processing external module interchange file.\nOpen or read operation failed.";
    EXPECT_THAT(StartReport(), HasSubstr(failed)) << "no file";

    const string whole = ModuleInputFile().Bytes();
    // Samples from several of the records a start fills, read once before all the damaged files.
    // They are compared after the whole loop, so a partial load by any of them would show.
    const string taskBefore = filenames_c1.taskname.Trimmed();
    const int realsBefore = initd1_c.nreal;
    const int globalsBefore = globar_c.count[0];
    const double layerBefore = atmosd_c.X[1];
    const double randomBefore = random0_c.x;
    // Every length from an empty file to one byte short is tried, cuts between two records
    // included. speistart must hold back all its results until the last record has been read.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      PutBytes(whole.substr(0, cut));
      Shower s;
      const string report = FatalText([&] {
          speistart(s.showerno, s.primener, s.injpos, s.xvinj, s.zground, s.xvground, s.dgroundinj, s.uprim); });
      // An assertion and not an expectation, so that the first bad length ends the test instead of
      // repeating the failure for each one after it.
      ASSERT_THAT(report, HasSubstr(failed)) << cut;
      ASSERT_EQ(s.showerno, Shower().showerno) << cut;
      ASSERT_TRUE(std::isnan(s.primener)) << cut;
    }
    EXPECT_EQ(filenames_c1.taskname.Trimmed(), taskBefore);
    EXPECT_EQ(initd1_c.nreal, realsBefore);
    EXPECT_EQ(globar_c.count[0], globalsBefore);
    EXPECT_EQ(atmosd_c.X[1], layerBefore);
    EXPECT_EQ(random0_c.x, randomBefore);
    EXPECT_NE(spei_c0.marker, kSpeiReady);
    EXPECT_FALSE(Exists(kParticleFile));

    // a record whose two byte counts differ, and a record shorter than its fields
    vector<string> records = ModuleInputFile().Records();
    string damaged = FramedRecords(records);
    // The framed length of the first five records is where the sixth begins, so this byte belongs
    // to its leading count. One changed bit makes it differ from the count behind the record.
    damaged[FramedRecords(vector<string>(records.begin(), records.begin() + 5)).size() + 2] ^= 1;
    PutBytes(damaged);
    EXPECT_THAT(StartReport(), HasSubstr(failed)) << "record counts";
    // Takes off the last real. Put frames the record anew, so its two counts agree and only the
    // reading of the fields can fail.
    records[5].resize(records[5].size() - 8);            // the shower's reals
    Put(records);
    EXPECT_THAT(StartReport(), HasSubstr(failed)) << "short record";
    // bytes after a record's fields are passed over
    records = ModuleInputFile().Records();
    records[4] += "tail";
    Put(records);
    EXPECT_EQ(StartReport(), "returned");
  }


  TEST_F(SpecialPrimary, CountsBeyondTheRoomOfTheRecordsAreRefused)
  {
    struct Case {
      const char* what;
      function<void(ModuleInputFile&)> change;
    };
    // Each case goes just past one limit. Where a count has companion arrays they are enlarged
    // with it, as in 7 layers with 8 columns of 8 values, so the file stays consistent and only
    // the missing room can be the reason for the refusal.
    const Case cases[] = {
      { "task name of 65", [](ModuleInputFile& f) { f.task.assign(65, 't'); } },
      { "13 integer variables", [](ModuleInputFile& f) { f.intvars.assign(13, 1); } },
      { "51 real variables", [](ModuleInputFile& f) { f.realvars.assign(51, 1); } },
      { "641 dynamic variables", [](ModuleInputFile& f) { f.dynamics.assign(641, { "x", "y" }); } },
      { "641 static variables", [](ModuleInputFile& f) { f.statics.assign(641, { "x", "y" }); } },
      { "name length 17", [](ModuleInputFile& f) { f.dynamics[0].name.assign(17, 'n'); } },
      { "values of 20481", [](ModuleInputFile& f) { f.statics[0].value.assign(20481, 'v'); } },
      { "7 layers", [](ModuleInputFile& f) { f.nlayers = 7; f.atmosphere.assign(8 * 8, 1); } },
      { "33 primaries", [](ModuleInputFile& f) { f.primarycodes.assign(33, 1); f.primaryweights.assign(33, 1); } },
      { "129 real records", [](ModuleInputFile& f) { f.reals.assign(129, { 0, 0, 0, 0 }); f.realstatus.assign(129, 0); } },
      { "73 integer records", [](ModuleInputFile& f) { f.ints.assign(73, { 0, 0, 0, 0 }); f.intstatus.assign(73, 0); } },
      { "41 switch records", [](ModuleInputFile& f) { f.switches.assign(41, { 0, 0, 0 }); f.switchstatus.assign(41, 0); } },
      { "25 string records", [](ModuleInputFile& f) { f.strings.assign(25, vector<int>(7, 0)); f.stringstatus.assign(25, 0); } },
      { "string text of 769", [](ModuleInputFile& f) { f.pool.assign(769, 'p'); } },
      { "sites 0 to 25", [](ModuleInputFile& f) { f.sites.assign(26, { "s", 1, 0, 0, 0 }); } },
      { "text area of 1025", [](ModuleInputFile& f) { f.pars.assign(1025 - f.modname.size() - f.fullname.size(), 'p'); } },
    };
    for (const Case& c : cases) {
      // A new file for every case, so that changes do not add up.
      ModuleInputFile f;
      c.change(f);
      Put(f);
      EXPECT_THAT(StartReport(), HasSubstr("Open or read operation failed.")) << c.what;
      EXPECT_NE(spei_c0.marker, kSpeiReady) << c.what;
    }
    // at the room itself a file is read
    ModuleInputFile full;
    full.task.assign(64, 't');
    full.intvars.assign(12, 1);
    full.realvars.assign(50, 1);
    full.nlayers = 6;
    // Eight columns for the 7 boundaries of 6 layers.
    full.atmosphere.assign(8 * 7, 1);
    full.pool.assign(768, 'p');
    // Sites 0 to 24, one fewer than the refused case above.
    full.sites.assign(25, { "s", 1, 0, 0, 0 });
    full.pars.assign(1024 - full.modname.size() - full.fullname.size(), 'p');
    Put(full);
    EXPECT_EQ(StartReport(), "returned");

    // negative counts, end positions out of order, text positions out of order
    const auto patched = [](const size_t record, const size_t offset, const int32_t value) {
      // Works on unframed records and overwrites four bytes without changing the length, so the
      // framing stays right and the bad number itself must be noticed. The offset is in bytes, 4
      // being the second integer of a record.
      vector<string> r = ModuleInputFile().Records();
      memcpy(&r[record][offset], &value, 4);
      return r;
    };
    // records: 0 head, 1 task counts, 2 task, 3 user, 4 shower counter, 5 shower,
    // 6 P0, 7 u, 8 name, 9 version, 10 positions, 11 text, 12 variable counts,
    // 13 capacities, 14 and 15 the variables, 16 spares, 17 global counts,
    // 18 to 20 the first global table
    const vector<pair<const char*, vector<string>>> damaged = {
      { "negative task name length", patched(1, 4, -1) },
      { "module name after the full name", patched(10, 0, 30) },
      { "negative module name end", patched(10, 0, -1) },
      { "negative integer variables", patched(12, 0, -1) },
      { "negative global count", patched(17, 4, -3) },
      { "end positions out of order", patched(19, 8, 99) },
      { "first end position not 0", patched(19, 4, 1) },
      { "last end position not the length", patched(19, 16, 9) },
      { "negative name length", patched(18, 3 * 16, -1) },
    };
    // The values "value one", "" and "3" end at 0, 9, 9 and 10 in the default table. An end of 99
    // is thus out of order, while a last end of 9 is in order but misses the total of 10. The 30
    // lies past 23, where the 5 and 18 characters of the two module names end.
    for (const auto& [what, records] : damaged) {
      Put(records);
      EXPECT_THAT(StartReport(), HasSubstr("Open or read operation failed.")) << what;
    }
  }


  TEST_F(SpecialPrimary, AParticleFileThatCannotBeMadeEndsTheStart)
  {
    Put(ModuleInputFile());
    // A directory under the file's name makes the opening fail whatever the permissions of the
    // user are.
    filesystem::create_directory(kParticleFile);
    EXPECT_THAT(StartReport(), HasSubstr("FATAL message from speistart\nError opening and/or writing interchange file."));
    EXPECT_NE(spei_c0.marker, kSpeiReady);
    filesystem::remove(kParticleFile);

    // never written through a link planted under its name
    ofstream("target") << "keep";
    // The target is relative, so it is the file in the same private directory. Its text must
    // survive, which also rules out that the file was truncated before the refusal.
    filesystem::create_symlink("target", kParticleFile);
    EXPECT_THAT(StartReport(), HasSubstr("Error opening and/or writing interchange file."));
    EXPECT_EQ(FileLines("target"), vector<string>({ "keep" }));
  }


  // Without a start no particle file is open. The arguments are all valid, so each call gets as
  // far as writing and must end there, under the name of the routine the module called.
  TEST_F(SpecialPrimary, ParticleRoutinesWithoutAParticleFileReportFatally)
  {
    int irc = -1;
    EXPECT_THAT(FatalText([&] { spaddp0(1, 1, 0, 0, 0, 1, 1, irc); }),
                HasSubstr("FATAL message from spaddp0\nError writing interchange file."));
    EXPECT_THAT(FatalText([&] { spaddnull(1, 1, irc); }), HasSubstr("spaddnull"));
    // The point has to be a new one, since a repeat of the last point returns without writing.
    EXPECT_THAT(FatalText([&] { spinjpoint(0, 5, 5, 5, 0, 1, irc); }), HasSubstr("spinjpoint"));
    EXPECT_THAT(FatalText([] { speiend(0); }),
                HasSubstr("FATAL message from speiend\nError opening and/or writing interchange file."));
  }


  TEST_F(SpecialPrimary, TheReturnedStateIsWrittenWholeOrNotAtAll)
  {
    Put(ModuleInputFile());
    // Permissions chosen to be recognisable afterwards, as the state replaces the input file and
    // must take over its mode.
    ASSERT_EQ(chmod(kModuleInputFile, 0640), 0);
    Start();
    speiend(0);
    struct stat st;
    ASSERT_EQ(stat(kModuleInputFile, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);                  // the input file's permissions kept

    // a name that cannot be replaced: the state is not handed back, and
    // nothing is left beside it
    Put(ModuleInputFile());
    Start();
    // The input has been read by now, so its name can be given to a directory, which a file cannot
    // replace. The file put inside keeps the directory from being removed as an empty one.
    filesystem::remove(kModuleInputFile);
    filesystem::create_directory(kModuleInputFile);
    ofstream(string(kModuleInputFile) + "/inside") << "x";
    EXPECT_THAT(FatalText([] { speiend(0); }), HasSubstr("Error opening and/or writing interchange file."));
    EXPECT_TRUE(filesystem::is_directory(kModuleInputFile));
    int entries = 0;
    for (const auto& entry : filesystem::directory_iterator("."))
      entries += entry.path().filename().string().rfind(kModuleInputFile, 0) == 0;
    // The directory itself is the only match. A partly written state left under a longer name
    // would make it 2.
    EXPECT_EQ(entries, 1);
  }


  TEST(RecordReader, AFieldBeyondItsRecordFailsTheReaderForGood)
  {
    ScratchDir dir("aireslib");
    const string path = dir.File("records");
    // Two records, the first with two integers and the second with one, so that both the end of a
    // record and the end of the file can be reached.
    ofstream(path, ios::binary) << FramedRecords({ RecordBytes().Int(5).Int(-2).Bytes(), RecordBytes().Int(7).Bytes() });
    ASSERT_EQ(OpenStream(93, path, O_RDONLY, true), 0);
    RecordReader in(93);
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(in.Next(), 0);
    EXPECT_TRUE(in.Int(a) && in.Logical(b));
    EXPECT_EQ(a, 5);
    // The stored value is -2: a logical that is not 0 is read as 1.
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(in.Int(c));
    EXPECT_FALSE(in.Good());
    // A second record is waiting, but a reader that has failed does not go on to it. Callers can
    // therefore read a series of fields and look at the outcome once.
    EXPECT_NE(in.Next(), 0);                             // stays failed
    EXPECT_FALSE(in.Int(c));
    CloseStream(93);

    ASSERT_EQ(OpenStream(93, path, O_RDONLY, true), 0);
    // The file is open anew and the reader is a new one, so it starts at the first record without
    // the failure of the other.
    RecordReader again(93);
    EXPECT_EQ(again.Next(), 0);
    // Moves on although no field of the first record was read; what is left of a record is
    // skipped.
    EXPECT_EQ(again.Next(), 0);
    EXPECT_TRUE(again.Int(c));
    EXPECT_EQ(c, 7);
    // The end of the file gives -1 and counts as a failure of the reader too.
    EXPECT_EQ(again.Next(), -1);
    EXPECT_FALSE(again.Good());
    CloseStream(93);
  }

}
