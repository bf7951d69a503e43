/*
 * Collects the results of reconstructing one PMT: scalar values with their errors, fit results,
 * VEM traces by signal component, per-gain baselines and the signals found. The scalars are plain
 * stored numbers that start at 0, and none is derived from another here. Traces follow a
 * make-then-get order: MakeVEMTrace, MakeFADCBaseline or MakeMuonProductionDepth has to create the
 * object before its getter is used, and the matching Has method tells whether that was done.
 * Per-gain data is reached through PMTConstants::GainIndex, which throws for anything but the two
 * real gains.
 */
#ifndef _sevt_PMTRecData_h_
#define _sevt_PMTRecData_h_

#include <sdet/Station.h>
#include <sevt/PMTConstants.h>
#include <sevt/StationConstants.h>
#include <utl/ExponentialFitData.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/QuadraticFitData.h>
#include <utl/ShadowPtr.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/Trace.h>

#include <utility>
#include <vector>

namespace sevt {

  // The name alone is enough for the friend declaration at the end of the class.
  class PMT;

  /// What the reconstruction derived from one PMT: its calibration to VEM, pulse shape and VEM traces
  class PMTRecData {
  public:
    /// A stretch of the trace that holds signal
    struct Signal {
      // Takes the numbers as given; nothing checks that start does not exceed stop or that the
      // charge fits the stretch.
      Signal(const int start, const int stop, const int binsOverThresh, const double maxValue,
             const double charge) :
        fStart(start), fStop(stop), fBinsOverThresh(binsOverThresh), fMaxValue(maxValue), fCharge(charge)
      { }

      int fStart;
      int fStop;
      int fBinsOverThresh;
      double fMaxValue;
      double fCharge;
    };

    typedef std::vector<Signal> SignalCollection;
    typedef std::vector<std::pair<unsigned int, unsigned int>> FlatPieceCollection;

    double GetRiseTime() const { return fRiseTime; }
    double GetRiseTimeRMS() const { return fRiseTimeRMS; }
    // Value and spread are set together, so a new rise time cannot keep the RMS of an old one. The
    // other setters with two numbers work the same way.
    void SetRiseTime(const double value, const double rms) { fRiseTime = value; fRiseTimeRMS = rms; }

    double GetFallTime() const { return fFallTime; }
    double GetFallTimeRMS() const { return fFallTimeRMS; }
    void SetFallTime(const double value, const double rms) { fFallTime = value; fFallTimeRMS = rms; }

    double GetT50() const { return fT50; }
    // Unlike the rise and fall times, this is stored without an error.
    void SetT50(const double value) { fT50 = value; }

    double GetVEMPeak() const { return fVEMPeak; }
    double GetVEMPeakError() const { return fVEMPeakError; }
    // Leaves IsVEMPeakFromHistogram as it was, so a caller that changes the source of the peak has
    // to set that flag too.
    void SetVEMPeak(const double value, const double error) { fVEMPeak = value; fVEMPeakError = error; }

    bool IsVEMPeakFromHistogram() const { return fIsVEMPeakFromHistogram; }
    void SetVEMPeakFromHistogram(const bool fromHisto) { fIsVEMPeakFromHistogram = fromHisto; }

    double GetVEMCharge() const { return fVEMCharge; }
    double GetVEMChargeError() const { return fVEMChargeError; }
    void SetVEMCharge(const double value, const double error) { fVEMCharge = value; fVEMChargeError = error; }

    bool IsVEMChargeFromHistogram() const { return fIsVEMChargeFromHistogram; }
    // Independent of the flag for the peak: one value may come from a histogram while the other
    // does not.
    void SetVEMChargeFromHistogram(const bool fromHisto) { fIsVEMChargeFromHistogram = fromHisto; }

    double GetAreaOverPeak() const { return fAreaOverPeak; }
    // Not computed from a charge and a peak held here; changing either of those leaves this number
    // as it was.
    void SetAreaOverPeak(const double aop) { fAreaOverPeak = aop; }

    double GetTotalCharge() const { return fTotalCharge; }
    double GetTotalChargeError() const { return fTotalChargeError; }
    void SetTotalCharge(const double value, const double error) { fTotalCharge = value; fTotalChargeError = error; }

    double GetPeakAmplitude() const { return fPeakAmplitude; }
    void SetPeakAmplitude(const double amplitude) { fPeakAmplitude = amplitude; }

    double GetShapeParameter() const { return fShapeParameter; }
    void SetShapeParameter(const double shape) { fShapeParameter = shape; }

    double GetMuonChargeSlope() const { return fMuonChargeSlope; }
    void SetMuonChargeSlope(const double slope) { fMuonChargeSlope = slope; }

    double GetMuonPulseDecayTime() const { return fMuonPulseDecayTime; }
    double GetMuonPulseDecayTimeError() const { return fMuonPulseDecayTimeError; }
    void SetMuonPulseDecayTime(const double value, const double error)
    { fMuonPulseDecayTime = value; fMuonPulseDecayTimeError = error; }

    double GetDynodeAnodeRatio() const { return fDynodeAnodeRatio; }
    // Separate from the ratio in PMTCalibData: setting one does not change the other.
    void SetDynodeAnodeRatio(const double ratio) { fDynodeAnodeRatio = ratio; }

    // The fit results are handed out by reference and filled in place. This class keeps no record
    // of whether a fit was made.
    utl::QuadraticFitData& GetMuonPeakFitData() { return fMuonPeakFitData; }
    const utl::QuadraticFitData& GetMuonPeakFitData() const { return fMuonPeakFitData; }
    utl::QuadraticFitData& GetMuonChargeFitData() { return fMuonChargeFitData; }
    const utl::QuadraticFitData& GetMuonChargeFitData() const { return fMuonChargeFitData; }
    utl::ExponentialFitData& GetMuonChargeSlopeFitData() { return fMuonChargeSlopeFitData; }
    const utl::ExponentialFitData& GetMuonChargeSlopeFitData() const { return fMuonChargeSlopeFitData; }
    utl::ExponentialFitData& GetMuonShapeFitData() { return fMuonShapeFitData; }
    const utl::ExponentialFitData& GetMuonShapeFitData() const { return fMuonShapeFitData; }

    bool IsUsedInGlobalMPD() const { return fIsUsedInGlobalMPD; }
    // Just a mark: it neither needs a production depth to exist nor changes the one held here.
    void SetUsedInGlobalMPD(const bool used) { fIsUsedInGlobalMPD = used; }

    // VEM traces by signal component
    utl::TraceD& GetVEMTrace(const StationConstants::SignalComponent c = StationConstants::eTotal)
    { return fTrace->GetTrace(c); }
    // Without an argument this is the eTotal trace. Components are separate entries, so making or
    // filling another one does not update the total.
    const utl::TraceD& GetVEMTrace(const StationConstants::SignalComponent c = StationConstants::eTotal) const
    { return fTrace->GetTrace(c); }
    bool HasVEMTrace(const StationConstants::SignalComponent c = StationConstants::eTotal) const
    { return fTrace->HasLabel(c); }
    auto VEMTracesBegin() const { return fTrace->Begin(); }
    auto VEMTracesEnd() const { return fTrace->End(); }
    /// A trace of one full FADC record of zeros for component c
    void MakeVEMTrace(const StationConstants::SignalComponent c = StationConstants::eTotal)
    { fTrace->AddTrace(sdet::Station::GetFADCTraceLength(), sdet::Station::GetFADCBinSize(), c); }

    // baseline of each gain
    bool HasFADCBaseline(const PMTConstants::PMTGain gain) const
    { return fFADCBaseline[PMTConstants::GainIndex(gain)]; }
    // Each gain is made on its own: after MakeFADCBaseline(eLowGain) alone,
    // HasFADCBaseline(eLowGain) is true and HasFADCBaseline(eHighGain) still false.
    void MakeFADCBaseline(const PMTConstants::PMTGain gain);
    // Needs MakeFADCBaseline for the same gain first, since it dereferences that gain's pointer.
    utl::TraceD& GetFADCBaseline(const PMTConstants::PMTGain gain)
    { return *fFADCBaseline[PMTConstants::GainIndex(gain)]; }
    const utl::TraceD& GetFADCBaseline(const PMTConstants::PMTGain gain) const
    { return *fFADCBaseline[PMTConstants::GainIndex(gain)]; }

    // Kept in an array beside the trace, so it reads 0 even when no baseline was made;
    // HasFADCBaseline is the test for that.
    double GetFADCBaselineError(const PMTConstants::PMTGain gain) const
    { return fFADCBaselineError[PMTConstants::GainIndex(gain)]; }
    void SetFADCBaselineError(const double error, const PMTConstants::PMTGain gain)
    { fFADCBaselineError[PMTConstants::GainIndex(gain)] = error; }

    int GetFADCBaselineWindow(const PMTConstants::PMTGain gain) const
    { return fFADCBaselineWindow[PMTConstants::GainIndex(gain)]; }
    void SetFADCBaselineWindow(const int window, const PMTConstants::PMTGain gain)
    { fFADCBaselineWindow[PMTConstants::GainIndex(gain)] = window; }

    // Callers add pieces directly to the stored list. MakeFADCBaseline does not clear it, so
    // pieces from an earlier pass stay until the caller removes them.
    FlatPieceCollection& GetBaselineFlatPieces(const PMTConstants::PMTGain gain)
    { return fFADCBaselineFlatPieces[PMTConstants::GainIndex(gain)]; }
    const FlatPieceCollection& GetBaselineFlatPieces(const PMTConstants::PMTGain gain) const
    { return fFADCBaselineFlatPieces[PMTConstants::GainIndex(gain)]; }

    int GetFADCSaturatedBins(const PMTConstants::PMTGain gain) const
    { return fFADCSaturatedBins[PMTConstants::GainIndex(gain)]; }
    // Replaces the count and does not add to it.
    void SetFADCSaturatedBins(const int bins, const PMTConstants::PMTGain gain)
    { fFADCSaturatedBins[PMTConstants::GainIndex(gain)] = bins; }

    PMTConstants::PMTGain GetGainUsed() const { return fGainUsed; }
    // Stored without going through GainIndex, so eNoGain can be recorded too; passing that on to a
    // per-gain getter then throws. The initial value is eHighGain, which cannot be told apart from
    // a high gain set on purpose.
    void SetGainUsed(const PMTConstants::PMTGain gain) { fGainUsed = gain; }

    // Raw signals and signals are two separate lists, both edited in place; changing one leaves
    // the other alone.
    SignalCollection& GetRawSignals() { return fRawSignals; }
    const SignalCollection& GetRawSignals() const { return fRawSignals; }
    SignalCollection& GetSignals() { return fSignals; }
    const SignalCollection& GetSignals() const { return fSignals; }

    bool HasMuonProductionDepth() const { return fMuonProductionDepth; }
    void MakeMuonProductionDepth();
    // Call MakeMuonProductionDepth first; HasMuonProductionDepth tells whether there is a table to
    // dereference.
    utl::TabulatedFunctionErrors& GetMuonProductionDepth() { return *fMuonProductionDepth; }
    const utl::TabulatedFunctionErrors& GetMuonProductionDepth() const { return *fMuonProductionDepth; }

  private:
    // Private, so that a fresh record is created by the friend class PMT and not by client code.
    PMTRecData();

    // A baseline not yet made is a null pointer here; the ThrowOnZeroDereference policy turns a
    // use of it into an exception.
    typedef utl::ShadowPtr<utl::TraceD, utl::ThrowOnZeroDereference> TracePtr;

    double fRiseTime;
    double fRiseTimeRMS;
    double fFallTime;
    double fFallTimeRMS;
    double fT50;
    double fVEMPeak;
    double fVEMPeakError;
    bool fIsVEMPeakFromHistogram;
    double fVEMCharge;
    double fVEMChargeError;
    bool fIsVEMChargeFromHistogram;
    double fAreaOverPeak;
    double fTotalCharge;
    double fTotalChargeError;
    double fPeakAmplitude;
    double fShapeParameter;
    double fMuonChargeSlope;
    double fMuonPulseDecayTime;
    double fMuonPulseDecayTimeError;
    double fDynodeAnodeRatio;
    // The four fit results are not in the constructor's initialiser list, so they start as their
    // own default constructors leave them.
    utl::QuadraticFitData fMuonPeakFitData;
    utl::QuadraticFitData fMuonChargeFitData;
    utl::ExponentialFitData fMuonChargeSlopeFitData;
    utl::ExponentialFitData fMuonShapeFitData;
    bool fIsUsedInGlobalMPD;
    // Has no Make step of its own: the trace methods dereference it without a test, relying on
    // InitializedShadowPtr to hold an object from the start.
    utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> fTrace;
    // This and the per-gain arrays below share one order, 0 for the high gain and 1 for the low
    // gain.
    TracePtr fFADCBaseline[PMTConstants::eNumberOfGains];
    double fFADCBaselineError[PMTConstants::eNumberOfGains];
    int fFADCBaselineWindow[PMTConstants::eNumberOfGains];
    FlatPieceCollection fFADCBaselineFlatPieces[PMTConstants::eNumberOfGains];
    int fFADCSaturatedBins[PMTConstants::eNumberOfGains];
    PMTConstants::PMTGain fGainUsed;
    SignalCollection fRawSignals;
    SignalCollection fSignals;
    utl::ShadowPtr<utl::TabulatedFunctionErrors, utl::ThrowOnZeroDereference> fMuonProductionDepth;

    friend class PMT;
  };

}

#endif
