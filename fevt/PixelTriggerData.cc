/*
 * Starts the trigger values at zero with no FLT trace, and stores a trace as a copy, independent
 * of the caller's original.
 */
#include <fevt/PixelTriggerData.h>

namespace fevt {

  PixelTriggerData::PixelTriggerData() :
    fThreshold(0),
    fPreviousThreshold(0),
    fThresholdChanged(false),
    fMean(0),
    fVariance(0),
    fRate(0)
  { }


  utl::TraceB& PixelTriggerData::GetFLTTrace() { return *fFLTTrace; }
  const utl::TraceB& PixelTriggerData::GetFLTTrace() const { return *fFLTTrace; }
  void PixelTriggerData::MakeFLTTrace(const utl::TraceB& trace) { fFLTTrace = new utl::TraceB(trace); }

}
