/*
 * Builds a surface-detector event from fixed numbers and checks that a second event holds what
 * storage is expected to keep of it. FillSEvent gives each station a seed, and FillStation and
 * FillPMT pass it down, so that the values differ between stations and tubes but are the same in
 * every run. ExpectStoredEvent walks the same tree through ExpectStoredStation and
 * ExpectStoredPMT. The comparison is not symmetric: the first argument is the source, whose times
 * are cut to whole nanoseconds before comparing, and the second is the copy. A value added to a
 * fill function is tested only once the matching comparison reads it too.
 */
#include "vostrelsd/SdTestEvent.h"

#include <sdet/Station.h>
#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/PMT.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/Vector.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace sevt;
using sevt::StationConstants::eElectron;
using sevt::StationConstants::eMuon;
using sevt::StationConstants::eTotal;

namespace sdtest {

  // FillSEvent hands out seeds along this list, so station 205 has seed 1, 101 has seed 2 and 309
  // has seed 3. SEventRecordsTest relies on the order and on the count of three.
  const std::vector<int> kStationIds = { 205, 101, 309 };

  namespace {

    // The enumerators are also used as numbers in the seeds of FillPMT, which sets the traces of
    // the two gains apart.
    const PMTConstants::PMTGain kGains[] = { PMTConstants::eHighGain, PMTConstants::eLowGain };

    template<class T>
    void
    FillTrace(utl::Trace<T>& trace, const int seed)
    {
      int i = 0;
      // The values climb in steps of 7 and wrap at 1013. The quarter term survives only for
      // floating-point traces: with seed 2 a double trace begins 2.5, 9.5, 16.5, while in an
      // integer trace 2 / 4 is 0 and it begins 2, 9, 16.
      for (auto it = trace.Begin(); it != trace.End(); ++it, ++i)
        *it = T((i * 7 + seed) % 1013) + T(seed % 3) / T(4);
      // Start and stop depend on the seed so that they are tested as values of their own: seed 201
      // gives start 1 and a stop 21 below the size. Start can reach 49 and stop can be 29 below
      // the size, so a trace needs more than 78 bins to keep start before stop.
      trace.SetStart(seed % 50);
      trace.SetStop(trace.GetSize() - seed % 30);
    }

    template<class T>
    void
    FillDistribution(utl::TimeDistribution<T>& distribution, const int seed)
    {
      // Five entries, 13 slots apart, with weights of at least 1, so none of them is zero. Seed 10
      // gives the times -3, 10, 23, 36, 49 with weights 11 to 15; the first time is negative
      // unless the seed is a multiple of 7, which also tests slots below zero.
      for (int i = 0; i < 5; ++i)
        distribution.AddTime(i * 13 - seed % 7, T(i + seed % 11 + 1));
    }

    template<class T>
    void
    ExpectSameTrace(const utl::Trace<T>& a, const utl::Trace<T>& b)
    {
      EXPECT_EQ(a.GetBinning(), b.GetBinning());
      EXPECT_EQ(a.GetStart(), b.GetStart());
      EXPECT_EQ(a.GetStop(), b.GetStop());
      // The whole trace is compared, including bins outside start and stop. The values must match
      // exactly, without a tolerance.
      EXPECT_EQ(std::vector<T>(a.Begin(), a.End()), std::vector<T>(b.Begin(), b.End()));
    }

    template<class T>
    void
    ExpectSameDistribution(const utl::TimeDistribution<T>& a, const utl::TimeDistribution<T>& b)
    {
      // The sparse iterators are read as pairs of slot and value, so the comparison covers which
      // slots are filled as well as what they hold.
      typedef std::vector<std::pair<int, T>> Entries;
      EXPECT_EQ(a.GetBinning(), b.GetBinning());
      EXPECT_EQ(Entries(a.SparseBegin(), a.SparseEnd()), Entries(b.SparseBegin(), b.SparseEnd()));
    }

    // Collects the component labels of a range. Being a set, it drops order and repeats, so two
    // ranges match when they have the same components in any order. It serves traces and
    // distributions alike, since it needs nothing but GetLabel() of the elements.
    template<class It>
    std::set<int>
    Labels(It begin, const It end)
    {
      std::set<int> labels;
      for (; begin != end; ++begin)
        labels.insert((*begin).GetLabel());
      return labels;
    }

    /// Same labels, and the same trace under each.
    template<class It>
    void
    ExpectSameTraces(It aBegin, const It aEnd, It bBegin, const It bEnd)
    {
      // This check has to come first. The loops below only compare pairs with equal labels, so a
      // component that is absent from one side would otherwise pass without a word.
      ASSERT_EQ(Labels(aBegin, aEnd), Labels(bBegin, bEnd));
      // The partner is searched by label for each trace, because the two sides may list their
      // components in different order.
      for (; aBegin != aEnd; ++aBegin)
        for (It b = bBegin; b != bEnd; ++b)
          if ((*b).GetLabel() == (*aBegin).GetLabel())
            ExpectSameTrace((*aBegin).GetTrace(), (*b).GetTrace());
    }

    // Works like ExpectSameTraces, with the same need for the label check ahead of the loops, but
    // compares time distributions.
    template<class It>
    void
    ExpectSameDistributions(It aBegin, const It aEnd, It bBegin, const It bEnd)
    {
      ASSERT_EQ(Labels(aBegin, aEnd), Labels(bBegin, bEnd));
      for (; aBegin != aEnd; ++aBegin)
        for (It b = bBegin; b != bEnd; ++b)
          if ((*b).GetLabel() == (*aBegin).GetLabel())
            ExpectSameDistribution((*aBegin).GetTimeDistribution(), (*b).GetTimeDistribution());
    }

    // points and vectors are stored in the site system: rounding of the
    // transformation
    void
    ExpectSamePoint(const utl::Point& a, const utl::Point& b)
    {
      // Coordinates mean something only within a system, so both points are read in the same root
      // system.
      const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
      EXPECT_NEAR(a.GetX(cs), b.GetX(cs), 1e-6);
      EXPECT_NEAR(a.GetY(cs), b.GetY(cs), 1e-6);
      EXPECT_NEAR(a.GetZ(cs), b.GetZ(cs), 1e-6);
    }

    void
    ExpectSameVector(const utl::Vector& a, const utl::Vector& b)
    {
      const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
      // The limit is much tighter than for points: a direction has components of order one, and
      // the shift of origin between two systems does not enter the transformation of a vector.
      EXPECT_NEAR(a.GetX(cs), b.GetX(cs), 1e-12);
      EXPECT_NEAR(a.GetY(cs), b.GetY(cs), 1e-12);
      EXPECT_NEAR(a.GetZ(cs), b.GetZ(cs), 1e-12);
    }

    void
    ExpectSameParticle(const utl::Particle& a, const utl::Particle& b)
    {
      EXPECT_EQ(a.GetType(), b.GetType());
      EXPECT_EQ(a.GetSource(), b.GetSource());
      ExpectSamePoint(a.GetPosition(), b.GetPosition());
      ExpectSameVector(a.GetDirection(), b.GetDirection());
      // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, where EXPECT_EQ
      // would allow none.
      EXPECT_DOUBLE_EQ(a.GetTime().GetInterval(), b.GetTime().GetInterval());
      EXPECT_DOUBLE_EQ(a.GetWeight(), b.GetWeight());
      EXPECT_DOUBLE_EQ(a.GetKineticEnergy(), b.GetKineticEnergy());
      // Both sides must agree before GetParent() is called on them. The recursion ends at the
      // first particle without a parent; for the muon of FillSimData that is one step up.
      ASSERT_EQ(a.HasParent(), b.HasParent());
      if (a.HasParent())
        ExpectSameParticle(a.GetParent(), b.GetParent());
    }

    // Derives the numbers of a particle from the seed. Seed 2 gives position (2, 5, -1.25), time
    // 21, weight 3.5 and kinetic energy 3e9. The direction (0.6, 0, -0.8) has length 1, as 0.36 +
    // 0.64 = 1.
    utl::Particle
    MakeParticle(const int type, const int seed)
    {
      const utl::CoordinateSystemPtr& cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
      return utl::Particle(type, utl::Particle::eShower, utl::Point(seed, 2.5 * seed, -1.25, cs),
                           utl::Vector(0.6, 0, -0.8, cs), utl::TimeInterval(10.5 * seed), 1.5 + seed,
                           1e9 * (seed + 1));
    }

    void
    FillSimData(StationSimData& sim, const int seed)
    {
      // The 0.75 ns are there to be lost: the copy must come back with 250 ns, as Whole gives.
      sim.SetPlaneFrontTime(utl::TimeStamp(1000000000 + seed, 250.75));
      sim.SetIsInsideMinRadius(seed % 2);
      sim.SetNumberOfMuons(17 + seed);
      sim.SetSimulatorSignature("tank sim " + std::to_string(seed));
      utl::Particle muon = MakeParticle(utl::Particle::eMuon, seed);
      // The parent is set before the muon is added, so that the particle in the station carries
      // it. The electron below has no parent, which gives both cases to ExpectSameParticle.
      muon.SetParent(MakeParticle(utl::Particle::ePiPlus, seed + 1));
      sim.AddParticle(muon);
      sim.AddParticle(MakeParticle(utl::Particle::eElectron, seed + 2));
      for (int k = 0; k < 3; ++k) {
        // The times lie at 0.5, 100.5 and 200.5 ns. Cut to whole nanoseconds they are 0, 100 and
        // 200 and stay distinct, which they must, since they are the keys of the trigger and GPS
        // data.
        const utl::TimeStamp t(1000000000 + seed, 100 * k + 0.5);
        sim.MakeTriggerAndGPSData(t);
        StationTriggerData& trigger = sim.GetTriggerData(t);
        trigger.SetOffset(k + seed);
        trigger.SetWindowSize(20 + k);
        trigger.SetErrorCode(k);
        // Sets a different single bit in each round: 1, 2 and 4.
        trigger.SetPLDTrigger(1 << k);
        StationGPSData& gps = sim.GetGPSData(t);
        gps.SetSecond(1000000000 + seed + k);
        gps.SetTick(123456 + k);
        gps.SetTickFall(654321 + k);
        // Negative here and in SetPreviousST, so that a loss of the sign would show.
        gps.SetOffset(-5 - k);
        gps.SetCurrent100(100 + k);
        gps.SetNext100(101 + k);
        gps.SetCurrent40(40 + k);
        gps.SetNext40(41 + k);
        gps.SetPreviousST(-1 - k);
        gps.SetCurrentST(k);
        gps.SetNextST(1 + k);
        gps.SetCorrectedNanosecond(999 + k);
      }
    }

    void
    FillRecData(StationRecData& rec, const int seed)
    {
      // Calls with two arguments set a value and its error. ExpectSameRecData reads the two
      // through separate getters, so an exchange of them is noticed.
      rec.SetTotalSignal(100.5 + seed, 3.25);
      rec.SetSPDistance(1200.5 + seed, 15.5);
      rec.SetAzimuthShowerPlane(0.75);
      rec.SetPeakAmplitude(12.5);
      rec.SetAreaOverPeak(3.5);
      rec.SetShapeParameter(1.5, 0.25);
      rec.SetRiseTime(250.5, 12.25);
      rec.SetFallTime(450.5, 22.25);
      rec.SetT50(150.5, 5.5);
      rec.SetResidual(-0.5);
      rec.SetLDFResidual(0.125);
      rec.SetSignalStartSlot(230 + seed);
      rec.SetSignalEndSlot(400 + seed);
      rec.SetMuonComponent(0.375);
      // 500.9 ns must come back as 500, cut and not rounded.
      rec.SetSignalStartTime(utl::TimeStamp(1000000001, 500.9));
      rec.SetStartTimeGPSCorrection(utl::TimeInterval(-12.5));
      rec.SetRecoveredSignal(99.5, 1.5);
      rec.SetCorrectedRiseTime(260.5, 13.5);
      rec.SetRiseTimeRejectionCode(StationConstants::eLowSignal);
    }

    void
    ExpectSameSimData(const StationSimData& a, const StationSimData& b, const Expected& what)
    {
      // Only the source goes through Whole. If the copy still had a fraction, the comparison would
      // fail.
      EXPECT_EQ(Whole(a.GetPlaneFrontTime()), b.GetPlaneFrontTime());
      EXPECT_EQ(a.IsInsideMinRadius(), b.IsInsideMinRadius());
      EXPECT_EQ(a.GetNumberOfMuons(), b.GetNumberOfMuons());
      EXPECT_EQ(a.GetSimulatorSignature(), b.GetSimulatorSignature());

      // Pointers to the particles are collected, so that the two sides can be compared by index
      // without copying particles.
      const std::vector<const utl::Particle*> pa = [&a] {
        std::vector<const utl::Particle*> v;
        for (auto it = a.ParticlesBegin(); it != a.ParticlesEnd(); ++it)
          v.push_back(&*it);
        return v;
      }();
      std::vector<const utl::Particle*> pb;
      for (auto it = b.ParticlesBegin(); it != b.ParticlesEnd(); ++it)
        pb.push_back(&*it);
      // With particles switched off the copy must hold none, although the source has two; it is
      // not enough to leave them uncompared.
      if (!what.fWithParticles)
        EXPECT_TRUE(pb.empty());
      else {
        // The loop below indexes both vectors by the length of the first, so the sizes must agree.
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t i = 0; i < pa.size(); ++i)
          ExpectSameParticle(*pa[i], *pb[i]);
      }

      std::vector<utl::TimeStamp> ta;
      for (auto it = a.TriggerTimesBegin(); it != a.TriggerTimesEnd(); ++it)
        ta.push_back(Whole(*it));
      const std::vector<utl::TimeStamp> tb(b.TriggerTimesBegin(), b.TriggerTimesEnd());
      // Must hold before the loop, which takes tb[i] for each trigger time of the source.
      ASSERT_EQ(ta, tb);
      std::size_t i = 0;
      // The source is asked with its own time, fraction included, because that is its key; the
      // copy is asked with the whole time it came back with. The index i keeps the two in step.
      for (auto it = a.TriggerTimesBegin(); it != a.TriggerTimesEnd(); ++it, ++i) {
        const StationTriggerData& x = a.GetTriggerData(*it);
        const StationTriggerData& y = b.GetTriggerData(tb[i]);
        EXPECT_EQ(x.GetOffset(), y.GetOffset());
        EXPECT_EQ(x.GetWindowSize(), y.GetWindowSize());
        EXPECT_EQ(x.GetErrorCode(), y.GetErrorCode());
        EXPECT_EQ(x.GetPLDTrigger(), y.GetPLDTrigger());
        const StationGPSData& g = a.GetGPSData(*it);
        const StationGPSData& h = b.GetGPSData(tb[i]);
        EXPECT_EQ(g.GetSecond(), h.GetSecond());
        EXPECT_EQ(g.GetTick(), h.GetTick());
        EXPECT_EQ(g.GetTickFall(), h.GetTickFall());
        EXPECT_EQ(g.GetOffset(), h.GetOffset());
        EXPECT_EQ(g.GetCurrent100(), h.GetCurrent100());
        EXPECT_EQ(g.GetNext100(), h.GetNext100());
        EXPECT_EQ(g.GetCurrent40(), h.GetCurrent40());
        EXPECT_EQ(g.GetNext40(), h.GetNext40());
        EXPECT_EQ(g.GetPreviousST(), h.GetPreviousST());
        EXPECT_EQ(g.GetCurrentST(), h.GetCurrentST());
        EXPECT_EQ(g.GetNextST(), h.GetNextST());
        EXPECT_EQ(g.GetCorrectedNanosecond(), h.GetCorrectedNanosecond());
      }
    }

    // The stored members are doubles or integers, so the values must come back exactly. The signal
    // start time is the exception and is compared after Whole.
    void
    ExpectSameRecData(const StationRecData& a, const StationRecData& b)
    {
      EXPECT_EQ(a.GetTotalSignal(), b.GetTotalSignal());
      EXPECT_EQ(a.GetTotalSignalError(), b.GetTotalSignalError());
      EXPECT_EQ(a.GetSPDistance(), b.GetSPDistance());
      EXPECT_EQ(a.GetSPDistanceError(), b.GetSPDistanceError());
      EXPECT_EQ(a.GetAzimuthShowerPlane(), b.GetAzimuthShowerPlane());
      EXPECT_EQ(a.GetPeakAmplitude(), b.GetPeakAmplitude());
      EXPECT_EQ(a.GetAreaOverPeak(), b.GetAreaOverPeak());
      EXPECT_EQ(a.GetShapeParameter(), b.GetShapeParameter());
      EXPECT_EQ(a.GetShapeParameterRMS(), b.GetShapeParameterRMS());
      EXPECT_EQ(a.GetRiseTime(), b.GetRiseTime());
      EXPECT_EQ(a.GetRiseTimeRMS(), b.GetRiseTimeRMS());
      EXPECT_EQ(a.GetFallTime(), b.GetFallTime());
      EXPECT_EQ(a.GetFallTimeRMS(), b.GetFallTimeRMS());
      EXPECT_EQ(a.GetT50(), b.GetT50());
      EXPECT_EQ(a.GetT50RMS(), b.GetT50RMS());
      EXPECT_EQ(a.GetResidual(), b.GetResidual());
      EXPECT_EQ(a.GetLDFResidual(), b.GetLDFResidual());
      EXPECT_EQ(a.GetSignalStartSlot(), b.GetSignalStartSlot());
      EXPECT_EQ(a.GetSignalEndSlot(), b.GetSignalEndSlot());
      EXPECT_EQ(a.GetMuonComponent(), b.GetMuonComponent());
      EXPECT_EQ(Whole(a.GetSignalStartTime()), b.GetSignalStartTime());
      EXPECT_EQ(a.GetStartTimeGPSCorrection().GetInterval(), b.GetStartTimeGPSCorrection().GetInterval());
      EXPECT_EQ(a.GetRecoveredSignal(), b.GetRecoveredSignal());
      EXPECT_EQ(a.GetRecoveredSignalError(), b.GetRecoveredSignalError());
      EXPECT_EQ(a.GetCorrectedRiseTime(), b.GetCorrectedRiseTime());
      EXPECT_EQ(a.GetCorrectedRiseTimeError(), b.GetCorrectedRiseTimeError());
      EXPECT_EQ(a.GetRiseTimeRejectionCode(), b.GetRiseTimeRejectionCode());
    }

    void
    ExpectSamePMTSimData(const PMTSimData& a, const PMTSimData& b, const Expected& what)
    {
      // When the switch is off, the copy must have no photo-electron distributions at all. The
      // other distributions and the traces below are expected in either case.
      if (what.fWithPETimeDistributions)
        ExpectSameDistributions(a.PETimeDistributionsBegin(), a.PETimeDistributionsEnd(),
                                b.PETimeDistributionsBegin(), b.PETimeDistributionsEnd());
      else
        EXPECT_FALSE(b.PETimeDistributionsBegin() != b.PETimeDistributionsEnd());
      ExpectSameDistributions(a.BaseSignalsBegin(), a.BaseSignalsEnd(), b.BaseSignalsBegin(), b.BaseSignalsEnd());
      ExpectSameDistributions(a.FilterSignalsBegin(), a.FilterSignalsEnd(),
                              b.FilterSignalsBegin(), b.FilterSignalsEnd());
      for (const PMTConstants::PMTGain gain : kGains) {
        ExpectSameDistributions(a.FADCTracesBegin(gain), a.FADCTracesEnd(gain),
                                b.FADCTracesBegin(gain), b.FADCTracesEnd(gain));
        ExpectSameDistributions(a.FADCTracesDBegin(gain), a.FADCTracesDEnd(gain),
                                b.FADCTracesDBegin(gain), b.FADCTracesDEnd(gain));
      }

      std::vector<utl::TimeStamp> ta;
      for (auto it = a.TriggerTimesBegin(); it != a.TriggerTimesEnd(); ++it)
        ta.push_back(Whole(*it));
      const std::vector<utl::TimeStamp> tb(b.TriggerTimesBegin(), b.TriggerTimesEnd());
      ASSERT_EQ(ta, tb);
      std::size_t i = 0;
      // Triggered traces are kept by time, gain and component. As in ExpectSameSimData, the source
      // is looked up by its original time and the copy by the whole one, so ta and tb must have
      // matched first.
      for (auto it = a.TriggerTimesBegin(); it != a.TriggerTimesEnd(); ++it, ++i)
        for (const PMTConstants::PMTGain gain : kGains) {
          ExpectSameTraces(a.FADCTriggeredTracesBegin(*it, gain), a.FADCTriggeredTracesEnd(*it, gain),
                           b.FADCTriggeredTracesBegin(tb[i], gain), b.FADCTriggeredTracesEnd(tb[i], gain));
          ExpectSameTraces(a.FADCTriggeredTracesDBegin(*it, gain), a.FADCTriggeredTracesDEnd(*it, gain),
                           b.FADCTriggeredTracesDBegin(tb[i], gain), b.FADCTriggeredTracesDEnd(tb[i], gain));
        }
    }

    void
    ExpectSamePMTRecData(const PMTRecData& a, const PMTRecData& b)
    {
      EXPECT_EQ(a.GetRiseTime(), b.GetRiseTime());
      EXPECT_EQ(a.GetRiseTimeRMS(), b.GetRiseTimeRMS());
      EXPECT_EQ(a.GetFallTime(), b.GetFallTime());
      EXPECT_EQ(a.GetFallTimeRMS(), b.GetFallTimeRMS());
      EXPECT_EQ(a.GetT50(), b.GetT50());
      EXPECT_EQ(a.GetVEMPeak(), b.GetVEMPeak());
      EXPECT_EQ(a.GetVEMPeakError(), b.GetVEMPeakError());
      EXPECT_EQ(a.IsVEMPeakFromHistogram(), b.IsVEMPeakFromHistogram());
      EXPECT_EQ(a.GetVEMCharge(), b.GetVEMCharge());
      EXPECT_EQ(a.GetVEMChargeError(), b.GetVEMChargeError());
      EXPECT_EQ(a.IsVEMChargeFromHistogram(), b.IsVEMChargeFromHistogram());
      EXPECT_EQ(a.GetAreaOverPeak(), b.GetAreaOverPeak());
      EXPECT_EQ(a.GetTotalCharge(), b.GetTotalCharge());
      EXPECT_EQ(a.GetTotalChargeError(), b.GetTotalChargeError());
      EXPECT_EQ(a.GetPeakAmplitude(), b.GetPeakAmplitude());
      EXPECT_EQ(a.GetShapeParameter(), b.GetShapeParameter());
      EXPECT_EQ(a.GetMuonChargeSlope(), b.GetMuonChargeSlope());
      EXPECT_EQ(a.GetMuonPulseDecayTime(), b.GetMuonPulseDecayTime());
      EXPECT_EQ(a.GetMuonPulseDecayTimeError(), b.GetMuonPulseDecayTimeError());
      EXPECT_EQ(a.GetDynodeAnodeRatio(), b.GetDynodeAnodeRatio());
      // The traces come last and are matched by label; a wrong set of components ends that helper
      // but not the checks already made above.
      ExpectSameTraces(a.VEMTracesBegin(), a.VEMTracesEnd(), b.VEMTracesBegin(), b.VEMTracesEnd());
    }

    void
    ExpectSamePMTCalibData(const PMTCalibData& a, const PMTCalibData& b)
    {
      EXPECT_EQ(a.GetRate(), b.GetRate());
      EXPECT_EQ(a.GetVEMPeak(), b.GetVEMPeak());
      EXPECT_EQ(a.GetVEMCharge(), b.GetVEMCharge());
      // Baseline and its RMS exist per gain, and FillPMT gives the two gains different numbers, so
      // exchanged gains are noticed.
      for (const PMTConstants::PMTGain gain : kGains) {
        EXPECT_EQ(a.GetBaseline(gain), b.GetBaseline(gain));
        EXPECT_EQ(a.GetBaselineRMS(gain), b.GetBaselineRMS(gain));
      }
      EXPECT_EQ(a.GetDynodeAnodeRatio(), b.GetDynodeAnodeRatio());
      EXPECT_EQ(a.GetDynodeAnodeRMS(), b.GetDynodeAnodeRMS());
      EXPECT_EQ(a.GetDynodeAnodeDelay(), b.GetDynodeAnodeDelay());
      EXPECT_EQ(a.GetDynodeAnodeDelayRMS(), b.GetDynodeAnodeDelayRMS());
      EXPECT_EQ(a.GetDynodeAnodeDelayChi2(), b.GetDynodeAnodeDelayChi2());
      EXPECT_EQ(a.GetEvolution(), b.GetEvolution());
      EXPECT_EQ(a.GetNumberTDA(), b.GetNumberTDA());
      EXPECT_EQ(a.IsTubeOk(), b.IsTubeOk());
      EXPECT_EQ(a.IsLowGainOk(), b.IsLowGainOk());
      // The histograms are compared as vectors, length included, and their offsets separately.
      EXPECT_EQ(a.GetMuonChargeHisto(), b.GetMuonChargeHisto());
      EXPECT_EQ(a.GetMuonChargeHistoOffset(), b.GetMuonChargeHistoOffset());
      EXPECT_EQ(a.GetMuonBaseHisto(), b.GetMuonBaseHisto());
      EXPECT_EQ(a.GetMuonBaseHistoOffset(), b.GetMuonBaseHistoOffset());
      EXPECT_EQ(a.GetMuonPeakHisto(), b.GetMuonPeakHisto());
      EXPECT_EQ(a.GetMuonPeakHistoOffset(), b.GetMuonPeakHistoOffset());
      EXPECT_EQ(a.GetMuonShapeHisto(), b.GetMuonShapeHisto());
      // the calibration state is not kept
      EXPECT_EQ(PMTCalibData().GetCalibrationState(), b.GetCalibrationState());
    }

  }


  // Gives the time as it is expected after storage: the nanoseconds are cut down to an integer, as
  // the records hold seconds and nanoseconds in unsigned integers. A time of 12.7 ns becomes 12,
  // and 999.9 becomes 999, not 1000, so the second never changes.
  utl::TimeStamp
  Whole(const utl::TimeStamp& t)
  {
    return utl::TimeStamp(int(t.GetGPSSecond()), std::floor(t.GetGPSNanoSecond()));
  }


  // Fills one tube with all the parts that ExpectStoredPMT looks at. A Make call comes before the
  // matching Get, because the Get hands out the part that Make created.
  void
  FillPMT(PMT& pmt, const int seed)
  {
    for (const StationConstants::SignalComponent c : { eTotal, eMuon })
      pmt.MakeFADCTrace(c);
    // Gain and component both enter the seed, and the D traces use another factor and an extra 1,
    // so a trace stored under the wrong gain, component or kind would generally have other
    // contents.
    for (const PMTConstants::PMTGain gain : kGains)
      for (const StationConstants::SignalComponent c : { eTotal, eMuon }) {
        FillTrace(pmt.GetFADCTrace(gain, c), seed + 3 * gain + c);
        FillTrace(pmt.GetFADCTraceD(gain, c), seed + 5 * gain + c + 1);
      }

    pmt.MakeSimData();
    PMTSimData& sim = pmt.GetSimData();
    // The distributions use total and electron, while the traces above use total and muon, so
    // labels taken from the wrong container would show up in the label check.
    for (const StationConstants::SignalComponent c : { eTotal, eElectron }) {
      sim.MakePETimeDistribution(c);
      FillDistribution(sim.GetPETimeDistribution(c), seed + c);
      sim.MakeBaseSignal(c);
      FillDistribution(sim.GetBaseSignal(c), seed + c + 1);
      sim.MakeFilterSignal(c);
      FillDistribution(sim.GetFilterSignal(c), seed + c + 2);
      sim.MakeFADCTrace(c);
      for (const PMTConstants::PMTGain gain : kGains) {
        // The added constants 0, 1, 2, 3 and 5 shift the seed from one kind of distribution to the
        // next, so that neighbouring members are not filled alike.
        FillDistribution(sim.GetFADCTrace(gain, c), seed + c + 3 + gain);
        FillDistribution(sim.GetFADCTraceD(gain, c), seed + c + 5 + gain);
      }
    }
    for (int k = 0; k < 2; ++k) {
      // The two times are 0.25 and 1000.25 ns, which become 0 and 1000 after storage and remain
      // separate keys.
      const utl::TimeStamp t(1000000000 + seed, 1000 * k + 0.25);
      for (const StationConstants::SignalComponent c : { eTotal, eMuon }) {
        sim.MakeFADCTrace(t, c);
        for (const PMTConstants::PMTGain gain : kGains) {
          FillTrace(sim.GetFADCTrace(t, gain, c), seed + k + c + gain);
          FillTrace(sim.GetFADCTraceD(t, gain, c), seed + k + c + gain + 1);
        }
      }
    }

    pmt.MakeRecData();
    PMTRecData& rec = pmt.GetRecData();
    rec.SetRiseTime(10.5 + seed, 1.5);
    rec.SetFallTime(20.5, 2.5);
    rec.SetT50(30.5);
    rec.SetVEMPeak(50.5, 0.5);
    rec.SetVEMPeakFromHistogram(true);
    rec.SetVEMCharge(180.5, 3.5);
    // The tube seeds differ from the station seed by multiples of 100, so the parity is that of
    // the station: true for seeds 1 and 3, false for seed 2. Both values of the flag pass through
    // storage.
    rec.SetVEMChargeFromHistogram(seed % 2);
    rec.SetAreaOverPeak(3.25);
    rec.SetTotalCharge(5000.5, 70.25);
    rec.SetPeakAmplitude(400.5);
    rec.SetShapeParameter(1.125);
    rec.SetMuonChargeSlope(-0.0625);
    rec.SetMuonPulseDecayTime(60.5, 4.5);
    rec.SetDynodeAnodeRatio(32.5);
    for (const StationConstants::SignalComponent c : { eTotal, eMuon }) {
      rec.MakeVEMTrace(c);
      FillTrace(rec.GetVEMTrace(c), seed + 11 + c);
    }

    pmt.MakeCalibData();
    PMTCalibData& calib = pmt.GetCalibData();
    calib.SetRate(2.5);
    calib.SetVEMPeak(51.5);
    calib.SetVEMCharge(181.5);
    // The high-gain and low-gain numbers differ, to tell the pairs of stored baseline members
    // apart.
    calib.SetBaseline(50.25, 0.5, PMTConstants::eHighGain);
    calib.SetBaseline(49.75, 0.75, PMTConstants::eLowGain);
    calib.SetDynodeAnodeRatio(31.5, 0.25);
    calib.SetDynodeAnodeDelay(1.5, 0.125);
    calib.SetDynodeAnodeDelayChi2(0.875);
    calib.SetEvolution(7);
    calib.SetNumberTDA(3 + seed);
    calib.SetIsTubeOk(true);
    calib.SetIsLowGainOk(seed % 2);
    // The four histograms differ in length and content, and one offset is negative, so swapped
    // histograms or a lost sign do not go unnoticed. The shape histogram has no offset.
    calib.SetMuonChargeHisto({ 1, 5, 9, seed }, 20);
    calib.SetMuonBaseHisto({ 0, 2 }, 45);
    calib.SetMuonPeakHisto({ 7, 7, 7, 8, 9 }, -3);
    calib.SetMuonShapeHisto({ 100, 90, 80 });
    // Not expected back: ExpectSamePMTCalibData compares the state of the copy with that of a
    // newly made PMTCalibData.
    calib.SetCalibrationState(PMTConstants::eHistograms);

    pmt.MakeQuality();
    pmt.GetQuality().SetVersion(3);
    pmt.GetQuality().SetIsTubeOk(true);
    pmt.GetQuality().SetHasAnode(false);
    pmt.GetQuality().SetIsRaining(true);
  }


  // Fills the tubes and the station's own parts from one seed. The station seeds are small and the
  // tube seeds lie 100 apart, so tubes of different stations do not share a seed; the tube with id
  // 2 in the station with seed 1 gets 201.
  void
  FillStation(Station& station, const int seed)
  {
    // The tube ids start at GetFirstPMTId(), which need not be 0, so the upper limit is the first
    // id plus the count.
    for (unsigned int id = sdet::Station::GetFirstPMTId();
         id < sdet::Station::GetFirstPMTId() + sdet::Station::GetNPMTs(); ++id)
      FillPMT(station.GetPMT(id), seed + 100 * id);

    station.MakeSimData();
    FillSimData(station.GetSimData(), seed);
    station.MakeRecData();
    FillRecData(station.GetRecData(), seed);

    station.MakeCalibData();
    StationCalibData& calib = station.GetCalibData();
    calib.SetVersion(262 + seed);
    calib.SetStartSecond(1000000000);
    calib.SetEndSecond(1000000060);
    calib.SetNT1(4000);
    calib.SetNT2(20);
    calib.SetNTot(2);
    calib.SetNTubesOk(3);
    calib.SetMuonChargeHisto({ 3, 1, 4, 1, 5, 9, 2, 6 }, 12 + seed);

    station.MakeTriggerData();
    station.GetTriggerData().SetOffset(5 + seed);
    station.GetTriggerData().SetWindowSize(30);
    station.GetTriggerData().SetErrorCode(seed % 3);
    station.GetTriggerData().SetPLDTrigger(StationTriggerData::ePLDLatchThreshold);

    station.MakeGPSData();
    // Four of the GPS values are set, the same four that ExpectStoredStation compares. The full
    // set of GPS members is tested through the trigger times in FillSimData.
    station.GetGPSData().SetSecond(1000000000 + seed);
    station.GetGPSData().SetTick(77);
    station.GetGPSData().SetOffset(-3);
    station.GetGPSData().SetCorrectedNanosecond(12345);

    // Comes back as 3000 ns.
    station.SetTraceStartTime(utl::TimeStamp(1000000000 + seed, 3000.6));
    for (const StationConstants::SignalComponent c : { eTotal, eMuon, eElectron }) {
      station.MakeVEMTrace(c);
      FillTrace(station.GetVEMTrace(c), seed + c);
    }
    // All stations are first marked rejected with two reasons combined by a bitwise or. The
    // branches below then mark seed 1 as candidate and seed 2 as silent, while seed 3 gets no
    // further call, so the three stations of an event cover the three cases.
    station.SetRejected(StationConstants::eOffGrid | StationConstants::eLonely);
    if (seed % 3 == 1)
      station.SetCandidate();
    else if (seed % 3 == 2)
      station.SetSilent();
    // High-gain saturation is true for seeds 1 and 3 and false for seed 2, while low gain is
    // always true. An exchange of the two flags can therefore only be seen in station 101.
    station.SetHighGainSaturation(seed % 2);
    station.SetLowGainSaturation(true);
    station.SetT2Life(seed);
  }


  // Fills an event for a storage test and also sets parts that storage drops, so that their
  // absence in the copy means something.
  void
  FillSEvent(SEvent& event)
  {
    event.GetHeader().SetId(4711);
    // 12.7 ns here and 999.9 ns for the trigger come back as 12 and 999.
    event.GetHeader().SetTime(utl::TimeStamp(1000000000, 12.7));
    event.MakeTrigger();
    EventTrigger& trigger = event.GetTrigger();
    trigger.SetId(88);
    trigger.SetPreviousId(87);
    trigger.SetNumberOfStations(3);
    trigger.SetTime(utl::TimeStamp(1000000000, 999.9));
    trigger.SetSender("CDAS");
    trigger.SetAlgorithm("3T2");
    trigger.SetSDPAngle(0.25);
    event.MakeMeteo();
    // The lists have different lengths, and the fractions are exact in binary, so float equality
    // is reliable. The empty list at the end must come back empty.
    event.GetMeteo().SetPressures({ 850.5f, 851.25f });
    event.GetMeteo().SetTemperatures({ 12.5f });
    event.GetMeteo().SetHumidities({ 40.f, 41.f, 42.f });
    event.GetMeteo().SetDayPressures({ 849.f });
    event.GetMeteo().SetDayTemperatures({ 10.f, 11.f });
    event.GetMeteo().SetDayHumidities({});
    // The seed counts stations and does not depend on their ids, which is why the order of
    // kStationIds decides what each station holds.
    int seed = 1;
    for (const int id : kStationIds) {
      event.MakeStation(id);
      FillStation(event.GetStation(id), seed++);
    }
    // The count and the simulation data made next do not survive storage: ExpectStoredEvent wants
    // 0 and no simulation data in the copy.
    event.SetNumberOfErrorZeroStations(2);
    event.MakeSimData();
  }


  void
  ExpectStoredPMT(const PMT& a, const PMT& b, const Expected& what)
  {
    for (const PMTConstants::PMTGain gain : kGains) {
      ExpectSameTraces(a.FADCTracesBegin(gain), a.FADCTracesEnd(gain), b.FADCTracesBegin(gain), b.FADCTracesEnd(gain));
      ExpectSameTraces(a.FADCTracesDBegin(gain), a.FADCTracesDEnd(gain),
                       b.FADCTracesDBegin(gain), b.FADCTracesDEnd(gain));
    }
    // For each optional part, presence is asserted before the contents are read, since both sides
    // are dereferenced. A failing ASSERT leaves this function only; the caller goes on with the
    // next tube.
    ASSERT_EQ(a.HasSimData(), b.HasSimData());
    if (a.HasSimData())
      ExpectSamePMTSimData(a.GetSimData(), b.GetSimData(), what);
    ASSERT_EQ(a.HasRecData(), b.HasRecData());
    if (a.HasRecData())
      ExpectSamePMTRecData(a.GetRecData(), b.GetRecData());
    ASSERT_EQ(a.HasCalibData(), b.HasCalibData());
    if (a.HasCalibData())
      ExpectSamePMTCalibData(a.GetCalibData(), b.GetCalibData());
    ASSERT_EQ(a.HasQuality(), b.HasQuality());
    if (a.HasQuality()) {
      EXPECT_EQ(a.GetQuality().GetVersion(), b.GetQuality().GetVersion());
      EXPECT_EQ(a.GetQuality().IsTubeOk(), b.GetQuality().IsTubeOk());
      EXPECT_EQ(a.GetQuality().HasAnode(), b.GetQuality().HasAnode());
      EXPECT_EQ(a.GetQuality().IsRaining(), b.GetQuality().IsRaining());
    }
  }


  void
  ExpectStoredStation(const Station& a, const Station& b, const Expected& what)
  {
    EXPECT_EQ(a.GetId(), b.GetId());
    for (unsigned int id = sdet::Station::GetFirstPMTId();
         id < sdet::Station::GetFirstPMTId() + sdet::Station::GetNPMTs(); ++id) {
      // Adds the tube to the trace. Below ExpectStoredEvent the station is named as well, so a
      // failure deep in a helper can be placed.
      SCOPED_TRACE("PMT " + std::to_string(id));
      ExpectStoredPMT(a.GetPMT(id), b.GetPMT(id), what);
    }

    ASSERT_EQ(a.HasSimData(), b.HasSimData());
    if (a.HasSimData())
      ExpectSameSimData(a.GetSimData(), b.GetSimData(), what);
    ASSERT_EQ(a.HasRecData(), b.HasRecData());
    if (a.HasRecData())
      ExpectSameRecData(a.GetRecData(), b.GetRecData());
    ASSERT_EQ(a.HasCalibData(), b.HasCalibData());
    if (a.HasCalibData()) {
      const StationCalibData& x = a.GetCalibData();
      const StationCalibData& y = b.GetCalibData();
      EXPECT_EQ(x.GetVersion(), y.GetVersion());
      EXPECT_EQ(x.GetStartSecond(), y.GetStartSecond());
      EXPECT_EQ(x.GetEndSecond(), y.GetEndSecond());
      EXPECT_EQ(x.GetNT1(), y.GetNT1());
      EXPECT_EQ(x.GetNT2(), y.GetNT2());
      EXPECT_EQ(x.GetNTot(), y.GetNTot());
      EXPECT_EQ(x.GetNTubesOk(), y.GetNTubesOk());
      EXPECT_EQ(x.GetMuonChargeHisto(), y.GetMuonChargeHisto());
      EXPECT_EQ(x.GetMuonChargeHistoOffset(), y.GetMuonChargeHistoOffset());
    }
    ASSERT_EQ(a.HasTriggerData(), b.HasTriggerData());
    if (a.HasTriggerData()) {
      EXPECT_EQ(a.GetTriggerData().GetOffset(), b.GetTriggerData().GetOffset());
      EXPECT_EQ(a.GetTriggerData().GetWindowSize(), b.GetTriggerData().GetWindowSize());
      EXPECT_EQ(a.GetTriggerData().GetErrorCode(), b.GetTriggerData().GetErrorCode());
      EXPECT_EQ(a.GetTriggerData().GetPLDTrigger(), b.GetTriggerData().GetPLDTrigger());
    }
    ASSERT_EQ(a.HasGPSData(), b.HasGPSData());
    if (a.HasGPSData()) {
      EXPECT_EQ(a.GetGPSData().GetSecond(), b.GetGPSData().GetSecond());
      EXPECT_EQ(a.GetGPSData().GetTick(), b.GetGPSData().GetTick());
      EXPECT_EQ(a.GetGPSData().GetOffset(), b.GetGPSData().GetOffset());
      EXPECT_EQ(a.GetGPSData().GetCorrectedNanosecond(), b.GetGPSData().GetCorrectedNanosecond());
    }

    // The start time of the trace is cut like the other times; the traces after it are compared
    // bin by bin.
    EXPECT_EQ(Whole(a.GetTraceStartTime()), b.GetTraceStartTime());
    ExpectSameTraces(a.VEMTracesBegin(), a.VEMTracesEnd(), b.VEMTracesBegin(), b.VEMTracesEnd());
    EXPECT_EQ(a.IsCandidate(), b.IsCandidate());
    EXPECT_EQ(a.IsRejected(), b.IsRejected());
    EXPECT_EQ(a.IsSilent(), b.IsSilent());
    // The status word is compared besides the three flags, since it carries the combined rejection
    // reasons that IsRejected() alone does not show.
    EXPECT_EQ(a.GetRejectionStatus(), b.GetRejectionStatus());
    EXPECT_EQ(a.IsLowGainSaturation(), b.IsLowGainSaturation());
    EXPECT_EQ(a.IsHighGainSaturation(), b.IsHighGainSaturation());
    EXPECT_EQ(a.GetT2Life(), b.GetT2Life());
  }


  // The entry point of the comparison. The source must be the first argument: Whole is applied to
  // its times, and the checks for dropped parts look at the copy.
  void
  ExpectStoredEvent(const SEvent& a, const SEvent& b, const Expected& what)
  {
    EXPECT_EQ(a.GetHeader().GetId(), b.GetHeader().GetId());
    EXPECT_EQ(Whole(a.GetHeader().GetTime()), b.GetHeader().GetTime());

    // If one side has a trigger and the other has none, the function ends here and the stations
    // are not compared.
    ASSERT_EQ(a.HasTrigger(), b.HasTrigger());
    if (a.HasTrigger()) {
      const EventTrigger& x = a.GetTrigger();
      const EventTrigger& y = b.GetTrigger();
      EXPECT_EQ(x.GetId(), y.GetId());
      EXPECT_EQ(x.GetPreviousId(), y.GetPreviousId());
      EXPECT_EQ(x.GetNumberOfStations(), y.GetNumberOfStations());
      EXPECT_EQ(Whole(x.GetTime()), y.GetTime());
      EXPECT_EQ(x.GetSender(), y.GetSender());
      EXPECT_EQ(x.GetAlgorithm(), y.GetAlgorithm());
      EXPECT_EQ(x.GetSDPAngle(), y.GetSDPAngle());
    }
    ASSERT_EQ(a.HasMeteo(), b.HasMeteo());
    if (a.HasMeteo()) {
      EXPECT_EQ(a.GetMeteo().GetPressures(), b.GetMeteo().GetPressures());
      EXPECT_EQ(a.GetMeteo().GetTemperatures(), b.GetMeteo().GetTemperatures());
      EXPECT_EQ(a.GetMeteo().GetHumidities(), b.GetMeteo().GetHumidities());
      EXPECT_EQ(a.GetMeteo().GetDayPressures(), b.GetMeteo().GetDayPressures());
      EXPECT_EQ(a.GetMeteo().GetDayTemperatures(), b.GetMeteo().GetDayTemperatures());
      EXPECT_EQ(a.GetMeteo().GetDayHumidities(), b.GetMeteo().GetDayHumidities());
    }

    // neither simulation data, error-zero count nor quality cuts are kept
    EXPECT_FALSE(b.HasSimData());
    EXPECT_EQ(0, b.GetNumberOfErrorZeroStations());
    EXPECT_FALSE(b.HasQualityCuts());

    std::vector<int> idsA, idsB;
    for (auto it = a.StationsBegin(); it != a.StationsEnd(); ++it)
      idsA.push_back(it->GetId());
    for (auto it = b.StationsBegin(); it != b.StationsEnd(); ++it)
      idsB.push_back(it->GetId());
    // The ids are gathered in vectors and not in sets, so the order of the stations has to be the
    // same too. The loop below can then look up each id in both events.
    ASSERT_EQ(idsA, idsB);
    for (const int id : idsA) {
      SCOPED_TRACE("station " + std::to_string(id));
      ExpectStoredStation(a.GetStation(id), b.GetStation(id), what);
    }
  }

}
