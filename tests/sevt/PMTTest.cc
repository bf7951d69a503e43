/*
 * Checks the PMT part of an event: FADC traces in two gains and the calibration, reconstruction
 * and simulation data attached to it. Each test starts from a fresh event with one station, and
 * works on that station's first PMT. Optional parts follow one pattern: a Make call creates them,
 * and reading them earlier raises NonExistentComponentException. Traces are addressed by gain and
 * signal component, and simulated ones also by trigger time. Labels reduces a range of traces to
 * its component labels so that content and order can be compared together.
 */
#include <evt/Event.h>
#include <sdet/Station.h>
#include <sevt/SEvent.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <vector>

using namespace sevt;

namespace {

  class PMTTest : public ::testing::Test {
  protected:
    // The SEvent has to exist before a station can be made in it. GoogleTest builds a new fixture
    // for every test, so nothing made on the PMT carries over.
    PMTTest()
    {
      fEvent.MakeSEvent();
      fEvent.GetSEvent().MakeStation(42);
    }

    // Returns a reference into fEvent, so parts made through it stay there for later calls.
    PMT& GetPMT() { return fEvent.GetSEvent().GetStation(42).GetPMT(sdet::Station::GetFirstPMTId()); }

    // A template because the integer and double traces have different iterators; all it asks of an
    // element is GetLabel. The order of the range is kept.
    template<typename It>
    static
    std::vector<int>
    Labels(It begin, const It end)
    {
      std::vector<int> labels;
      for (; begin != end; ++begin)
        labels.push_back(begin->GetLabel());
      return labels;
    }

    evt::Event fEvent;
  };

  // Gains that select no channel: two enumerators and two casts. The negative one matters because
  // a check against an upper bound alone would let it through.
  const PMTConstants::PMTGain kBadGains[] = {
    PMTConstants::eNoGain, PMTConstants::eNumberOfGains, PMTConstants::PMTGain(7), PMTConstants::PMTGain(-100)
  };

}


TEST_F(PMTTest, FADCTracesAreMadeInBothGains)
{
  PMT& pmt = GetPMT();
  EXPECT_FALSE(pmt.HasFADCTrace(StationConstants::eTotal));
  EXPECT_THROW(pmt.GetFADCTrace(PMT::eHighGain, StationConstants::eTotal), utl::NonExistentComponentException);

  // Made in the order 3, 0, 1 by label, while the ranges below give 0, 1, 3, so iteration follows
  // the label and not the order of creation.
  pmt.MakeFADCTrace(StationConstants::eMuon);
  pmt.MakeFADCTrace(StationConstants::eTotal);
  pmt.MakeFADCTrace(StationConstants::eElectron);
  EXPECT_TRUE(pmt.HasFADCTrace(StationConstants::eMuon));
  // A single MakeFADCTrace call per component has to provide the integer and the double trace in
  // both gains.
  for (const PMTConstants::PMTGain gain : { PMT::eHighGain, PMT::eLowGain }) {
    for (const StationConstants::SignalComponent c : { StationConstants::eTotal, StationConstants::eMuon }) {
      EXPECT_EQ(sdet::Station::GetFADCTraceLength(), pmt.GetFADCTrace(gain, c).GetSize());
      EXPECT_EQ(sdet::Station::GetFADCBinSize(), pmt.GetFADCTrace(gain, c).GetBinning());
      EXPECT_EQ(sdet::Station::GetFADCTraceLength(), pmt.GetFADCTraceD(gain, c).GetSize());
    }
    // The extra parentheses keep the commas of the initializer list from splitting the macro
    // arguments.
    EXPECT_EQ((std::vector<int>{ 0, 1, 3 }), Labels(pmt.FADCTracesDBegin(gain), pmt.FADCTracesDEnd(gain)));
  }
  EXPECT_EQ((std::vector<int>{ 0, 1, 3 }), Labels(pmt.FADCHGTracesBegin(), pmt.FADCHGTracesEnd()));
  EXPECT_EQ((std::vector<int>{ 0, 1, 3 }), Labels(pmt.FADCLGTracesBegin(), pmt.FADCLGTracesEnd()));

  // the two gains are separate traces
  pmt.GetFADCTrace(PMT::eLowGain, StationConstants::eMuon) = utl::TraceI(5, 25, 9);
  // The low-gain muon trace now has 5 bins; the high-gain one must still have its full length.
  EXPECT_EQ(sdet::Station::GetFADCTraceLength(), pmt.GetFADCTrace(PMT::eHighGain, StationConstants::eMuon).GetSize());
  EXPECT_EQ(5u, pmt.GetFADCTrace(PMT::eLowGain, StationConstants::eMuon).GetSize());

  // only the high-gain integer traces answer HasFADCTrace
  pmt.GetMultiFADCTrace(PMT::eLowGain).AddTrace(utl::TraceI(1, 25, 0), StationConstants::eHadron);
  EXPECT_FALSE(pmt.HasFADCTrace(StationConstants::eHadron));
}


TEST_F(PMTTest, GainsOutsideTheTwoChannelsRaise)
{
  PMT& pmt = GetPMT();
  // Make every part first, including a trace for one trigger time, so that the exceptions below
  // can come only from the gain and not from an absent part.
  pmt.MakeFADCTrace();
  pmt.MakeCalibData();
  pmt.MakeRecData();
  pmt.MakeSimData();
  pmt.GetSimData().MakeFADCTrace();
  pmt.GetSimData().MakeFADCTrace(utl::TimeStamp(1, 0));
  for (const PMTConstants::PMTGain gain : kBadGains) {
    // The streamed gain tells which entry of kBadGains failed.
    EXPECT_THROW(pmt.GetFADCTrace(gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetFADCTraceD(gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.FADCTracesDBegin(gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetCalibData().GetBaseline(gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetCalibData().SetBaseline(1, 1, gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetRecData().SetFADCSaturatedBins(1, gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetSimData().GetFADCTrace(gain), utl::NonExistentComponentException) << gain;
    EXPECT_THROW(pmt.GetSimData().GetFADCTrace(utl::TimeStamp(1, 0), gain), utl::NonExistentComponentException)
      << gain;
  }
}


TEST_F(PMTTest, CalibrationValues)
{
  PMT& pmt = GetPMT();
  EXPECT_THROW(pmt.GetCalibData(), utl::NonExistentComponentException);
  pmt.MakeCalibData();
  PMTCalibData& calib = pmt.GetCalibData();
  calib.SetBaseline(50, 0.5, PMT::eHighGain);
  calib.SetBaseline(48, 0.7, PMT::eLowGain);
  // The second call for a gain replaces both numbers: 48 and 0.7 give way to 47 and 0.8, while the
  // high gain keeps 50 and 0.5.
  calib.SetBaseline(47, 0.8, PMT::eLowGain);
  EXPECT_EQ(47, calib.GetBaseline(PMT::eLowGain));
  // 0.8 has no exact binary form, so this equality holds only if the value is kept in double
  // precision.
  EXPECT_EQ(0.8, calib.GetBaselineRMS(PMT::eLowGain));
  EXPECT_EQ(50, calib.GetBaseline(PMT::eHighGain));
  EXPECT_EQ(0.5, calib.GetBaselineRMS(PMT::eHighGain));

  calib.SetDynodeAnodeRatio(32, 1.5);
  calib.SetDynodeAnodeDelay(-8, 0.25);
  EXPECT_EQ(32, calib.GetDynodeAnodeRatio());
  EXPECT_EQ(1.5, calib.GetDynodeAnodeRMS());
  EXPECT_EQ(-8, calib.GetDynodeAnodeDelay());
  EXPECT_EQ(0.25, calib.GetDynodeAnodeDelayRMS());
  calib.SetNumberTDA(3);
  EXPECT_EQ(3, calib.GetNumberTDA());

  const std::vector<int> histo{ 1, 5, 9 };
  calib.SetMuonPeakHisto(histo, 7);
  calib.SetMuonShapeHisto({ 4, 4 });
  EXPECT_EQ(histo, calib.GetMuonPeakHisto());
  EXPECT_EQ(7, calib.GetMuonPeakHistoOffset());
  EXPECT_EQ((std::vector<int>{ 4, 4 }), calib.GetMuonShapeHisto());
  // The base and charge histograms were not set here; their offsets start at zero, untouched by
  // the 7 given for the peak histogram.
  EXPECT_EQ(0, calib.GetMuonBaseHistoOffset());
  EXPECT_EQ(0, calib.GetMuonChargeHistoOffset());

  pmt.MakeQuality();
  pmt.GetQuality().SetVersion(3);
  pmt.GetQuality().SetIsRaining(true);
  EXPECT_EQ(3, pmt.GetQuality().GetVersion());
  EXPECT_TRUE(pmt.GetQuality().IsRaining());
  EXPECT_FALSE(pmt.GetQuality().HasAnode());
}


TEST_F(PMTTest, ReconstructionVEMTraces)
{
  PMT& pmt = GetPMT();
  pmt.MakeRecData();
  PMTRecData& rec = pmt.GetRecData();
  EXPECT_TRUE(rec.VEMTracesBegin() == rec.VEMTracesEnd());
  rec.MakeVEMTrace(StationConstants::eMuon);
  // Fatal check, because the reference taken below needs the trace to exist.
  ASSERT_TRUE(rec.HasVEMTrace(StationConstants::eMuon));
  EXPECT_FALSE(rec.HasVEMTrace(StationConstants::eTotal));
  const utl::TraceD& trace = rec.GetVEMTrace(StationConstants::eMuon);
  EXPECT_EQ(768u, trace.GetSize());
  EXPECT_EQ(sdet::Station::GetFADCBinSize(), trace.GetBinning());
  // A new trace is filled with zeros. ASSERT stops at the first wrong bin instead of reporting up
  // to 768 of them.
  for (auto it = trace.Begin(); it != trace.End(); ++it)
    ASSERT_EQ(0, *it);

  rec.SetVEMPeak(50, 2);
  rec.SetVEMChargeFromHistogram(true);
  EXPECT_EQ(50, rec.GetVEMPeak());
  EXPECT_EQ(2, rec.GetVEMPeakError());
  EXPECT_TRUE(rec.IsVEMChargeFromHistogram());
  // Peak and charge have separate flags, so setting the one for the charge leaves this one false.
  EXPECT_FALSE(rec.IsVEMPeakFromHistogram());
}


TEST_F(PMTTest, SimulatedSignalsAndTriggeredTraces)
{
  PMT& pmt = GetPMT();
  pmt.MakeSimData();
  PMTSimData& sim = pmt.GetSimData();
  EXPECT_TRUE(sim.TriggerTimesBegin() == sim.TriggerTimesEnd());

  sim.MakePETimeDistribution(StationConstants::eMuon);
  sim.GetPETimeDistribution(StationConstants::eMuon).AddTime(3, 2);
  EXPECT_TRUE(sim.HasPETimeDistribution(StationConstants::eMuon));
  EXPECT_FALSE(sim.HasPETimeDistribution(StationConstants::eTotal));
  // The photoelectron times have a bin size of their own, taken from PMTSimData and not from the
  // FADC.
  EXPECT_EQ(PMTSimData::GetPETimeBinSize(), sim.GetPETimeDistribution(StationConstants::eMuon).GetBinning());
  sim.MakeBaseSignal(StationConstants::eTotal);
  sim.MakeFilterSignal(StationConstants::eTotal);
  EXPECT_TRUE(sim.HasBaseSignal(StationConstants::eTotal));
  EXPECT_TRUE(sim.HasFilterSignal(StationConstants::eTotal));

  sim.MakeFADCTrace(StationConstants::eTotal);
  for (const PMTConstants::PMTGain gain : { PMT::eHighGain, PMT::eLowGain }) {
    EXPECT_EQ(sdet::Station::GetFADCBinSize(), sim.GetFADCTrace(gain, StationConstants::eTotal).GetBinning());
    EXPECT_EQ(sdet::Station::GetFADCBinSize(), sim.GetFADCTraceD(gain, StationConstants::eTotal).GetBinning());
  }

  const utl::TimeStamp t1(1000, 10);
  const utl::TimeStamp t2(1000, 500);
  // The trace made above without a time does not count for any trigger time. Asking about an
  // unknown time gives false here, whereas the getters at the end of this test throw.
  EXPECT_FALSE(sim.HasFADCTrace(t1, StationConstants::eTotal));
  // The later time is made first, and t1 gets two components. The list of times must still come
  // out as t1, t2, with t1 in it once.
  sim.MakeFADCTrace(t2, StationConstants::eTotal);
  sim.MakeFADCTrace(t1, StationConstants::eTotal);
  sim.MakeFADCTrace(t1, StationConstants::eMuon);
  EXPECT_EQ((std::vector<utl::TimeStamp>{ t1, t2 }),
            std::vector<utl::TimeStamp>(sim.TriggerTimesBegin(), sim.TriggerTimesEnd()));
  EXPECT_TRUE(sim.HasFADCTrace(t1, StationConstants::eMuon));
  EXPECT_FALSE(sim.HasFADCTrace(t2, StationConstants::eMuon));
  for (const PMTConstants::PMTGain gain : { PMT::eHighGain, PMT::eLowGain }) {
    EXPECT_EQ(sdet::Station::GetFADCTraceLength(), sim.GetFADCTrace(t1, gain, StationConstants::eMuon).GetSize());
    EXPECT_EQ(sdet::Station::GetFADCTraceLength(), sim.GetFADCTraceD(t1, gain, StationConstants::eMuon).GetSize());
    // t1 holds the total (label 0) and the muon component (label 3); t2 below holds the total
    // alone. Each trigger time thus has its own set of components.
    EXPECT_EQ((std::vector<int>{ 0, 3 }),
              Labels(sim.FADCTriggeredTracesBegin(t1, gain), sim.FADCTriggeredTracesEnd(t1, gain)));
    EXPECT_EQ((std::vector<int>{ 0 }),
              Labels(sim.FADCTriggeredTracesDBegin(t2, gain), sim.FADCTriggeredTracesDEnd(t2, gain)));
  }

  // remaking a component leaves the filled trace as it is
  sim.GetFADCTrace(t1, PMT::eHighGain, StationConstants::eMuon).SetStart(5);
  // The start of 5 set above serves as a mark: if this call replaced the trace, the mark would be
  // lost with it.
  sim.MakeFADCTrace(t1, StationConstants::eMuon);
  EXPECT_EQ(5u, sim.GetFADCTrace(t1, PMT::eHighGain, StationConstants::eMuon).GetStart());

  const utl::TimeStamp never(1, 1);
  EXPECT_THROW(sim.GetFADCTrace(never, PMT::eHighGain, StationConstants::eTotal), utl::NonExistentComponentException);
  // An unknown time raises even when only a range is asked for, so callers do not get an empty
  // range back.
  EXPECT_THROW(sim.FADCTriggeredTracesBegin(never, PMT::eLowGain), utl::NonExistentComponentException);
}
