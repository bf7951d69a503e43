/*
 * Does for simulated traces what a ROOT record needs: built from fevt::ChannelSimData for writing,
 * turned back into one by Fill after reading.
 */
#ifndef _io_ChannelSimData_ROOT_h_
#define _io_ChannelSimData_ROOT_h_

#include <TObject.h>

namespace fevt {
  class ChannelSimData;
}

namespace io {

  class MultiTraceI_ROOT;

  /// Persisted simulated FADC traces of an electronics channel, by light source.
  class ChannelSimData_ROOT : public TObject {
  public:
    ChannelSimData_ROOT() : fFADCTrace(nullptr) { }
    ChannelSimData_ROOT(const fevt::ChannelSimData* simData);
    virtual ~ChannelSimData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::ChannelSimData* simData) const;

  private:
    // A memberwise copy would leave two records holding the same fFADCTrace pointer.
    ChannelSimData_ROOT(const ChannelSimData_ROOT&) = delete;
    ChannelSimData_ROOT& operator=(const ChannelSimData_ROOT&) = delete;

    MultiTraceI_ROOT* fFADCTrace;

    // Raise the version whenever the persisted members change, since ROOT uses it to tell stored
    // layouts apart.
    ClassDefOverride(ChannelSimData_ROOT, 4)
  };

}

#endif
