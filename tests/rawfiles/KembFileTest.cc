// Central surface-detector raw files: one raw event per key, the key names
// and their order, positioning, the headers a read sets, the modes and
// their refusals, damaged keys, and ROOT's current directory.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>
#include <io/KEMBEventFile.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <utl/IOFailureException.h>
#include <utl/TimeStamp.h>

#include <tests/common/LogCapture.h>
#include <tests/common/Raised.h>
#include <tests/common/RawEvents.h>

#include <TFile.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using rawfiletest::KeyNames;
using rawfiletest::RawFileTest;
using rawfiletest::WithRawSd;
using testdata::Raised;

namespace {

  /// A raw event with `stations` stations, identifier `id` and KeyId `keyId`.
  WimbEvent
  SdEvent(const unsigned int id, const unsigned long long keyId = 0, const int stations = 2)
  {
    std::vector<int> ids;
    // Stations are numbered 100, 101 and so on; 0 stations gives an empty list, which is a case of
    // its own in the key names.
    for (int s = 0; s < stations; ++s)
      ids.push_back(100 + s);
    WimbEvent sd = rawtest::MakeWimbEvent(id, ids);
    // 0 stands for a missing KeyId, which writing then fills with the event's Id.
    sd.KeyId = keyId;
    return sd;
  }


  void
  WriteKemb(const std::string& path, const std::vector<WimbEvent>& events, const io::Mode mode = io::eNew)
  {
    rawfiletest::WriteRaw(path, io::eKemb, events, mode);
  }


  /// The raw identifiers of the events read, in order.
  std::vector<unsigned int>
  RawIds(const std::vector<evt::Event>& events)
  {
    std::vector<unsigned int> ids;
    // Collects Id, not KeyId, so two events stored under the same KeyId can still be told apart.
    for (const evt::Event& event : events)
      ids.push_back(event.GetRawEvent().Sd().Id);
    return ids;
  }

}


TEST_F(RawFileTest, KembKeysNamedAndReadInTheOrderWritten)
{
  // The key is KeyId, or Id when KeyId is 0, then the number of stations and the algorithm, joined
  // by "#", with ROOT's cycle after the semicolon. 5000000000 does not fit into 32 bits, so a
  // narrowed KeyId would show in the name. An empty algorithm leaves the second "#" at the end.
  const struct {
    unsigned int fId;
    unsigned long long fKeyId;
    int fStations;
    const char* fAlgorithm;
    const char* fKey;
  } cases[] = {
    { 77, 0, 3, "3T2", "77#3#3T2;1" },
    { 78, 5000000000ull, 2, "None", "5000000000#2#None;1" },
    { 79, 0, 0, "", "79#0#;1" },
  };
  const std::string path = File("run.root");
  std::vector<WimbEvent> written;
  {
    io::EventFile file(path, io::eNew, io::eKemb);
    for (const auto& c : cases) {
      WimbEvent sd = SdEvent(c.fId, c.fKeyId, c.fStations);
      sd.T3.Algorithm = c.fAlgorithm;
      evt::Event event = WithRawSd(sd);
      file.Write(event);
      // the key sets a missing KeyId in the caller's event
      EXPECT_EQ(c.fKeyId ? c.fKeyId : c.fId, event.GetRawEvent().Sd().KeyId);
      // Copied after Write, because writing may have filled in KeyId; a copy of sd made before
      // would differ from what is read back.
      written.push_back(event.GetRawEvent().Sd());
    }
    EXPECT_TRUE(StillCurrent());
  }
  std::vector<std::string> keys;
  for (const auto& c : cases)
    keys.push_back(c.fKey);
  // KeyNames opens the file anew, so the writing object must have gone out of scope first.
  EXPECT_EQ(keys, KeyNames(path));
  {
    TFile stored(path.c_str());
    // The level is checked in the finished file, through a TFile of the test's own; that is why
    // the current directory has to be set back afterwards.
    EXPECT_EQ(io::KEMBEventFile::kCompressionLevel, stored.GetCompressionLevel());
    fElsewhere->cd();
  }

  io::EventFile file(path, io::eRead, io::eKemb);
  // Here the number of events is known on opening, before the first Read.
  EXPECT_EQ(3, file.GetNEvents());
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    evt::Event event;
    ASSERT_EQ(io::eSuccess, file.Read(event));
    EXPECT_TRUE(StillCurrent());
    rawtest::ExpectSameWimbEvent(written[i], event.GetRawEvent().Sd());
    EXPECT_TRUE(event.GetRawEvent().EyesBegin() == event.GetRawEvent().EyesEnd());
    // The text uses Id and not KeyId: the second event is "sd_78" although its key begins with
    // 5000000000. The header was empty before, so no "__" stands in front.
    EXPECT_EQ("sd_" + std::to_string(cases[i].fId), event.GetHeader().GetId());
    // The time follows from Id: 77 gives second 1000000077.
    const utl::TimeStamp t3(1000000000 + int(cases[i].fId), 123456000);
    EXPECT_EQ(t3, event.GetHeader().GetTime());
    EXPECT_EQ(int(cases[i].fId), event.GetSEvent().GetHeader().GetId());
    EXPECT_EQ(t3, event.GetSEvent().GetHeader().GetTime());
    // the stations are converted only on request
    EXPECT_TRUE(event.GetSEvent().StationsBegin() == event.GetSEvent().StationsEnd());
  }
  evt::Event event;
  EXPECT_EQ(io::eEOF, file.Read(event));
  // Reading on at the end keeps answering eEOF; it neither raises nor starts again.
  EXPECT_EQ(io::eEOF, file.Read(event));
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, KembAppendKeepsTheOldKeysFirst)
{
  const std::string path = File("append.root");
  WriteKemb(path, { SdEvent(20), SdEvent(10) });
  WriteKemb(path, { SdEvent(15) }, io::eAppend);
  // 20, 10, 15 is in no sorted order, so an index ordered by identifier or by name would fail
  // here.
  EXPECT_EQ((std::vector<std::string>{ "20#2#3T2;1", "10#2#3T2;1", "15#2#3T2;1" }), KeyNames(path));
  EXPECT_EQ((std::vector<unsigned int>{ 20, 10, 15 }), RawIds(rawfiletest::ReadAll(path, io::eKemb)));
  EXPECT_TRUE(StillCurrent());
}


// With ROOT's by-name lookup the same key text twice gives one event twice
// and the other never; each key is read itself.
TEST_F(RawFileTest, KembEventsWithTheSameKeyTextBothComeBack)
{
  const std::string path = File("twice.root");
  WimbEvent first = SdEvent(31);
  WimbEvent second = SdEvent(31);
  second.T3.Second = 2000000000u;
  // This shortens the list alone. The second key below still reads 31#2#3T2, so the number in the
  // key is not the length of Stations; with differing numbers the two names would not collide.
  second.Stations.pop_back();
  second.NErrorZero = first.NErrorZero;
  WriteKemb(path, { first, second });
  // ROOT puts a new cycle of a name in front of the older ones
  EXPECT_EQ((std::vector<std::string>{ "31#2#3T2;2", "31#2#3T2;1" }), KeyNames(path));

  // Events come in the order of the keys in the file, so the newer cycle, written second, is read
  // first.
  const std::vector<evt::Event> read = rawfiletest::ReadAll(path, io::eKemb);
  ASSERT_EQ(2u, read.size());
  // Writing worked on copies and filled in their KeyId. The originals still have 0 and need the
  // same value before they are compared.
  first.KeyId = second.KeyId = 31;
  rawtest::ExpectSameWimbEvent(second, read[0].GetRawEvent().Sd());
  rawtest::ExpectSameWimbEvent(first, read[1].GetRawEvent().Sd());
}


TEST_F(RawFileTest, KembFindEventAndGotoPosition)
{
  const std::string path = File("find.root");
  // 770 begins with the text 77 but is another identifier; the KeyId, not
  // the Id, names the key
  WriteKemb(path, { SdEvent(12), SdEvent(770), SdEvent(77), SdEvent(78), SdEvent(5, 77, 1) });
  // The positions are 0: Id 12, 1: 770, 2: 77, 3: 78, and 4: Id 5 with KeyId 77. Two keys thus
  // answer to 77.
  io::EventFile file(path, io::eRead, io::eKemb);

  // each step: the operation, its answer, and the raw identifier the next
  // Read gives (0: eEOF)
  struct Step {
    const char* fWhat;
    std::function<io::Status()> fDo;
    io::Status fAnswer;
    unsigned int fNext;
  };
  // The steps share one file object and each starts where the Read before it stopped, so their
  // order matters. FindEvent searches from the first key: 77 gives position 2 twice, never the
  // later key with Id 5, and 12 is found going backwards. After a FindEvent without a match the
  // next Read is at the end. A GotoPosition out of range does not move: after position 2 was read,
  // GotoPosition(5) fails and Read gives position 3, Id 78; GotoPosition(1000) fails and Read
  // gives position 4, Id 5.
  const Step steps[] = {
    { "FindEvent(77)", [&] { return file.FindEvent(77); }, io::eSuccess, 77 },
    { "FindEvent(77) again", [&] { return file.FindEvent(77); }, io::eSuccess, 77 },
    { "FindEvent(770)", [&] { return file.FindEvent(770); }, io::eSuccess, 770 },
    { "FindEvent(12)", [&] { return file.FindEvent(12); }, io::eSuccess, 12 },
    { "FindEvent(7)", [&] { return file.FindEvent(7); }, io::eEOF, 0 },
    { "GotoPosition(0)", [&] { return file.GotoPosition(0); }, io::eSuccess, 12 },
    { "GotoPosition(4)", [&] { return file.GotoPosition(4); }, io::eSuccess, 5 },
    { "GotoPosition(2)", [&] { return file.GotoPosition(2); }, io::eSuccess, 77 },
    { "GotoPosition(5), the number of keys", [&] { return file.GotoPosition(5); }, io::eEOF, 78 },
    { "GotoPosition(1000)", [&] { return file.GotoPosition(1000); }, io::eEOF, 5 },
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.fWhat);
    EXPECT_EQ(step.fAnswer, step.fDo());
    evt::Event event;
    const io::Status status = file.Read(event);
    // 0 can mark the end because no event in this file has that Id.
    if (step.fNext) {
      ASSERT_EQ(io::eSuccess, status);
      EXPECT_EQ(step.fNext, event.GetRawEvent().Sd().Id);
    } else
      EXPECT_EQ(io::eEOF, status);
    EXPECT_TRUE(StillCurrent());
  }
}


TEST_F(RawFileTest, KembReadJoinsTheIdentifierAndReplacesTheRawSurfacePart)
{
  const std::string path = File("headers.root");
  WriteKemb(path, { SdEvent(42, 0, 1) });
  io::KEMBEventFile file(path, io::eRead);
  // The event starts out filled, with another Id, five stations, an eye and an identifier, so that
  // what Read replaces can be told from what it keeps.
  evt::Event event = WithRawSd(SdEvent(1, 0, 5));
  event.GetRawEvent().PushEvent(rawtest::MakeLumvek(1, 2, 3));
  event.GetHeader().SetId("eye12");
  ASSERT_EQ(io::eSuccess, file.Read(event));
  // A header that already has an identifier keeps it in front, and the new part is joined on with
  // "__". Used again for several reads, one event would thus not start with a fresh identifier.
  EXPECT_EQ("eye12__sd_42", event.GetHeader().GetId());
  // the surface-detector part is assigned over, the eyes stay
  EXPECT_EQ(42u, event.GetRawEvent().Sd().Id);
  // One station, not six: the old list is replaced, not added to.
  EXPECT_EQ(1u, event.GetRawEvent().Sd().Stations.size());
  EXPECT_EQ(1, std::distance(event.GetRawEvent().EyesBegin(), event.GetRawEvent().EyesEnd()));
}


TEST_F(RawFileTest, KembModesAndRefusals)
{
  const std::string path = File("modes.root");
  const std::string missing = File("missing.root");
  WriteKemb(path, { SdEvent(1), SdEvent(2) });

  const auto openFailure = [](const std::string& name, const io::Mode mode) {
    // Gives back the text of the exception. The checks ask for position 0 of the expected text, so
    // the message must begin with it and may go on.
    return Raised([&] { io::EventFile(name, mode, io::eKemb); });
  };
  // the message goes on with the system's reason
  EXPECT_EQ(0u, openFailure(missing, io::eRead).find("Cannot open root file: " + missing + ":"));
  // eWrite never overwrites a file
  EXPECT_EQ(0u, openFailure(path, io::eWrite).find("Cannot open root file: " + path + ":"));
  // The refused eWrite has left both events in place.
  EXPECT_EQ(2, io::EventFile(path, io::eRead, io::eKemb).GetNEvents());
  {
    // The mode is checked at the write, not on opening: the constructor succeeds and Write raises.
    io::EventFile file(path, io::eRead, io::eKemb);
    EXPECT_EQ("Attempted write into read-only KEMB file", Raised([&] { file.Write(WithRawSd(SdEvent(3))); }));
  }
  for (const io::Mode mode : { io::eWrite, io::eNew, io::eAppend }) {
    SCOPED_TRACE(mode);
    // A new name for each mode, as eWrite refuses a file that exists.
    const std::string name = File("write" + std::to_string(mode) + ".root");
    io::EventFile file(name, mode, io::eKemb);
    evt::Event event;
    // Reading in a writing mode raises, unlike reading a closed object, which answers eEOF.
    EXPECT_EQ("Attempted read from write-only KEMB file", Raised([&] { file.Read(event); }));
  }
  // eNew replaces what was there
  WriteKemb(path, { SdEvent(9) }, io::eNew);
  // The cycle is 1 and the old keys are gone, so the file was made anew and not added to.
  EXPECT_EQ((std::vector<std::string>{ "9#2#3T2;1" }), KeyNames(path));
  EXPECT_TRUE(StillCurrent());
}


TEST_F(RawFileTest, KembEventsWithoutRawSurfacePartAreNotWritten)
{
  const std::string path = File("nothing.root");
  {
    testdata::LogCapture log;
    io::EventFile file(path, io::eNew, io::eKemb);
    // Two ways to have nothing to store: no raw event at all, and a raw event with eyes alone. In
    // both cases Write logs one message and returns without raising.
    evt::Event noRaw;
    file.Write(noRaw);
    evt::Event eyesOnly = rawfiletest::WithRawEyes({ rawtest::MakeLumvek(1, 2, 3) });
    file.Write(eyesOnly);
    EXPECT_EQ(2u, rawfiletest::Count(log.Text(), "No raw SD event to write")) << log.Text();
    EXPECT_EQ(0, file.GetNEvents());
  }
  // The file exists and can be opened, but has no keys.
  EXPECT_TRUE(KeyNames(path).empty());
}


TEST_F(RawFileTest, KembClosedFileAnswersEndOfFile)
{
  const std::string path = File("closed.root");
  WriteKemb(path, { SdEvent(1) });
  io::KEMBEventFile unopened;
  io::KEMBEventFile closed(path, io::eRead);
  closed.Close();
  // Closing twice is allowed.
  closed.Close();
  // An object that never opened a file and one that was closed must behave alike: answers of eEOF
  // and 0, no exception.
  for (io::KEMBEventFile* const file : { &unopened, &closed }) {
    evt::Event event;
    EXPECT_EQ(io::eEOF, file->Read(event));
    EXPECT_EQ(io::eEOF, file->FindEvent(1));
    EXPECT_EQ(io::eEOF, file->GotoPosition(0));
    EXPECT_EQ(0, file->GetNEvents());
  }
  // closed, a writing object writes nothing
  io::KEMBEventFile writer(File("closed-writer.root"), io::eNew);
  writer.Close();
  // After Close, Write returns without raising, whereas a file open for reading does raise. The
  // caller learns nothing from the call itself.
  EXPECT_NO_THROW(writer.Write(WithRawSd(SdEvent(1))));
  // reopened, the object reads again
  closed.Open(path, io::eRead);
  evt::Event event;
  // Close is not final: Open makes the same object usable again, starting with the first event.
  EXPECT_EQ(io::eSuccess, closed.Read(event));
}


TEST_F(RawFileTest, KembDamagedKeyFailsAndReadingGoesOn)
{
  const std::string path = File("damaged.root");
  WriteKemb(path, { SdEvent(1), SdEvent(2), SdEvent(3) });
  // Records count from 0, so this damages the event with Id 2.
  rawfiletest::DamageRecord(path, 1);
  {
    // a key of another class ends the events
    TFile update(path.c_str(), "update");
    // The note is added after the events, so it becomes the last key. Its class is not the one the
    // reader expects.
    TObjString("not an event").Write("note");
    update.Close();
    fElsewhere->cd();
  }
  testdata::LogCapture log;
  io::EventFile file(path, io::eRead, io::eKemb);
  // The damaged record costs one eFail and reading goes on behind it. The foreign key gives eEOF
  // instead, and does so again on the next call.
  const struct {
    io::Status fStatus;
    unsigned int fId;
  } expected[] = { { io::eSuccess, 1 }, { io::eFail, 0 }, { io::eSuccess, 3 }, { io::eEOF, 0 }, { io::eEOF, 0 } };
  for (const auto& e : expected) {
    evt::Event event;
    ASSERT_EQ(e.fStatus, file.Read(event));
    EXPECT_TRUE(StillCurrent());
    if (e.fStatus == io::eSuccess)
      EXPECT_EQ(e.fId, event.GetRawEvent().Sd().Id);
    else
      EXPECT_FALSE(event.HasRawEvent());
  }
  // The message names the key with its cycle and the file, enough to find the damaged record.
  EXPECT_TRUE(log.Contains("Cannot read raw SD event of key 2#2#3T2;1 in " + path)) << log.Text();
}


TEST_F(RawFileTest, KembWriteFailureRaises)
{
  const std::string path = File("full.root");
  // The limit holds in the child process that EXPECT_EXIT starts, so the other tests can still
  // write files of more than 4096 bytes.
  EXPECT_EXIT(rawfiletest::WithFileSizeLimit(4096, [&] {
                // Stands before the try block, so that an exception from opening cannot count as
                // the expected one.
                io::KEMBEventFile file(path, io::eNew);
                try {
                  for (int i = 0; i < 10; ++i)
                    file.Write(WithRawSd(SdEvent(unsigned(i + 1), 0, 4)));
                } catch (const utl::IOFailureException& e) {
                  // The key in the message is that of the first event: i = 0 gives Id 1, KeyId 1
                  // and four stations. The very first Write must therefore raise; an error held
                  // back until a later event or until Close would fail the test.
                  return std::string(e.what()).find("Cannot write raw SD event 1#4#3T2 into " + path) == 0;
                }
                return false;
              }),
              ::testing::ExitedWithCode(0), "");
}
