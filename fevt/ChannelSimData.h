#ifndef _fevt_ChannelSimData_h_
#define _fevt_ChannelSimData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Trace.h>

namespace fevt {

  /// Simulated FADC traces of one electronics channel, by light source
  class ChannelSimData {
  public:
    typedef utl::MultiTraceI::ConstIterator ConstFADCTraceIterator;

    ConstFADCTraceIterator FADCTracesBegin() const { return fFADCTrace->Begin(); }
    ConstFADCTraceIterator FADCTracesEnd() const { return fFADCTrace->End(); }
    bool HasFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fFADCTrace->HasLabel(source); }
    utl::TraceI& GetFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal)
    { return fFADCTrace->GetTrace(source); }
    const utl::TraceI& GetFADCTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fFADCTrace->GetTrace(source); }
    /// Stores a copy of the trace under its light source, replacing one it had
    void MakeFADCTrace(const utl::TraceI& trace, const FdConstants::LightSource source = FdConstants::eTotal);

  private:
    utl::InitializedShadowPtr<utl::MultiTraceI, utl::ThrowOnZeroDereference> fFADCTrace;
  };

}

#endif
