/*
 * Holds the trigger outcome of one telescope as plain values that callers fill in and read back. A
 * new object starts as not accepted, with an empty label, no SLT data and no multiplicity trace.
 */
#ifndef _fevt_TelescopeTriggerData_h_
#define _fevt_TelescopeTriggerData_h_

#include <fevt/SLTData.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/Trace.h>

#include <string>
#include <vector>

namespace fevt {

  /// A telescope's trigger: the telescope-level decision (TLT), its SLT data sets and the pixel multiplicity
  class TelescopeTriggerData {
  public:
    TelescopeTriggerData() : fTLTAccepted(false) { }

    bool IsTLTAccepted() const { return fTLTAccepted; }
    void SetTLTAccepted(const bool accepted) { fTLTAccepted = accepted; }

    std::string GetTLTLabel() const { return fTLTLabel; }
    void SetTLTLabel(const std::string& label) { fTLTLabel = label; }

    std::vector<SLTData>& GetSLTData() { return fSLTData; }
    const std::vector<SLTData>& GetSLTData() const { return fSLTData; }

    bool HasMultiplicity() const { return fMultiplicity; }
    // Call MakeMultiplicity, or check HasMultiplicity, before this: the trace is optional, and an
    // empty pointer is handled by the ThrowOnZeroDereference policy.
    utl::TraceI& GetMultiplicity() { return *fMultiplicity; }
    const utl::TraceI& GetMultiplicity() const { return *fMultiplicity; }
    void MakeMultiplicity(const unsigned int size, const double binning);

  private:
    bool fTLTAccepted;
    std::string fTLTLabel;
    std::vector<SLTData> fSLTData;
    utl::ShadowPtr<utl::TraceI, utl::ThrowOnZeroDereference> fMultiplicity;
  };

}

#endif
