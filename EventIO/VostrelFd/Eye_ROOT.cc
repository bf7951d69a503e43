/*
 * Converts an eye with its telescopes, header, reconstruction and trigger data into an owned tree
 * of records, and back. CopyIn builds the tree and DeleteParts frees it, both after a failed copy
 * and in the destructor. Fill makes the parts in the target as it goes; the eye's own id is left
 * to the caller, which needs it to find or make the eye.
 */
#include <io/Eye_ROOT.h>

#include <io/EyeHeader_ROOT.h>
#include <io/EyeRecData_ROOT.h>
#include <io/EyeTriggerData_ROOT.h>
#include <io/Telescope_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/Eye.h>

#include <TClass.h>
#include <TObjArray.h>

ClassImp(io::Eye_ROOT)
ClassDictionary(io::Eye_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fRecData, "");
  DataMember(fTriggerData, "");
  DataMember(fHeader, "");
  DataMember(fTelescopes, "");
  DataMember(fStatus, "");
}

namespace io {

  Eye_ROOT::Eye_ROOT(const fevt::Eye* const eye) :
    Eye_ROOT()
  {
    try {
      CopyIn(*eye);
    } catch (...) {
      // The destructor runs after this as well, because the delegated constructor has finished.
      // DeleteParts leaves null pointers behind, so the second call does nothing.
      DeleteParts();
      throw;
    }
  }


  Eye_ROOT::~Eye_ROOT()
  {
    DeleteParts();
  }


  void
  Eye_ROOT::DeleteParts()
  {
    FdRecordTools::DeleteArray(fTelescopes);
    delete fRecData;
    fRecData = nullptr;
    delete fTriggerData;
    fTriggerData = nullptr;
    delete fHeader;
    fHeader = nullptr;
  }


  void
  Eye_ROOT::CopyIn(const fevt::Eye& eye)
  {
    fId = eye.GetId();
    fStatus = FdRecordTools::EncodeStatus(eye.GetStatus());

    if (const unsigned int n = eye.GetNActiveTelescopes()) {
      fTelescopes = new TObjArray(n, 0);
      for (auto it = eye.TelescopesBegin(fevt::ComponentSelector::eExists);
           it != eye.TelescopesEnd(fevt::ComponentSelector::eExists); ++it)
        FdRecordTools::Append(*fTelescopes, new Telescope_ROOT(&*it));
    }

    if (eye.HasRecData())
      fRecData = new EyeRecData_ROOT(&eye.GetRecData());
    if (eye.HasTriggerData())
      fTriggerData = new EyeTriggerData_ROOT(&eye.GetTriggerData());
    if (eye.HasHeader())
      fHeader = new EyeHeader_ROOT(&eye.GetHeader());
  }


  int
  Eye_ROOT::Fill(fevt::Eye* const eye)
    const
  {
    eye->SetStatus(FdRecordTools::DecodeStatus<fevt::ComponentSelector::Status>(fStatus));

    if (fHeader) {
      // The target may already have a header, so one is made only if it is missing; reconstruction
      // and trigger data below are made without this test.
      if (!eye->HasHeader())
        eye->MakeHeader();
      fHeader->Fill(&eye->GetHeader());
    }

    FdRecordTools::ForEachRecord<Telescope_ROOT>(fTelescopes, [eye](const Telescope_ROOT& record) {
      // The telescope is made and fetched with the same selector, so that the lookup finds what
      // was just made.
      eye->MakeTelescope(record.GetId(), fevt::ComponentSelector::eHasData);
      record.Fill(&eye->GetTelescope(record.GetId(), fevt::ComponentSelector::eHasData));
    });

    if (fRecData) {
      eye->MakeRecData();
      fRecData->Fill(&eye->GetRecData());
    }
    if (fTriggerData) {
      eye->MakeTriggerData();
      fTriggerData->Fill(&eye->GetTriggerData());
    }
    return 0;
  }

}
