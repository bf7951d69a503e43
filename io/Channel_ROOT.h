#ifndef _io_Channel_ROOT_h_
#define _io_Channel_ROOT_h_

#include <TObject.h>

namespace fevt {
  class Channel;
}

namespace io {

  class ChannelRecData_ROOT;
  class ChannelSimData_ROOT;
  class Telescope_ROOT;

  /// Persisted electronics channel of a telescope with its FADC traces.
  /// Telescope and eye numbers are written for readers of the file;
  /// filling a channel does not use them.
  class Channel_ROOT : public TObject {
  public:
    Channel_ROOT() :
      fId(0), fTelescopeId(0), fEyeId(0), fSimData(nullptr), fRecData(nullptr), fStatus(0) { }
    Channel_ROOT(const fevt::Channel* channel);
    virtual ~Channel_ROOT();

    /// Copy out; 0.
    int Fill(fevt::Channel* channel);

    int GetId() const { return fId; }

  private:
    Channel_ROOT(const Channel_ROOT&) = delete;
    Channel_ROOT& operator=(const Channel_ROOT&) = delete;

    /// Copy in; on a failure what was built is released before it passes.
    void CopyIn(const fevt::Channel& channel);
    void DeleteParts();

    int fId;
    int fTelescopeId;
    int fEyeId;
    ChannelSimData_ROOT* fSimData;
    ChannelRecData_ROOT* fRecData;
    int fStatus;

    // builds its channel records in place in a clones array
    friend class Telescope_ROOT;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(Channel_ROOT, 5)
  };

}

#endif
