// Combined raw-event files: the identifier texts and times a read sets,
// the events writing leaves out, the modes (appending keeps what is
// there), the refusals, write failures and damaged events.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>
#include <io/IoNorixEventFile.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/NorixFile.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/Eye.h>
#include <fevt/FEvent.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <utl/IOFailureException.h>
#include <utl/TimeStamp.h>

#include <tests/common/LogCapture.h>
#include <tests/common/Raised.h>
#include <tests/common/RawEvents.h>

#include <TFile.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using rawfiletest::RawFileTest;
using rawfiletest::WithRaw;
using testdata::Raised;

namespace {

  // Writes combined raw events into files of the test's own and reads them back, mainly through
  // io::EventFile and io::IoNorixEventFile. Combined builds the events, WriteNorix stores them and
  // CombinedIds cuts what was read down to identifiers, so that one comparison shows loss,
  // repetition and wrong order. The later tests drive the file objects step by step, because there
  // the status of each call and the state after a failure matter. Damage is done to a finished
  // file before the reader opens it, and the write failure runs in a child process.
  NorixEvent
  Combined(const unsigned long long id, const int sdId, const std::vector<unsigned int>& eyes)
  {
    NorixEvent raw;
    raw.SetId(id);
    // A negative sdId leaves the surface-detector part out; 0 still makes one.
    if (sdId >= 0)
      raw.PushEvent(rawtest::MakeWimbEvent(unsigned(sdId), { 101, 205 }));
    // Event numbers count down in list order: eyes { 2, 1 } give eye 2 event 10 and eye 1 event 9.
    // The eye pushed first is thus not the one with the lowest event number, which the test of the
    // earliest eye time needs.
    unsigned int n = 10;
    for (const unsigned int eye : eyes)
      raw.PushEvent(rawtest::MakeLumvek(eye, 7, n--));
    return raw;
  }


  void
  WriteNorix(const std::string& path, const std::vector<NorixEvent>& events, const io::Mode mode = io::eNew)
  {
    rawfiletest::WriteRaw(path, io::eIoNorix, events, mode);
  }


  std::vector<unsigned long long>
  CombinedIds(const std::vector<evt::Event>& events)
  {
    std::vector<unsigned long long> ids;
    for (const evt::Event& event : events)
      ids.push_back(event.GetRawEvent().Id());
    return ids;
  }

}


TEST_F(RawFileTest, IoNorixIdentifiersAndTimes)
{
  const std::string path = File("combined.root");
  // The three shapes a combined event can take here: both parts, eyes alone, surface detector
  // alone. The last identifier is the largest 64-bit value, which a signed or narrower type on the
  // way would change.
  const std::vector<NorixEvent> written = {
    Combined(900, 42, { 1, 3 }), Combined(901, -1, { 2, 1 }), Combined(18446744073709551615ull, 43, {}),
  };
  WriteNorix(path, written);
  EXPECT_TRUE(StillCurrent());
  const std::vector<evt::Event> read = rawfiletest::ReadAll(path, io::eIoNorix);
  EXPECT_TRUE(StillCurrent());
  ASSERT_EQ(3u, read.size());
  // The surface-detector identifier is joined on with "__sd_" when that part exists. Eyes add
  // nothing to the text: 901 has two of them and stays "norix_901".
  EXPECT_EQ((std::vector<std::string>{ "norix_900__sd_42", "norix_901", "norix_18446744073709551615__sd_43" }),
            rawfiletest::Ids(read));
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    rawtest::ExpectSameNorixEvent(written[i], read[i].GetRawEvent());
  }

  // the surface detector's time, its identifier in its header, the eyes in
  // the fluorescence part
  const utl::TimeStamp t3(1000000042, 123456000);
  // The event header and the surface-detector header carry the same time. This event has eyes too,
  // so the surface detector's time goes before theirs.
  EXPECT_EQ(t3, read[0].GetHeader().GetTime());
  EXPECT_EQ(t3, read[0].GetSEvent().GetHeader().GetTime());
  EXPECT_EQ(42, read[0].GetSEvent().GetHeader().GetId());
  EXPECT_TRUE(read[0].GetFEvent().HasEye(1));
  EXPECT_TRUE(read[0].GetFEvent().HasEye(3));
  EXPECT_EQ(2, read[0].GetFEvent().GetHeader().GetNEyes());

  // without surface-detector part: the earliest eye time (of eye 1, event
  // 9) and no surface-detector event
  EXPECT_EQ(utl::TimeStamp(int(1483228800u + 9 - 315964800u + 18), 251), read[1].GetHeader().GetTime());
  EXPECT_FALSE(read[1].HasSEvent());
  EXPECT_FALSE(read[2].HasFEvent());
}


TEST_F(RawFileTest, IoNorixWhatWritingLeavesOut)
{
  const auto withTrigger = [](evt::Event& e, const char* const algorithm) {
    e.MakeSEvent();
    e.GetSEvent().MakeTrigger();
    e.GetSEvent().GetTrigger().SetAlgorithm(algorithm);
  };
  const auto withEye = [](evt::Event& e, const bool triggered) {
    e.MakeFEvent();
    e.GetFEvent().MakeEye(2);
    if (triggered)
      e.GetFEvent().GetEye(2).MakeTriggerData();
  };
  // fMake changes an event that already has its raw part. fWritten says whether the event must
  // come back on reading, and a null fInfo means that nothing at all may be logged. Together the
  // cases fix the rule: a surface-detector event without trigger, or with the exact text "None",
  // keeps the event out, unless an eye has trigger data. Without a converted surface-detector
  // event the raw part is enough.
  const struct {
    const char* fWhat;
    std::function<void(evt::Event&)> fMake;
    bool fWritten;
    const char* fInfo;
  } cases[] = {
    { "no raw part", [](evt::Event& e) { e = evt::Event(); }, false,
      "Non-existent RawEvent, unable to stream to file." },
    { "raw part only", [](evt::Event&) { }, true, nullptr },
    { "surface-detector event without trigger", [](evt::Event& e) { e.MakeSEvent(); }, false,
      "Non-existent sd-trigger, unable to stream to file." },
    { "trigger None", [&](evt::Event& e) { withTrigger(e, "None"); }, false,
      "No trigger, skipping event in IoNorix. Use Vostrel-native for streaming." },
    { "trigger None, an eye without trigger data", [&](evt::Event& e) { withTrigger(e, "None"); withEye(e, false); },
      false, "No trigger, skipping event in IoNorix. Use Vostrel-native for streaming." },
    { "trigger None, an eye with trigger data", [&](evt::Event& e) { withTrigger(e, "None"); withEye(e, true); },
      true, nullptr },
    { "no trigger, an eye with trigger data", [&](evt::Event& e) { e.MakeSEvent(); withEye(e, true); }, true,
      nullptr },
    { "trigger 3T2", [&](evt::Event& e) { withTrigger(e, "3T2"); }, true, nullptr },
    { "trigger none in lower case", [&](evt::Event& e) { withTrigger(e, "none"); }, true, nullptr },
  };
  const std::string path = File("skips.root");
  std::vector<unsigned long long> expected;
  {
    // The inner scope closes the file before ReadAll opens it again.
    io::EventFile file(path, io::eNew, io::eIoNorix);
    unsigned long long id = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.fWhat);
      // Identifiers count up from 1 with the cases, also for those left out, so a wrong list names
      // the case: here 2, 6, 7, 8 and 9 must come back.
      evt::Event event = WithRaw(Combined(++id, 5, {}));
      c.fMake(event);
      // A new capture for each case keeps the message of one case from satisfying or spoiling the
      // next.
      testdata::LogCapture log;
      file.Write(event);
      if (c.fWritten)
        expected.push_back(id);
      if (c.fInfo) {
        EXPECT_TRUE(log.Contains(c.fInfo)) << log.Text();
      } else {
        EXPECT_EQ("", log.Text());
      }
    }
  }
  EXPECT_EQ(expected, CombinedIds(rawfiletest::ReadAll(path, io::eIoNorix)));
}


TEST_F(RawFileTest, IoNorixModes)
{
  const std::string path = File("modes.root");
  WriteNorix(path, { Combined(1, 1, {}), Combined(2, -1, { 1 }) });
  // eAppend adds after what is there
  WriteNorix(path, { Combined(3, 3, {}) }, io::eAppend);
  EXPECT_EQ((std::vector<unsigned long long>{ 1, 2, 3 }), CombinedIds(rawfiletest::ReadAll(path, io::eIoNorix)));
  // eWrite never overwrites a file
  EXPECT_EQ("Could not open file", Raised([&] { io::EventFile(path, io::eWrite, io::eIoNorix); }));
  // The refused opening must leave the three events as they were.
  EXPECT_EQ((std::vector<unsigned long long>{ 1, 2, 3 }), CombinedIds(rawfiletest::ReadAll(path, io::eIoNorix)));
  // eNew replaces it
  WriteNorix(path, { Combined(4, 4, {}) }, io::eNew);
  EXPECT_EQ((std::vector<unsigned long long>{ 4 }), CombinedIds(rawfiletest::ReadAll(path, io::eIoNorix)));
  // eWrite and eAppend make a file that is not there
  for (const io::Mode mode : { io::eWrite, io::eAppend }) {
    // The mode in the name gives each mode a file of its own; with a shared name eAppend would
    // find the file eWrite has just made.
    const std::string name = File("new" + std::to_string(mode) + ".root");
    WriteNorix(name, { Combined(5, 5, {}) }, mode);
    EXPECT_EQ((std::vector<unsigned long long>{ 5 }), CombinedIds(rawfiletest::ReadAll(name, io::eIoNorix)));
  }
  EXPECT_EQ("Could not open file", Raised([&] { io::EventFile(File("missing.root"), io::eRead, io::eIoNorix); }));

  // eWrite and eNew convert to the same NorixFile mode. The difference tested above, refusing an
  // existing file or replacing it, can therefore not come from the converted mode alone.
  EXPECT_EQ(NorixFile::eRead, io::IoNorixEventFile::ConvertMode(io::eRead));
  EXPECT_EQ(NorixFile::eWrite, io::IoNorixEventFile::ConvertMode(io::eWrite));
  EXPECT_EQ(NorixFile::eWrite, io::IoNorixEventFile::ConvertMode(io::eNew));
  EXPECT_EQ(NorixFile::eAppend, io::IoNorixEventFile::ConvertMode(io::eAppend));
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, IoNorixCannotBePositioned)
{
  const std::string path = File("positions.root");
  WriteNorix(path, { Combined(1, 1, {}), Combined(2, 2, {}) });
  io::EventFile file(path, io::eRead, io::eIoNorix);
  // The file holds two events, so 0 here does not mean an empty file. Callers must read until eEOF
  // instead of counting.
  EXPECT_EQ(0, file.GetNEvents());
  EXPECT_EQ(io::eFail, file.FindEvent(1));
  EXPECT_EQ(io::eFail, file.GotoPosition(0));
  evt::Event event;
  // The refused positioning calls have not moved the reader: the first event still comes first.
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ(1u, event.GetRawEvent().Id());

  testdata::LogCapture log;
  // The refusal is both raised and logged, with the same text.
  EXPECT_EQ("Attempted to write into read-only IoNorix event file.", Raised([&] { file.Write(event); }));
  EXPECT_TRUE(log.Contains("Attempted to write into read-only IoNorix event file.")) << log.Text();

  file.Close();
  // An object that never opened a file answers eEOF instead of raising, and closing it is allowed.
  io::IoNorixEventFile unopened;
  EXPECT_EQ(io::eEOF, unopened.Read(event));
  EXPECT_NO_THROW(unopened.Close());
}


TEST_F(RawFileTest, IoNorixDamagedEventFailsAndReadingGoesOn)
{
  const std::string path = File("damaged.root");
  WriteNorix(path, { Combined(1, 1, { 1 }), Combined(2, 2, { 2 }), Combined(3, 3, {}) });
  // Records count from 0, so 1 is the event with identifier 2.
  rawfiletest::DamageRecord(path, 1);
  testdata::LogCapture log;
  io::IoNorixEventFile file(path, io::eRead);
  // A failed read still uses up its record: the next call gives event 3, not the damaged one
  // again. The fId of 0 beside eFail and eEOF is not compared.
  const struct {
    io::Status fStatus;
    unsigned long long fId;
  } expected[] = { { io::eSuccess, 1 }, { io::eFail, 0 }, { io::eSuccess, 3 }, { io::eEOF, 0 } };
  for (const auto& e : expected) {
    evt::Event event;
    // A marker that a read would replace or extend; finding it unchanged shows that neither eFail
    // nor eEOF wrote into the event.
    event.GetHeader().SetId("before");
    ASSERT_EQ(e.fStatus, file.Read(event));
    if (e.fStatus == io::eSuccess) {
      EXPECT_EQ(e.fId, event.GetRawEvent().Id());
    } else {
      // the event is not touched
      EXPECT_EQ("before", event.GetHeader().GetId());
      EXPECT_FALSE(event.HasRawEvent());
    }
  }
  EXPECT_TRUE(log.Contains("Cannot read raw event from " + path)) << log.Text();
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, IoNorixWriteFailureRaises)
{
  const std::string path = File("full.root");
  // EXPECT_EXIT runs the statement in a child process, so the limit on file size does not reach
  // the other tests.
  EXPECT_EXIT(rawfiletest::WithFileSizeLimit(4096, [&] {
                // Opened outside the try block: a failure to open is not taken for the write
                // failure expected here.
                io::IoNorixEventFile file(path, io::eNew);
                try {
                  for (int i = 0; i < 10; ++i)
                    file.Write(WithRaw(Combined(unsigned(i), i, { 1 })));
                } catch (const utl::IOFailureException& e) {
                  return std::string(e.what()) == "Cannot write the raw event into " + path;
                }
                return false;
              }),
              ::testing::ExitedWithCode(0), "");
}


// A damaged count of eye events must not make that many eyes before the
// reading finds the record too short for them.
TEST_F(RawFileTest, IoNorixDamagedEyeCountFailsWithoutMakingTheEyes)
{
  const std::string path = File("count.root");
  // The eight bytes of the identifier all differ, which makes it a mark to search for in the file.
  // The three eyes give a count with a known value.
  NorixEvent raw = Combined(0x1122334455667788ull, -1, { 1, 2, 3 });
  {
    // stored raw, so that the count can be found and changed in place
    TFile file(path.c_str(), "recreate", "", 0);
    ASSERT_GT(file.WriteObject(&raw, "event0"), 0);
    file.Close();
    // Opening a TFile directly makes it ROOT's current directory, so the test goes back to
    // fElsewhere itself.
    fElsewhere->cd();
  }
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // ROOT stores integers with the high byte first, whatever the machine, so the identifier appears
  // in the order it is written in the source.
  const std::string id("\x11\x22\x33\x44\x55\x66\x77\x88", 8);
  // The length must be given: without it the text would end at its first zero byte and be empty.
  const std::string three("\0\0\0\3", 4);
  const std::string text(bytes.begin(), bytes.end());
  // The search starts at the identifier, since the same four bytes may occur earlier in the file.
  // If the identifier is missing, the inner find gives npos, the outer one then does too, and the
  // assertion below covers both.
  const std::string::size_type count = text.find(three, text.find(id));
  ASSERT_NE(std::string::npos, count);
  {
    // in and out together open the file without emptying it. Four bytes replace four bytes, so the
    // lengths and offsets ROOT has stored still fit.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(count));
    f.write("\x01\x00\x00\x00", 4);
  }
  testdata::LogCapture log;
  io::IoNorixEventFile file(path, io::eRead);
  evt::Event event;
  EXPECT_EQ(io::eFail, file.Read(event));
  // The new bytes 01 00 00 00, high byte first, are 16777216. Finding that number in the log shows
  // that the changed count itself was met, not some other damage.
  EXPECT_TRUE(log.Contains("container size 16777216")) << log.Text();
  // The file has one event, and the failed read has passed it.
  EXPECT_EQ(io::eEOF, file.Read(event));
}
