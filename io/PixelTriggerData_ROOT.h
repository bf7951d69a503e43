/*
 * Carries a pixel's trigger values and its trace between the framework's object and a ROOT file:
 * the converting constructor takes them in, and Fill hands them back. The numbers sit in the
 * record itself, the trace in a separate object behind a pointer.
 */
#ifndef _io_PixelTriggerData_ROOT_h_
#define _io_PixelTriggerData_ROOT_h_

#include <TObject.h>

namespace fevt {
  class PixelTriggerData;
}

namespace io {

  class TraceB_ROOT;

  /// Persisted first-level trigger (FLT) of a pixel.
  class PixelTriggerData_ROOT : public TObject {
  public:
    PixelTriggerData_ROOT() :
      fThreshold(0), fPreviousThreshold(0), fThresholdChanged(false), fMean(0), fVariance(0), fRate(0),
      fFLTTrace(nullptr) { }
    PixelTriggerData_ROOT(const fevt::PixelTriggerData& triggerData);
    virtual ~PixelTriggerData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::PixelTriggerData& triggerData) const;

  private:
    // A member-wise copy would leave two records pointing at one trace.
    PixelTriggerData_ROOT(const PixelTriggerData_ROOT&) = delete;
    PixelTriggerData_ROOT& operator=(const PixelTriggerData_ROOT&) = delete;

    int fThreshold;
    int fPreviousThreshold;
    bool fThresholdChanged;
    double fMean;
    double fVariance;
    double fRate;
    TraceB_ROOT* fFLTTrace;

    ClassDefOverride(PixelTriggerData_ROOT, 5)
  };

}

#endif
