// The native event file through the handle and directly: writing, reading,
// positioning, appending, configuration text, failures.
#include <io/Config_ROOT.h>
#include <io/Event_ROOT.h>
#include <io/EventFile.h>
#include <io/Header_ROOT.h>
#include <io/VostrelROOTFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <fwk/CentralConfig.h>
#include <utl/IOFailureException.h>
#include <utl/TabulatedFunction.h>
#include <utl/TimeStamp.h>

#include <tests/common/KilledChild.h>
#include <tests/common/RootWarnings.h>
#include <tests/common/LogCapture.h>
#include <tests/common/ScratchDir.h>

#include <TBranch.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

  // SetUp loads this text into the central configuration, and files written afterwards carry it.
  // The tests compare it letter for letter with what a file gives back.
  const char* const kConfigText = "<norix><EventFileReader/></norix>";

  // A fresh fixture object, and with it a scratch directory, is made for each test, so file names
  // may repeat between tests. The central configuration is one instance for the whole process and
  // does not start afresh: SetUp loads it and TearDown clears it.
  class VostrelFile : public ::testing::Test {
  protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs on an empty path and
    // writes outside the scratch directory.
    void
    SetUp() override
    {
      ASSERT_FALSE(fDir.GetPath().empty());
      fwk::CentralConfig::GetInstance()->LoadText(kConfigText);
    }

    // Clears what the test body loaded too: the append test replaces the text that SetUp put
    // there, and a test should not hand its own on to the next.
    void
    TearDown() override
    {
      fwk::CentralConfig::GetInstance()->Clear();
    }

    std::string Path(const std::string& name) const { return fDir.File(name); }

    // Sets the header and nothing else, so the event has no raw, shower or detector part until a
    // test adds one.
    static evt::Event
    MakeEvent(const std::string& id, const unsigned int second, const double nanosecond)
    {
      evt::Event event;
      event.GetHeader().SetId(id);
      event.GetHeader().SetTime(utl::TimeStamp(second, nanosecond));
      return event;
    }

    // Numbers the events from first, so an append can carry on the series: first 3 and n 2 give
    // ev3 and ev4, at seconds 1003 and 1004 and at 30 and 40 nanoseconds. The mode decides whether
    // an existing file is replaced or extended.
    void
    WriteEvents(const std::string& name, const io::Mode mode, const int first, const int n)
    {
      io::EventFile file(Path(name), mode, io::eVostrel);
      for (int i = first; i < first + n; ++i)
        file.Write(MakeEvent("ev" + std::to_string(i), 1000 + i, 10.0 * i));
      file.Close();
    }

    // Reads from the current position and leaves the file where reading stopped. A failed read
    // ends the loop just as the end of file does, so a failure shows as a list that is too short.
    static std::vector<std::string>
    ReadIds(io::EventFile& file)
    {
      std::vector<std::string> ids;
      evt::Event event;
      while (file.Read(event) == io::eSuccess)
        ids.push_back(event.GetHeader().GetId());
      return ids;
    }

    testdata::ScratchDir fDir { "vostrel-test" };
  };

}


TEST_F(VostrelFile, ThreeEventsReadBackInOrderThenEndOfFile)
{
  {
    io::EventFile file(Path("three.root"), io::eNew, io::eVostrel);
    for (int i = 0; i < 3; ++i)
      file.Write(MakeEvent("ev" + std::to_string(i), 1000 + i, 12.7 + i));
    // The count already includes the entries written through a handle that is still open. No Close
    // follows: the handle's destructor at the end of the block has to complete the file.
    EXPECT_EQ(3, file.GetNEvents());
  }

  io::EventFile file(Path("three.root"), io::eRead, io::eVostrel);
  EXPECT_EQ(3, file.GetNEvents());
  evt::Event event;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(io::eSuccess, file.Read(event));
    EXPECT_EQ("ev" + std::to_string(i), event.GetHeader().GetId());
    EXPECT_EQ(1000u + i, event.GetHeader().GetTime().GetGPSSecond());
    // Whole nanoseconds only: 12.7 is stored as 12.
    EXPECT_EQ(12.0 + i, event.GetHeader().GetTime().GetGPSNanoSecond());
    EXPECT_FALSE(event.HasSEvent() || event.HasFEvent() || event.HasSimShower() ||
                 event.HasRecShower() || event.HasRawEvent());
  }
  EXPECT_EQ(io::eEOF, file.Read(event));
  // Reading at the end empties the event, so the caller is not left with ev2, and a repeated read
  // reports the end again.
  EXPECT_EQ("", event.GetHeader().GetId());
  EXPECT_EQ(io::eEOF, file.Read(event));
}


// An event without a raw part sits between two that have one. If the reader carried parts over
// from one entry to the next, the second event would wrongly show the raw part of the first.
TEST_F(VostrelFile, RecordReuseDropsThePartsOfTheEventBefore)
{
  {
    io::EventFile file(Path("reuse.root"), io::eNew, io::eVostrel);
    evt::Event withRaw = MakeEvent("raw", 1, 0);
    withRaw.MakeRawEvent();
    file.Write(withRaw);
    file.Write(MakeEvent("plain", 2, 0));
    file.Write(withRaw);
  }
  io::EventFile file(Path("reuse.root"), io::eRead, io::eVostrel);
  evt::Event event;
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_TRUE(event.HasRawEvent());
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ("plain", event.GetHeader().GetId());
  EXPECT_FALSE(event.HasRawEvent());
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_TRUE(event.HasRawEvent());
}


TEST_F(VostrelFile, ShowersReadOneAfterAnotherHoldTheirOwnProfiles)
{
  // The profiles' points move from the entry's record into the event read;
  // each event must still get exactly its own, whatever the one before held.
  typedef evt::ShowerSimData Sim;
  typedef std::map<Sim::ProfileType, int> Lengths;   // profile and its number of points
  // Neighbouring rows cover the changes from one event to the next. The charged profile goes
  // through 500, 500, 7, no shower, 0 and 500 points; the muon one keeps its length, disappears,
  // comes back with 501 points and disappears again.
  const std::vector<Lengths> kShowers = {
    { { Sim::eCharged, 500 }, { Sim::eMuon, 500 }, { Sim::eEnergyDeposit, 3 } },
    { { Sim::eCharged, 500 }, { Sim::eMuon, 500 }, { Sim::eEnergyDeposit, 3 } },
    { { Sim::eCharged, 7 }, { Sim::ePhoton, 600 } },
    {},   // no shower at all
    { { Sim::eCharged, 0 }, { Sim::eMuon, 501 }, { Sim::eElectron, 1 } },
    { { Sim::eCharged, 500 } }
  };
  // The values encode where a point belongs. In event 2, point 3 has x = -1.5 - 2 = -3.5 and y =
  // 2000000 + 1000 * type + 3, so points left over from another event or taken from another
  // profile do not match. These numbers are exact in a double, which allows comparison without a
  // tolerance.
  const auto points = [](const int event, const int type, const int n, const bool y) {
    utl::TabulatedFunction::Array a;
    for (int i = 0; i < n; ++i)
      a.push_back(y ? 1e6 * event + 1e3 * type + i : -0.5 * i - event);
    return a;
  };
  {
    io::EventFile file(Path("showers.root"), io::eNew, io::eVostrel);
    for (std::size_t e = 0; e < kShowers.size(); ++e) {
      evt::Event event = MakeEvent("shower" + std::to_string(e), 1, 0);
      if (!kShowers[e].empty()) {
        event.MakeSimShower();
        for (const auto& p : kShowers[e])
          event.GetSimShower().MakeLongitudinalProfile(
            utl::TabulatedFunction(points(int(e), p.first, p.second, false), points(int(e), p.first, p.second, true)),
            p.first);
      }
      file.Write(event);
    }
  }
  // Returns nothing because ASSERT needs a void function. A failed ASSERT ends this one check and
  // not the test; the trace names the event concerned.
  const auto check = [&](const evt::Event& event, const std::size_t e) {
    SCOPED_TRACE("event " + std::to_string(e));
    EXPECT_EQ("shower" + std::to_string(e), event.GetHeader().GetId());
    ASSERT_EQ(!kShowers[e].empty(), event.HasSimShower());
    if (kShowers[e].empty())
      return;
    const Sim& sim = event.GetSimShower();
    // Walks the numeric range of profile types instead of the stored list, so a profile that
    // should be absent is noticed as well. It relies on the stored types lying between these two
    // enumerators.
    for (int type = Sim::eCharged; type <= Sim::eEnergyDeposit; ++type) {
      const auto stored = kShowers[e].find(Sim::ProfileType(type));
      ASSERT_EQ(stored != kShowers[e].end(), sim.HasLongitudinalProfile(Sim::ProfileType(type))) << type;
      if (stored == kShowers[e].end())
        continue;
      const utl::TabulatedFunction& f = sim.GetLongitudinalProfile(Sim::ProfileType(type));
      EXPECT_EQ(points(int(e), type, stored->second, false), utl::TabulatedFunction::Array(f.XBegin(), f.XEnd()));
      EXPECT_EQ(points(int(e), type, stored->second, true), utl::TabulatedFunction::Array(f.YBegin(), f.YEnd()));
      // The writing block sets neither of these, so they must come out of reading with these
      // values.
      EXPECT_EQ(1u, f.GetInterpolationOrder());
      EXPECT_EQ(0.001, f.GetBoundaryTolerance());
    }
  };

  // Through the handle (a fresh event each time), twice over the file; then
  // straight from the file into one event that keeps the shower before.
  io::EventFile file(Path("showers.root"), io::eRead, io::eVostrel);
  evt::Event event;
  // The second pass begins with the event still holding the last shower, so entry 0 is also read
  // after a longer history and not just into a new event.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(io::eSuccess, file.GotoPosition(0));
    for (std::size_t e = 0; e < kShowers.size(); ++e) {
      ASSERT_EQ(io::eSuccess, file.Read(event));
      check(event, e);
    }
  }
  // The handle takes the spent event's points back for the next read: a
  // copy kept of it must stay whole, and what the caller did to the spent
  // event (points added, a profile emptied) must not reach the next one.
  ASSERT_EQ(io::eSuccess, file.GotoPosition(0));
  evt::Event kept;
  for (std::size_t e = 0; e < kShowers.size(); ++e) {
    // In the first round the event is the one left by the passes above, the last shower with 500
    // charged points. In later rounds it is the entry just checked, of which kept holds a copy.
    if (event.HasSimShower()) {
      Sim& spent = event.GetSimShower();
      if (spent.HasLongitudinalProfile(Sim::eCharged))
        spent.GetLongitudinalProfile(Sim::eCharged).PushBack(1, 2);
      if (spent.HasLongitudinalProfile(Sim::eMuon))
        spent.GetLongitudinalProfile(Sim::eMuon).Clear();
    }
    ASSERT_EQ(io::eSuccess, file.Read(event));
    // kept was copied before the spent event was changed and before the next read. It is checked
    // now, after both, to show that it shares no points with them. In round 0 it is still empty,
    // so there is nothing to compare.
    if (e > 0)
      check(kept, e - 1);
    check(event, e);
    kept = event;
  }
  io::VostrelROOTFile direct(Path("showers.root"), io::eRead, io::VostrelROOTFile::defaultSwitch);
  // Entry 3, the one without a shower, is left out, so the event goes from entry 2 straight to
  // entry 4 while it still holds a shower. The gap is why each read is preceded by a move.
  for (const std::size_t e : { 0, 1, 2, 4, 5 }) {
    ASSERT_EQ(io::eSuccess, direct.GotoPosition(unsigned(e)));
    ASSERT_EQ(io::eSuccess, direct.Read(event));
    check(event, e);
  }
}


TEST_F(VostrelFile, GotoPosition)
{
  WriteEvents("pos.root", io::eNew, 0, 3);
  io::EventFile file(Path("pos.root"), io::eRead, io::eVostrel);
  evt::Event event;

  ASSERT_EQ(io::eSuccess, file.GotoPosition(1));
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ("ev1", event.GetHeader().GetId());

  // A position equal to the number of entries is accepted and means the end: with three events, 3
  // succeeds and the next read gives eEOF, while 4 is refused below.
  ASSERT_EQ(io::eSuccess, file.GotoPosition(3));
  EXPECT_EQ(io::eEOF, file.Read(event));

  ASSERT_EQ(io::eSuccess, file.GotoPosition(0));
  {
    testdata::LogCapture log;
    EXPECT_EQ(io::eEOF, file.GotoPosition(4));
    EXPECT_TRUE(log.Contains("Trying to move past End of File"));
  }
  // The position stayed at the start.
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ("ev0", event.GetHeader().GetId());

  testdata::LogCapture log;
  EXPECT_EQ(io::eFail, file.FindEvent(0));
  EXPECT_TRUE(log.Contains("VostrelROOTFile::FindEvent not implemented"));
}


TEST_F(VostrelFile, AppendAddsEntriesWithTheCurrentConfiguration)
{
  WriteEvents("append.root", io::eNew, 0, 3);
  // The text changes between the two writes, so the entries show which configuration was in force
  // when each was written.
  fwk::CentralConfig::GetInstance()->LoadText("<norix><Appended/></norix>");
  WriteEvents("append.root", io::eAppend, 3, 2);

  io::EventFile file(Path("append.root"), io::eRead, io::eVostrel);
  EXPECT_EQ(5, file.GetNEvents());
  EXPECT_EQ((std::vector<std::string>{ "ev0", "ev1", "ev2", "ev3", "ev4" }), ReadIds(file));

  // Entry by entry: the appended ones carry the appending process's text.
  TFile root(Path("append.root").c_str());
  TTree* const tree = dynamic_cast<TTree*>(root.Get("NorixVostrel"));
  ASSERT_NE(nullptr, tree);
  // With a null pointer at the branch address ROOT creates the object itself on reading. The
  // caller owns it, hence the delete at the end.
  io::Config_ROOT* config = nullptr;
  tree->GetBranch("Config")->SetAddress(&config);
  std::vector<std::string> texts;
  for (Long64_t i = 0; i < tree->GetEntries(); ++i) {
    tree->GetBranch("Config")->GetEntry(i);
    ASSERT_NE(nullptr, config);
    texts.push_back(config->GetConfigString());
  }
  EXPECT_EQ(5u, texts.size());
  EXPECT_EQ(kConfigText, texts.front());
  EXPECT_EQ("<norix><Appended/></norix>", texts.back());
  delete config;
}


TEST_F(VostrelFile, ConfigurationText)
{
  WriteEvents("config.root", io::eNew, 0, 1);
  io::VostrelROOTFile file(Path("config.root"), io::eRead, io::VostrelROOTFile::defaultSwitch);
  EXPECT_EQ(kConfigText, file.GetConfig());
  evt::Event event;
  // The file has a single entry. Had GetConfig above moved the read position, this read would give
  // eEOF.
  EXPECT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ(kConfigText, file.GetConfig());
}


TEST_F(VostrelFile, ConfigurationBranchMissing)
{
  {
    TFile root(Path("noconfig.root").c_str(), "recreate");
    TTree* const tree = new TTree("NorixVostrel", "Norix Vostrel Tree", 99);
    // The branch is given the address of this pointer and reads through it in Fill, so the record
    // has to live until then. It stays the test's own and is deleted after the file is closed.
    io::Event_ROOT* record = new io::Event_ROOT;
    tree->Branch("Event", "io::Event_ROOT", &record, 32000, 99);
    evt::Event event = MakeEvent("only", 5, 0);
    *record = event;
    tree->Fill();
    // Write puts the tree into the file; Close then deletes the tree, which belongs to the file's
    // directory, so it must not be used or deleted afterwards.
    tree->Write();
    root.Close();
    delete record;
  }
  io::VostrelROOTFile file(Path("noconfig.root"), io::eRead, io::VostrelROOTFile::defaultSwitch);
  testdata::LogCapture log;
  EXPECT_EQ("No configuration data available.", file.GetConfig());
  EXPECT_TRUE(log.Contains("Could not find a configuration branch. "
                           "Is it possible this event was written with Vostrel version 1.3 or older?"));
  evt::Event event;
  ASSERT_EQ(io::eSuccess, file.Read(event));
  EXPECT_EQ("only", event.GetHeader().GetId());
}


TEST_F(VostrelFile, MissingTreeFailsEveryTime)
{
  {
    TFile root(Path("empty.root").c_str(), "recreate");
    root.Close();
  }
  io::VostrelROOTFile file(Path("empty.root"), io::eRead, io::VostrelROOTFile::defaultSwitch);
  evt::Event event;
  // Two rounds, because a failed first read must not leave a state in which the second one reports
  // something else, such as the end of the file.
  for (int i = 0; i < 2; ++i) {
    testdata::LogCapture log;
    EXPECT_EQ(io::eFail, file.Read(event));
    EXPECT_TRUE(log.Contains("Could Not Read because Tree is NULL"));
    EXPECT_TRUE(log.Contains("Cannot find Tree NorixVostrel"));
  }
  // Without a tree, counting gives 0, while asking for the configuration or writing throws. A
  // caller that checks the count alone cannot tell this file from an empty one.
  EXPECT_EQ(0, file.GetNEvents());
  testdata::LogCapture log;
  EXPECT_THROW(file.GetConfig(), utl::IOFailureException);
  EXPECT_TRUE(log.Contains("Could Not Read because Tree is NULL"));
  EXPECT_THROW(file.Write(event), utl::IOFailureException);
}


TEST_F(VostrelFile, WriteOnAFileOpenForReadingIsRefused)
{
  WriteEvents("ro.root", io::eNew, 0, 1);
  io::EventFile file(Path("ro.root"), io::eRead, io::eVostrel);
  testdata::LogCapture log;
  EXPECT_THROW(file.Write(MakeEvent("x", 1, 0)), utl::IOFailureException);
  EXPECT_TRUE(log.Contains("is open for reading only."));
  file.Close();
  // Opened again to see that the refused write left the file with its one event.
  io::EventFile again(Path("ro.root"), io::eRead, io::eVostrel);
  EXPECT_EQ(1, again.GetNEvents());
}


TEST_F(VostrelFile, HeaderOnlyEventHasFiveNullMembers)
{
  WriteEvents("header.root", io::eNew, 0, 1);
  TFile root(Path("header.root").c_str());
  TTree* const tree = dynamic_cast<TTree*>(root.Get("NorixVostrel"));
  ASSERT_NE(nullptr, tree);
  EXPECT_STREQ("Norix Vostrel Tree", tree->GetTitle());
  io::Event_ROOT* record = nullptr;
  TBranch* const branch = tree->GetBranch("Event");
  ASSERT_NE(nullptr, branch);
  branch->SetAddress(&record);
  // GetEntry returns the number of bytes read: 0 would mean no such entry and a negative value a
  // read error, so just a positive result lets the checks below say anything about the record.
  ASSERT_GT(branch->GetEntry(0), 0);
  ASSERT_NE(nullptr, record);
  EXPECT_FALSE(record->HasRawEvent() || record->HasShowerRecData() || record->HasShowerSimData() ||
               record->HasFEvent() || record->HasSEvent());
  ASSERT_NE(nullptr, record->GetHeader());
  EXPECT_EQ(1000u, record->GetHeader()->GetGPSSecond());
  EXPECT_EQ("ev0", std::string(record->GetHeader()->GetId().Data()));
  delete record;
}


TEST_F(VostrelFile, NewFileBeforeAnyWriteHasNoEvents)
{
  io::EventFile file(Path("none.root"), io::eNew, io::eVostrel);
  EXPECT_EQ(0, file.GetNEvents());
  file.Close();
  io::EventFile back(Path("none.root"), io::eRead, io::eVostrel);
  EXPECT_EQ(0, back.GetNEvents());
  evt::Event event;
  // The end of file, not the eFail that a file without a tree gives: closing a new file stores its
  // tree even when no event was written.
  EXPECT_EQ(io::eEOF, back.Read(event));
}


// Mode eWrite creates a file and does not replace one, so the same call succeeds first and throws
// the second time. The handle must survive that exception and still open the file for reading.
TEST_F(VostrelFile, HandleWithoutFileObjectOpensOnce)
{
  io::EventFile file(io::eVostrel);
  file.Open(Path("opened.root"), io::eWrite);
  file.Write(MakeEvent("once", 1, 0));
  file.Close();
  // The same object reopens: eWrite now meets an existing file.
  EXPECT_THROW(file.Open(Path("opened.root"), io::eWrite), utl::IOFailureException);
  file.Open(Path("opened.root"), io::eRead);
  EXPECT_EQ((std::vector<std::string>{ "once" }), ReadIds(file));
}


TEST_F(VostrelFile, ReopenForgetsTheClosedFile)
{
  io::EventFile file(Path("first.root"), io::eNew, io::eVostrel);
  for (int i = 0; i < 3; ++i)
    file.Write(MakeEvent("a" + std::to_string(i), 1, 0));
  file.Close();
  file.Open(Path("second.root"), io::eNew);
  file.Write(MakeEvent("b0", 2, 0));
  file.Close();

  file.Open(Path("first.root"), io::eRead);
  EXPECT_EQ(3, file.GetNEvents());
  EXPECT_EQ((std::vector<std::string>{ "a0", "a1", "a2" }), ReadIds(file));
  // Opened without a Close, after three reads. A position of 3 kept from the first file would lie
  // past the single event of this one, and the list would come back empty.
  file.Open(Path("second.root"), io::eRead);
  EXPECT_EQ((std::vector<std::string>{ "b0" }), ReadIds(file));

  // eWrite refuses the file that now exists.
  EXPECT_THROW(file.Open(Path("second.root"), io::eWrite), utl::IOFailureException);
}


TEST_F(VostrelFile, OpenFailuresAndModes)
{
  EXPECT_EQ("recreate", io::VROOTFile::GetRootMode(io::eNew));
  EXPECT_EQ("update", io::VROOTFile::GetRootMode(io::eAppend));
  EXPECT_EQ("new", io::VROOTFile::GetRootMode(io::eWrite));
  EXPECT_EQ("read", io::VROOTFile::GetRootMode(io::eRead));
  // A number cast to the mode type falls back to "read", which leaves files unchanged.
  EXPECT_EQ("read", io::VROOTFile::GetRootMode(io::Mode(17)));

  // Written as try and catch because the message is examined too: it has to name the path that
  // could not be opened.
  try {
    io::VostrelROOTFile file(Path("absent.root"), io::eRead, io::VostrelROOTFile::defaultSwitch);
    ADD_FAILURE() << "opened a file that does not exist";
  } catch (const utl::IOFailureException& e) {
    const std::string message = e.what();
    EXPECT_NE(std::string::npos, message.find(Path("absent.root"))) << message;
  }

  WriteEvents("exists.root", io::eNew, 0, 1);
  EXPECT_THROW(io::VostrelROOTFile(Path("exists.root"), io::eWrite, io::VostrelROOTFile::defaultSwitch),
               utl::IOFailureException);
  // eNew replaces it.
  WriteEvents("exists.root", io::eNew, 7, 2);
  io::EventFile file(Path("exists.root"), io::eRead, io::eVostrel);
  EXPECT_EQ((std::vector<std::string>{ "ev7", "ev8" }), ReadIds(file));
}


// Opening a TFile makes it ROOT's current directory, and trees or histograms created later attach
// to that directory and are deleted with it. The event file therefore has to restore the caller's
// directory after opening, writing, closing and reading.
TEST_F(VostrelFile, CurrentDirectoryIsLeftAsItWas)
{
  TDirectory* const before = TDirectory::CurrentDirectory();
  {
    io::EventFile file(Path("dir.root"), io::eNew, io::eVostrel);
    EXPECT_EQ(before, TDirectory::CurrentDirectory());
    file.Write(MakeEvent("x", 1, 0));
    EXPECT_EQ(before, TDirectory::CurrentDirectory());
    file.Close();
    EXPECT_EQ(before, TDirectory::CurrentDirectory());
  }
  io::EventFile file(Path("dir.root"), io::eRead, io::eVostrel);
  evt::Event event;
  file.Read(event);
  EXPECT_EQ(before, TDirectory::CurrentDirectory());
}


TEST_F(VostrelFile, DamagedBasketGivesFailureNotThePreviousEvent)
{
  {
    io::EventFile file(Path("basket.root"), io::eNew, io::eVostrel);
    file.Write(MakeEvent("first", 1, 0));
    file.Close();
  }
  Long64_t seek = 0;
  Int_t bytes = 0;
  {
    TFile root(Path("basket.root").c_str());
    TTree* const tree = dynamic_cast<TTree*>(root.Get("NorixVostrel"));
    ASSERT_NE(nullptr, tree);
    TBranch* const header = tree->GetBranch("fHeader");
    ASSERT_NE(nullptr, header);
    // Counts the baskets already written out. At least one is needed for index 0 below to describe
    // a basket on disk.
    ASSERT_GE(header->GetWriteBasket(), 1);
    // Offset and length of the basket in the file. With an offset of 1000 and a length of 200, the
    // loop below overwrites bytes 1192 to 1199.
    seek = header->GetBasketSeek()[0];
    bytes = header->GetBasketBytes()[0];
  }
  // Both in and out are needed: out alone would truncate the file to nothing.
  std::fstream file(Path("basket.root"), std::ios::in | std::ios::out | std::ios::binary);
  // The last bytes of the basket: its data, whether compressed or not.
  for (Long64_t i = seek + bytes - 8; i < seek + bytes; ++i) {
    file.seekp(i);
    file.put(char(0xA5));
  }
  // Closing flushes the changed bytes before ROOT opens the file under the same name.
  file.close();

  io::EventFile damaged(Path("basket.root"), io::eRead, io::eVostrel);
  // Starts with an id of its own, so the check after the failed read shows that the event was
  // emptied and not left as it was.
  evt::Event event = MakeEvent("stale", 9, 0);
  testdata::LogCapture log;
  EXPECT_EQ(io::eFail, damaged.Read(event));
  EXPECT_TRUE(log.Contains("Cannot read event 0"));
  EXPECT_EQ("", event.GetHeader().GetId());
  // The position moved on: the end follows.
  EXPECT_EQ(io::eEOF, damaged.Read(event));
}


TEST_F(VostrelFile, DamagedFileGivesFailureNotCrash)
{
  {
    io::EventFile file(Path("big.root"), io::eNew, io::eVostrel);
    for (int i = 0; i < 200; ++i)
      file.Write(MakeEvent(std::string(200, char('a' + i % 26)), 1000 + i, 0));
  }
  std::ifstream in(Path("big.root"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also protects the loop below: its bound, size minus 400, is unsigned and would wrap to a huge
  // number for a file shorter than that.
  ASSERT_GT(bytes.size(), 2000u);

  // Every tenth byte flipped in the middle of the file: whatever the damage
  // hits, opening and reading either fails cleanly or reads events.
  std::string damaged = bytes;
  for (std::size_t i = 400; i < damaged.size() - 400; i += 10)
    damaged[i] = char(~damaged[i]);
  {
    std::ofstream out(Path("damaged.root"), std::ios::binary);
    out << damaged;
  }
  try {
    io::EventFile file(Path("damaged.root"), io::eRead, io::eVostrel);
    evt::Event event;
    int n = 0;
    // The limit lies well above the 200 events written and ends the loop should a damaged file
    // keep reporting success. How many events are read is not checked: the test passes if reading
    // stops or an IOFailureException comes, and another kind of exception fails it.
    while (n < 1000 && file.Read(event) == io::eSuccess)
      ++n;
  } catch (const utl::IOFailureException&) {
  }

  // Cut short: the same.
  {
    std::ofstream out(Path("short.root"), std::ios::binary);
    out << bytes.substr(0, bytes.size() / 2);
  }
  try {
    io::EventFile file(Path("short.root"), io::eRead, io::eVostrel);
    evt::Event event;
    int n = 0;
    while (n < 1000 && file.Read(event) == io::eSuccess)
      ++n;
  } catch (const utl::IOFailureException&) {
  }
}


TEST_F(VostrelFile, DefaultConstructedObjectOpenedLater)
{
  io::VostrelROOTFile file;
  file.Open(Path("late.root"), io::eNew);
  file.Write(MakeEvent("late", 3, 0));
  file.Close();
  file.Open(Path("late.root"), io::eRead);
  EXPECT_EQ(1, file.GetNEvents());
  EXPECT_EQ(kConfigText, file.GetConfig());
}


TEST_F(VostrelFile, ReopenWithoutCloseKeepsTheWrittenTree)
{
  WriteEvents("other.root", io::eNew, 0, 1);
  io::EventFile file(Path("written.root"), io::eNew, io::eVostrel);
  file.Write(MakeEvent("kept0", 1, 0));
  file.Write(MakeEvent("kept1", 2, 0));
  // Opens another file while the first still has unsaved events in its tree. Open has to complete
  // the old file first, or kept0 and kept1 would be missing below.
  file.Open(Path("other.root"), io::eRead);
  EXPECT_EQ((std::vector<std::string>{ "ev0" }), ReadIds(file));

  io::EventFile written(Path("written.root"), io::eRead, io::eVostrel);
  EXPECT_EQ((std::vector<std::string>{ "kept0", "kept1" }), ReadIds(written));
}


// A job killed while it appends (a batch system's time limit) leaves the
// file's events as they were, recovered, and the file appendable again.
TEST_F(VostrelFile, KilledAppendLeavesTheFileAppendable)
{
  WriteEvents("killed.root", io::eNew, 0, 3);
  testutil::InKilledChild([&]() {
    // Neither closed nor deleted on purpose: the destructor would complete the file, and the child
    // would no longer die in the middle of an append.
    io::EventFile* const file = new io::EventFile(Path("killed.root"), io::eAppend, io::eVostrel);
    for (int i = 100; i < 105; ++i)
      file->Write(MakeEvent("lost" + std::to_string(i), 1000 + i, 0));
    return std::int64_t(0);
  });
  {
    testutil::RootWarnings recovered;
    io::EventFile file(Path("killed.root"), io::eRead, io::eVostrel);
    EXPECT_EQ((std::vector<std::string>{ "ev0", "ev1", "ev2" }), ReadIds(file));
    // One warning is expected because ROOT reports that it had to recover the file. The events
    // lost100 to lost104 are gone, and the three older ones remain.
    EXPECT_EQ(1, recovered.GetCount());
  }
  WriteEvents("killed.root", io::eAppend, 3, 2);
  testutil::RootWarnings recovered;
  io::EventFile file(Path("killed.root"), io::eRead, io::eVostrel);
  EXPECT_EQ((std::vector<std::string>{ "ev0", "ev1", "ev2", "ev3", "ev4" }), ReadIds(file));
  // The append has left a properly closed file, so opening it needs no recovery and gives no
  // warning.
  EXPECT_EQ(0, recovered.GetCount());
}


// The system's reason for a failure reaches the caller in the exception,
// not only the layer's message on standard error.
TEST_F(VostrelFile, FailuresCarryTheSystemsReason)
{
  struct Case {
    std::string fPath;
    io::Mode fMode;
    const char* fReason;
  };
  // The cases fail at different steps. The missing folder and the absent file stop the opening,
  // whereas /dev/full can be opened on Linux and refuses the data written to it. For this reason
  // the try block below covers opening, writing and closing.
  std::vector<Case> cases = {
    { Path("no-such-folder/file.root"), io::eNew, "No such file or directory" },
    { Path("absent.root"), io::eRead, "No such file or directory" },
    { "/dev/full", io::eNew, "No space left on device" },
  };
  // A read-only folder stops everyone but the superuser.
  if (geteuid() != 0) {
    const std::string locked = Path("locked");
    // Mode 0555 grants reading and entering but no writing, so creating a file in the folder is
    // denied.
    ASSERT_EQ(0, mkdir(locked.c_str(), 0555));
    cases.push_back({ locked + "/file.root", io::eNew, "Permission denied" });
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fPath);
    try {
      io::EventFile file(c.fPath, c.fMode, io::eVostrel);
      file.Write(MakeEvent("ev", 1, 0));
      file.Close();
      // Reached when none of the three steps threw, which would mean that the failure was lost
      // without the caller knowing.
      ADD_FAILURE() << "no exception";
    } catch (const utl::IOFailureException& e) {
      EXPECT_NE(std::string(e.what()).find(c.fReason), std::string::npos) << e.what();
    }
  }
}
