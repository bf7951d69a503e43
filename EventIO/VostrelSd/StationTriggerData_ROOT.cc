/*
 * Copies offset, window size, error code and PLD trigger from sevt::StationTriggerData into a ROOT
 * record and, through Fill, back again unchanged. Both directions dereference the given pointer
 * without a test, so it must not be null; Fill returns 0 in every case.
 */
#include <io/StationTriggerData_ROOT.h>

#include <sevt/StationTriggerData.h>

#include <TClass.h>

ClassImp(io::StationTriggerData_ROOT)
ClassDictionary(io::StationTriggerData_ROOT)
{
  BaseClass(TObject);
  DataMember(fOffset, "");
  DataMember(fWindowSize, "");
  DataMember(fErrorCode, "");
  DataMember(fPLDTrigger, "");
}

namespace io {

  StationTriggerData_ROOT::StationTriggerData_ROOT(const sevt::StationTriggerData* const triggerData) :
    fOffset(triggerData->GetOffset()),
    fWindowSize(triggerData->GetWindowSize()),
    fErrorCode(triggerData->GetErrorCode()),
    fPLDTrigger(triggerData->GetPLDTrigger())
  { }


  int
  StationTriggerData_ROOT::Fill(sevt::StationTriggerData* const triggerData)
    const
  {
    triggerData->SetOffset(fOffset);
    triggerData->SetWindowSize(fWindowSize);
    triggerData->SetErrorCode(fErrorCode);
    triggerData->SetPLDTrigger(fPLDTrigger);
    return 0;
  }

}
