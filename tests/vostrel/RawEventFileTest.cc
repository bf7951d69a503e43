// Native files holding raw data-acquisition events: the raw part stored
// whole, the switch that leaves the eye events out, and the header of old
// files rebuilt from the raw surface-detector part.
#include "vostrel/RawTestEvents.h"

#include <io/EventFile.h>
#include <io/StreamerSwitch.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <utl/TimeStamp.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>
#include <tests/common/ScratchDir.h>

#include <TClass.h>
#include <TDataMember.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

  // Stores one event per raw event, in the given order, so that position i in the file corresponds
  // to raws[i]. The optional switch decides which raw parts are written.
  void
  WriteFile(const std::string& path, const std::vector<NorixEvent>& raws,
            const io::StreamerSwitch& streamerSwitch = io::StreamerSwitch())
  {
    io::EventFile file(path, io::eNew, io::eVostrel, streamerSwitch);
    int n = 0;
    for (const NorixEvent& raw : raws) {
      evt::Event event;
      // The counter advances here, before the time is set: the first event is raw0 with second
      // 1000000001. Tests that look up identifiers count from 0.
      event.GetHeader().SetId("raw" + std::to_string(n++));
      event.GetHeader().SetTime(utl::TimeStamp(1000000000 + n, 0));
      event.MakeRawEvent();
      event.GetRawEvent() = raw;
      file.Write(event);
    }
    file.Close();
  }


  // Reads until Read reports anything but success. An error ends the loop just like the end of the
  // file, so callers compare the number of events with what they wrote.
  std::vector<evt::Event>
  ReadFile(const std::string& path)
  {
    io::EventFile file(path, io::eRead, io::eVostrel);
    std::vector<evt::Event> events;
    // One event object is reused for all reads; the vector keeps a copy of its state after each
    // successful one.
    evt::Event event;
    while (file.Read(event) == io::eSuccess)
      events.push_back(event);
    return events;
  }


  /// Checks, reporting on stderr; the child's exit status carries the result.
  bool
  Check(const bool ok, const std::string& what)
  {
    if (!ok)
      std::cerr << "failed: " << what << std::endl;
    return ok;
  }


  // Turns storing of one class member on or off in ROOT's class description. This is state of the
  // whole process, so its users run in a child process. Both names must be known to ROOT, because
  // the lookups are dereferenced directly.
  void
  SetPersistent(const char* const className, const char* const member, const bool on)
  {
    TClass::GetClass(className)->GetDataMember(member)->SetBit(TDataMember::kPersistent, on);
  }

}


TEST(RawEventFile, RawEventsReadBackWhole)
{
  testdata::ScratchDir dir;
  const std::string path = dir.File("raw.root");
  const std::vector<NorixEvent> raws = vostreltest::RawEvents();
  WriteFile(path, raws);
  const std::vector<evt::Event> events = ReadFile(path);
  // Fatal on purpose: the loop and the last check index the events by positions in raws.
  ASSERT_EQ(raws.size(), events.size());
  for (std::size_t i = 0; i < raws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ("raw" + std::to_string(i), events[i].GetHeader().GetId());
    ASSERT_TRUE(events[i].HasRawEvent());
    rawtest::ExpectSameNorixEvent(raws[i], events[i].GetRawEvent());
  }
  // the link is the acquisition's in-memory business
  EXPECT_FALSE(events[2].GetRawEvent().Sd().Link.get());
}


namespace {

  // Body of a death test: it runs in the child process, so whatever the switch changes there
  // cannot reach other tests. Assertion failures in the child would not be seen by the parent, so
  // the result is collected in a flag and handed over as exit status.
  [[noreturn]]
  void
  FDRawSwitchCase(const std::string& dir)
  {
    const std::vector<NorixEvent> raws = vostreltest::RawEvents();
    io::StreamerSwitch noEyes;
    noEyes.SetFDRaw(false);
    WriteFile(dir + "/no-eyes.root", raws, noEyes);
    bool ok = true;
    const std::vector<evt::Event> events = ReadFile(dir + "/no-eyes.root");
    ok &= Check(events.size() == raws.size(), "every event read");
    // The flag in the condition keeps the loop from running when the counts differ, which protects
    // the access to raws[i], and ends it after the first event with a failed check.
    for (std::size_t i = 0; ok && i < events.size(); ++i) {
      const NorixEvent& raw = events[i].GetRawEvent();
      // With &= the check on the right is always evaluated, so one event can report several
      // failures. With && the first would hide the rest.
      ok &= Check(raw.Id() == raws[i].Id(), "identifier kept");
      ok &= Check(raw.EyesBegin() == raw.EyesEnd(), "no eyes stored");
      ok &= Check(raw.HasSd() == raws[i].HasSd(), "surface-detector part kept");
      // The second event consists of eyes alone, so without this condition its absent
      // surface-detector part would be accessed.
      if (raw.HasSd())
        ok &= Check(raw.Sd().Stations.size() == raws[i].Sd().Stations.size(), "stations kept");
    }
    std::exit(ok ? 0 : 1);
  }

}


TEST(RawEventFile, FDRawSwitchLeavesTheEyesOut)
{
  testdata::ScratchDir dir;
  // Passes only if the child exits with 0. The empty pattern puts no condition on what it prints.
  // The scratch directory belongs to the parent and outlives the child.
  EXPECT_EXIT(FDRawSwitchCase(dir.GetPath()), ::testing::ExitedWithCode(0), "");
}


namespace {

  /// Writes a file whose event records have no header record, as files
  /// of old versions did, and reads it back.
  std::vector<evt::Event>
  ThroughHeaderlessFile(const std::string& path, const std::vector<evt::Event>& events)
  {
    // Must happen before the file is opened for writing, so that the record layout is described
    // without the header member.
    SetPersistent("io::Event_ROOT", "fHeader", false);
    {
      io::EventFile file(path, io::eNew, io::eVostrel);
      for (const evt::Event& event : events)
        file.Write(event);
    }
    // Switched back after the writing block has closed the file and before reading. The reader
    // then knows the member but does not find it in the file, which is the situation with old
    // files.
    SetPersistent("io::Event_ROOT", "fHeader", true);
    return ReadFile(path);
  }


  // Writes four events that differ in where a time can be taken from, reads them without their
  // header records and compares the rebuilt headers. Like the other child-process case it ends
  // with exit, since it alters the class description of its process.
  [[noreturn]]
  void
  HeaderRescueCase(const std::string& dir)
  {
    std::vector<evt::Event> written(4);
    // raw trigger second 1000, microsecond 5
    written[0].MakeRawEvent();
    // The number 4242 is the source of the expected identifier sd_4242.
    WimbEvent sd = rawtest::MakeWimbEvent(4242, {});
    sd.T3.Second = 1000;
    sd.T3.MicroSecond = 5;
    written[0].GetRawEvent().PushEvent(sd);
    // The surface-detector header with second 2000 is a decoy: the raw trigger time of second 1000
    // has to win.
    written[0].MakeSEvent();
    written[0].GetSEvent().GetHeader().SetTime(utl::TimeStamp(2000, 0));
    // raw trigger second 0: the fluorescence header gives the time
    written[1].MakeRawEvent();
    // The same raw part is reused, so the microsecond is still 5. Second 0 counts as no time, and
    // the expected result is 3000 s and 7 ns from the fluorescence header, while the identifier
    // still comes from the raw part.
    sd.T3.Second = 0;
    written[1].GetRawEvent().PushEvent(sd);
    written[1].MakeFEvent();
    written[1].GetFEvent().GetHeader().SetTime(utl::TimeStamp(3000, 7));
    // a raw event without surface-detector part gives nothing
    written[2].MakeRawEvent();
    // The raw event holds one eye and nothing else. Identifier and time must then come from the
    // surface-detector event, which gives 4000 s and 9 ns.
    written[2].GetRawEvent().PushEvent(rawtest::MakeLumvek(1, 2, 3));
    written[2].MakeSEvent();
    written[2].GetSEvent().GetHeader().SetTime(utl::TimeStamp(4000, 9));
    // nothing to take a time from
    written[3].MakeSEvent();

    // Capturing starts before the file is written and read, because the messages about rebuilt
    // headers appear during that call.
    testdata::LogCapture log;
    const std::vector<evt::Event> read = ThroughHeaderlessFile(dir + "/headerless.root", written);
    bool ok = Check(read.size() == written.size(), "every event read");
    if (ok) {
      // One row per written event. In the first, microsecond 5 has become 5000 nanoseconds. The
      // last has no time anywhere and ends up with zero.
      const struct {
        std::string fId;
        unsigned int fSecond;
        double fNanosecond;
      } expected[] = { { "sd_4242", 1000, 5000 }, { "sd_4242", 3000, 7 }, { "v1r2_SdSimPreProd", 4000, 9 },
                       { "v1r2_SdSimPreProd", 0, 0 } };
      for (std::size_t i = 0; i < read.size(); ++i) {
        const evt::Header& header = read[i].GetHeader();
        ok &= Check(header.GetId() == expected[i].fId, "identifier " + std::to_string(i) + ": " + header.GetId());
        ok &= Check(header.GetTime() == utl::TimeStamp(expected[i].fSecond, expected[i].fNanosecond),
                    "time " + std::to_string(i));
      }
    }
    const std::string text = log.Text();
    // The line break is part of the searched text, so nothing may follow the name on that line.
    // The captured log serves as the failure description.
    ok &= Check(text.find("): Rescued old Vostrel data file using IoNorix::Sd\n") != std::string::npos, text);
    // First and last occurrence coincide only when the name appears once. Two events are rebuilt
    // from the raw part, so the message must not be repeated per event.
    ok &= Check(text.find("IoNorix::Sd") == text.rfind("IoNorix::Sd"), "one line naming IoNorix::Sd");
    ok &= Check(text.find("using fevt::Header") != std::string::npos, "fluorescence rescue");
    ok &= Check(text.find("using sevt::Header") != std::string::npos, "surface-detector rescue");
    std::exit(ok ? 0 : 1);
  }

}


TEST(RawEventFile, HeaderOfOldFilesRescuedFromTheRawSurfacePart)
{
  testdata::ScratchDir dir;
  EXPECT_EXIT(HeaderRescueCase(dir.GetPath()), ::testing::ExitedWithCode(0), "");
}

