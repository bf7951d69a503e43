// Fluorescence eye files: eye files of several eyes read together event by
// event, searching and positioning, the files writing makes and their
// names, the modes, the refusals and damaged events.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>
#include <io/ZarnEventFile.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekFile.h>
#include <rawdata/TLumvekHeader.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>
#include <utl/IOFailureException.h>

#include <tests/common/LogCapture.h>
#include <tests/common/Raised.h>
#include <tests/common/RawEvents.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using rawfiletest::RawFileTest;
using rawfiletest::WithRawEyes;
using testdata::Raised;

namespace {

  /// An eye file of `n` events of eye `eye`, run `run`, event numbers
  /// first, first + 1, ...
  void
  WriteEyeFile(const std::string& path, const unsigned int eye, const unsigned int n, const unsigned int first = 1,
               const unsigned int run = 10)
  {
    // Opening a ROOT file changes the current directory. The test's own is kept here and put back
    // at the end, or StillCurrent() would fail because of this helper and not because of the code
    // under test.
    const TDirectory* const before = TDirectory::CurrentDirectory();
    {
      // The inner block closes the file before the directory is put back. With n 0 the file exists
      // but holds no event, which the refusal of empty files needs.
      TLumvekFile file(path.c_str(), "recreate", "", 1);
      for (unsigned int i = 0; i < n; ++i) {
        const TLumvek event = rawtest::MakeLumvek(eye, run, first + i);
        file.WriteEvent(&event);
      }
    }
    TDirectory::CurrentDirectory() = const_cast<TDirectory*>(before);
  }


  /// The eye numbers of an event's raw part, in order.
  std::vector<unsigned int>
  RawEyes(const evt::Event& event)
  {
    // Stays empty for an event without raw part. The eyes come in the order they are stored, so
    // comparing with { 1, 2 } checks the order too.
    std::vector<unsigned int> eyes;
    if (event.HasRawEvent())
      for (auto e = event.GetRawEvent().EyesBegin(); e != event.GetRawEvent().EyesEnd(); ++e)
        eyes.push_back(e->GetEventHeader()->GetEyeNo());
    return eyes;
  }


  /// The event numbers of the events of an eye file, in order.
  std::vector<unsigned int>
  EventNumbers(const std::string& path)
  {
    // Reads with TLumvekFile itself, so that what io::EventFile wrote is checked without the
    // reader under test.
    const TDirectory* const before = TDirectory::CurrentDirectory();
    std::vector<unsigned int> numbers;
    {
      TLumvekFile file(path.c_str(), "read", "", 1);
      TLumvek event;
      // A file that cannot be opened gives an empty list, so a missing eye file shows up as a
      // failed comparison.
      while (!file.IsZombie() && file.ReadEvent(&event))
        numbers.push_back(event.GetEventHeader()->GetEventNo());
    }
    TDirectory::CurrentDirectory() = const_cast<TDirectory*>(before);
    return numbers;
  }


  // The files differ in length, run and event numbers, so an id tells which event of which file
  // was read. Events are paired by their place in the files, not by number: 1 goes with 101, 3
  // with 103, and 104 and 105 stand alone.
  class ZarnFile : public RawFileTest {
  protected:
    /// Eye 1 with events 1 to 3, eye 2 with events 101 to 105.
    void
    SetUp() override
    {
      // Must come first: it makes the current directory that WriteEyeFile keeps and puts back.
      RawFileTest::SetUp();
      WriteEyeFile(fEye1, 1, 3, 1, 10);
      WriteEyeFile(fEye2, 2, 5, 101, 20);
    }

    /// A handle reading both eye files, eye 2's opened first.
    std::unique_ptr<io::EventFile>
    OpenBoth()
    {
      // A second Open on the same handle adds another eye's file. Eye 2 goes first so that the
      // tests can show that the order of opening does not decide the order of the eyes in an
      // event.
      std::unique_ptr<io::EventFile> file(new io::EventFile(fEye2, io::eRead, io::eZarn));
      file->Open(fEye1, io::eRead);
      return file;
    }

    // The scratch folder belongs to the base class and is made before these members, so File() can
    // be used here.
    const std::string fEye1 = File("run.eye1.root");
    const std::string fEye2 = File("run.eye2.root");
  };

}


TEST_F(ZarnFile, EyeFilesOfTwoEyesReadEventByEvent)
{
  const std::unique_ptr<io::EventFile> file = OpenBoth();
  // This is the count of eye 1's file, although reading goes on to the five events of the longer
  // file.
  EXPECT_EQ(3, file->GetNEvents());
  const std::vector<evt::Event> events = rawfiletest::ReadAll(*file);
  EXPECT_TRUE(StillCurrent());
  ASSERT_EQ(5u, events.size());
  for (unsigned int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const evt::Event& event = events[i];
    const std::string eye2 = "eye2_run20_event" + std::to_string(101 + i);
    // Places 0 to 2 exist in both files and give joined ids: i = 1 gives
    // "eye1_run10_event2__eye2_run20_event102". From i = 3 on eye 1 has run out and eye 2 is read
    // alone, beginning with event 104.
    if (i < 3) {
      EXPECT_EQ("eye1_run10_event" + std::to_string(1 + i) + "__" + eye2, event.GetHeader().GetId());
      EXPECT_EQ((std::vector<unsigned int>{ 1, 2 }), RawEyes(event));
      rawtest::ExpectSameLumvek(rawtest::MakeLumvek(1, 10, 1 + i), *event.GetRawEvent().EyesBegin());
      EXPECT_EQ(2, event.GetFEvent().GetHeader().GetNEyes());
    } else {
      EXPECT_EQ(eye2, event.GetHeader().GetId());
      EXPECT_EQ((std::vector<unsigned int>{ 2 }), RawEyes(event));
      EXPECT_FALSE(event.GetFEvent().HasEye(1));
    }
    EXPECT_TRUE(event.GetFEvent().HasEye(2));
  }
  evt::Event event;
  // ReadAll stops at any answer but eSuccess, so this read is what shows that the files ended and
  // did not fail.
  EXPECT_EQ(io::eEOF, file->Read(event));
}


TEST_F(ZarnFile, ASecondFileOfTheSameEyeReplacesTheFirst)
{
  const std::string other = File("other.eye1.root");
  // Same eye and run as fEye1, but events 50 and 51, so the ids show which file is being read.
  WriteEyeFile(other, 1, 2, 50);
  io::EventFile file(fEye1, io::eRead, io::eZarn);
  file.Open(other, io::eRead);
  EXPECT_EQ(2, file.GetNEvents());
  const std::vector<evt::Event> events = rawfiletest::ReadAll(file);
  EXPECT_EQ((std::vector<std::string>{ "eye1_run10_event50", "eye1_run10_event51" }), rawfiletest::Ids(events));
}


TEST_F(ZarnFile, FindEventAndGotoPosition)
{
  const std::unique_ptr<io::EventFile> file = OpenBoth();
  // only eye 2 holds 104: eye 1's file is left at its end
  EXPECT_EQ(io::eSuccess, file->FindEvent(104));
  EXPECT_TRUE(StillCurrent());
  evt::Event event;
  // A successful search leaves the handle before the event it found, so the next read gives 104
  // itself and not 105.
  ASSERT_EQ(io::eSuccess, file->Read(event));
  EXPECT_EQ("eye2_run20_event104", event.GetHeader().GetId());
  EXPECT_EQ((std::vector<unsigned int>{ 2 }), RawEyes(event));

  // Neither file holds 99. The failed search leaves both at their ends, hence eEOF from the next
  // read.
  EXPECT_EQ(io::eFail, file->FindEvent(99));
  ASSERT_EQ(io::eEOF, file->Read(event));

  // eye 1 holds 2: found in the first file, the second is not touched
  EXPECT_EQ(io::eSuccess, file->GotoPosition(4));
  // After position 4 the next event of eye 2 is 105, and eye 1 with its three events is past its
  // end. The search takes eye 1 back to event 2 and leaves eye 2 where it was, so 2 is now read
  // with 105 instead of 102.
  EXPECT_EQ(io::eSuccess, file->FindEvent(2));
  ASSERT_EQ(io::eSuccess, file->Read(event));
  EXPECT_EQ("eye1_run10_event2__eye2_run20_event105", event.GetHeader().GetId());

  // Positions count from 0 and apply to both files: 2 is the third event of each, which brings the
  // eyes that the search had moved apart into step again.
  EXPECT_EQ(io::eSuccess, file->GotoPosition(2));
  ASSERT_EQ(io::eSuccess, file->Read(event));
  EXPECT_EQ("eye1_run10_event3__eye2_run20_event103", event.GetHeader().GetId());
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, ZarnWritingMakesOneFilePerEye)
{
  const std::string path = File("run.root");
  {
    io::EventFile file(path, io::eNew, io::eZarn);
    // One event with two eyes, the higher number first, is split over two files; the next event
    // adds to eye 1's file only.
    file.Write(WithRawEyes({ rawtest::MakeLumvek(3, 1, 1), rawtest::MakeLumvek(1, 1, 1) }));
    file.Write(WithRawEyes({ rawtest::MakeLumvek(1, 1, 2) }));
    EXPECT_TRUE(StillCurrent());
  }
  EXPECT_EQ((std::vector<unsigned int>{ 1, 2 }), EventNumbers(File("run.eye1.root")));
  EXPECT_EQ((std::vector<unsigned int>{ 1 }), EventNumbers(File("run.eye3.root")));
  // The name given to the handle only serves to form the eye files' names.
  EXPECT_FALSE(std::filesystem::exists(path));

  // what was written reads back whole
  io::EventFile in(File("run.eye3.root"), io::eRead, io::eZarn);
  evt::Event event;
  ASSERT_EQ(io::eSuccess, in.Read(event));
  rawtest::ExpectSameLumvek(rawtest::MakeLumvek(3, 1, 1), *event.GetRawEvent().EyesBegin());
}


TEST_F(RawFileTest, ZarnEyeFileNames)
{
  // The folder has to be there beforehand, as writing into a folder that does not exist is
  // refused.
  std::filesystem::create_directories(File("run.v2"));
  // The last extension of the file name gives way to ".eye2.root", whatever it is: "a.b.c" loses
  // ".c", and "out", having none, loses nothing. Cutting "run.v2/out" at its last "." would put
  // the file outside its folder as "run.eye2.root".
  const struct {
    std::string fOutput;
    std::string fEyeFile;
  } cases[] = {
    { File("run.root"), File("run.eye2.root") },
    { File("out"), File("out.eye2.root") },
    { File("a.b.c"), File("a.b.eye2.root") },
    // a "." of a folder's name is not the file's
    { File("run.v2/out"), File("run.v2/out.eye2.root") },
    { File("run.v2/x.root"), File("run.v2/x.eye2.root") },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fOutput);
    {
      io::EventFile file(c.fOutput, io::eNew, io::eZarn);
      file.Write(WithRawEyes({ rawtest::MakeLumvek(2, 1, 1) }));
    }
    // Finding event 1 under the expected name shows both that the file was made there and that it
    // can be read.
    EXPECT_EQ((std::vector<unsigned int>{ 1 }), EventNumbers(c.fEyeFile));
  }
}


TEST_F(RawFileTest, ZarnModes)
{
  const std::string path = File("run.root");
  const std::string eye1 = File("run.eye1.root");
  WriteEyeFile(eye1, 1, 2, 1);
  // Number 7 sets the new event apart from the 1 and 2 already in the file.
  const evt::Event event = WithRawEyes({ rawtest::MakeLumvek(1, 1, 7) });
  {
    // eAppend adds to what is there
    io::EventFile file(path, io::eAppend, io::eZarn);
    file.Write(event);
  }
  EXPECT_EQ((std::vector<unsigned int>{ 1, 2, 7 }), EventNumbers(eye1));
  {
    // eWrite never overwrites an eye file
    io::EventFile file(path, io::eWrite, io::eZarn);
    // The handle itself opens without complaint, since the eye file's name is known only once an
    // event with that eye is written; the refusal therefore comes from Write.
    EXPECT_EQ("Unable to open file " + eye1, Raised([&] { file.Write(event); }));
  }
  EXPECT_EQ((std::vector<unsigned int>{ 1, 2, 7 }), EventNumbers(eye1));
  {
    // eNew replaces it
    io::EventFile file(path, io::eNew, io::eZarn);
    file.Write(event);
  }
  EXPECT_EQ((std::vector<unsigned int>{ 7 }), EventNumbers(eye1));

  // an eye file that cannot be made loses no event silently
  const std::string nowhere = File("no/such/folder/run.root");
  io::EventFile file(nowhere, io::eNew, io::eZarn);
  // Here too the constructor passes and the first write raises, naming the eye file and not the
  // name the handle was given.
  EXPECT_EQ("Unable to open file " + File("no/such/folder/run.eye1.root"), Raised([&] { file.Write(event); }));
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, ZarnRefusals)
{
  const std::string missing = File("missing.eye1.root");
  const std::string empty = File("empty.eye1.root");
  // A file with no events is told apart from a missing one by its own message.
  WriteEyeFile(empty, 1, 0);
  EXPECT_EQ("Unable to open file " + missing, Raised([&] { io::EventFile(missing, io::eRead, io::eZarn); }));
  EXPECT_EQ("File is empty " + empty, Raised([&] { io::EventFile(empty, io::eRead, io::eZarn); }));

  const std::string eye1 = File("run.eye1.root");
  WriteEyeFile(eye1, 1, 1);
  testdata::LogCapture log;
  {
    io::EventFile file(eye1, io::eRead, io::eZarn);
    // The exception says "Read Only" and the log "ReadOnly"; the two texts are checked as they are
    // spelled.
    EXPECT_EQ("File is Read Only", Raised([&] { file.Write(WithRawEyes({ rawtest::MakeLumvek(1, 1, 1) })); }));
    EXPECT_TRUE(log.Contains("File is ReadOnly")) << log.Text();
  }
  {
    io::EventFile file(File("out.root"), io::eNew, io::eZarn);
    log.Clear();
    // An event without raw part and one with only a surface-detector part are both passed over
    // with a message and no exception, so the count below is 2.
    file.Write(evt::Event());
    file.Write(rawfiletest::WithRawSd(rawtest::MakeWimbEvent(1, {})));
    EXPECT_EQ(2u, rawfiletest::Count(log.Text(), "No raw FD event to write")) << log.Text();
    EXPECT_EQ(0, file.GetNEvents());
  }
  // An eye file is made only when an event of that eye is written, so the two events passed over
  // leave nothing behind, even with eNew.
  EXPECT_FALSE(std::filesystem::exists(File("out.eye1.root")));
  EXPECT_TRUE(StillCurrent());
}


TEST_F(ZarnFile, DamagedEventOfOneEyeFailsAndEveryEyeMovesOn)
{
  // The index counts the keys from 0, so this damages event 2 of eye 1; its neighbours stay whole.
  rawfiletest::DamageRecord(fEye1, 1);
  testdata::LogCapture log;
  const std::unique_ptr<io::EventFile> file = OpenBoth();
  // The damage in eye 1 fails the whole second read, though eye 2's event 102 is whole. Both files
  // still move on, so 102 is not given later and 3 is paired with 103 as before.
  const struct {
    io::Status fStatus;
    const char* fId;
  } expected[] = {
    { io::eSuccess, "eye1_run10_event1__eye2_run20_event101" },
    { io::eFail, nullptr },
    { io::eSuccess, "eye1_run10_event3__eye2_run20_event103" },
    { io::eSuccess, "eye2_run20_event104" },
  };
  for (const auto& e : expected) {
    evt::Event event;
    ASSERT_EQ(e.fStatus, file->Read(event));
    if (e.fId) {
      EXPECT_EQ(e.fId, event.GetHeader().GetId());
    }
  }
  EXPECT_TRUE(log.Contains("Cannot read eye event from " + fEye1)) << log.Text();
  // the search goes past the damaged event
  log.Clear();
  // The four reads left eye 2 before 105. The search moves eye 1 alone, passing damaged event 2 on
  // its way to 3, so the next read joins 3 with 105.
  EXPECT_EQ(io::eSuccess, file->FindEvent(3));
  EXPECT_TRUE(log.Contains("Cannot read eye event from " + fEye1)) << log.Text();
  evt::Event event;
  ASSERT_EQ(io::eSuccess, file->Read(event));
  EXPECT_EQ("eye1_run10_event3__eye2_run20_event105", event.GetHeader().GetId());
  EXPECT_TRUE(StillCurrent());

  // a damaged first event is refused at the opening
  rawfiletest::DamageRecord(fEye2, 0);
  // Position 0 means that the message begins with this text; more may follow it.
  EXPECT_EQ(0u, Raised([&] { io::EventFile(fEye2, io::eRead, io::eZarn); }).find("Cannot read eye event from " + fEye2));
}


TEST_F(RawFileTest, ZarnWriteFailureRaises)
{
  const std::string path = File("full.root");
  // The size limit holds for a whole process, so the writing runs in a child, and its exit code 0
  // stands for the lambda's true.
  EXPECT_EXIT(rawfiletest::WithFileSizeLimit(1000, [&] {
                io::ZarnEventFile file(path, io::eNew);
                TLumvek big = rawtest::MakeLumvek(1, 1, 1);
                try {
                  // A single event need not reach the limit of 1000 bytes at once, so writing goes
                  // on until it fails. If all 200 writes pass, the lambda answers false and the
                  // child exits with 1.
                  for (int i = 0; i < 200; ++i)
                    file.Write(WithRawEyes({ big }));
                } catch (const utl::IOFailureException& e) {
                  return std::string(e.what()) == "Cannot write raw eye event into " + File("full.eye1.root");
                }
                return false;
              }),
              ::testing::ExitedWithCode(0), "");
}
