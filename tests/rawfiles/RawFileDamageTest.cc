// Truncated and damaged raw files of each kind: refused at the opening
// with utl::IOFailureException, or read with eFail for what is damaged;
// never a crash, a hang, or an event read in the place of another.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>
#include <utl/IOFailureException.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>

#include <RootMessages.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using rawfiletest::RawFileTest;

namespace {

  void Quiet(rootio::EMessageLevel, const std::string&, const std::string&) { }

  /// The ROOT layer's reports of every damaged byte go nowhere while a
  /// sweep runs.
  class QuietRootLayer {
  public:
    QuietRootLayer() : fPrevious(rootio::SetMessageHandler(&Quiet)) { }
    ~QuietRootLayer() { rootio::SetMessageHandler(fPrevious); }
  private:
    rootio::MessageHandler fPrevious;
  };

  std::vector<char>
  Bytes(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }


  void
  Put(const std::string& path, const std::vector<char>& bytes, const std::size_t n)
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(n));
  }


  /// The raw part of each event a file of three events holds.
  struct Kind {
    const char* fName;
    io::Type fType;
    /// Writes the three events; returns the name the file is read under.
    std::string (*fWrite)(const std::string& path);
    /// Whether the event read in place i is the i-th written.
    bool (*fIsEvent)(const evt::Event& event, unsigned int i);
  };


  NorixEvent
  Written(const unsigned int i)
  {
    NorixEvent raw;
    raw.SetId(100 + i);
    raw.PushEvent(rawtest::MakeWimbEvent(100 + i, { 5, 6 }));
    raw.PushEvent(rawtest::MakeLumvek(2, 7, 100 + i));
    return raw;
  }


  std::string
  WriteEvents(const std::string& path, const io::Type type)
  {
    rawfiletest::WriteRaw(path, type, std::vector<NorixEvent>{ Written(0), Written(1), Written(2) }, io::eNew);
    return path;
  }


  bool
  SameRaw(const NorixEvent& a, const NorixEvent& b)
  {
    const bool failedBefore = ::testing::Test::HasFailure();
    rawtest::ExpectSameNorixEvent(a, b);
    return failedBefore || !::testing::Test::HasFailure();
  }


  const Kind kKinds[] = {
    { "KEMB", io::eKemb, [](const std::string& path) { return WriteEvents(path, io::eKemb); },
      [](const evt::Event& event, const unsigned int i) {
        NorixEvent sdOnly;
        sdOnly.PushEvent(Written(i).Sd());
        sdOnly.Sd().KeyId = sdOnly.Sd().Id;
        return SameRaw(sdOnly, event.GetRawEvent());
      } },
    { "eye", io::eZarn,
      [](const std::string& path) {
        WriteEvents(path, io::eZarn);
        return path.substr(0, path.size() - 5) + ".eye2.root";
      },
      [](const evt::Event& event, const unsigned int i) {
        NorixEvent eyeOnly;
        eyeOnly.PushEvent(*Written(i).EyesBegin());
        return SameRaw(eyeOnly, event.GetRawEvent());
      } },
    { "combined", io::eIoNorix, [](const std::string& path) { return WriteEvents(path, io::eIoNorix); },
      [](const evt::Event& event, const unsigned int i) { return SameRaw(Written(i), event.GetRawEvent()); } },
  };


  /// Opens and reads the file to its end. With `exact`, every event read
  /// must be the one written in its place (a cut file keeps the bytes it
  /// has); otherwise only the answers are checked.
  void
  ReadDamaged(const Kind& kind, const std::string& path, const bool exact)
  {
    try {
      io::EventFile file(path, io::eRead, kind.fType);
      file.GetNEvents();
      unsigned int place = 0;
      for (;; ++place) {
        ASSERT_LE(place, 3u) << "more events than written";
        evt::Event event;
        const io::Status status = file.Read(event);
        if (status == io::eEOF)
          break;
        ASSERT_TRUE(status == io::eSuccess || status == io::eFail) << status;
        if (status == io::eSuccess && exact) {
          ASSERT_TRUE(kind.fIsEvent(event, place)) << "event " << place;
        }
      }
      file.FindEvent(101);
      file.GotoPosition(0);
    } catch (const utl::IOFailureException&) {
    }
  }

}


TEST_F(RawFileTest, CutRawFilesAreRefusedOrReadInPlace)
{
  const testdata::LogCapture quiet;
  const QuietRootLayer quietRoot;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.fName);
    const std::string path = kind.fWrite(File(std::string(kind.fName) + ".root"));
    const std::vector<char> whole = Bytes(path);
    const std::string cut = File(std::string(kind.fName) + "-cut" + path.substr(path.rfind('.')));
    for (std::size_t n = 0; n < whole.size(); n += 1 + whole.size() / 400) {
      SCOPED_TRACE(n);
      Put(cut, whole, n);
      ReadDamaged(kind, cut, true);
      if (::testing::Test::HasFatalFailure())
        return;
    }
  }
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, DamagedRawFilesAreRefusedOrFail)
{
  const testdata::LogCapture quiet;
  const QuietRootLayer quietRoot;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.fName);
    const std::string path = kind.fWrite(File(std::string(kind.fName) + ".root"));
    std::vector<char> bytes = Bytes(path);
    const std::string damaged = File(std::string(kind.fName) + "-damaged" + path.substr(path.rfind('.')));
    for (std::size_t at = 0; at < bytes.size(); at += 1 + bytes.size() / 250) {
      for (const char value : { '\xff', '\x41' }) {
        SCOPED_TRACE(at);
        const char kept = bytes[at];
        bytes[at] = value;
        Put(damaged, bytes, bytes.size());
        bytes[at] = kept;
        ReadDamaged(kind, damaged, false);
        if (::testing::Test::HasFatalFailure())
          return;
      }
    }
  }
  EXPECT_TRUE(StillCurrent());
}
