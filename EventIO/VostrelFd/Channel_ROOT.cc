/*
 * Turns a channel into a storable record and back: its ids, its status and, where present, its
 * simulation and reconstruction parts. The constructor copies through CopyIn, and Fill makes each
 * stored part in the target before filling it. The ids are not written back, so the caller has to
 * pass Fill the matching channel.
 */
#include <io/Channel_ROOT.h>

#include <io/ChannelRecData_ROOT.h>
#include <io/ChannelSimData_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/Channel.h>

#include <TClass.h>

ClassImp(io::Channel_ROOT)
ClassDictionary(io::Channel_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fTelescopeId, "");
  DataMember(fEyeId, "");
  DataMember(fSimData, "");
  DataMember(fRecData, "");
  DataMember(fStatus, "");
}

namespace io {

  Channel_ROOT::Channel_ROOT(const fevt::Channel* const channel) :
    Channel_ROOT()
  {
    CopyIn(*channel);
  }


  Channel_ROOT::~Channel_ROOT()
  {
    DeleteParts();
  }


  void
  Channel_ROOT::DeleteParts()
  {
    // Each pointer is nulled because a failing CopyIn runs this twice: once in its catch block,
    // and again in the destructor, since the delegated constructor had already finished.
    delete fSimData;
    fSimData = nullptr;
    delete fRecData;
    fRecData = nullptr;
  }


  void
  Channel_ROOT::CopyIn(const fevt::Channel& channel)
  {
    fId = channel.GetId();
    fTelescopeId = channel.GetTelescopeId();
    fEyeId = channel.GetEyeId();
    fStatus = FdRecordTools::EncodeStatus(channel.GetStatus());
    try {
      if (channel.HasSimData())
        fSimData = new ChannelSimData_ROOT(&channel.GetSimData());
      if (channel.HasRecData())
        fRecData = new ChannelRecData_ROOT(&channel.GetRecData());
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  int
  Channel_ROOT::Fill(fevt::Channel* const channel)
  {
    channel->SetStatus(FdRecordTools::DecodeStatus<fevt::Channel::Status>(fStatus));
    if (fSimData) {
      channel->MakeSimData();
      fSimData->Fill(&channel->GetSimData());
    }
    if (fRecData) {
      channel->MakeRecData();
      fRecData->Fill(&channel->GetRecData());
    }
    return 0;
  }

}
