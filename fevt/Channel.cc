/*
 * Creates channels with status eHasData and attaches default simulated or reconstructed data on
 * request, replacing what was there.
 */
#include <fevt/Channel.h>

namespace fevt {

  Channel::Channel(const unsigned int id, const unsigned int telescopeId, const unsigned int eyeId) :
    fId(id),
    fTelescopeId(telescopeId),
    fEyeId(eyeId),
    fStatus(eHasData)
  { }


  void Channel::MakeSimData() { fSimData = new ChannelSimData; }
  void Channel::MakeRecData() { fRecData = new ChannelRecData; }

}
