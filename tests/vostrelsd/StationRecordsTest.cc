// Station records: copy in and out in memory.
#include "common/LogCapture.h"
#include "vostrelsd/SdRecordTestAccess.h"
#include "vostrelsd/SdTestEvent.h"

#include <io/Particle_ROOT.h>
#include <io/PMT_ROOT.h>
#include <io/StationCalibData_ROOT.h>
#include <io/StationGPSData_ROOT.h>
#include <io/StationSimData_ROOT.h>
#include <io/Station_ROOT.h>

#include <evt/Event.h>
#include <sdet/Station.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <utl/CoordinateTransformer.h>

#include <TObjArray.h>

#include <gtest/gtest.h>

#include <memory>

using io::SdRecordTestAccess;
using sevt::StationConstants::eElectron;
using sevt::StationConstants::eMuon;
using sevt::StationConstants::eTotal;

namespace {

  // Turns stations into io::Station_ROOT records and fills stations back from them, all in memory,
  // to pin down what a record keeps and how Fill decodes it. A test prepares Source(), builds a
  // record from it, often edits the record's members through SdRecordTestAccess to get contents
  // the source would not give, then fills a station and checks it. FreshTarget() supplies a blank
  // station carrying the source's id, while Target() sits in the source's own event under another
  // id. A LogCapture has to exist before Fill runs for the messages to be checked.
  class StationRecordTest : public ::testing::Test {
  protected:
    StationRecordTest()
    {
      fEvent.MakeSEvent();
      fEvent.GetSEvent().MakeStation(kId);
      fEvent.GetSEvent().MakeStation(kOtherId);
    }

    sevt::Station& Source() { return fEvent.GetSEvent().GetStation(kId); }
    sevt::Station& Target() { return fEvent.GetSEvent().GetStation(kOtherId); }

    /// A station of id kOtherId to fill, made fresh.
    sevt::Station&
    FreshTarget()
    {
      // Each call adds a new event, so cases in a loop never see what an earlier Fill left behind.
      fTargets.emplace_back(new evt::Event);
      fTargets.back()->MakeSEvent();
      // The id equals that of Source(), so Fill has no id mismatch to report; the round trip that
      // expects an empty log depends on this.
      fTargets.back()->GetSEvent().MakeStation(kId);
      return fTargets.back()->GetSEvent().GetStation(kId);
    }

    static constexpr int kId = 606;
    static constexpr int kOtherId = 707;
    evt::Event fEvent;
    // Owns the events behind the references FreshTarget() returns. Because the events are held by
    // pointer, those references stay valid when the vector grows.
    std::vector<std::unique_ptr<evt::Event>> fTargets;
  };

  // Before C++17 a static constexpr member needs this definition outside the class as soon as
  // something binds a reference to it.
  constexpr int StationRecordTest::kId;
  constexpr int StationRecordTest::kOtherId;

}


TEST_F(StationRecordTest, StationWithEveryPartComesBack)
{
  sdtest::FillStation(Source(), 4);
  sevt::Station& target = FreshTarget();
  testdata::LogCapture log;
  EXPECT_EQ(0, io::Station_ROOT(&Source()).Fill(&target));
  sdtest::ExpectStoredStation(Source(), target);
  EXPECT_EQ("", log.Text());
}


TEST_F(StationRecordTest, BareStationStoresNoParts)
{
  io::Station_ROOT record(&Source());
  EXPECT_FALSE(SdRecordTestAccess::SimData(record));
  EXPECT_FALSE(SdRecordTestAccess::VemTrace(record));
  ASSERT_TRUE(SdRecordTestAccess::PMTs(record));
  // The PMT array is there even for a bare station, with one entry for each of the three PMTs;
  // only the optional parts are left out.
  EXPECT_EQ(3, SdRecordTestAccess::PMTs(record)->GetEntriesFast());

  sevt::Station& target = FreshTarget();
  record.Fill(&target);
  EXPECT_FALSE(target.HasSimData());
  EXPECT_FALSE(target.HasRecData());
  EXPECT_FALSE(target.HasCalibData());
  EXPECT_FALSE(target.HasTriggerData());
  EXPECT_FALSE(target.HasGPSData());
  EXPECT_FALSE(target.VEMTracesBegin() != target.VEMTracesEnd());
}


TEST_F(StationRecordTest, VEMTracesAreStoredOnlyWithTheTotalComponent)
{
  // Only component traces are made here, with no eTotal. The record then holds no VEM trace at
  // all, so the muon trace is lost as well.
  Source().MakeVEMTrace(eMuon);
  Source().MakeVEMTrace(eElectron);
  io::Station_ROOT record(&Source());
  EXPECT_FALSE(SdRecordTestAccess::VemTrace(record));
  sevt::Station& target = FreshTarget();
  record.Fill(&target);
  EXPECT_FALSE(target.HasVEMTrace(eMuon));
}


TEST_F(StationRecordTest, StoredStatusDecoding)
{
  struct Case {
    int fStatus;
    int fMask;
    bool fCandidate;
    bool fRejected;
    bool fSilent;
  };
  // Status 2 decodes to silent and 0 to candidate; the other values tried, 1, 7 and -1, decode to
  // rejected. The status alone decides: mask 5 with status 0 still gives a candidate.
  const Case cases[] = {
    { 2, 0, false, false, true },
    { 1, 5, false, true, false },
    { 0, 5, true, false, false },
    { 7, 5, false, true, false },
    { -1, 0, false, true, false },
  };
  const int previousMask = sevt::StationConstants::eOffGrid;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fStatus);
    io::Station_ROOT record(&Source());
    SdRecordTestAccess::ReconstructionStatus(record) = c.fStatus;
    SdRecordTestAccess::RejectionStatus(record) = c.fMask;
    sevt::Station& target = FreshTarget();
    // The target starts with a rejection bit set and as a candidate, so both the old mask and the
    // old status are there for Fill to act on.
    target.SetRejected(previousMask);
    target.SetCandidate();
    record.Fill(&target);
    EXPECT_EQ(c.fCandidate, target.IsCandidate());
    EXPECT_EQ(c.fRejected, target.IsRejected());
    EXPECT_EQ(c.fSilent, target.IsSilent());
    // Fill adds the stored mask to the bits already set instead of replacing them: a stored 5
    // gives eOffGrid | 5, and a stored 0 leaves eOffGrid alone.
    EXPECT_EQ(previousMask | c.fMask, target.GetRejectionStatus());
  }
}


TEST_F(StationRecordTest, StatusIsStoredFromTheStation)
{
  struct Case {
    void (*fSet)(sevt::Station&);
    int fStored;
  };
  const Case cases[] = {
    { [](sevt::Station& s) { s.SetSilent(); }, 2 },
    { [](sevt::Station& s) { s.SetRejected(sevt::StationConstants::eLonely); }, 1 },
    { [](sevt::Station& s) { s.SetCandidate(); }, 0 },
  };
  // The cases share one Source(), so each setter acts on the station as the previous case left it.
  // The mask is therefore compared with the station's current one, not with a constant.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fStored);
    c.fSet(Source());
    io::Station_ROOT record(&Source());
    EXPECT_EQ(c.fStored, SdRecordTestAccess::ReconstructionStatus(record));
    EXPECT_EQ(Source().GetRejectionStatus(), SdRecordTestAccess::RejectionStatus(record));
  }
}


TEST_F(StationRecordTest, MembersMissingFromOlderFilesGiveASilentStation)
{
  // a record read from a file without the status members keeps their defaults
  io::Station_ROOT record;
  // A default-built record has no station to take an id from, so it is set by hand to match the
  // target.
  SdRecordTestAccess::Id(record) = kId;
  sevt::Station& target = FreshTarget();
  target.SetRejected(sevt::StationConstants::eRandom);
  target.SetCandidate();
  // Starts away from the expected 2, so the check below passes only if Fill overwrites it with the
  // record's default.
  target.SetT2Life(9);
  record.Fill(&target);
  EXPECT_TRUE(target.IsSilent());
  EXPECT_EQ(2, target.GetT2Life());
  EXPECT_EQ(sevt::StationConstants::eRandom, target.GetRejectionStatus());
}


TEST_F(StationRecordTest, StoredPMTEntriesBeyondOrShortOfThree)
{
  sdtest::FillStation(Source(), 2);
  {
    io::Station_ROOT record(&Source());
    evt::Event other;
    other.MakeSEvent();
    other.GetSEvent().MakeStation(1);
    // Seed 77 differs from the source's seed 2. Since this is another PMT 1, copying the surplus
    // entry over the target's PMT 1 would make the comparison below fail.
    sdtest::FillPMT(other.GetSEvent().GetStation(1).GetPMT(1), 77);
    SdRecordTestAccess::PMTs(record)->AddLast(new io::PMT_ROOT(&other.GetSEvent().GetStation(1).GetPMT(1)));
    ASSERT_EQ(4, SdRecordTestAccess::PMTs(record)->GetEntriesFast());

    sevt::Station& target = FreshTarget();
    testdata::LogCapture log;
    record.Fill(&target);
    EXPECT_TRUE(log.Contains("Invalid number of PMTs specified in ROOT file"));
    for (unsigned int id = 1; id <= 3; ++id)
      sdtest::ExpectStoredPMT(Source().GetPMT(id), target.GetPMT(id));
  }
  {
    io::Station_ROOT record(&Source());
    // RemoveAt hands back the object without deleting it, hence the delete. Slots count from 0 and
    // PMT ids from 1, so slot 2 is PMT 3; removing the last slot also lowers GetEntriesFast() to
    // 2.
    delete SdRecordTestAccess::PMTs(record)->RemoveAt(2);
    ASSERT_EQ(2, SdRecordTestAccess::PMTs(record)->GetEntriesFast());
    sevt::Station& target = FreshTarget();
    testdata::LogCapture log;
    record.Fill(&target);
    EXPECT_FALSE(log.Contains("Invalid number of PMTs"));
    sdtest::ExpectStoredPMT(Source().GetPMT(1), target.GetPMT(1));
    sdtest::ExpectStoredPMT(Source().GetPMT(2), target.GetPMT(2));
    EXPECT_FALSE(target.GetPMT(3).HasSimData());
    EXPECT_FALSE(target.GetPMT(3).HasFADCTrace(eTotal));
  }
  {
    // an empty slot leaves its PMT as it is
    io::Station_ROOT record(&Source());
    // Removing the first slot leaves a hole: the later entries do not move up, so PMT 3 must still
    // be filled from slot 2.
    delete SdRecordTestAccess::PMTs(record)->RemoveAt(0);
    sevt::Station& target = FreshTarget();
    record.Fill(&target);
    EXPECT_FALSE(target.GetPMT(1).HasRecData());
    sdtest::ExpectStoredPMT(Source().GetPMT(3), target.GetPMT(3));
  }
}


TEST_F(StationRecordTest, DifferentIdIsReportedAndFilled)
{
  Source().SetT2Life(31);
  testdata::LogCapture log;
  // Source has id 606 and Target 707. The mismatch is only logged, and the copy goes ahead, as the
  // T2 life of 31 shows.
  io::Station_ROOT(&Source()).Fill(&Target());
  EXPECT_TRUE(log.Contains("Station id in source and destination are not equal!"));
  EXPECT_EQ(31, Target().GetT2Life());
}


TEST_F(StationRecordTest, SimulatedTriggerVectorsOfUnequalLengthAreReadToTheShortest)
{
  sdtest::FillStation(Source(), 5);
  ASSERT_EQ(3, Source().GetSimData().TriggerTimesEnd() - Source().GetSimData().TriggerTimesBegin());
  io::Station_ROOT record(&Source());
  io::StationSimData_ROOT& sim = *SdRecordTestAccess::SimData(record);
  EXPECT_EQ(3u, SdRecordTestAccess::TriggerSeconds(sim).size());
  EXPECT_EQ(3u, SdRecordTestAccess::GPSData(sim).size());
  // The vector holds plain pointers, so the record must be deleted before its pointer is dropped.
  // This leaves three trigger seconds against two GPS entries, and Fill stops at two.
  delete SdRecordTestAccess::GPSData(sim).back();
  SdRecordTestAccess::GPSData(sim).pop_back();

  sevt::Station& target = FreshTarget();
  record.Fill(&target);
  EXPECT_EQ(2, target.GetSimData().TriggerTimesEnd() - target.GetSimData().TriggerTimesBegin());
}


TEST_F(StationRecordTest, ParticleRecordWithoutPositionGivesTheBlankParticle)
{
  Source().MakeSimData();
  io::Station_ROOT record(&Source());
  io::StationSimData_ROOT& sim = *SdRecordTestAccess::SimData(record);
  // A default-built particle record has no position object. Fill must still add one particle for
  // it, with type 0, source eShower and zeros elsewhere, rather than skip it or follow a null
  // pointer.
  SdRecordTestAccess::Particles(sim).push_back(new io::Particle_ROOT);

  sevt::Station& target = FreshTarget();
  record.Fill(&target);
  const sevt::StationSimData& read = target.GetSimData();
  ASSERT_EQ(1, read.ParticlesEnd() - read.ParticlesBegin());
  const utl::Particle& particle = *read.ParticlesBegin();
  const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
  EXPECT_EQ(0, particle.GetType());
  EXPECT_EQ(utl::Particle::eShower, particle.GetSource());
  EXPECT_EQ(0, particle.GetPosition().GetX(cs));
  EXPECT_EQ(0, particle.GetPosition().GetZ(cs));
  EXPECT_EQ(0, particle.GetDirection().GetZ(cs));
  EXPECT_EQ(0, particle.GetTime().GetInterval());
  EXPECT_EQ(0, particle.GetWeight());
}
