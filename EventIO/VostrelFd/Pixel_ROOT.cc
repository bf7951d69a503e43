/*
 * Converts a pixel into a record and back: ids, status, saturation state and up to three optional
 * parts for simulation, reconstruction and trigger. CopyIn creates a part only if the pixel has
 * it, so a null pointer means absent, and Fill makes just the parts that are there. The ids are
 * not restored, so Fill must be given the matching pixel.
 */
#include <io/Pixel_ROOT.h>

#include <io/PixelRecData_ROOT.h>
#include <io/PixelSimData_ROOT.h>
#include <io/PixelTriggerData_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/Pixel.h>

#include <TClass.h>

ClassImp(io::Pixel_ROOT)
ClassDictionary(io::Pixel_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fTelescopeId, "");
  DataMember(fEyeId, "");
  DataMember(fSimData, "");
  DataMember(fRecData, "");
  DataMember(fTriggerData, "");
  DataMember(fStatus, "");
  DataMember(fSatStatus, "");
}

namespace io {

  Pixel_ROOT::Pixel_ROOT(const fevt::Pixel& pixel) :
    Pixel_ROOT()
  {
    CopyIn(pixel);
  }


  Pixel_ROOT::~Pixel_ROOT()
  {
    DeleteParts();
  }


  void
  Pixel_ROOT::DeleteParts()
  {
    // Nulling matters because the destructor calls this again after CopyIn has cleaned up and
    // rethrown.
    delete fRecData;
    fRecData = nullptr;
    delete fSimData;
    fSimData = nullptr;
    delete fTriggerData;
    fTriggerData = nullptr;
  }


  void
  Pixel_ROOT::CopyIn(const fevt::Pixel& pixel)
  {
    fId = pixel.GetId();
    fTelescopeId = pixel.GetTelescopeId();
    fEyeId = pixel.GetEyeId();
    fStatus = FdRecordTools::EncodeStatus(pixel.GetStatus());
    // a recovered saturation answers none of the tests and is stored as none
    fSatStatus = eNoSaturation;
    if (pixel.IsNoSaturation())
      fSatStatus = eNoSaturation;
    else if (pixel.IsLowGainSaturation())
      fSatStatus = eLowGainSat;
    else if (pixel.IsHighGainSaturation())
      fSatStatus = eHighGainSat;
    try {
      if (pixel.HasSimData())
        fSimData = new PixelSimData_ROOT(&pixel.GetSimData());
      if (pixel.HasRecData())
        fRecData = new PixelRecData_ROOT(&pixel.GetRecData());
      if (pixel.HasTriggerData())
        fTriggerData = new PixelTriggerData_ROOT(pixel.GetTriggerData());
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  int
  Pixel_ROOT::Fill(fevt::Pixel& pixel)
    const
  {
    // A status of 0 was stored as -1 and comes back as 0, while a stored 0 means the record has no
    // status and becomes 6, has data.
    pixel.SetStatus(FdRecordTools::DecodeStatus<fevt::ComponentSelector::Status>(fStatus));
    if (fSimData) {
      pixel.MakeSimData();
      fSimData->Fill(&pixel.GetSimData());
    }
    if (fRecData) {
      pixel.MakeRecData();
      fRecData->Fill(&pixel.GetRecData());
    }
    if (fTriggerData) {
      pixel.MakeTriggerData();
      fTriggerData->Fill(pixel.GetTriggerData());
    }
    // A stored number other than these three matches no case and leaves the pixel's saturation as
    // it was.
    switch (fSatStatus) {
    case eNoSaturation:
      pixel.SetNoSaturation();
      break;
    case eLowGainSat:
      pixel.SetLowGainSaturation();
      break;
    case eHighGainSat:
      pixel.SetHighGainSaturation();
      break;
    }
    return 0;
  }

}
