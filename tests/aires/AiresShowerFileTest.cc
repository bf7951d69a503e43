// Opening AIRES files: the shower index, searching and positioning, the
// access modes, closing, and files the reader cannot take.

#include "AiresReaderFixture.h"

#include <io/AiresUtilities.h>

#include <utl/IOFailureException.h>

#include <memory>

using namespace std;
using namespace testaires;

namespace {

  class AiresShowerIndex : public AiresReaderTest { };


  TEST_F(AiresShowerIndex, ShowersAreIndexedByAscendingNumber)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(3, 4), ShowerOf(1, 2), ShowerOf(2, 0) });
    io::AiresShowerFile file(path, io::eRead);
    EXPECT_EQ(file.GetNEvents(), 3);
    EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1, 2, 3 }));
    evt::Event event;
    EXPECT_EQ(file.Read(event), io::eEOF);
    EXPECT_EQ(file.Read(event), io::eEOF);
    EXPECT_FALSE(event.HasSimShower());
  }


  TEST_F(AiresShowerIndex, FindEventAndGotoPositionMoveTheNextRead)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(3, 4), ShowerOf(1, 2), ShowerOf(2, 1) });
    io::AiresShowerFile file(path, io::eRead);
    struct Case {
      unsigned int fStart;      // position before the call
      bool fFind;               // FindEvent, else GotoPosition
      unsigned int fArgument;
      io::Status fStatus;
      int fNextShower;          // what a Read then delivers
    };
    const Case cases[] = {
      { 2, false, 0, io::eSuccess, 1 },
      { 0, false, 2, io::eSuccess, 3 },
      { 0, false, 3, io::eFail, 1 },    // one past the last
      { 1, false, 99, io::eFail, 2 },
      { 0, true, 3, io::eSuccess, 3 },
      { 2, true, 1, io::eSuccess, 1 },
      { 1, true, 7, io::eFail, 2 },     // not in the index: the position stays
      { 1, true, 0, io::eFail, 2 },
    };
    for (const Case& c : cases) {
      const string call = string(c.fFind ? "FindEvent(" : "GotoPosition(") + to_string(c.fArgument) + ")";
      ASSERT_EQ(file.GotoPosition(c.fStart), io::eSuccess);
      EXPECT_EQ(c.fFind ? file.FindEvent(c.fArgument) : file.GotoPosition(c.fArgument), c.fStatus) << call;
      evt::Event event;
      ASSERT_EQ(file.Read(event), io::eSuccess) << call;
      EXPECT_EQ(event.GetSimShower().GetShowerNumber(), c.fNextShower) << call;
    }
  }


  TEST_F(AiresShowerIndex, ShowerNumberTwiceKeepsItsLastOccurrence)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(5, 10), ShowerOf(4, 1), ShowerOf(5, 3) });
    io::AiresShowerFile file(path, io::eRead);
    EXPECT_EQ(file.GetNEvents(), 2);
    ASSERT_EQ(file.FindEvent(5), io::eSuccess);
    evt::Event event;
    ASSERT_EQ(file.Read(event), io::eSuccess);
    EXPECT_EQ(Walk(event.GetSimShower().GetGroundParticles()).size(), 3u);
  }


  TEST_F(AiresShowerIndex, OpenIsReadOnly)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 2) });
    for (const io::Mode mode : { io::eWrite, io::eNew, io::eAppend }) {
      // constructed with another mode, the file is opened for reading
      io::AiresShowerFile file(path, mode);
      EXPECT_EQ(file.GetNEvents(), 1) << mode;
      LogCapture log;
      EXPECT_EQ(Raised([&] { file.Open(path, mode); }), "AIRES data file can only be opened in read-only mode!")
        << mode;
      EXPECT_TRUE(log.Contains("AIRES data file can only be opened in read-only mode!"));
      // the open file was closed first
      EXPECT_EQ(file.GetNEvents(), 0);
      evt::Event event;
      EXPECT_EQ(file.Read(event), io::eEOF);
      file.Open(path, io::eRead);
      EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1 }));
    }
  }


  TEST_F(AiresShowerIndex, TheHandleOpensAgainInItsOwnMode)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 2), ShowerOf(2, 2) });
    io::EventFile file(path, io::eRead, io::eAires);
    EXPECT_EQ(file.GetNEvents(), 2);
    file.Open(path, io::eRead);
    EXPECT_EQ(file.GetNEvents(), 2);
    EXPECT_FALSE(Raised([&] { file.Open(path, io::eWrite); }).empty());
  }


  TEST_F(AiresShowerIndex, WriteIsRefused)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 2) });
    io::AiresShowerFile file(path, io::eRead);
    LogCapture log;
    evt::Event event;
    EXPECT_EQ(Raised([&] { file.Write(event); }), "Attempt to write AIRES data file!");
    EXPECT_TRUE(log.Contains("Attempt to write AIRES data file!"));
  }


  TEST_F(AiresShowerIndex, CloseTwiceChangesNothing)
  {
    const string path = PutShowers("run.grdpcles", { ShowerOf(1, 2) });
    unique_ptr<io::AiresShowerFile> file(new io::AiresShowerFile(path, io::eRead));
    // a second file on its own channel, which the closes must leave alone
    io::AiresShowerFile other(path, io::eRead);
    file->Close();
    file->Close();
    evt::Event event;
    EXPECT_EQ(file->Read(event), io::eEOF);
    EXPECT_EQ(file->GetNEvents(), 0);
    file.reset();
    EXPECT_EQ(ShowerNumbers(other), vector<int>({ 1 }));
  }


  TEST_F(AiresShowerIndex, TheAzimuthIsTurnedByTheDeclinationOfTheLastFileOpened)
  {
    InputValues east;
    east.declination = 90;
    Shower s = ShowerOf(1, 0);
    s.azimuth = 30;
    const string north = PutShowers("north.grdpcles", { s });
    const string tilted = PutShowers("tilted.grdpcles", { s }, MakeInputData(east));

    io::AiresShowerFile first(north, io::eRead);
    EXPECT_DOUBLE_EQ(io::Aires::kMagneticFieldDeclination, 0);
    io::AiresShowerFile second(tilted, io::eRead);
    EXPECT_NEAR(io::Aires::kMagneticFieldDeclination, kPi / 2, 1e-15);
    // the first file's shower too is turned by the declination in effect
    evt::Event event;
    ASSERT_EQ(first.Read(event), io::eSuccess);
    EXPECT_NEAR(event.GetSimShower().GetAzimuth(), 30 * kDegree, 1e-5);
    first.Open(north, io::eRead);
    ASSERT_EQ(first.Read(event), io::eSuccess);
    EXPECT_NEAR(event.GetSimShower().GetAzimuth(), 30 * kDegree + kPi / 2, 1e-5);
  }


  // --- files the reader cannot take ------------------------------------------

  class AiresUnreadableFile : public AiresReaderTest { };


  TEST_F(AiresUnreadableFile, FileTheLibraryCannotOpenIsLoggedAndHasNoShower)
  {
    SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
    const string garbage = Put("garbage.grdpcles", string(5000, 'x'));
    const string empty = Put("empty.grdpcles", "");
    for (const string& path : { garbage, empty, fScratch.File("absent.grdpcles"),
                                SharedFile("corsika/corsika76900_thin") }) {
      LogCapture log;
      io::EventFile file(path, io::eRead, io::eAires);
      EXPECT_TRUE(log.Contains("Error in opening AIRES file. Return code ")) << path;
      EXPECT_EQ(file.GetNEvents(), 0) << path;
      evt::Event event;
      EXPECT_EQ(file.Read(event), io::eEOF) << path;
    }
  }


  TEST_F(AiresUnreadableFile, FailedOpenLeavesTheOtherFilesAlone)
  {
    const string good = PutShowers("good.grdpcles", { ShowerOf(1, 6), ShowerOf(2, 6) });
    const string bad = Put("bad.grdpcles", string(5000, 'x'));
    io::AiresShowerFile first(good, io::eRead);
    evt::Event event;
    ASSERT_EQ(first.Read(event), io::eSuccess);
    utl::VShowerFileParticleIterator& walk = *event.GetSimShower().GetGroundParticles().GetFileInterface();
    walk.SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    walk.Rewind();
    ASSERT_TRUE(walk.GetOneParticle());

    // The failed open leaves the library's number of a free channel
    // behind, which the next open takes.
    unique_ptr<io::AiresShowerFile> failed(new io::AiresShowerFile(bad, io::eRead));
    io::AiresShowerFile second(good, io::eRead);
    failed.reset();

    int rest = 0;
    while (walk.GetOneParticle())
      ++rest;
    EXPECT_EQ(rest, 5);
    EXPECT_EQ(ShowerNumbers(first), vector<int>({ 2 }));
    EXPECT_EQ(ShowerNumbers(second), vector<int>({ 1, 2 }));
  }


  TEST_F(AiresUnreadableFile, FileWithoutAFieldTheReaderUsesIsRefused)
  {
    // the writer's own layout lacks the charged particles at the maximum
    AiresFileWriter w;
    AddGroundShower(w, 1, 3);
    const string path = Put("old.grdpcles", w);
    // a refused file gives its channel back: more refusals than channels
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(Raised([&] { io::AiresShowerFile file(path, io::eRead); }),
                "AIRES data file " + path + " cannot be read: its records of type 2 have no real field "
                "\"Total charged particles at shower maximum\".");
    io::AiresShowerFile file(PutShowers("good.grdpcles", { ShowerOf(1, 2) }), io::eRead);
    EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1 }));
  }


  TEST_F(AiresUnreadableFile, FatalReportOfTheLibraryFailsTheOpen)
  {
    const string path = PutFileWithoutRoomForItsRemarks();
    const string text = Raised([&] { io::AiresShowerFile file(path, io::eRead); });
    EXPECT_NE(text.find("FATAL message from ciogetheader1"), string::npos) << text;
    EXPECT_NE(text.find("Error opening and/or writing internal/output file."), string::npos) << text;

    setenv("TMPDIR", fScratch.GetPath().c_str(), 1);
    io::AiresShowerFile file(path, io::eRead);
    EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1 }));
  }


  TEST_F(AiresUnreadableFile, ShowerWithoutItsEndIsAFailedReadAndTheNextOneFollows)
  {
    // shower 2 is cut before its end record, where shower 3 begins
    AiresFileWriter w(ReaderHeader(MakeInputData()));
    AddShower(w, ShowerOf(1, 3));
    const Shower cut = ShowerOf(2, 3);
    AddBeginning(w, cut);
    for (const AiresGroundParticle& p : cut.particles)
      AddGroundParticle(w, p);
    AddShower(w, ShowerOf(3, 2));
    const string path = Put("cut.grdpcles", w);

    io::AiresShowerFile file(path, io::eRead);
    EXPECT_EQ(file.GetNEvents(), 3);
    LogCapture log;
    EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1, -1, 3 }));
    EXPECT_TRUE(log.Contains("AIRES shower 2 of " + path + " has no end-of-shower record"));
  }


  TEST_F(AiresUnreadableFile, FileEndingInAShowerReadsTheShowersBefore)
  {
    AiresFileWriter w(ReaderHeader(MakeInputData()));
    AddShower(w, ShowerOf(1, 300));
    AddShower(w, ShowerOf(2, 300));
    const string bytes = w.Bytes();
    // cut within the second shower's particles, at the end of a line
    const size_t cut = bytes.rfind('\n', bytes.size() - 2) + 1;
    const string path = Put("cut.grdpcles", bytes.substr(0, cut));
    io::AiresShowerFile file(path, io::eRead);
    ASSERT_EQ(file.GetNEvents(), 2);
    EXPECT_EQ(ShowerNumbers(file), vector<int>({ 1, -1 }));
  }

}
