/*
 * Collects what the simulation sets for one pixel: traces by light source, background figures,
 * boxcar sums and first-level trigger timing. Both trace sets exist from construction. Photon
 * traces are reached one at a time by light source, the weight-square traces as a whole set that
 * callers fill themselves. The numbers are stored as given and are not derived from the traces.
 */
#ifndef _fevt_PixelSimData_h_
#define _fevt_PixelSimData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Trace.h>

namespace fevt {

  /// What the detector simulation made of one pixel: photon traces by light source, background, first-level trigger
  class PixelSimData {
  public:
    typedef utl::MultiTraceD::ConstIterator ConstPhotonTraceIterator;

    PixelSimData();

    ConstPhotonTraceIterator PhotonTracesBegin() const { return fPhotonTrace->Begin(); }
    ConstPhotonTraceIterator PhotonTracesEnd() const { return fPhotonTrace->End(); }
    bool HasPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fPhotonTrace->HasLabel(source); }
    // The source has to have been given to MakePhotonTrace() before; HasPhotonTrace() with the
    // same source tells.
    utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal)
    { return fPhotonTrace->GetTrace(source); }
    const utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fPhotonTrace->GetTrace(source); }
    /// Stores a copy of the trace under its light source, replacing one it had
    void MakePhotonTrace(const utl::TraceD& trace, const FdConstants::LightSource source = FdConstants::eTotal);

    // MakePhotonTrace() adds nothing here, so code that also needs the weight-square trace of a
    // source must add it through this reference.
    utl::MultiTraceD& GetPhotonWeightSquareTraces() { return *fPhotonWeightSquareTrace; }
    const utl::MultiTraceD& GetPhotonWeightSquareTraces() const { return *fPhotonWeightSquareTrace; }

    int GetNumSamples() const { return fNumSamples; }
    void SetNumSamples(const int n) { fNumSamples = n; }
    double GetMean() const { return fMean; }
    void SetMean(const double mean) { fMean = mean; }
    double GetRMS() const { return fRMS; }
    void SetRMS(const double rms) { fRMS = rms; }
    int GetThreshold() const { return fThreshold; }
    void SetThreshold(const int threshold) { fThreshold = threshold; }
    double GetMeanBgPhotonFlux() const { return fMeanBgPhotonFlux; }
    void SetMeanBgPhotonFlux(const double flux) { fMeanBgPhotonFlux = flux; }

    int GetMaxBoxcarsum() const { return fBoxcarsumMax; }
    void SetMaxBoxcarsum(const int max) { fBoxcarsumMax = max; }
    double GetMeanBoxcarsum() const { return fBoxcarsumMean; }
    void SetMeanBoxcarsum(const double mean) { fBoxcarsumMean = mean; }
    double GetRmsBoxcarsum() const { return fBoxcarsumRms; }
    void SetRmsBoxcarsum(const double rms) { fBoxcarsumRms = rms; }

    // Time and duration are 0 until set, so a time of 0 does not by itself tell whether the pixel
    // had a trigger.
    int GetFltTime() const { return fFltTime; }
    void SetFltTime(const int time) { fFltTime = time; }
    int GetFltDuration() const { return fFltDuration; }
    void SetFltDuration(const int duration) { fFltDuration = duration; }

  private:
    // Gives both trace sets a MultiTraceD from the start, which is why the accessors dereference
    // them without a Has or Make step.
    typedef utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> TraceSetPtr;

    int fNumSamples;
    double fMean;
    double fRMS;
    int fThreshold;
    double fMeanBgPhotonFlux;
    TraceSetPtr fPhotonTrace;
    TraceSetPtr fPhotonWeightSquareTrace;
    int fBoxcarsumMax;
    double fBoxcarsumMean;
    double fBoxcarsumRms;
    int fFltTime;
    int fFltDuration;
  };

}

#endif
