/*
 * Pins down the numbers behind the I/O enumerations, the default streamer flags, and how event
 * files behave when there is no real file to work on. EventFile is tested as a handle with nothing
 * opened behind it, and the shared helpers of VEventFile are reached through NullFile, which
 * forwards to them and does no I/O. Failures are compared by message text, which IOFailureText
 * extracts from the exception.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"

#include <evt/Event.h>
#include <io/EventFile.h>
#include <io/StreamerSwitch.h>
#include <io/VEventFile.h>
#include <utl/IOFailureException.h>

#include <unistd.h>

#include <climits>
#include <string>

namespace {

  // A file class that touches no file, to reach the base's helpers.
  class NullFile : public io::VEventFile {
  public:
    NullFile() { }
    NullFile(const std::string& name, const io::Mode mode) : io::VEventFile(name, mode) { }
    void Open(const std::string& name, const io::Mode mode) override { DefaultOpen(name, mode); }
    void Close() override { }
    void Write(const evt::Event& event) override { fWriteGuard = DefaultWrite(event); }
    io::Status Read(evt::Event&) override { return io::eEOF; }
    io::Status FindEvent(unsigned int) override { return io::eFail; }
    io::Status GotoPosition(unsigned int) override { return io::eFail; }
    int GetNEvents() override { return 0; }
    io::Mode GetMode() const { return fMode; }
    // Holds what DefaultWrite returned: 0 to go ahead, -1 for a refusal. The initial 1 is neither,
    // so a test can tell that Write really ran.
    int fWriteGuard = 1;
  };

  std::string
  WorkingDirectory()
  {
    char buffer[PATH_MAX];
    // getcwd returns null on failure, which becomes an empty string here.
    return getcwd(buffer, sizeof(buffer)) ? buffer : "";
  }

  template<typename F>
  std::string
  IOFailureText(F f)
  {
    // Other exception types are let through and make the test fail, and a call that does not throw
    // gives a text that matches no expected message.
    try {
      f();
    } catch (const utl::IOFailureException& e) {
      return e.what();
    }
    return "no exception";
  }

}

TEST(Enumerations, Values)
{
  // The values are written out as numbers, so inserting or reordering an enumerator fails here.
  // Success is 0, which means a status must not be read as a boolean for "worked".
  EXPECT_EQ(io::eRead, 1);
  EXPECT_EQ(io::eWrite, 2);
  EXPECT_EQ(io::eNew, 3);
  EXPECT_EQ(io::eAppend, 4);
  EXPECT_EQ(io::eSuccess, 0);
  EXPECT_EQ(io::eFail, 1);
  EXPECT_EQ(io::eEOF, 2);
  EXPECT_EQ(io::eSkipEvent, 3);
  EXPECT_EQ(io::eVostrel, 0);
  EXPECT_EQ(io::eCorsika, 3);
  EXPECT_EQ(io::eIoNorix, 5);
  EXPECT_EQ(io::eArtificial, 9);
  EXPECT_EQ(io::eUnknownType, 10);
}

TEST(StreamerSwitch, DefaultsAndSetters)
{
  io::StreamerSwitch s;
  EXPECT_TRUE(s.GetRaw());
  EXPECT_TRUE(s.GetFDRaw());
  EXPECT_TRUE(s.GetFDSimPhotonTraces());
  EXPECT_TRUE(s.GetFDSimTelescope());
  EXPECT_TRUE(s.GetSDSimPETimeDistribution());
  EXPECT_TRUE(s.GetSDSimPMTBaseTimeDistribution());
  EXPECT_TRUE(s.GetSDSimPMTFilterTimeDistribution());
  EXPECT_FALSE(s.GetSDSimTankParticles());
  s.SetRaw(false);
  s.SetSDSimPETimeDistribution(false);
  s.SetSDSimTankParticles(true);
  EXPECT_FALSE(s.GetRaw());
  EXPECT_FALSE(s.GetSDSimPETimeDistribution());
  // Switching off one time distribution must leave its neighbour on.
  EXPECT_TRUE(s.GetSDSimPMTBaseTimeDistribution());
  EXPECT_TRUE(s.GetSDSimTankParticles());
}

TEST(EventFile, HandleWithoutFileObject)
{
  io::EventFile file(io::eVostrel);
  // The count of -1 tells a handle without a file apart from a file that holds 0 events.
  EXPECT_EQ(file.GetNEvents(), -1);
  EXPECT_EQ(file.GetFilename(), "");
  EXPECT_NO_THROW(file.Close());
  EXPECT_FALSE(file.GetStreamerSwitch().GetSDSimTankParticles());
  EXPECT_TRUE(file.GetStreamerSwitch().GetRaw());
  EXPECT_EQ(file.GetType(), io::eVostrel);

  evt::Event event;
  // The event gets some content first, to show that the failing Read raises before it clears or
  // changes the event.
  event.MakeSEvent();
  event.GetHeader().SetId("keep");
  EXPECT_EQ(IOFailureText([&] { file.Read(event); }), "Open file before calling Read()");
  EXPECT_TRUE(event.HasSEvent());
  EXPECT_EQ(event.GetHeader().GetId(), "keep");
  EXPECT_EQ(IOFailureText([&] { file.Write(event); }), "Open file before calling Write()");
  EXPECT_EQ(IOFailureText([&] { file.FindEvent(1); }), "Open file before calling FindEvent()");
  EXPECT_EQ(IOFailureText([&] { file.GotoPosition(0); }), "Open file before calling GotoPosition()");
}

TEST(EventFile, UnknownTypesRaise)
{
  // The value 10 is eUnknownType itself; the others lie outside the enumeration on either side.
  for (const int type : { 10, 11, 1000, -1 }) {
    EXPECT_EQ(IOFailureText([&] { io::EventFile("x.root", io::eRead, io::Type(type)); }),
              "Unknown file type specified") << type;
    // Braces are needed, because with parentheses this line would declare a function. Creating the
    // handle does not raise yet; the type is looked at when Open is called.
    io::EventFile handle{io::Type(type)};
    EXPECT_EQ(IOFailureText([&] { handle.Open("x.root", io::eRead); }),
              "Unknown file type specified") << type;
    EXPECT_EQ(handle.GetNEvents(), -1);
  }
}

TEST(VEventFile, DefaultOpenMakesNameAbsolute)
{
  const NullFile empty;
  EXPECT_EQ(empty.GetFilename(), "");
  EXPECT_EQ(empty.GetMode(), io::eRead);

  const NullFile relative("a.root", io::eWrite);
  EXPECT_EQ(relative.GetFilename(), WorkingDirectory() + "/a.root");
  EXPECT_EQ(relative.GetMode(), io::eWrite);

  // An absolute name is kept as it is, and the ".." in it is not resolved.
  NullFile absolute("/data/../b.root", io::eAppend);
  EXPECT_EQ(absolute.GetFilename(), "/data/../b.root");
  // Opening again replaces both the name and the mode from the constructor.
  absolute.Open("sub/c.root", io::eNew);
  EXPECT_EQ(absolute.GetFilename(), WorkingDirectory() + "/sub/c.root");
  EXPECT_EQ(absolute.GetMode(), io::eNew);
}

TEST(VEventFile, DefaultWriteRefusesReadOnlyFile)
{
  const evt::Event event;
  NullFile reading("/tmp/r.root", io::eRead);
  testdata::LogCapture log;
  reading.Write(event);
  EXPECT_EQ(reading.fWriteGuard, -1);
  EXPECT_TRUE(log.Contains("File /tmp/r.root is open for reading only."));
  EXPECT_TRUE(log.Contains("DefaultWrite"));
  // Emptied here so that the last check sees just what the writable modes log, which must be
  // nothing.
  log.Clear();
  for (const io::Mode mode : { io::eWrite, io::eNew, io::eAppend }) {
    NullFile writing("/tmp/w.root", mode);
    writing.Write(event);
    EXPECT_EQ(writing.fWriteGuard, 0);
  }
  EXPECT_EQ(log.Text(), "");
}
