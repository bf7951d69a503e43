/*
 * Carries a channel's reconstructed traces between the event and a ROOT file: the constructor from
 * fevt::ChannelRecData copies them in, Fill copies them out.
 */
#ifndef _io_ChannelRecData_ROOT_h_
#define _io_ChannelRecData_ROOT_h_

#include <TObject.h>

namespace fevt {
  class ChannelRecData;
}

namespace io {

  class MultiTraceI_ROOT;

  /// Persisted reconstructed FADC traces of an electronics channel, by light source.
  class ChannelRecData_ROOT : public TObject {
  public:
    // ROOT needs a constructor without arguments to create the object on reading, before it
    // streams in the members.
    ChannelRecData_ROOT() : fFADCTrace(nullptr) { }
    ChannelRecData_ROOT(const fevt::ChannelRecData* recData);
    virtual ~ChannelRecData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::ChannelRecData* recData) const;

  private:
    ChannelRecData_ROOT(const ChannelRecData_ROOT&) = delete;
    ChannelRecData_ROOT& operator=(const ChannelRecData_ROOT&) = delete;

    MultiTraceI_ROOT* fFADCTrace;

    ClassDefOverride(ChannelRecData_ROOT, 1)
  };

}

#endif
