/*
 * Stores a whole telescope as a tree of records: its own values, optional simulation and trigger
 * data, and one record per channel and per pixel in clones arrays. The constructor hands the work
 * to CopyIn, and Fill makes each framework component before it fills it from its record. The
 * telescope record owns all four parts, and DeleteParts frees them.
 */
#include <io/Telescope_ROOT.h>

#include <io/Channel_ROOT.h>
#include <io/Pixel_ROOT.h>
#include <io/TelescopeSimData_ROOT.h>
#include <io/TelescopeTriggerData_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/Telescope.h>

#include <TClass.h>
#include <TClonesArray.h>

#include <string>

ClassImp(io::Telescope_ROOT)
ClassDictionary(io::Telescope_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fEyeId, "");
  DataMember(fSim, "");
  DataMember(fTrigger, "");
  DataMember(fTracesStartTime_GPSSecond, "");
  DataMember(fTracesStartTime_GPSNanoSecond, "");
  DataMember(fChannels, "");
  DataMember(fPixels, "");
  DataMember(fTimeOffset, "");
  DataMember(fRawTelPointing, "");
  DataMember(fStatus, "");
}

namespace io {

  // Until a copy or a file replaces it, the pointing reads "unknown", and Fill would pass that
  // text on.
  Telescope_ROOT::Telescope_ROOT() :
    fId(0), fEyeId(0), fSim(nullptr), fTrigger(nullptr), fTracesStartTime_GPSSecond(0),
    fTracesStartTime_GPSNanoSecond(0), fChannels(nullptr), fPixels(nullptr), fTimeOffset(0),
    fRawTelPointing("unknown"), fStatus(0)
  { }


  // CopyIn may throw after some parts have been made. The delegated constructor has set all
  // pointers to null, so DeleteParts frees just those that exist.
  Telescope_ROOT::Telescope_ROOT(const fevt::Telescope* const telescope) :
    Telescope_ROOT()
  {
    try {
      CopyIn(*telescope);
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  Telescope_ROOT::~Telescope_ROOT()
  {
    DeleteParts();
  }


  void
  Telescope_ROOT::DeleteParts()
  {
    delete fSim;
    fSim = nullptr;
    delete fTrigger;
    fTrigger = nullptr;
    // the clones arrays destroy their records themselves
    delete fChannels;
    fChannels = nullptr;
    delete fPixels;
    fPixels = nullptr;
  }


  // The owned pointers are assigned without freeing earlier parts, so this is meant for a record
  // that has none yet; a second call would leak the first set.
  void
  Telescope_ROOT::CopyIn(const fevt::Telescope& telescope)
  {
    fId = telescope.GetId();
    fEyeId = telescope.GetEyeId();
    fRawTelPointing = telescope.GetRawTelPointing().c_str();
    fStatus = FdRecordTools::EncodeStatus(telescope.GetStatus());

    if (telescope.HasSimData())
      fSim = new TelescopeSimData_ROOT(telescope.GetSimData());
    if (telescope.HasTriggerData())
      fTrigger = new TelescopeTriggerData_ROOT(&telescope.GetTriggerData());

    // The records are default-built in their slots and then filled, so
    // that a failing copy never leaves a slot half built.
    fChannels = new TClonesArray(Channel_ROOT::Class(), telescope.GetNActiveChannels());
    // The index counts visited channels, not channel ids, so the slots fill from 0 without gaps.
    // The size given to the array is only its initial capacity, as a TClonesArray grows on demand.
    int i = 0;
    for (auto it = telescope.ChannelsBegin(); it != telescope.ChannelsEnd(); ++it, ++i)
      static_cast<Channel_ROOT*>(fChannels->ConstructedAt(i))->CopyIn(*it);

    fPixels = new TClonesArray(Pixel_ROOT::Class(), telescope.GetNActivePixels());
    i = 0;
    for (auto it = telescope.PixelsBegin(fevt::ComponentSelector::eExists);
         it != telescope.PixelsEnd(fevt::ComponentSelector::eExists); ++it, ++i)
      static_cast<Pixel_ROOT*>(fPixels->ConstructedAt(i))->CopyIn(*it);

    fTracesStartTime_GPSSecond = FdRecordTools::GetSecond(telescope.GetTracesStartTime());
    fTracesStartTime_GPSNanoSecond = FdRecordTools::GetNanosecond(telescope.GetTracesStartTime());
    fTimeOffset = telescope.GetTimeOffset();
  }


  // The ids of the telescope and its eye are not written back, so the caller has to supply a
  // telescope that already carries the right ones. The result is always 0.
  int
  Telescope_ROOT::Fill(fevt::Telescope* const telescope)
    const
  {
    // The text passes through a C string here as it does in CopyIn, so it ends at the first zero
    // character.
    telescope->SetRawTelPointing(std::string(fRawTelPointing.Data()));
    telescope->SetStatus(FdRecordTools::DecodeStatus<fevt::ComponentSelector::Status>(fStatus));

    if (fSim) {
      telescope->MakeSimData();
      fSim->Fill(telescope->GetSimData());
    }
    if (fTrigger) {
      telescope->MakeTriggerData();
      fTrigger->Fill(&telescope->GetTriggerData());
    }

    telescope->SetTracesStartTime(FdRecordTools::MakeTime(fTracesStartTime_GPSSecond,
                                                          fTracesStartTime_GPSNanoSecond));

    // The id kept in the record, not its slot in the array, decides which channel is made and
    // filled.
    FdRecordTools::ForEachRecord<Channel_ROOT>(fChannels, [telescope](Channel_ROOT& record) {
      telescope->MakeChannel(record.GetId());
      record.Fill(&telescope->GetChannel(record.GetId()));
    });

    FdRecordTools::ForEachRecord<Pixel_ROOT>(fPixels, [telescope](const Pixel_ROOT& record) {
      telescope->MakePixel(record.GetId(), fevt::ComponentSelector::eHasData);
      record.Fill(telescope->GetPixel(record.GetId(), fevt::ComponentSelector::eHasData));
    });

    telescope->SetTimeOffset(fTimeOffset);
    return 0;
  }

}
