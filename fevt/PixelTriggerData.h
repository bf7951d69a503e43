/*
 * Keeps one pixel's trigger settings and background figures together with an optional FLT trace.
 * The trace is absent until MakeFLTTrace() stores a copy; the other values are there from
 * construction and start at zero or false.
 */
#ifndef _fevt_PixelTriggerData_h_
#define _fevt_PixelTriggerData_h_

#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Trace.h>

namespace fevt {

  /// One pixel's first-level trigger (FLT): threshold, background and the FLT trace
  class PixelTriggerData {
  public:
    PixelTriggerData();

    int GetThreshold() const { return fThreshold; }
    // Does not move the old value to the previous threshold or raise the changed flag: going from
    // 100 to 110 takes SetPreviousThreshold(100), SetThreshold(110) and SetThresholdChanged(true).
    void SetThreshold(const int threshold) { fThreshold = threshold; }
    int GetPreviousThreshold() const { return fPreviousThreshold; }
    void SetPreviousThreshold(const int threshold) { fPreviousThreshold = threshold; }
    bool HasThresholdChanged() const { return fThresholdChanged; }
    void SetThresholdChanged(const bool changed) { fThresholdChanged = changed; }

    double GetMean() const { return fMean; }
    void SetMean(const double mean) { fMean = mean; }
    double GetVariance() const { return fVariance; }
    void SetVariance(const double variance) { fVariance = variance; }
    double GetRate() const { return fRate; }
    void SetRate(const double rate) { fRate = rate; }

    bool HasFLTTrace() const { return fFLTTrace; }
    // Needs a stored trace; ask HasFLTTrace() first.
    utl::TraceB& GetFLTTrace();
    const utl::TraceB& GetFLTTrace() const;
    /// The pixel's FLT trace becomes a copy of trace
    void MakeFLTTrace(const utl::TraceB& trace);

  private:
    int fThreshold;
    int fPreviousThreshold;
    bool fThresholdChanged;
    double fMean;
    double fVariance;
    double fRate;
    utl::ShadowPtr<utl::TraceB, utl::ThrowOnZeroDereference> fFLTTrace;
  };

}

#endif
