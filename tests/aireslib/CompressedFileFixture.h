#ifndef _tests_aireslib_CompressedFileFixture_h_
#define _tests_aireslib_CompressedFileFixture_h_

// The AIRES library with its compressed-file system started (the
// library's own particle codes), and the files a test opens: the real run
// in the shared data and files made by the test-side writer.

#include "AiresLibraryFixture.h"

#include <common/AiresCompressedFile.h>

#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/ciomgr2.h>

#include <string>

namespace testdata {

  const char kRealAiresFile[] = "aires/test.grdpcles";

  class CompressedFileTest : public AiresLibraryTest {
  protected:
    void
    SetUp() override
    {
      AiresLibraryTest::SetUp();
      int irc = -1;
      aires::ciorinit(0, 0, 0, irc);
      ASSERT_EQ(irc, 0);
    }

    void
    TearDown() override
    {
      aires::ciorshutdown();
      AiresLibraryTest::TearDown();
    }

    /// Opens a file (log base 10 unless given); returns the channel.
    int
    Open(const std::string& path, int& irc, const int header1 = 0, const int logbase = 10, const int vrb = 0)
    {
      const std::string::size_type slash = path.rfind('/');
      const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
      const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      int channel = 0;
      aires::opencrofile(dir, name, header1, logbase, vrb, channel, irc);
      return channel;
    }

    /// Opens a file that must open; the channel.
    int
    OpenOk(const std::string& path, const int header1 = 0, const int logbase = 10)
    {
      int irc = -1;
      const int channel = Open(path, irc, header1, logbase);
      EXPECT_LE(irc, 1) << path;
      return channel;
    }

    std::string RealFile() const { return SharedFile(kRealAiresFile); }

    /// The bytes written into the test's folder under a name.
    std::string
    Put(const std::string& name, const std::string& bytes)
    {
      const std::string path = fScratch.File(name);
      WriteBytes(path, bytes);
      return path;
    }

    std::string Put(const std::string& name, const AiresFileWriter& w) { return Put(name, w.Bytes()); }

    /// Reads the channel's next record into the fields below.
    bool
    Read(const int channel)
    {
      return aires::getcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom);
    }

    /// The room the AIRES reader gives a record's fields.
    static constexpr int kFieldRoom = 99;
    int fInts[kFieldRoom] = { };
    double fReals[kFieldRoom] = { };
    int fAltrec = -1;
    int fIrc = -1;
  };

}

#endif
