/*
 * Collects what reconstruction knows about one channel: a set of traces keyed by light source,
 * plus baseline and saturation values. The trace set can be used right after construction, while
 * the other values are stored as given and are not derived from the traces.
 */
#ifndef _fevt_ChannelRecData_h_
#define _fevt_ChannelRecData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Trace.h>

#include <set>

namespace fevt {

  /// FADC traces of one electronics channel by light source, with baseline and saturation
  class ChannelRecData {
  public:
    typedef utl::MultiTraceI::ConstIterator ConstFADCTraceIterator;

    ChannelRecData() : fBaseLine(0), fIsSaturated(false), fFirstSatBin(0), fLastSatBin(0) { }

    ConstFADCTraceIterator FADCTracesBegin() const { return fFADCTrace->Begin(); }
    ConstFADCTraceIterator FADCTracesEnd() const { return fFADCTrace->End(); }
    // Without an argument this asks for the eTotal trace alone; a channel holding only other
    // sources answers false.
    bool HasFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fFADCTrace->HasLabel(source); }
    utl::TraceI& GetFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal)
    { return fFADCTrace->GetTrace(source); }
    const utl::TraceI& GetFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fFADCTrace->GetTrace(source); }
    /// Stores a copy of the trace under its light source, replacing one it had
    void MakeFADCTrace(const utl::TraceI& trace, const FdConstants::LightSource source = FdConstants::eTotal);

    double GetBaseline() const { return fBaseLine; }
    void SetBaseline(const double baseline) { fBaseLine = baseline; }

    bool IsSaturated() const { return fIsSaturated; }
    // Meaningful only if IsSaturated is true, since the default 0 is also a possible bin number.
    int GetFirstSaturatedBin() const { return fFirstSatBin; }
    int GetLastSaturatedBin() const { return fLastSatBin; }
    // Overwrites all three values together, so passing false still replaces both bins. The bins
    // are not checked for order.
    void SetSaturation(const bool saturated, const int firstBin, const int lastBin)
    { fIsSaturated = saturated; fFirstSatBin = firstBin; fLastSatBin = lastBin; }

    // Sorted in ascending order with each bin once; adding a bin again changes nothing.
    // SetSaturation does not clear this set.
    const std::set<unsigned int>& GetDeSaturatedBins() const { return fDeSaturedBins; }
    void AddDeSaturatedBin(const unsigned int bin) { fDeSaturedBins.insert(bin); }

  private:
    utl::InitializedShadowPtr<utl::MultiTraceI, utl::ThrowOnZeroDereference> fFADCTrace;
    double fBaseLine;
    bool fIsSaturated;
    int fFirstSatBin;
    int fLastSatBin;
    std::set<unsigned int> fDeSaturedBins;
  };

}

#endif
