// Station simulation records: copy in and out, in memory and through a file.
#include "vostrelsd/ThroughFile.h"

#include <io/StationSimData_ROOT.h>

#include <evt/Event.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <sevt/StationSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/Vector.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

  // Copies station simulation data into an io::StationSimData_ROOT record and back, directly or by
  // way of a file. Stations 1 and 2 of one event act as source and destination, reached through
  // Written() and Read(). FillWritten() must run before the record is built, since the record
  // takes its values from the station on construction. ExpectTriggers() then checks the trigger
  // and GPS data for both routes, with times cut to whole nanoseconds.
  class StationSimDataRecordTest : public ::testing::Test {
  protected:
    StationSimDataRecordTest()
    {
      fEvent.MakeSEvent();
      for (const int id : { 1, 2 }) {
        fEvent.GetSEvent().MakeStation(id);
        // Both stations need their simulation data made up front, because Written() and Read()
        // fetch it without creating it.
        fEvent.GetSEvent().GetStation(id).MakeSimData();
      }
    }

    sevt::StationSimData& Written() { return fEvent.GetSEvent().GetStation(1).GetSimData(); }
    sevt::StationSimData& Read() { return fEvent.GetSEvent().GetStation(2).GetSimData(); }

    void
    FillWritten()
    {
      sevt::StationSimData& sim = Written();
      sim.SetPlaneFrontTime(utl::TimeStamp(1000000000, 250.75));
      sim.SetIsInsideMinRadius(true);
      sim.SetNumberOfMuons(17);
      sim.SetSimulatorSignature("tank sim 4");
      const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
      utl::Particle muon(utl::Particle::eMuon, utl::Particle::eShower, utl::Point(1, 2.5, -1.25, cs),
                         utl::Vector(0.6, 0, -0.8, cs), utl::TimeInterval(10.5), 1.5, 2e9);
      // The parent differs from the muon in type, position, direction, time and energy, so a
      // mix-up between the two would show.
      muon.SetParent(utl::Particle(utl::Particle::ePiPlus, utl::Particle::eShower, utl::Point(0, 0, 100, cs),
                                   utl::Vector(0, 0, -1, cs), utl::TimeInterval(-3), 1, 5e9));
      sim.AddParticle(muon);
      for (int k = 0; k < 3; ++k) {
        // Every time carries half a nanosecond that storage drops: for k = 2 it is second
        // 1000000002 and 200.5 ns, which comes back as 200 ns.
        const utl::TimeStamp t(1000000000 + k, 100 * k + 0.5);
        // Creates the entries for time t, so it has to precede the lookups by t below.
        sim.MakeTriggerAndGPSData(t);
        sim.GetTriggerData(t).SetOffset(k + 1);
        sim.GetTriggerData(t).SetWindowSize(20 + k);
        sim.GetGPSData(t).SetSecond(1000000000 + k);
        sim.GetGPSData(t).SetCorrectedNanosecond(999 + k);
      }
    }

    void
    ExpectTriggers(const sevt::StationSimData& read)
    {
      const std::vector<utl::TimeStamp> times(read.TriggerTimesBegin(), read.TriggerTimesEnd());
      // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from
      // indexing past the end of times.
      ASSERT_EQ(3u, times.size());
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The read data is looked up by the shortened time, without the 0.5 used in FillWritten(),
        // so the lookups also show that the entries are filed under whole nanoseconds.
        const utl::TimeStamp t(1000000000 + k, 100 * k);
        EXPECT_EQ(t, times[k]);
        EXPECT_EQ(k + 1, read.GetTriggerData(t).GetOffset());
        EXPECT_EQ(20 + k, read.GetTriggerData(t).GetWindowSize());
        EXPECT_EQ(1000000000u + k, read.GetGPSData(t).GetSecond());
        EXPECT_EQ(999u + k, read.GetGPSData(t).GetCorrectedNanosecond());
      }
    }

    evt::Event fEvent;
  };

}


TEST_F(StationSimDataRecordTest, ValuesParticlesAndTriggerTimesComeBack)
{
  FillWritten();
  io::StationSimData_ROOT(&Written()).Fill(&Read());
  // The fraction is cut off, not rounded: 250.75 ns comes back as 250.
  EXPECT_EQ(utl::TimeStamp(1000000000, 250), Read().GetPlaneFrontTime());
  EXPECT_TRUE(Read().IsInsideMinRadius());
  EXPECT_EQ(17u, Read().GetNumberOfMuons());
  EXPECT_EQ("tank sim 4", Read().GetSimulatorSignature());
  ExpectTriggers(Read());

  ASSERT_EQ(1, Read().ParticlesEnd() - Read().ParticlesBegin());
  const utl::Particle& muon = *Read().ParticlesBegin();
  const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
  EXPECT_EQ(utl::Particle::eMuon, muon.GetType());
  EXPECT_NEAR(2.5, muon.GetPosition().GetY(cs), 1e-6);  // stored in the site system
  EXPECT_DOUBLE_EQ(-0.8, muon.GetDirection().GetZ(cs));
  EXPECT_DOUBLE_EQ(10.5, muon.GetTime().GetInterval());
  EXPECT_DOUBLE_EQ(1.5, muon.GetWeight());
  ASSERT_TRUE(muon.HasParent());
  EXPECT_EQ(utl::Particle::ePiPlus, muon.GetParent().GetType());
}


TEST_F(StationSimDataRecordTest, TriggerTimesComeBackThroughAFile)
{
  FillWritten();
  const auto record = sdtest::ThroughFile(io::StationSimData_ROOT(&Written()));
  // Stops the test before the dereference below if no record came back from the file.
  ASSERT_TRUE(record);
  record->Fill(&Read());
  ExpectTriggers(Read());
  EXPECT_EQ("tank sim 4", Read().GetSimulatorSignature());
}


TEST_F(StationSimDataRecordTest, EmptySimulationComesBackEmpty)
{
  // Written() has simulation data but nothing set in it, so the record is built from empty trigger
  // and particle lists.
  io::StationSimData_ROOT(&Written()).Fill(&Read());
  EXPECT_FALSE(Read().TriggerTimesBegin() != Read().TriggerTimesEnd());
  EXPECT_FALSE(Read().ParticlesBegin() != Read().ParticlesEnd());
  EXPECT_FALSE(Read().IsInsideMinRadius());
}
