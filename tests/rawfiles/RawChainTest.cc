// File chains over raw files of each kind, and over native files beside
// them: every event read once, in order, a missing file skipped.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>
#include <io/EventFileChain.h>

#include <rawdata/NorixEvent.h>

#include <evt/Event.h>
#include <evt/Header.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using rawfiletest::RawFileTest;

namespace {

  /// Writes events 1 to n (numbered from `first`) of a kind into a file.
  typedef std::function<void(const std::string& path, unsigned int first, unsigned int n)> Writer;

  // No header id is set here, so the sd_1 to sd_3 the chain test expects can only come from the
  // number i put into the raw event.
  void
  WriteKemb(const std::string& path, const unsigned int first, const unsigned int n)
  {
    io::EventFile file(path, io::eNew, io::eKemb);
    for (unsigned int i = first; i < first + n; ++i)
      file.Write(rawfiletest::WithRawSd(rawtest::MakeWimbEvent(i, { 5 })));
  }


  void
  WriteNorix(const std::string& path, const unsigned int first, const unsigned int n)
  {
    // The handle lives only for this call; its end closes the file before the chain opens it.
    io::EventFile file(path, io::eNew, io::eIoNorix);
    for (unsigned int i = first; i < first + n; ++i) {
      NorixEvent raw;
      // This id, not the eye event's number, is the one the combined kind's expected names such as
      // norix_2 stand for.
      raw.SetId(i);
      raw.PushEvent(rawtest::MakeLumvek(1, 2, i));
      file.Write(rawfiletest::WithRaw(raw));
    }
  }


  /// The eye file of eye `first`, which is what the chain's names are.
  void
  WriteZarn(const std::string& path, const unsigned int first, const unsigned int n)
  {
    // No file named `path` results: the data goes to a name with the eye number in it, so a call
    // with first 3 and n 1 puts event 3 of eye 3 into a ".eye3.root" file.
    io::EventFile file(path, io::eNew, io::eZarn);
    for (unsigned int i = first; i < first + n; ++i)
      file.Write(rawfiletest::WithRawEyes({ rawtest::MakeLumvek(first, 2, i) }));
  }


  void
  WriteNative(const std::string& path, const unsigned int first, const unsigned int n)
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    for (unsigned int i = first; i < first + n; ++i) {
      evt::Event event = rawfiletest::WithRawSd(rawtest::MakeWimbEvent(i, {}));
      // Unlike the other writers this one sets the header id itself, and the chain must give it
      // back as it was written.
      event.GetHeader().SetId("native" + std::to_string(i));
      file.Write(event);
    }
  }

}


TEST_F(RawFileTest, ChainsReadEveryEventOnceInOrder)
{
  const struct {
    const char* fKind;
    io::Type fType;
    Writer fWrite;
    /// The name the chain opens for a file written under `name`.
    std::string (*fReadName)(const std::string& name, unsigned int first);
    std::vector<std::string> fIds;
  } cases[] = {
    { "KEMB", io::eKemb, WriteKemb, [](const std::string& name, unsigned int) { return name; },
      { "sd_1", "sd_2", "sd_3" } },
    { "combined", io::eIoNorix, WriteNorix, [](const std::string& name, unsigned int) { return name; },
      { "norix_1", "norix_2", "norix_3" } },
    { "eye", io::eZarn, WriteZarn,
      [](const std::string& name, const unsigned int eye) {
        // Cuts the five characters of ".root" and puts the eye in: "eye-a.root" written with first
        // 1 is read as "eye-a.eye1.root".
        return name.substr(0, name.size() - 5) + ".eye" + std::to_string(eye) + ".root";
      },
      { "eye1_run2_event1", "eye1_run2_event2", "eye3_run2_event3" } },
    { "native", io::eVostrel, WriteNative, [](const std::string& name, unsigned int) { return name; },
      { "native1", "native2", "native3" } },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fKind);
    const std::string a = File(std::string(c.fKind) + "-a.root");
    const std::string b = File(std::string(c.fKind) + "-b.root");
    // Events 1 and 2 go into the first file and 3 into the second, so a lost, repeated or swapped
    // event shows in the ids.
    c.fWrite(a, 1, 2);
    c.fWrite(b, 3, 1);
    // Made before the chain, so that the message is caught whether the missing file is met at
    // construction or while reading.
    testdata::LogCapture log;
    io::EventFileChain chain({ c.fReadName(a, 1), File("missing.root"), c.fReadName(b, 3) }, c.fType);
    std::vector<std::string> ids;
    evt::Event event;
    while (chain.Read(event) == io::eSuccess)
      ids.push_back(event.GetHeader().GetId());
    EXPECT_EQ(c.fIds, ids);
    // The loop above stops at any answer but eSuccess; this read tells the end from a failure, and
    // shows that the end is answered again when asked again.
    EXPECT_EQ(io::eEOF, chain.Read(event));
    EXPECT_TRUE(log.Contains("missing.root' is not readable/corrupt")) << log.Text();
    EXPECT_TRUE(StillCurrent());
  }
}
