/*
 * Stores the T3 trigger result of an eye and restores it in Fill. The trigger time is kept as
 * seconds and nanoseconds, and the T3 class as a ROOT string; the other values are copied as they
 * are.
 */
#include <io/EyeTriggerData_ROOT.h>

#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/EyeTriggerData.h>

#include <TClass.h>

#include <string>

ClassImp(io::EyeTriggerData_ROOT)
ClassDictionary(io::EyeTriggerData_ROOT)
{
  BaseClass(TObject);
  DataMember(fT3Accepted, "");
  DataMember(fT3Class, "");
  DataMember(fTimeStamp_sec, "");
  DataMember(fTimeStamp_nsec, "");
  DataMember(fSDPTheta, "");
  DataMember(fSDPPhi, "");
  DataMember(fAzimuthAtGround, "");
  DataMember(fNPixels, "");
}

namespace io {

  EyeTriggerData_ROOT::EyeTriggerData_ROOT(const fevt::EyeTriggerData* const triggerData) :
    fT3Accepted(triggerData->IsT3Accepted()),
    fT3Class(triggerData->GetT3Class().c_str()),
    fTimeStamp_sec(FdRecordTools::GetSecond(triggerData->GetT3Time())),
    fTimeStamp_nsec(FdRecordTools::GetNanosecond(triggerData->GetT3Time())),
    fSDPTheta(triggerData->GetT3SDPTheta()),
    fSDPPhi(triggerData->GetT3SDPPhi()),
    fAzimuthAtGround(triggerData->GetT3AzimuthAtGround()),
    fNPixels(triggerData->GetT3NPixels())
  { }


  int
  EyeTriggerData_ROOT::Fill(fevt::EyeTriggerData* const triggerData)
    const
  {
    triggerData->SetT3Accepted(fT3Accepted);
    // The text passes through a C string in both directions, so it would end at an embedded null
    // character.
    triggerData->SetT3Class(std::string(fT3Class.Data()));
    triggerData->SetT3Time(FdRecordTools::MakeTime(fTimeStamp_sec, fTimeStamp_nsec));
    // One call sets all three angles, in the order theta, phi, azimuth at ground.
    triggerData->SetT3SDP(fSDPTheta, fSDPPhi, fAzimuthAtGround);
    triggerData->SetT3NPixels(fNPixels);
    return 0;
  }

}
