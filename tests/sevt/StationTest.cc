/*
 * Checks the event as a container of stations, and the stations with their PMTs, status flags,
 * traces and simulation data. The fixture supplies an event with an empty SEvent, and each test
 * makes the stations it needs. Optional parts have to be made before they are read; an absent one
 * raises NonExistentComponentException. The last test fills an event, copies and assigns it, and
 * shows that the results share no data with their source.
 */
#include <evt/Event.h>
#include <sdet/Station.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEvent.h>
#include <sevt/SEventSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <vector>

using namespace sevt;

namespace {

  class SEventTest : public ::testing::Test {
  protected:
    // Makes only the SEvent, without stations, so a test can start by looking at the empty state.
    SEventTest() { fEvent.MakeSEvent(); }
    SEvent& GetSEvent() { return fEvent.GetSEvent(); }

    evt::Event fEvent;
  };

}


TEST_F(SEventTest, NewEventAndItsOptionalParts)
{
  SEvent& event = GetSEvent();
  EXPECT_EQ(0, event.GetNumberOfStations());
  EXPECT_TRUE(event.StationsBegin() == event.StationsEnd());
  EXPECT_FALSE(event.HasTrigger());
  EXPECT_FALSE(event.HasMeteo());
  EXPECT_FALSE(event.HasSimData());
  EXPECT_EQ(0, event.GetHeader().GetId());

  try {
    // A try block and not EXPECT_THROW, because the message is compared as well: it has to name
    // the missing type. FAIL leaves the test if nothing is thrown.
    event.GetTrigger();
    FAIL() << "an absent trigger was read";
  } catch (const utl::NonExistentComponentException& e) {
    EXPECT_EQ("Dereferencing zero pointer to sevt::EventTrigger", std::string(e.what()));
  }
  EXPECT_THROW(event.GetMeteo(), utl::NonExistentComponentException);

  event.MakeTrigger();
  event.GetTrigger().SetSender("FD Los Leones");
  // Nothing but the sender was set, so IsFD is derived from that text.
  EXPECT_TRUE(event.GetTrigger().IsFD());
  event.MakeMeteo();
  ASSERT_TRUE(event.HasMeteo());
  EXPECT_TRUE(event.GetMeteo().GetPressures().empty());

  event.GetHeader().SetId(4711);
  event.GetHeader().SetTime(utl::TimeStamp(1000, 250));
  EXPECT_EQ(4711, event.GetHeader().GetId());
  EXPECT_EQ(250, event.GetHeader().GetTime().GetGPSNanoSecond());
}


TEST_F(SEventTest, NewStationHoldsItsPMTs)
{
  SEvent& event = GetSEvent();
  EXPECT_FALSE(event.HasStation(101));
  EXPECT_THROW(event.GetStation(101), utl::NonExistentComponentException);
  event.MakeStation(101);
  event.MakeStation(7);
  EXPECT_TRUE(event.HasStation(101));
  EXPECT_TRUE(event.HasStation(7));
  EXPECT_FALSE(event.HasStation(8));
  EXPECT_EQ(2, event.GetNumberOfStations());
  // Making a station that already exists adds no second one; the count stays at 2.
  event.MakeStation(7);
  EXPECT_EQ(2, event.GetNumberOfStations());

  std::vector<int> ids;
  for (auto it = event.StationsBegin(); it != event.StationsEnd(); ++it)
    ids.push_back(it->GetId());
  // Stations are visited in the order they were made, not by id.
  EXPECT_EQ((std::vector<int>{ 101, 7 }), ids);

  // A const reference, so that the const accessors and iterators are the ones used.
  const Station& station = event.GetStation(101);
  EXPECT_EQ(101, station.GetId());
  EXPECT_FALSE(station.HasSimData());
  EXPECT_FALSE(station.HasRecData());
  EXPECT_FALSE(station.HasCalibData());
  EXPECT_FALSE(station.HasTriggerData());
  EXPECT_FALSE(station.HasGPSData());
  EXPECT_THROW(station.GetCalibData(), utl::NonExistentComponentException);

  // Counts along with the iterator: ids must be consecutive from the first PMT id, and the final
  // count must match the number of PMTs.
  unsigned int i = 0;
  for (auto it = station.PMTsBegin(); it != station.PMTsEnd(); ++it, ++i) {
    EXPECT_EQ(sdet::Station::GetFirstPMTId() + i, it->GetId());
    EXPECT_EQ(101, it->GetStationId());
    // Compares addresses: iterating and looking up by id must reach the same object, not equal
    // copies.
    EXPECT_EQ(&*it, &station.GetPMT(sdet::Station::GetFirstPMTId() + i));
    EXPECT_FALSE(it->HasSimData());
    EXPECT_FALSE(it->HasQuality());
  }
  EXPECT_EQ(sdet::Station::GetNPMTs(), i);
  EXPECT_THROW(station.GetPMT(0), utl::NonExistentComponentException);
  // The first id past the end. With the first id 1 and three PMTs, ids 1 to 3 are valid, and 0 and
  // 4 both raise.
  EXPECT_THROW(station.GetPMT(sdet::Station::GetFirstPMTId() + sdet::Station::GetNPMTs()),
               utl::NonExistentComponentException);
}


TEST_F(SEventTest, StatusAndRejectionBitsAreIndependent)
{
  SEvent& event = GetSEvent();
  event.MakeStation(1);
  Station& station = event.GetStation(1);
  EXPECT_TRUE(station.IsCandidate());
  EXPECT_EQ(StationConstants::eNoRejection, station.GetRejectionStatus());

  station.SetRejected(StationConstants::eLightning);
  station.SetRejected(Station::eOffGrid);
  EXPECT_TRUE(station.IsRejected());
  // 9 is 8 + 1, two separate bits, so the second rejection was added to the first and did not
  // replace it.
  EXPECT_EQ(9, station.GetRejectionStatus());
  // The status changes from here on while the rejection bits stay at 9. Nonzero bits alone
  // therefore do not mean that a station is rejected; IsRejected goes by the status.
  station.SetSilent();
  EXPECT_TRUE(station.IsSilent());
  EXPECT_FALSE(station.IsRejected());
  EXPECT_EQ(9, station.GetRejectionStatus());
  station.SetCandidate();
  EXPECT_TRUE(station.IsCandidate());
  EXPECT_EQ(9, station.GetRejectionStatus());

  station.SetHighGainSaturation(true);
  EXPECT_TRUE(station.IsHighGainSaturation());
  EXPECT_FALSE(station.IsLowGainSaturation());
  station.SetLowGainSaturation(true);
  // Clearing one saturation flag must leave the other one set.
  station.SetHighGainSaturation(false);
  EXPECT_FALSE(station.IsHighGainSaturation());
  EXPECT_TRUE(station.IsLowGainSaturation());

  // the declared filters select by status and by rejection bits
  event.MakeStation(2);
  event.MakeStation(3);
  event.GetStation(2).SetSilent();
  event.GetStation(3).SetRejected(StationConstants::eNoTrigger);
  // Station 1 is the only candidate, although it still carries its rejection bits.
  EXPECT_EQ(1, std::distance(event.CandidateStationsBegin(), event.CandidateStationsEnd()));
  EXPECT_EQ(2, event.SilentStationsBegin()->GetId());
  EXPECT_EQ(3, event.RejectedStationsBegin()->GetId());
  // Station 1 has the lightning bit but is a candidate again, and station 3 is rejected for
  // another reason. The filter needs both the status and the bit to match, so the range is empty.
  EXPECT_TRUE(event.RejectedStationsBegin(StationConstants::eLightning) ==
              event.RejectedStationsEnd(StationConstants::eLightning));
}


TEST_F(SEventTest, VEMTracesAndSimulation)
{
  SEvent& event = GetSEvent();
  event.MakeStation(5);
  Station& station = event.GetStation(5);
  EXPECT_FALSE(station.HasVEMTrace(StationConstants::eMuon));
  EXPECT_THROW(station.GetVEMTrace(StationConstants::eMuon), utl::NonExistentComponentException);
  station.MakeVEMTrace(Station::eMuon);
  station.MakeVEMTrace(Station::eTotal);
  ASSERT_TRUE(station.HasVEMTrace(StationConstants::eMuon));
  EXPECT_EQ(sdet::Station::GetFADCTraceLength(), station.GetVEMTrace(StationConstants::eMuon).GetSize());
  // The total was made after the muon trace but is visited first, so the order is again that of
  // the labels.
  EXPECT_EQ(StationConstants::eTotal, station.VEMTracesBegin()->GetLabel());
  EXPECT_EQ("Muon", Station::GetSignalComponentName(StationConstants::eMuon));
  EXPECT_EQ("MySource9", Station::GetSignalComponentName(StationConstants::eMySource9));
  // A value without a name raises instead of yielding an empty or made-up one.
  EXPECT_THROW(Station::GetSignalComponentName(StationConstants::SignalComponent(65)),
               utl::NonExistentComponentException);

  station.MakeSimData();
  StationSimData& sim = station.GetSimData();
  sim.SetIsInsideMinRadius(true);
  EXPECT_TRUE(sim.IsInsideMinRadius());

  const utl::CoordinateSystemPtr root = utl::CoordinateTransformer::GetRootCoordinateSystem();
  // The particles differ only in their type, so the list of types shows that they are kept in the
  // order added.
  for (const int type : { utl::Particle::eMuon, utl::Particle::eElectron, utl::Particle::ePhoton })
    sim.AddParticle(utl::Particle(type, utl::Particle::eShower, utl::Point(0, 0, 0, root),
                                  utl::Vector(0, 0, -1, root), utl::TimeInterval(10), 1, 1e9));
  std::vector<int> types;
  for (auto it = sim.ParticlesBegin(); it != sim.ParticlesEnd(); ++it)
    types.push_back(it->GetType());
  EXPECT_EQ((std::vector<int>{ utl::Particle::eMuon, utl::Particle::eElectron, utl::Particle::ePhoton }), types);

  const utl::TimeStamp later(100, 5);
  const utl::TimeStamp earlier(99, 7);
  // One call creates both the trigger and the GPS record for a time. The times are listed in the
  // order made, here the later one first, so they cannot be taken as sorted.
  sim.MakeTriggerAndGPSData(later);
  sim.MakeTriggerAndGPSData(earlier);
  EXPECT_EQ((std::vector<utl::TimeStamp>{ later, earlier }),
            std::vector<utl::TimeStamp>(sim.TriggerTimesBegin(), sim.TriggerTimesEnd()));
  sim.GetTriggerData(later).SetWindowSize(3);
  sim.GetGPSData(earlier).SetCorrectedNanosecond(42);
  EXPECT_EQ(3, sim.GetTriggerData(later).GetWindowSize());
  // Each time has its own records: the 3 set for the later one does not show up here.
  EXPECT_EQ(0, sim.GetTriggerData(earlier).GetWindowSize());
  EXPECT_EQ(42u, sim.GetGPSData(earlier).GetCorrectedNanosecond());
  EXPECT_TRUE(sim.HasTriggerData(later));
  EXPECT_FALSE(sim.HasGPSData(utl::TimeStamp(1, 1)));
  EXPECT_THROW(sim.GetTriggerData(utl::TimeStamp(1, 1)), utl::NonExistentComponentException);
}


TEST_F(SEventTest, CopiesOwnTheirStationsAndPMTs)
{
  SEvent& event = GetSEvent();
  event.MakeTrigger();
  event.GetTrigger().SetId(12);
  event.MakeSimData();
  T3 t3;
  t3.AddStation(5, utl::TimeInterval(1), utl::TimeInterval(2));
  event.GetSimData().AddT3(t3);
  // Values depend on the station id, so a mix-up would show: VEM peaks of 100 and 110, total
  // signals of 10 and 11.
  for (const int id : { 10, 11 }) {
    event.MakeStation(id);
    Station& station = event.GetStation(id);
    station.MakeRecData();
    station.GetRecData().SetTotalSignal(id, 1);
    station.MakeVEMTrace();
    PMT& pmt = station.GetPMT(2);
    pmt.MakeCalibData();
    pmt.GetCalibData().SetVEMPeak(id * 10);
    pmt.MakeFADCTrace();
  }

  evt::Event copyEvent(fEvent);
  SEvent& copy = copyEvent.GetSEvent();
  ASSERT_EQ(2, copy.GetNumberOfStations());
  // Different addresses for station and PMT show that the copy goes down through both levels.
  EXPECT_NE(&copy.GetStation(10), &event.GetStation(10));
  EXPECT_NE(&copy.GetStation(10).GetPMT(2), &event.GetStation(10).GetPMT(2));
  EXPECT_EQ(12u, copy.GetTrigger().GetId());
  EXPECT_EQ(1, copy.GetSimData().GetNumberOfT3s());
  // The copied PMT must still know the station it belongs to.
  EXPECT_EQ(10, copy.GetStation(10).GetPMT(2).GetStationId());
  EXPECT_EQ(110, copy.GetStation(11).GetPMT(2).GetCalibData().GetVEMPeak());

  // Change calibration, reconstruction and trace data in the copy; the source must keep 110, 11
  // and its bin size.
  copy.GetStation(11).GetPMT(2).GetCalibData().SetVEMPeak(0);
  copy.GetStation(11).GetRecData().SetTotalSignal(0, 0);
  copy.GetStation(11).GetPMT(2).GetFADCTrace(PMT::eLowGain).SetBinning(1);
  EXPECT_EQ(110, event.GetStation(11).GetPMT(2).GetCalibData().GetVEMPeak());
  EXPECT_EQ(11, event.GetStation(11).GetRecData().GetTotalSignal());
  EXPECT_EQ(sdet::Station::GetFADCBinSize(), event.GetStation(11).GetPMT(2).GetFADCTrace(PMT::eLowGain).GetBinning());

  // assignment through the event replaces every station, and the copy outlives the source
  evt::Event target;
  target.MakeSEvent();
  // Station 99 exists only to show that assignment discards what the target held before.
  target.GetSEvent().MakeStation(99);
  target = fEvent;
  // This drops the SEvent that the reference event points to, so event must not be used after this
  // line.
  fEvent = evt::Event();
  EXPECT_FALSE(fEvent.HasSEvent());
  EXPECT_FALSE(target.GetSEvent().HasStation(99));
  EXPECT_EQ(100, target.GetSEvent().GetStation(10).GetPMT(2).GetCalibData().GetVEMPeak());
  // The first copy keeps the zero written to it, unaffected by the assignments between the other
  // two events.
  EXPECT_EQ(0, copy.GetStation(11).GetPMT(2).GetCalibData().GetVEMPeak());
}
