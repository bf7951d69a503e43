// The call layer between the reader and the AIRES library: the start-up
// that happens once, the count of open files that holds the shutdown back,
// the failures it turns into the framework's exceptions.

#include "AiresReaderFixture.h"

#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresWrapper.h>

#include <string>

#include <unistd.h>

using namespace std;
using namespace testaires;
using io::AiresWrapper;

namespace {

  class AiresCallLayer : public AiresReaderTest {
  protected:
    void
    SetUp() override
    {
      AiresReaderTest::SetUp();
      int zero = 0;
      int irc = 0;
      AiresWrapper::ciorinit(&zero, &zero, &zero, &irc);
      fPath = PutShowers("run.grdpcles", { ShowerOf(1, 3) });
    }

    void
    TearDown() override
    {
      if (fBystander > 0)
        aires::cioclose1(fBystander);
      AiresReaderTest::TearDown();
    }

    /// Opens a file through the layer; the channel.
    int
    Open(const string& path, int& irc)
    {
      const string::size_type slash = path.rfind('/');
      int header = 0;
      int base = 10;
      int vrb = 0;
      int channel = 0;
      AiresWrapper::opencrofilec(path.substr(0, slash).c_str(), path.substr(slash + 1).c_str(), &header, &base,
                                 &vrb, &channel, &irc);
      return channel;
    }

    int
    Open(const string& path)
    {
      int irc = -1;
      const int channel = Open(path, irc);
      EXPECT_LE(irc, 1);
      return channel;
    }

    /// A file opened by the library itself, not counted by the layer: it
    /// stays open until the library's shutdown (or close) closes it.
    void
    OpenBystander()
    {
      int irc = -1;
      const string::size_type slash = fPath.rfind('/');
      aires::opencrofile(fPath.substr(0, slash), fPath.substr(slash + 1), 0, 10, 0, fBystander, irc);
      ASSERT_EQ(irc, 0);
    }

    bool
    BystanderOpen()
    {
      int irc = 0;
      return aires::crorecnumber(fBystander, 0, irc) >= 0;
    }

    string fPath;
    int fBystander = 0;
  };


  TEST_F(AiresCallLayer, ShutdownWaitsForTheLastOpenFile)
  {
    OpenBystander();
    int a = Open(fPath);
    int b = Open(fPath);
    EXPECT_NE(a, b);
    AiresWrapper::cioclose1(&a);
    AiresWrapper::ciorshutdown();
    EXPECT_TRUE(BystanderOpen());
    AiresWrapper::cioclose1(&b);
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, ClosingWithNoFileOpenKeepsTheCountAtZero)
  {
    int none = 0;
    AiresWrapper::cioclose1(&none);
    AiresWrapper::cioclose1(&none);
    int a = Open(fPath);
    AiresWrapper::cioclose1(&a);
    OpenBystander();
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, ClosingEveryChannelClearsTheCount)
  {
    Open(fPath);
    Open(fPath);
    AiresWrapper::cioclose();
    int c = Open(fPath);
    AiresWrapper::cioclose1(&c);
    OpenBystander();
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, FileOfAnOlderWriterCountsAsOpen)
  {
    AiresHeader header = ReaderHeader(MakeInputData());
    header.version = "2.6.9";
    AiresFileWriter w(header);
    AddShower(w, ShowerOf(1, 2));
    int irc = -1;
    int a = Open(Put("old.grdpcles", w), irc);
    EXPECT_EQ(irc, 1);
    OpenBystander();
    AiresWrapper::ciorshutdown();
    EXPECT_TRUE(BystanderOpen());
    AiresWrapper::cioclose1(&a);
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, FailedOpenIsLoggedAndNotCounted)
  {
    LogCapture log;
    int irc = -1;
    Open(Put("bad.grdpcles", string(3000, 'x')), irc);
    EXPECT_GE(irc, 2);
    EXPECT_TRUE(log.Contains("ERROR")) << log.Text();
    EXPECT_TRUE(log.Contains("Error in opening AIRES file. Return code " + to_string(irc))) << log.Text();
    OpenBystander();
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, StartUpHappensOnce)
  {
    // a second start-up asks for the coding in which a photon is 22
    int zero = 0;
    int pdg = 5;
    int irc = 0;
    AiresWrapper::ciorinit(&zero, &pdg, &zero, &irc);
    int channel = Open(fPath);
    int ints[99] = { };
    double reals[99] = { };
    bool altrec = true;
    int vrb = 0;
    // the beginning of the shower, then its first particle
    ASSERT_TRUE(AiresWrapper::getcrorecord(&channel, ints, reals, &altrec, &vrb, &irc, 99, 99));
    EXPECT_TRUE(altrec);
    EXPECT_EQ(irc, 1);
    ASSERT_TRUE(AiresWrapper::getcrorecord(&channel, ints, reals, &altrec, &vrb, &irc, 99, 99));
    EXPECT_FALSE(altrec);
    EXPECT_EQ(irc, 0);
    unsigned seed = 1;
    EXPECT_EQ(ints[0], RandomGroundParticle(seed).code);
    AiresWrapper::cioclose1(&channel);
  }


  TEST_F(AiresCallLayer, FatalReportRaisesTheFrameworksFailure)
  {
    const string path = PutFileWithoutRoomForItsRemarks();
    const string text = Raised([&] { Open(path); });
    EXPECT_EQ(text.find("FATAL message from ciogetheader1"), 0u) << text;
    setenv("TMPDIR", fScratch.GetPath().c_str(), 1);
    // nothing was counted: the shutdown is not held back
    OpenBystander();
    AiresWrapper::ciorshutdown();
    EXPECT_FALSE(BystanderOpen());
  }


  TEST_F(AiresCallLayer, SpecialPrimaryStartWithoutItsFileRaises)
  {
    // the interchange file is looked for in the working directory
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
    ASSERT_EQ(chdir(fScratch.GetPath().c_str()), 0);
    int shower = 0;
    double energy = 0, xv = 0, z = 0, xg = 0, d = 0;
    double injection[3];
    double direction[3];
    const string text =
      Raised([&] { AiresWrapper::speistart(&shower, &energy, injection, &xv, &z, &xg, &d, direction); });
    EXPECT_EQ(chdir(here), 0);
    EXPECT_EQ(text.find("FATAL message from speistart"), 0u) << text;
    EXPECT_NE(text.find("Open or read operation failed."), string::npos) << text;
  }


  TEST_F(AiresCallLayer, NullArgumentsRaise)
  {
    int v = 0;
    double d = 0;
    int ints[99];
    double reals[99];
    bool flag = false;
    const struct {
      string fText;
      string fExpected;
    } cases[] = {
      { Raised([&] { AiresWrapper::crorewind(&v, nullptr, &v); }),
        "io::AiresWrapper::crorewind: null argument, the call needs channel != 0 && vrb != 0 && irc != 0" },
      { Raised([&] { AiresWrapper::getcrorecord(&v, ints, nullptr, &flag, &v, &v, 99, 99); }),
        "io::AiresWrapper::getcrorecord: null argument, the call needs channel != 0 && intfields != 0 && "
        "realfields != 0 && altrec != 0 && vrb != 0 && irc != 0" },
      { Raised([&] { AiresWrapper::opencrofilec("/", nullptr, &v, &v, &v, &v, &v); }),
        "io::AiresWrapper::opencrofilec: null argument, the call needs wdir != 0 && filename != 0 && "
        "header1 != 0 && logbase != 0 && vrb != 0 && channel != 0 && irc != 0" },
      { Raised([&] { AiresWrapper::xslant(&d, &d, nullptr, &d); }),
        "io::AiresWrapper::xslant: null argument, the call needs Xvert != 0 && Xv0 != 0 && cozenith != 0 && "
        "zground != 0" },
      { Raised([&] { AiresWrapper::cioclose1(nullptr); }),
        "io::AiresWrapper::cioclose1: null argument, the call needs channel != 0" },
      { Raised([&] {
          double* table = nullptr;
          AiresWrapper::spaddpn(&v, &v, &d, &v, &v, &table, &d, &v);
        }),
        "io::AiresWrapper::spaddpn: null argument, the call needs n != 0 && pcode != 0 && pener != 0 && "
        "csys != 0 && ldu != 0 && uxyz != 0 && *uxyz != 0 && pwt != 0 && irc != 0" },
    };
    for (const auto& c : cases)
      EXPECT_EQ(c.fText, c.fExpected);
    (void)reals;
  }

}
