/*
 * Ties a channel's identity and status to two optional data parts. A telescope creates the
 * channel, whose ids then have no setter; the simulated and reconstructed parts are absent until
 * made, and their getters dereference without a check.
 */
#ifndef _fevt_Channel_h_
#define _fevt_Channel_h_

#include <fevt/ChannelRecData.h>
#include <fevt/ChannelSimData.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

namespace fevt {

  class Telescope;

  /// One electronics channel of a telescope, with its optional simulated and reconstructed FADC traces
  class Channel {
  public:
    /// Status of a channel; unlike the component status, 5 marks a vetoed channel
    enum Status : int {
      // Vetoed is 5 and having data is 6, so numbers must not be carried over from the component
      // status unconverted.
      eUnknown = 0,
      eExists = 1,
      eInDAQ = 2,
      eDeSelected = 3,
      eNoise = 4,
      eVeto = 5,
      eHasData = 6
    };

    unsigned int GetId() const { return fId; }
    unsigned int GetTelescopeId() const { return fTelescopeId; }
    unsigned int GetEyeId() const { return fEyeId; }

    Status GetStatus() const { return fStatus; }
    // Takes any status in any order; creating or filling the data parts does not change it.
    void SetStatus(const Status status) { fStatus = status; }

    bool HasSimData() const { return fSimData; }
    ChannelSimData& GetSimData() { return *fSimData; }
    const ChannelSimData& GetSimData() const { return *fSimData; }
    void MakeSimData();

    bool HasRecData() const { return fRecData; }
    ChannelRecData& GetRecData() { return *fRecData; }
    const ChannelRecData& GetRecData() const { return *fRecData; }
    void MakeRecData();

  private:
    // Private, so that channels come from Telescope, the friend below.
    Channel(const unsigned int id, const unsigned int telescopeId, const unsigned int eyeId);

    unsigned int fId;
    unsigned int fTelescopeId;
    unsigned int fEyeId;
    utl::ShadowPtr<ChannelSimData, utl::ThrowOnZeroDereference> fSimData;
    utl::ShadowPtr<ChannelRecData, utl::ThrowOnZeroDereference> fRecData;
    Status fStatus;

    friend class Telescope;
  };

}

#endif
