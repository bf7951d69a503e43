/*
 * Builds a fluorescence-detector event filled with recognisable values and checks, through gtest
 * expectations, that a second event carries the same content. BuildFullEvent works down from the
 * event to eyes, telescopes, pixels and channels, making each part before filling it.
 * ExpectSameFEvent descends the same tree: each level compares its own values, then finds the
 * children of the expected event by id in the actual one. Differences are reported as gtest
 * failures, not returned to the caller. The shower-plane direction uses the site coordinate system
 * of det::Detector, which must be available for building and for comparing.
 */
#include "FdEventBuilder.h"

#include <utl/AxialVector.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/Trace.h>

#include <det/Detector.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace fevt;

namespace fdtest {

  namespace {

    // The bins rise by one from `first`, so a lost, shifted or reordered bin changes the content:
    // MakeTrace<double>(4, 100, 2.0) holds 2, 3, 4, 5 with start 1 and stop 4. The cast back to T
    // matters for char, where first + i is computed as int.
    template<typename T>
    utl::Trace<T>
    MakeTrace(const int n, const double binning, const T first)
    {
      utl::Trace<T> trace(n, binning, 0);
      for (int i = 0; i < n; ++i)
        trace.Begin()[i] = T(first + i);
      // Traces of more than one bin start at 1, so that a start replaced by 0 on the way is
      // noticed. A single bin keeps start 0, which is its only index.
      trace.SetStart(n > 1 ? 1 : 0);
      trace.SetStop(n);
      return trace;
    }


    // Copying both ranges into vectors lets one expectation cover the length and the bins, and
    // gtest can print both contents. Equality is exact for floating-point bins too, so nothing may
    // be rounded between the two events.
    template<typename T>
    void
    ExpectSameTrace(const utl::Trace<T>& expected, const utl::Trace<T>& actual)
    {
      EXPECT_EQ(std::vector<T>(expected.Begin(), expected.End()), std::vector<T>(actual.Begin(), actual.End()));
      EXPECT_EQ(expected.GetBinning(), actual.GetBinning());
      EXPECT_EQ(expected.GetStart(), actual.GetStart());
      EXPECT_EQ(expected.GetStop(), actual.GetStop());
    }


    // Only the third array follows `scale`: 10 gives 10, 20, 30 and 2 gives 2, 4, 6. The two
    // tables of one event therefore differ, and a table stored under the wrong light source is
    // detected.
    utl::TabulatedFunctionErrors
    MakeTable(const double scale)
    {
      return utl::TabulatedFunctionErrors({ 1, 2, 3 }, { 0.1, 0.1, 0.2 }, { scale, 2 * scale, 3 * scale },
                                          { 0.5, 0.6, 0.7 });
    }


    // The four arrays are compared separately and exactly, so errors exchanged between x and y
    // fail as well as changed values.
    void
    ExpectSameTable(const utl::TabulatedFunctionErrors& expected, const utl::TabulatedFunctionErrors& actual)
    {
      EXPECT_EQ(std::vector<double>(expected.XBegin(), expected.XEnd()),
                std::vector<double>(actual.XBegin(), actual.XEnd()));
      EXPECT_EQ(std::vector<double>(expected.YBegin(), expected.YEnd()),
                std::vector<double>(actual.YBegin(), actual.YEnd()));
      EXPECT_EQ(std::vector<double>(expected.XErrBegin(), expected.XErrEnd()),
                std::vector<double>(actual.XErrBegin(), actual.XErrEnd()));
      EXPECT_EQ(std::vector<double>(expected.YErrBegin(), expected.YErrEnd()),
                std::vector<double>(actual.YErrBegin(), actual.YErrEnd()));
    }


    // Keeps the iteration order, so comparing two results checks the number, the values and the
    // order of the labels. Callers then use the list to fetch the parts one by one, which is why
    // they first assert that both sides have the same labels.
    template<class Iterator>
    std::vector<int>
    LabelsOf(Iterator begin, const Iterator end)
    {
      std::vector<int> labels;
      for (; begin != end; ++begin)
        labels.push_back(begin->GetLabel());
      return labels;
    }


    // The values are chosen to differ from each other: with seed 1 the seeded scalars run from
    // 1.01 to 1.15 in steps of 0.01, the degrees of freedom are 7, 11 and 13, and the axis
    // correlations are 1 to 10. Two fields mixed up during a copy thus give a mismatch instead of
    // passing by chance.
    void
    FillGeometry(GeometryFitData& fit, const double seed)
    {
      // Only x depends on the seed; seed 1 gives (0.1, 0.2, 0.97). The components refer to the
      // site system, the same one in which ExpectSameGeometry reads them back.
      fit.SetSDP(utl::AxialVector(0.1 * seed, 0.2, 0.97, det::Detector::GetInstance().GetSiteCoordinateSystem()));
      fit.SetSDPThetaError(seed + 0.01);
      fit.SetSDPPhiError(seed + 0.02);
      fit.SetSDPCorrThetaPhi(seed + 0.03);
      fit.SetSDPFitChiSquare(seed + 0.04, 7);
      fit.SetTZero(seed + 0.05, seed + 0.06);
      fit.SetChiZero(seed + 0.07, seed + 0.08);
      fit.SetRp(seed + 0.09, seed + 0.10);
      fit.SetTimeFitCorrelations(seed + 0.11, seed + 0.12, seed + 0.13);
      fit.SetTimeFitChiSquare(seed + 0.14, 11);
      fit.SetAxisFitCorrelations(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
      fit.SetAxisFitChiSquare(seed + 0.15, 13);
    }


    // The direction components get a tolerance of 1e-12 for rounding in the vector's coordinates.
    // The remaining numbers are plain stored values and must be equal exactly.
    void
    ExpectSameGeometry(const GeometryFitData& expected, const GeometryFitData& actual)
    {
      const utl::CoordinateSystemPtr site = det::Detector::GetInstance().GetSiteCoordinateSystem();
      EXPECT_NEAR(expected.GetSDP().GetX(site), actual.GetSDP().GetX(site), 1e-12);
      EXPECT_NEAR(expected.GetSDP().GetY(site), actual.GetSDP().GetY(site), 1e-12);
      EXPECT_NEAR(expected.GetSDP().GetZ(site), actual.GetSDP().GetZ(site), 1e-12);
      EXPECT_EQ(expected.GetSDPThetaError(), actual.GetSDPThetaError());
      EXPECT_EQ(expected.GetSDPPhiError(), actual.GetSDPPhiError());
      EXPECT_EQ(expected.GetSDPCorrThetaPhi(), actual.GetSDPCorrThetaPhi());
      EXPECT_EQ(expected.GetSDPFitChiSquare(), actual.GetSDPFitChiSquare());
      EXPECT_EQ(expected.GetSDPFitNDof(), actual.GetSDPFitNDof());
      EXPECT_EQ(expected.GetTZero(), actual.GetTZero());
      EXPECT_EQ(expected.GetTZeroError(), actual.GetTZeroError());
      EXPECT_EQ(expected.GetChiZero(), actual.GetChiZero());
      EXPECT_EQ(expected.GetChiZeroError(), actual.GetChiZeroError());
      EXPECT_EQ(expected.GetRp(), actual.GetRp());
      EXPECT_EQ(expected.GetRpError(), actual.GetRpError());
      EXPECT_EQ(expected.GetRpTZeroCorrelation(), actual.GetRpTZeroCorrelation());
      EXPECT_EQ(expected.GetRpChi0Correlation(), actual.GetRpChi0Correlation());
      EXPECT_EQ(expected.GetChi0TZeroCorrelation(), actual.GetChi0TZeroCorrelation());
      EXPECT_EQ(expected.GetTimeFitChiSquare(), actual.GetTimeFitChiSquare());
      EXPECT_EQ(expected.GetTimeFitNDof(), actual.GetTimeFitNDof());
      // The two lists must name the correlations in the same order, since they are compared by
      // position. One expectation on whole vectors shows all ten numbers of both sides when one
      // differs.
      const std::vector<double> expectedAxis = {
        expected.GetNorthEastCorrelation(), expected.GetNorthThetaCorrelation(),
        expected.GetNorthPhiCorrelation(), expected.GetNorthTCoreCorrelation(),
        expected.GetEastThetaCorrelation(), expected.GetEastPhiCorrelation(),
        expected.GetEastTCoreCorrelation(), expected.GetThetaPhiCorrelation(),
        expected.GetThetaTCoreCorrelation(), expected.GetPhiTCoreCorrelation() };
      const std::vector<double> actualAxis = {
        actual.GetNorthEastCorrelation(), actual.GetNorthThetaCorrelation(), actual.GetNorthPhiCorrelation(),
        actual.GetNorthTCoreCorrelation(), actual.GetEastThetaCorrelation(), actual.GetEastPhiCorrelation(),
        actual.GetEastTCoreCorrelation(), actual.GetThetaPhiCorrelation(), actual.GetThetaTCoreCorrelation(),
        actual.GetPhiTCoreCorrelation() };
      EXPECT_EQ(expectedAxis, actualAxis);
      EXPECT_EQ(expected.GetAxisFitChiSquare(), actual.GetAxisFitChiSquare());
      EXPECT_EQ(expected.GetAxisFitNDof(), actual.GetAxisFitNDof());
    }


    // A label mismatch ends this function through ASSERT_EQ, before a table is fetched that
    // `actual` may lack. The caller goes on, because a fatal gtest failure returns only from the
    // function it occurs in.
    void
    ExpectSameLightFlux(const LightFluxData& expected, const LightFluxData& actual)
    {
      const std::vector<int> labels = LabelsOf(expected.LightFluxesBegin(), expected.LightFluxesEnd());
      ASSERT_EQ(labels, LabelsOf(actual.LightFluxesBegin(), actual.LightFluxesEnd()));
      for (const int label : labels)
        ExpectSameTable(expected.GetLightFlux(FdConstants::LightSource(label)),
                        actual.GetLightFlux(FdConstants::LightSource(label)));
    }


    // `seed` is the telescope id and makes the pixels of telescopes 2 and 5 differ: the simulated
    // total trace begins at 2.5 or 5.5, the sample count is 602 or 605, and the total charge is
    // 1236.5 or 1239.5. The other values are the same for each pixel.
    void
    BuildPixel(Telescope& telescope, const unsigned int id, const int seed)
    {
      telescope.MakePixel(id, ComponentSelector::eHasData);
      Pixel& pixel = telescope.GetPixel(id);
      pixel.SetLowGainSaturation();

      // The simulated, reconstructed and trigger parts are each made before the reference to them
      // is taken, as the setters below work on the part itself.
      pixel.MakeSimData();
      PixelSimData& sim = pixel.GetSimData();
      // Traces of one part differ in length and first value, 6 bins against 3 here, so that
      // exchanged light sources cannot compare equal.
      sim.MakePhotonTrace(MakeTrace<double>(6, 100, 0.5 + seed), FdConstants::eTotal);
      sim.MakePhotonTrace(MakeTrace<double>(3, 100, 9.25), FdConstants::eCherDirect);
      sim.SetNumSamples(600 + seed);
      sim.SetMean(1.25);
      sim.SetRMS(0.75);
      sim.SetThreshold(42);
      sim.SetMeanBgPhotonFlux(3.5);
      sim.SetMaxBoxcarsum(77);
      sim.SetMeanBoxcarsum(12.5);
      sim.SetRmsBoxcarsum(2.5);
      sim.SetFltTime(300);
      sim.SetFltDuration(20);

      pixel.MakeRecData();
      PixelRecData& rec = pixel.GetRecData();
      rec.MakePhotonTrace(MakeTrace<double>(4, 100, 2.0), FdConstants::eTotal);
      rec.MakePhotonTrace(MakeTrace<double>(2, 100, 1.0), FdConstants::eBackground);
      rec.SetFirstTriggeredTimeBin(250);
      rec.SetTotalCharge(1234.5 + seed);
      rec.SetPulseStart(255);
      rec.SetPulseStop(270);
      rec.SetBaseline(100.25);
      rec.SetRMS(3.5);
      rec.SetCentroid(260.5, 0.5);
      rec.SetChi_i(0.3);
      rec.SetT_i(25.5, 1.5);
      rec.SetPulseFound(true);

      pixel.MakeTriggerData();
      PixelTriggerData& trig = pixel.GetTriggerData();
      trig.SetThreshold(50);
      trig.SetPreviousThreshold(48);
      trig.SetThresholdChanged(true);
      trig.SetMean(10.5);
      trig.SetVariance(2.25);
      trig.SetRate(100.5);
      // The char trace holds the small numbers 1 to 5, not printable text, and covers a bin type
      // other than the double and int of the other traces.
      trig.MakeFLTTrace(MakeTrace<char>(5, 100, 1));
    }


    // The status is set after the channel is made, because MakeChannel is given only the id. The
    // simulated total trace depends on the id: channel 101 holds 301 to 308 and channel 102 holds
    // 302 to 309.
    void
    BuildChannel(Telescope& telescope, const unsigned int id, const Channel::Status status)
    {
      telescope.MakeChannel(id);
      Channel& channel = telescope.GetChannel(id);
      channel.SetStatus(status);
      channel.MakeSimData();
      channel.GetSimData().MakeFADCTrace(MakeTrace<int>(8, 100, 200 + int(id)), FdConstants::eTotal);
      channel.GetSimData().MakeFADCTrace(MakeTrace<int>(8, 100, 5), FdConstants::eFluorDirect);
      channel.MakeRecData();
      // Starts below zero and gives -3, -2, -1, 0, so the sign of FADC values has to survive as
      // well.
      channel.GetRecData().MakeFADCTrace(MakeTrace<int>(4, 100, -3), FdConstants::eTotal);
    }


    // The id enters the trace start time, the time offset and the pixel seed, so the two
    // telescopes of eye 1 cannot be exchanged unnoticed. Telescope 2 gets offset 19 and telescope
    // 5 gets 22.
    void
    BuildTelescope(Eye& eye, const unsigned int id)
    {
      eye.MakeTelescope(id, ComponentSelector::eHasData);
      Telescope& telescope = eye.GetTelescope(id);
      telescope.SetRawTelPointing("upward");
      // The nanoseconds have a fractional part on purpose: ExpectSameTelescope expects 500 back
      // from 500.75.
      telescope.SetTracesStartTime(utl::TimeStamp(1100000000 + id, 500.75));
      telescope.SetTimeOffset(17 + id);

      telescope.MakeSimData();
      TelescopeSimData& sim = telescope.GetSimData();
      sim.SetPhotonsStartTime(utl::TimeStamp(1100000000, 1000.5));
      sim.SetNumberOfPhotonBins(1000);
      // Fills two sources with two labels each, to cover both levels of the lookup. The middle bin
      // holds 10 * source + label; as the label is 0 or 1, each of the four traces gets its own
      // number.
      for (const FdConstants::LightSource source : { FdConstants::eFluorDirect, FdConstants::eCherDirect })
        for (const int label : { 0, 1 }) {
          sim.MakePhotonTrace(source, label, 3, 50);
          sim.GetPhotonTrace(source, label).Begin()[1] = 10 * source + label;
        }
      // The value sits in the last of three bins, so a trace cut short by one bin would lose it.
      sim.MakeDistanceTrace(3, 100);
      sim.GetDistanceTrace().Begin()[2] = 8000;
      // The counters and times take the numbers 1 to 7, one each, so that a copy between
      // neighbouring fields shows.
      sim.SetNumberOfFltPixels(1);
      sim.SetNumberOfFltPixelsFromShower(2);
      sim.SetNumberOfFltPixelsFromBackground(3);
      sim.SetNumberOfPixelsWithShowerPhotons(4);
      sim.SetNumberOfReadOutPixels(5);
      sim.SetSltTriggerTime(6);
      sim.SetSltTimeShift(7);
      sim.SetConfigSignatureStr("sim-v3");

      telescope.MakeTriggerData();
      TelescopeTriggerData& trig = telescope.GetTriggerData();
      trig.SetTLTAccepted(true);
      trig.SetTLTLabel("Shower");
      trig.MakeMultiplicity(3, 100);
      trig.GetMultiplicity().Begin()[0] = 4;
      // Columns are counted from 1, as in the comparison loop. Setting something different in
      // columns 1, 3 and 20 covers both ends of the range and leaves other columns untouched. The
      // object is filled before push_back, which stores a copy of it.
      SLTData slt(20);
      slt.SetSLTDataWord(1, 77);
      slt.SetRowMask(20, 5);
      slt.SetTrigger(3, true);
      trig.GetSLTData().push_back(slt);

      // Pixel and channel ids overlap only in part: 101 has both, 240 is a pixel without a channel
      // and 102 a channel without a pixel. Neither collection can be rebuilt from the ids of the
      // other. Channel 102 is vetoed yet still has data.
      BuildPixel(telescope, 101, int(id));
      BuildPixel(telescope, 240, int(id));
      BuildChannel(telescope, 101, Channel::eHasData);
      BuildChannel(telescope, 102, Channel::eVeto);
    }

  }


  // Each Make call precedes the Get call for the same part. A part added here needs its
  // counterpart in the ExpectSame functions, or its loss will go unnoticed.
  void
  BuildFullEvent(FEvent& event)
  {
    event.GetHeader().SetId(777);
    // A plain header value, set by hand to match the two eyes made below; ExpectSameFEvent checks
    // it separately from the eyes that are present.
    event.GetHeader().SetNEyes(2);
    event.GetHeader().SetTime(utl::TimeStamp(1100000000, 12.7));

    event.MakeEye(1, ComponentSelector::eHasData);
    Eye& eye = event.GetEye(1);
    eye.MakeHeader();
    eye.GetHeader().SetEventNumber(1234);
    eye.GetHeader().SetRunNumber(56);
    eye.GetHeader().SetEventType(EyeHeader::ePhysics);
    eye.GetHeader().SetEventClass(EyeHeader::eIsShower);
    eye.GetHeader().SetTimeStamp(utl::TimeStamp(1100000000, 99.9));
    eye.GetHeader().SetVostrelTimeCorrected(true);
    eye.MakeTriggerData();
    eye.GetTriggerData().SetT3Accepted(true);
    eye.GetTriggerData().SetT3Class("Shower");
    eye.GetTriggerData().SetT3SDP(0.5, 1.5, 2.5);
    eye.GetTriggerData().SetT3NPixels(30);
    eye.MakeRecData();
    EyeRecData& rec = eye.GetRecData();
    rec.SetEyeId(1);
    // EyeRecData is passed as its GeometryFitData base, which holds the fit results.
    FillGeometry(rec, 1);
    rec.SetPhotonsStartTime(utl::TimeStamp(1100000000, 400.2));
    // The table of a light source has to be made first, since GetLightFlux returns a reference to
    // the existing one and the assignment replaces its content.
    rec.MakeLightFlux(FdConstants::eTotal);
    rec.GetLightFlux(FdConstants::eTotal) = MakeTable(10);
    rec.MakeLightFlux(FdConstants::eBackground);
    rec.GetLightFlux(FdConstants::eBackground) = MakeTable(2);
    BuildTelescope(eye, 2);
    BuildTelescope(eye, 5);

    // Uses statuses other than eHasData and leaves out header, trigger and reconstructed data. The
    // comparison so also covers absent parts, which must still be absent in the other event.
    event.MakeEye(4, ComponentSelector::eExists);
    event.GetEye(4, ComponentSelector::eExists).MakeTelescope(3, ComponentSelector::eInDAQ);
  }


  namespace {

    // The scoped trace adds the pixel id to failure messages, inside those of the telescope and
    // the eye, so a mismatch can be located. These helpers return void because the fatal ASSERT
    // macros require it.
    void
    ExpectSamePixel(const Pixel& expected, const Pixel& actual)
    {
      SCOPED_TRACE("pixel " + std::to_string(expected.GetId()));
      EXPECT_EQ(expected.GetStatus(), actual.GetStatus());
      EXPECT_EQ(expected.IsNoSaturation(), actual.IsNoSaturation());
      EXPECT_EQ(expected.IsLowGainSaturation(), actual.IsLowGainSaturation());
      EXPECT_EQ(expected.IsHighGainSaturation(), actual.IsHighGainSaturation());

      // Presence must agree before the part is read. If both sides lack it the block is skipped;
      // if only one has it, the rest of this pixel is not compared.
      ASSERT_EQ(expected.HasSimData(), actual.HasSimData());
      if (expected.HasSimData()) {
        const PixelSimData& e = expected.GetSimData();
        const PixelSimData& a = actual.GetSimData();
        const std::vector<int> labels = LabelsOf(e.PhotonTracesBegin(), e.PhotonTracesEnd());
        ASSERT_EQ(labels, LabelsOf(a.PhotonTracesBegin(), a.PhotonTracesEnd()));
        for (const int label : labels)
          ExpectSameTrace(e.GetPhotonTrace(FdConstants::LightSource(label)),
                          a.GetPhotonTrace(FdConstants::LightSource(label)));
        EXPECT_EQ(e.GetNumSamples(), a.GetNumSamples());
        EXPECT_EQ(e.GetMean(), a.GetMean());
        EXPECT_EQ(e.GetRMS(), a.GetRMS());
        EXPECT_EQ(e.GetThreshold(), a.GetThreshold());
        EXPECT_EQ(e.GetMeanBgPhotonFlux(), a.GetMeanBgPhotonFlux());
        EXPECT_EQ(e.GetMaxBoxcarsum(), a.GetMaxBoxcarsum());
        EXPECT_EQ(e.GetMeanBoxcarsum(), a.GetMeanBoxcarsum());
        EXPECT_EQ(e.GetRmsBoxcarsum(), a.GetRmsBoxcarsum());
        EXPECT_EQ(e.GetFltTime(), a.GetFltTime());
        EXPECT_EQ(e.GetFltDuration(), a.GetFltDuration());
      }

      ASSERT_EQ(expected.HasRecData(), actual.HasRecData());
      if (expected.HasRecData()) {
        const PixelRecData& e = expected.GetRecData();
        const PixelRecData& a = actual.GetRecData();
        const std::vector<int> labels = LabelsOf(e.PhotonTracesBegin(), e.PhotonTracesEnd());
        ASSERT_EQ(labels, LabelsOf(a.PhotonTracesBegin(), a.PhotonTracesEnd()));
        for (const int label : labels)
          ExpectSameTrace(e.GetPhotonTrace(FdConstants::LightSource(label)),
                          a.GetPhotonTrace(FdConstants::LightSource(label)));
        EXPECT_EQ(e.GetFirstTriggeredTimeBin(), a.GetFirstTriggeredTimeBin());
        EXPECT_EQ(e.GetTotalCharge(), a.GetTotalCharge());
        EXPECT_EQ(e.GetPulseStart(), a.GetPulseStart());
        EXPECT_EQ(e.GetPulseStop(), a.GetPulseStop());
        EXPECT_EQ(e.GetBaseline(), a.GetBaseline());
        EXPECT_EQ(e.GetRMS(), a.GetRMS());
        EXPECT_EQ(e.GetCentroid(), a.GetCentroid());
        EXPECT_EQ(e.GetCentroidError(), a.GetCentroidError());
        EXPECT_EQ(e.GetChi_i(), a.GetChi_i());
        // The times are compared through their numeric intervals, so an exact comparison of
        // numbers decides and gtest can print them.
        EXPECT_EQ(e.GetT_i().GetInterval(), a.GetT_i().GetInterval());
        EXPECT_EQ(e.GetT_iError().GetInterval(), a.GetT_iError().GetInterval());
        EXPECT_EQ(e.PulseIsFound(), a.PulseIsFound());
      }

      ASSERT_EQ(expected.HasTriggerData(), actual.HasTriggerData());
      if (expected.HasTriggerData()) {
        const PixelTriggerData& e = expected.GetTriggerData();
        const PixelTriggerData& a = actual.GetTriggerData();
        EXPECT_EQ(e.GetThreshold(), a.GetThreshold());
        EXPECT_EQ(e.GetPreviousThreshold(), a.GetPreviousThreshold());
        EXPECT_EQ(e.HasThresholdChanged(), a.HasThresholdChanged());
        EXPECT_EQ(e.GetMean(), a.GetMean());
        EXPECT_EQ(e.GetVariance(), a.GetVariance());
        EXPECT_EQ(e.GetRate(), a.GetRate());
        // The trace is optional within the trigger data and needs its own presence check.
        ASSERT_EQ(e.HasFLTTrace(), a.HasFLTTrace());
        if (e.HasFLTTrace())
          ExpectSameTrace(e.GetFLTTrace(), a.GetFLTTrace());
      }
    }


    // One template serves the simulated and the reconstructed channel data, which offer the same
    // FADC accessors. Labels are compared first, so each trace fetched afterwards exists on both
    // sides.
    template<class Data>
    void
    ExpectSameFADCTraces(const Data& e, const Data& a)
    {
      const std::vector<int> labels = LabelsOf(e.FADCTracesBegin(), e.FADCTracesEnd());
      ASSERT_EQ(labels, LabelsOf(a.FADCTracesBegin(), a.FADCTracesEnd()));
      for (const int label : labels)
        ExpectSameTrace(e.GetFADCTrace(FdConstants::LightSource(label)),
                        a.GetFADCTrace(FdConstants::LightSource(label)));
    }


    void
    ExpectSameChannel(const Channel& expected, const Channel& actual)
    {
      SCOPED_TRACE("channel " + std::to_string(expected.GetId()));
      EXPECT_EQ(expected.GetStatus(), actual.GetStatus());
      ASSERT_EQ(expected.HasSimData(), actual.HasSimData());
      if (expected.HasSimData())
        ExpectSameFADCTraces(expected.GetSimData(), actual.GetSimData());
      ASSERT_EQ(expected.HasRecData(), actual.HasRecData());
      if (expected.HasRecData())
        ExpectSameFADCTraces(expected.GetRecData(), actual.GetRecData());
    }


    // Compares the telescope's own values first, then its simulated and trigger data, and last the
    // pixels and channels. A failed ASSERT ends the comparison of this telescope only;
    // ExpectSameEye continues with the next one.
    void
    ExpectSameTelescope(const Telescope& expected, const Telescope& actual)
    {
      SCOPED_TRACE("telescope " + std::to_string(expected.GetId()));
      EXPECT_EQ(expected.GetStatus(), actual.GetStatus());
      EXPECT_EQ(expected.GetRawTelPointing(), actual.GetRawTelPointing());
      EXPECT_EQ(expected.GetTracesStartTime().GetGPSSecond(), actual.GetTracesStartTime().GetGPSSecond());
      // Whole nanoseconds are what is kept: the expected value is truncated, not rounded, while
      // the actual one is taken as it is. From 500.75 the other event must hold exactly 500. The
      // other time stamps are treated alike, for example 99.9 becomes 99.
      EXPECT_EQ(int(expected.GetTracesStartTime().GetGPSNanoSecond()),
                actual.GetTracesStartTime().GetGPSNanoSecond());
      EXPECT_EQ(expected.GetTimeOffset(), actual.GetTimeOffset());

      ASSERT_EQ(expected.HasSimData(), actual.HasSimData());
      if (expected.HasSimData()) {
        const TelescopeSimData& e = expected.GetSimData();
        const TelescopeSimData& a = actual.GetSimData();
        EXPECT_EQ(e.GetPhotonsStartTime().GetGPSSecond(), a.GetPhotonsStartTime().GetGPSSecond());
        EXPECT_EQ(int(e.GetPhotonsStartTime().GetGPSNanoSecond()), a.GetPhotonsStartTime().GetGPSNanoSecond());
        EXPECT_EQ(e.GetNumberOfPhotonBins(), a.GetNumberOfPhotonBins());
        // The outer loop walks the light sources of `expected`, with the source as the key in
        // it->first. The labels are compared within each source before its traces.
        for (auto it = e.PhotonTracesSourceBegin(); it != e.PhotonTracesSourceEnd(); ++it) {
          const std::vector<int> labels = LabelsOf(e.PhotonTracesBegin(it->first), e.PhotonTracesEnd(it->first));
          ASSERT_EQ(labels, LabelsOf(a.PhotonTracesBegin(it->first), a.PhotonTracesEnd(it->first)));
          for (const int label : labels)
            ExpectSameTrace(e.GetPhotonTrace(it->first, label), a.GetPhotonTrace(it->first, label));
        }
        ASSERT_EQ(e.HasDistanceTrace(), a.HasDistanceTrace());
        if (e.HasDistanceTrace())
          ExpectSameTrace(e.GetDistanceTrace(), a.GetDistanceTrace());
        EXPECT_EQ(e.GetNumberOfFltPixels(), a.GetNumberOfFltPixels());
        EXPECT_EQ(e.GetNumberOfFltPixelsFromShower(), a.GetNumberOfFltPixelsFromShower());
        EXPECT_EQ(e.GetNumberOfFltPixelsFromBackground(), a.GetNumberOfFltPixelsFromBackground());
        EXPECT_EQ(e.GetNumberOfPixelsWithShowerPhotons(), a.GetNumberOfPixelsWithShowerPhotons());
        EXPECT_EQ(e.GetNumberOfReadOutPixels(), a.GetNumberOfReadOutPixels());
        EXPECT_EQ(e.GetSltTriggerTime(), a.GetSltTriggerTime());
        EXPECT_EQ(e.GetSltTimeShift(), a.GetSltTimeShift());
        EXPECT_EQ(e.GetConfigSignatureStr(), a.GetConfigSignatureStr());
      }

      ASSERT_EQ(expected.HasTriggerData(), actual.HasTriggerData());
      if (expected.HasTriggerData()) {
        const TelescopeTriggerData& e = expected.GetTriggerData();
        const TelescopeTriggerData& a = actual.GetTriggerData();
        EXPECT_EQ(e.IsTLTAccepted(), a.IsTLTAccepted());
        EXPECT_EQ(e.GetTLTLabel(), a.GetTLTLabel());
        ASSERT_EQ(e.HasMultiplicity(), a.HasMultiplicity());
        if (e.HasMultiplicity())
          ExpectSameTrace(e.GetMultiplicity(), a.GetMultiplicity());
        // Equal sizes are required before the loop, which uses one index for both vectors.
        ASSERT_EQ(e.GetSLTData().size(), a.GetSLTData().size());
        for (std::size_t i = 0; i < e.GetSLTData().size(); ++i) {
          const SLTData& es = e.GetSLTData()[i];
          const SLTData& as = a.GetSLTData()[i];
          ASSERT_EQ(es.GetSize(), as.GetSize());
          // Columns run from 1 to GetSize() inclusive, unlike the vector index above.
          for (int col = 1; col <= es.GetSize(); ++col) {
            EXPECT_EQ(es.GetSLTPattern(col), as.GetSLTPattern(col));
            EXPECT_EQ(es.GetRowMask(col), as.GetRowMask(col));
            EXPECT_EQ(es.HasParityError(col), as.HasParityError(col));
            EXPECT_EQ(es.HasTrigger(col), as.HasTrigger(col));
            EXPECT_EQ(es.HasSpare(col), as.HasSpare(col));
          }
        }
      }

      // Asserted on `actual` alone, whatever `expected` holds: reconstructed telescope data are
      // not among the parts that are kept.
      EXPECT_FALSE(actual.HasRecData());
      // Presence is asserted before the pixel is fetched from `actual`; whether the status agrees
      // is left to ExpectSamePixel.
      std::vector<unsigned int> pixelIds;
      for (auto it = expected.PixelsBegin(ComponentSelector::eExists);
           it != expected.PixelsEnd(ComponentSelector::eExists); ++it) {
        pixelIds.push_back(it->GetId());
        ASSERT_TRUE(actual.HasPixel(it->GetId(), ComponentSelector::eUnknown));
        ExpectSamePixel(*it, actual.GetPixel(it->GetId()));
      }
      // With each expected id found above, an equal count also rules out additional active pixels.
      // For the full event it is 2 in telescopes 2 and 5, and 0 in telescope 3.
      EXPECT_EQ(pixelIds.size(), actual.GetNActivePixels());

      // Here the count is compared before the loop, which then needs to look up only the expected
      // ids.
      EXPECT_EQ(expected.GetNActiveChannels(), actual.GetNActiveChannels());
      for (auto it = expected.ChannelsBegin(); it != expected.ChannelsEnd(); ++it) {
        ASSERT_TRUE(actual.HasChannel(it->GetId()));
        ExpectSameChannel(*it, actual.GetChannel(it->GetId()));
      }
    }


    // Header, trigger and reconstructed data are each optional, so each is compared only after
    // both eyes agree on having it.
    void
    ExpectSameEye(const Eye& expected, const Eye& actual)
    {
      SCOPED_TRACE("eye " + std::to_string(expected.GetId()));
      EXPECT_EQ(expected.GetStatus(), actual.GetStatus());

      ASSERT_EQ(expected.HasHeader(), actual.HasHeader());
      if (expected.HasHeader()) {
        const EyeHeader& e = expected.GetHeader();
        const EyeHeader& a = actual.GetHeader();
        EXPECT_EQ(e.GetEventNumber(), a.GetEventNumber());
        EXPECT_EQ(e.GetRunNumber(), a.GetRunNumber());
        EXPECT_EQ(e.GetEventType(), a.GetEventType());
        EXPECT_EQ(e.GetEventClass(), a.GetEventClass());
        EXPECT_EQ(e.GetTimeStamp().GetGPSSecond(), a.GetTimeStamp().GetGPSSecond());
        EXPECT_EQ(int(e.GetTimeStamp().GetGPSNanoSecond()), a.GetTimeStamp().GetGPSNanoSecond());
        EXPECT_EQ(e.HasBadTimeCorrection(), a.HasBadTimeCorrection());
        EXPECT_EQ(e.IsVostrelTimeCorrected(), a.IsVostrelTimeCorrected());
      }

      ASSERT_EQ(expected.HasTriggerData(), actual.HasTriggerData());
      if (expected.HasTriggerData()) {
        const EyeTriggerData& e = expected.GetTriggerData();
        const EyeTriggerData& a = actual.GetTriggerData();
        EXPECT_EQ(e.IsT3Accepted(), a.IsT3Accepted());
        EXPECT_EQ(e.GetT3Class(), a.GetT3Class());
        EXPECT_EQ(e.GetT3SDPTheta(), a.GetT3SDPTheta());
        EXPECT_EQ(e.GetT3SDPPhi(), a.GetT3SDPPhi());
        EXPECT_EQ(e.GetT3AzimuthAtGround(), a.GetT3AzimuthAtGround());
        EXPECT_EQ(e.GetT3NPixels(), a.GetT3NPixels());
      }

      ASSERT_EQ(expected.HasRecData(), actual.HasRecData());
      if (expected.HasRecData()) {
        const EyeRecData& e = expected.GetRecData();
        const EyeRecData& a = actual.GetRecData();
        EXPECT_EQ(e.GetEyeId(), a.GetEyeId());
        // The same EyeRecData object serves as GeometryFitData here and as LightFluxData below, so
        // both helpers work on its base classes.
        ExpectSameGeometry(e, a);
        EXPECT_EQ(e.GetPhotonsStartTime().GetGPSSecond(), a.GetPhotonsStartTime().GetGPSSecond());
        EXPECT_EQ(int(e.GetPhotonsStartTime().GetGPSNanoSecond()), a.GetPhotonsStartTime().GetGPSNanoSecond());
        ExpectSameLightFlux(e, a);
      }

      // Counts the expected telescopes while comparing them. A telescope missing in `actual`
      // returns from this function at once, and the count after the loop is then not reached.
      std::size_t n = 0;
      for (auto it = expected.TelescopesBegin(ComponentSelector::eExists);
           it != expected.TelescopesEnd(ComponentSelector::eExists); ++it, ++n) {
        ASSERT_TRUE(actual.HasTelescope(it->GetId(), ComponentSelector::eUnknown));
        ExpectSameTelescope(*it, actual.GetTelescope(it->GetId()));
      }
      EXPECT_EQ(n, actual.GetNActiveTelescopes());
    }

  }


  // The order of the arguments matters: time stamps of `expected` are truncated to whole
  // nanoseconds, and its components decide what is looked up in `actual`.
  void
  ExpectSameFEvent(const FEvent& expected, const FEvent& actual)
  {
    EXPECT_EQ(expected.GetHeader().GetId(), actual.GetHeader().GetId());
    EXPECT_EQ(expected.GetHeader().GetNEyes(), actual.GetHeader().GetNEyes());
    EXPECT_EQ(expected.GetHeader().GetTime().GetGPSSecond(), actual.GetHeader().GetTime().GetGPSSecond());
    EXPECT_EQ(int(expected.GetHeader().GetTime().GetGPSNanoSecond()),
              actual.GetHeader().GetTime().GetGPSNanoSecond());
    std::size_t n = 0;
    for (auto it = expected.EyesBegin(ComponentSelector::eExists); it != expected.EyesEnd(ComponentSelector::eExists);
         ++it, ++n) {
      ASSERT_TRUE(actual.HasEye(it->GetId(), ComponentSelector::eUnknown));
      ExpectSameEye(*it, actual.GetEye(it->GetId()));
    }
    // GetNEyes of the event is checked here against the eyes visited, 2 for the full event,
    // whereas the header's number was compared above as a stored value.
    EXPECT_EQ(n, actual.GetNEyes());
  }

}
