// PMT records and their simulation records: copy in and out in memory.
#include "common/LogCapture.h"
#include "vostrelsd/SdRecordTestAccess.h"
#include "vostrelsd/SdTestEvent.h"

#include <io/PMTCalibData_ROOT.h>
#include <io/PMTQuality_ROOT.h>
#include <io/PMTRecData_ROOT.h>
#include <io/PMTSimData_ROOT.h>
#include <io/PMT_ROOT.h>
#include <io/LabelMap.h>
#include <io/TraceD_ROOT.h>

#include <evt/Event.h>
#include <sdet/Station.h>
#include <sevt/PMT.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>

#include <TMap.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using io::SdRecordTestAccess;
using sevt::PMTConstants::eHighGain;
using sevt::PMTConstants::eLowGain;
using sevt::StationConstants::eElectron;
using sevt::StationConstants::eMuon;
using sevt::StationConstants::eTotal;

namespace {

  // The tests fill a source PMT, copy it or one of its parts into an io record and Fill a target
  // PMT from that. In between, SdRecordTestAccess reaches the record's own members, to see what
  // was stored or to damage it as a bad file might. The fixture owns an event for each PMT, the
  // first being the source's. The rules checked are that component traces are stored only along
  // with the total, that parts already in the target are kept, and that incomplete or unknown
  // entries are passed over without failing the rest.
  class PMTRecordTest : public ::testing::Test {
  protected:
    // Making the source here fixes it as the first event. Otherwise a test calling MakePMT first
    // would get a target that Source then returns as well.
    PMTRecordTest() { Source(); }

    /// PMT 1 of a station of an event of its own, made fresh on each call
    /// but the first.
    sevt::PMT&
    MakePMT()
    {
      // Each event is held by pointer, so PMT references handed out earlier stay valid when the
      // vector grows.
      fEvents.emplace_back(new evt::Event);
      fEvents.back()->MakeSEvent();
      fEvents.back()->GetSEvent().MakeStation(1);
      return fEvents.back()->GetSEvent().GetStation(1).GetPMT(sdet::Station::GetFirstPMTId());
    }

    // The PMT is looked up anew on each call and is the same one each time, since events are only
    // appended.
    sevt::PMT&
    Source()
    {
      if (fEvents.empty())
        MakePMT();
      return fEvents.front()->GetSEvent().GetStation(1).GetPMT(sdet::Station::GetFirstPMTId());
    }

    // Counts by stepping, so the iterators need no subtraction. An empty range gives 0.
    template<class It>
    static int
    Count(It begin, const It end)
    {
      int n = 0;
      for (; begin != end; ++begin)
        ++n;
      return n;
    }

    // Owns all events of a test. The order matters, as the front one is the source.
    std::vector<std::unique_ptr<evt::Event>> fEvents;
  };

}


TEST_F(PMTRecordTest, PMTWithEveryPartComesBack)
{
  sdtest::FillPMT(Source(), 9);
  sevt::PMT& target = MakePMT();
  testdata::LogCapture log;
  EXPECT_EQ(0, io::PMT_ROOT(&Source()).Fill(&target));
  sdtest::ExpectStoredPMT(Source(), target);
  // A fresh target has none of the parts, so nothing may be logged about parts that already exist.
  EXPECT_EQ("", log.Text());
}


TEST_F(PMTRecordTest, FADCTracesAreStoredOnlyWithTheTotalComponent)
{
  // Only the muon component is made. Without the total one, all four trace members, integer and
  // real for each gain, must stay null.
  Source().MakeFADCTrace(eMuon);
  io::PMT_ROOT record(&Source());
  EXPECT_FALSE(SdRecordTestAccess::HighGainTrace(record));
  EXPECT_FALSE(SdRecordTestAccess::LowGainTrace(record));
  EXPECT_FALSE(SdRecordTestAccess::HighGainTraceD(record));
  EXPECT_FALSE(SdRecordTestAccess::LowGainTraceD(record));
  EXPECT_FALSE(SdRecordTestAccess::Quality(record));
  sevt::PMT& target = MakePMT();
  record.Fill(&target);
  EXPECT_FALSE(target.HasFADCTrace(eMuon));
  EXPECT_FALSE(target.HasQuality());
}


TEST_F(PMTRecordTest, TheUnusedTraceMemberIsNeitherWrittenNorRead)
{
  // The source has its traces filled, so a null member below cannot be put down to a lack of data.
  sdtest::FillPMT(Source(), 1);
  io::PMT_ROOT record(&Source());
  EXPECT_FALSE(SdRecordTestAccess::Trace(record));

  // a stored one, naming a component the PMT lacks, changes nothing
  sevt::PMT& other = MakePMT();
  other.MakeFADCTrace(eElectron);
  // The accessor returns a reference to the member, so this assignment plants the trace in the
  // record. If Fill read it, the electron component would appear in the target.
  SdRecordTestAccess::Trace(record) =
    new io::MultiTraceD_ROOT(other.FADCTracesDBegin(eHighGain), other.FADCTracesDEnd(eHighGain));
  sevt::PMT& target = MakePMT();
  record.Fill(&target);
  EXPECT_FALSE(target.HasFADCTrace(eElectron));
  sdtest::ExpectStoredPMT(Source(), target);
}


TEST_F(PMTRecordTest, PartsThePMTHoldsAlreadyAreKept)
{
  // For each case fMake creates one part in the target beforehand and fKept tells whether that
  // part is still the old one after Fill.
  struct Case {
    std::string fMessage;
    std::function<void(sevt::PMT&)> fMake;
    std::function<bool(const sevt::PMT&)> fKept;
  };
  // Three parts are marked with -1, which the copied data would overwrite. The simulation part
  // carries no mark; it counts as kept when no total time distribution was added to it.
  const std::vector<Case> cases = {
    { "Cannot create PMTSimData since it already exists",
      [](sevt::PMT& p) { p.MakeSimData(); },
      [](const sevt::PMT& p) { return !p.GetSimData().HasPETimeDistribution(eTotal); } },
    { "Cannot create PMTRecData since it already exists",
      [](sevt::PMT& p) { p.MakeRecData(); p.GetRecData().SetT50(-1); },
      [](const sevt::PMT& p) { return p.GetRecData().GetT50() == -1 && !p.GetRecData().HasVEMTrace(eTotal); } },
    { "Cannot create PMTCalibData since it already exists",
      [](sevt::PMT& p) { p.MakeCalibData(); p.GetCalibData().SetRate(-1); },
      [](const sevt::PMT& p) { return p.GetCalibData().GetRate() == -1; } },
    { "Cannot create PMTQuality since it already exists",
      [](sevt::PMT& p) { p.MakeQuality(); p.GetQuality().SetVersion(-1); },
      [](const sevt::PMT& p) { return p.GetQuality().GetVersion() == -1; } },
  };
  sdtest::FillPMT(Source(), 3);
  // One const record serves all four targets, so Fill must leave the record unchanged.
  const io::PMT_ROOT record(&Source());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fMessage);
    sevt::PMT& target = MakePMT();
    c.fMake(target);
    // A new capture per case keeps a message of an earlier case from satisfying this one.
    testdata::LogCapture log;
    record.Fill(&target);
    EXPECT_TRUE(log.Contains(c.fMessage));
    EXPECT_TRUE(c.fKept(target));
    // the traces and the other parts are filled all the same
    EXPECT_TRUE(target.HasSimData() && target.HasRecData() && target.HasCalibData() && target.HasQuality());
    // Copying into vectors compares the length and every bin of the trace.
    EXPECT_EQ(std::vector<int>(Source().GetFADCTrace(eLowGain, eMuon).Begin(),
                               Source().GetFADCTrace(eLowGain, eMuon).End()),
              std::vector<int>(target.GetFADCTrace(eLowGain, eMuon).Begin(),
                               target.GetFADCTrace(eLowGain, eMuon).End()));
  }
}


TEST_F(PMTRecordTest, VEMTracesAreStoredOnlyWithTheTotalComponent)
{
  Source().MakeRecData();
  Source().GetRecData().MakeVEMTrace(eMuon);
  io::PMT_ROOT record(&Source());
  // The reconstruction record itself exists and is dereferenced here; only its VEM trace member is
  // null.
  EXPECT_FALSE(SdRecordTestAccess::VEMTrace(*SdRecordTestAccess::RecData(record)));
}


TEST_F(PMTRecordTest, QualityDefaultsOfOlderFiles)
{
  // ROOT leaves a member that a file lacks at its default-constructed value, so an untouched
  // record gives what Fill makes of such a file.
  const io::PMTQuality_ROOT record;
  sevt::PMTQuality quality;
  record.Fill(&quality);
  EXPECT_EQ(0, quality.GetVersion());
  EXPECT_TRUE(quality.IsTubeOk());
  EXPECT_TRUE(quality.HasAnode());
  EXPECT_FALSE(quality.IsRaining());
}


// --- simulation records --------------------------------------------------

TEST_F(PMTRecordTest, SimulationWithoutTriggerTimes)
{
  Source().MakeSimData();
  io::PMTSimData_ROOT record(&Source().GetSimData());
  EXPECT_TRUE(SdRecordTestAccess::TriggerSeconds(record).empty());
  EXPECT_TRUE(SdRecordTestAccess::TracesHigh(record).empty());
  EXPECT_TRUE(SdRecordTestAccess::TracesDLow(record).empty());
  EXPECT_FALSE(SdRecordTestAccess::FADCTraceHigh(record));

  sevt::PMT& target = MakePMT();
  // Filling from the simulation record alone needs an existing part to write to. Only the record
  // of the whole PMT makes the part itself.
  target.MakeSimData();
  record.Fill(&target.GetSimData());
  EXPECT_EQ(0, Count(target.GetSimData().TriggerTimesBegin(), target.GetSimData().TriggerTimesEnd()));
}


TEST_F(PMTRecordTest, DistributionsAreStoredOnlyWithTheTotalComponent)
{
  Source().MakeSimData();
  sevt::PMTSimData& sim = Source().GetSimData();
  sim.MakePETimeDistribution(eMuon);
  sim.MakeBaseSignal(eMuon);
  sim.MakeFilterSignal(eElectron);
  // The distribution has content, so it is dropped for want of a total component and not because
  // it is empty.
  sim.GetPETimeDistribution(eMuon).AddTime(3, 4);
  io::PMTSimData_ROOT record(&sim);
  EXPECT_FALSE(SdRecordTestAccess::PETimeDistribution(record));

  sevt::PMT& target = MakePMT();
  target.MakeSimData();
  record.Fill(&target.GetSimData());
  EXPECT_FALSE(target.GetSimData().HasPETimeDistribution(eMuon));
  EXPECT_FALSE(target.GetSimData().HasBaseSignal(eMuon));
  EXPECT_FALSE(target.GetSimData().HasFilterSignal(eElectron));
}


TEST_F(PMTRecordTest, UntriggeredTracesNeedBothGains)
{
  // The four drop flags pick the trace members to remove. fIntegers and fReals say which kind is
  // expected back, and a kind needs both of its gains.
  struct Case {
    const char* fName;
    bool fDropHigh;
    bool fDropLow;
    bool fDropDHigh;
    bool fDropDLow;
    bool fIntegers;
    bool fReals;
  };
  // With "no low gain" the integer high gain trace is still stored but is not read, while both
  // real ones are. The integer traces therefore come back blank for both gains.
  const Case cases[] = {
    { "all", false, false, false, false, true, true },
    { "no low gain", false, true, false, false, false, true },
    { "no high gain", true, false, false, false, false, true },
    { "no real low gain", false, false, false, true, true, false },
    { "no real high gain", false, false, true, false, true, false },
    // a damaged file: real-valued traces without the integer ones
    { "reals alone", true, true, false, false, false, true },
  };
  sdtest::FillPMT(Source(), 6);
  const sevt::PMTSimData& written = Source().GetSimData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    // The record is rebuilt for each case because the drops below alter it.
    io::PMTSimData_ROOT record(&written);
    if (c.fDropHigh)
      SdRecordTestAccess::Drop(SdRecordTestAccess::FADCTraceHigh(record));
    if (c.fDropLow)
      SdRecordTestAccess::Drop(SdRecordTestAccess::FADCTraceLow(record));
    if (c.fDropDHigh)
      SdRecordTestAccess::Drop(SdRecordTestAccess::FADCTraceDHigh(record));
    if (c.fDropDLow)
      SdRecordTestAccess::Drop(SdRecordTestAccess::FADCTraceDLow(record));

    sevt::PMT& target = MakePMT();
    target.MakeSimData();
    record.Fill(&target.GetSimData());
    const sevt::PMTSimData& read = target.GetSimData();
    const bool made = c.fIntegers || c.fReals;
    // Both components are expected even if one kind was dropped, since making a component creates
    // its integer and real traces together.
    EXPECT_EQ(made ? 2 : 0, Count(read.FADCTracesBegin(eLowGain), read.FADCTracesEnd(eLowGain)));
    if (!made)
      continue;
    for (const auto gain : { eHighGain, eLowGain }) {
      const auto& i = read.GetFADCTrace(gain, eElectron);
      const auto& d = read.GetFADCTraceD(gain, eElectron);
      // Because a blank trace exists either way, its presence proves nothing. An empty sparse
      // range is what shows that no samples were filled in.
      EXPECT_EQ(c.fIntegers, i.SparseBegin() != i.SparseEnd());
      EXPECT_EQ(c.fReals, d.SparseBegin() != d.SparseEnd());
    }
  }
}


TEST_F(PMTRecordTest, TriggeredTracesWithoutRealValuedVectors)
{
  sdtest::FillPMT(Source(), 8);
  sevt::PMTSimData& sim = Source().GetSimData();
  // FillPMT gives two trigger times and this one makes the three asserted below.
  const utl::TimeStamp third(2000000000, 7);
  sim.MakeFADCTrace(third, eTotal);
  sim.MakeFADCTrace(third, eMuon);
  io::PMTSimData_ROOT record(&sim);
  ASSERT_EQ(3u, SdRecordTestAccess::TriggerSeconds(record).size());
  // Both real-valued vectors go, so the trigger times and their components have to be restored
  // from the integer ones alone.
  SdRecordTestAccess::Drop(SdRecordTestAccess::TracesDHigh(record));
  SdRecordTestAccess::Drop(SdRecordTestAccess::TracesDLow(record));

  sevt::PMT& target = MakePMT();
  target.MakeSimData();
  record.Fill(&target.GetSimData());
  sevt::PMTSimData& read = target.GetSimData();
  ASSERT_EQ(3, Count(read.TriggerTimesBegin(), read.TriggerTimesEnd()));
  for (auto it = sim.TriggerTimesBegin(); it != sim.TriggerTimesEnd(); ++it) {
    // The source is searched by its own time and the target by the whole-nanosecond one, because
    // the record cuts the fraction and the original time might not be found there.
    const utl::TimeStamp t = sdtest::Whole(*it);
    for (const auto gain : { eHighGain, eLowGain }) {
      EXPECT_EQ(Count(sim.FADCTriggeredTracesBegin(*it, gain), sim.FADCTriggeredTracesEnd(*it, gain)),
                Count(read.FADCTriggeredTracesBegin(t, gain), read.FADCTriggeredTracesEnd(t, gain)));
      const utl::TraceI& stored = sim.GetFADCTrace(*it, gain, eTotal);
      EXPECT_EQ(std::vector<int>(stored.Begin(), stored.End()),
                std::vector<int>(read.GetFADCTrace(t, gain, eTotal).Begin(), read.GetFADCTrace(t, gain, eTotal).End()));
      // only the blank real-valued traces that making a component gives
      for (auto d = read.FADCTriggeredTracesDBegin(t, gain); d != read.FADCTriggeredTracesDEnd(t, gain); ++d)
        for (auto x = (*d).GetTrace().Begin(); x != (*d).GetTrace().End(); ++x)
          EXPECT_EQ(0, *x);
    }
  }
}


TEST_F(PMTRecordTest, EveryTriggerTimeGetsItsTotalComponent)
{
  Source().MakeSimData();
  sevt::PMTSimData& sim = Source().GetSimData();
  // The total component is left out on purpose, so finding it in the target later means that Fill
  // made it.
  sim.MakeFADCTrace(utl::TimeStamp(100, 0), eMuon);
  io::PMTSimData_ROOT record(&sim);
  // entries without traces
  for (auto* traces : { &SdRecordTestAccess::TracesHigh(record), &SdRecordTestAccess::TracesLow(record) })
    for (io::MultiTraceI_ROOT*& t : *traces) {
      // The loop variable refers to the vector's slot, so the old trace is freed before its
      // pointer is overwritten with an empty record.
      delete t;
      t = new io::MultiTraceI_ROOT;
    }
  sevt::PMT& target = MakePMT();
  target.MakeSimData();
  record.Fill(&target.GetSimData());
  // The time comes from the stored seconds and nanoseconds, so it gets a total component although
  // neither gain holds a trace for it.
  EXPECT_TRUE(target.GetSimData().HasFADCTrace(utl::TimeStamp(100, 0), eTotal));
}


TEST_F(PMTRecordTest, TriggerVectorsOfUnequalLengthAreReadToTheShortest)
{
  sdtest::FillPMT(Source(), 2);
  const utl::TimeStamp third(2000000000, 7);
  // With the third time every trigger vector starts at three entries, so removing one from any of
  // them must leave two times.
  Source().GetSimData().MakeFADCTrace(third, eTotal);
  struct Case {
    const char* fName;
    std::function<void(io::PMTSimData_ROOT&)> fDamage;
    int fTimes;
  };
  // A shorter vector limits the times read, whether it lost its last entry or its first. A null
  // slot does not shorten anything, so all three times remain.
  const std::vector<Case> cases = {
    { "short seconds", [](io::PMTSimData_ROOT& r) { SdRecordTestAccess::TriggerSeconds(r).pop_back(); }, 2 },
    { "short low gain", [](io::PMTSimData_ROOT& r) {
        // The vector holds raw pointers, so the entry is deleted first; pop_back alone would leak
        // it.
        delete SdRecordTestAccess::TracesLow(r).back();
        SdRecordTestAccess::TracesLow(r).pop_back(); }, 2 },
    { "short real high gain", [](io::PMTSimData_ROOT& r) {
        delete SdRecordTestAccess::TracesDHigh(r).front();
        SdRecordTestAccess::TracesDHigh(r).erase(SdRecordTestAccess::TracesDHigh(r).begin()); }, 2 },
    { "empty slot", [](io::PMTSimData_ROOT& r) {
        // Only the slot is cleared, which keeps the later entries at the index of their own
        // trigger time.
        delete SdRecordTestAccess::TracesHigh(r)[1];
        SdRecordTestAccess::TracesHigh(r)[1] = nullptr; }, 3 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    io::PMTSimData_ROOT record(&Source().GetSimData());
    c.fDamage(record);
    sevt::PMT& target = MakePMT();
    target.MakeSimData();
    // Damage of this kind is not reported as an error: Fill still returns 0.
    EXPECT_EQ(0, record.Fill(&target.GetSimData()));
    EXPECT_EQ(c.fTimes, Count(target.GetSimData().TriggerTimesBegin(), target.GetSimData().TriggerTimesEnd()));
  }
}


TEST_F(PMTRecordTest, StoredLabelsThatNameNoComponentArePassedOver)
{
  Source().MakeRecData();
  // The total component is needed for the VEM trace to be stored at all; without it there would be
  // no map to add to.
  Source().GetRecData().MakeVEMTrace(eTotal);
  io::PMTRecData_ROOT record(&Source().GetRecData());
  TMap* const map = SdRecordTestAccess::VEMTrace(record)->GetMap();
  ASSERT_TRUE(map);
  const utl::TraceD trace(10, 25, 1.5);
  // 999 and -1 name no component and must be skipped, while 30 is accepted. The muon label is
  // valid, but its value is not a trace, so it must be skipped too.
  io::LabelMap::Add(*map, 999, new io::TraceD_ROOT(&trace));
  io::LabelMap::Add(*map, -1, new io::TraceD_ROOT(&trace));
  io::LabelMap::Add(*map, 30, new io::TraceD_ROOT(&trace));
  io::LabelMap::Add(*map, eMuon, new TObjString("not a trace"));

  sevt::PMT& target = MakePMT();
  target.MakeRecData();
  record.Fill(&target.GetRecData());
  const sevt::PMTRecData& read = target.GetRecData();
  EXPECT_TRUE(read.HasVEMTrace(eTotal));
  EXPECT_TRUE(read.HasVEMTrace(sevt::StationConstants::SignalComponent(30)));
  EXPECT_EQ(10u, read.GetVEMTrace(sevt::StationConstants::SignalComponent(30)).GetSize());
  EXPECT_FALSE(read.HasVEMTrace(eMuon));
  // Of the four added entries only label 30 gets through, which makes 2 with the total.
  EXPECT_EQ(2, Count(read.VEMTracesBegin(), read.VEMTracesEnd()));
}
