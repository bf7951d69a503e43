/*
 * Stores the trigger settings and rates of a pixel, together with its FLT trace if it has one.
 * Fill writes the numbers back in every case, but makes a trace only if one was stored.
 */
#include <io/PixelTriggerData_ROOT.h>

#include <io/TraceB_ROOT.h>

#include <fevt/PixelTriggerData.h>
#include <utl/Trace.h>

#include <TClass.h>

ClassImp(io::PixelTriggerData_ROOT)
ClassDictionary(io::PixelTriggerData_ROOT)
{
  BaseClass(TObject);
  DataMember(fThreshold, "");
  DataMember(fPreviousThreshold, "");
  DataMember(fThresholdChanged, "");
  DataMember(fMean, "");
  DataMember(fVariance, "");
  DataMember(fRate, "");
  DataMember(fFLTTrace, "");
}

namespace io {

  PixelTriggerData_ROOT::PixelTriggerData_ROOT(const fevt::PixelTriggerData& triggerData) :
    fThreshold(triggerData.GetThreshold()),
    fPreviousThreshold(triggerData.GetPreviousThreshold()),
    fThresholdChanged(triggerData.HasThresholdChanged()),
    fMean(triggerData.GetMean()),
    fVariance(triggerData.GetVariance()),
    fRate(triggerData.GetRate()),
    fFLTTrace(triggerData.HasFLTTrace() ? new TraceB_ROOT(&triggerData.GetFLTTrace()) : nullptr)
  { }


  PixelTriggerData_ROOT::~PixelTriggerData_ROOT()
  {
    delete fFLTTrace;
  }


  int
  PixelTriggerData_ROOT::Fill(fevt::PixelTriggerData& triggerData)
    const
  {
    triggerData.SetThreshold(fThreshold);
    triggerData.SetPreviousThreshold(fPreviousThreshold);
    triggerData.SetThresholdChanged(fThresholdChanged);
    triggerData.SetMean(fMean);
    triggerData.SetVariance(fVariance);
    triggerData.SetRate(fRate);
    if (fFLTTrace) {
      // The trace is unpacked into a local, which is then handed to the target as a whole.
      utl::TraceB trace;
      fFLTTrace->Fill(&trace);
      triggerData.MakeFLTTrace(trace);
    }
    return 0;
  }

}
