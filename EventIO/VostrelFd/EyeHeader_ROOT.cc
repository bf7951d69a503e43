/*
 * Keeps the header of an eye as plain values and rebuilds it in Fill. The time stamp is split into
 * seconds and nanoseconds for storage and joined again by MakeTime, so the two fields only have a
 * meaning together.
 */
#include <io/EyeHeader_ROOT.h>

#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/EyeHeader.h>

#include <TClass.h>

ClassImp(io::EyeHeader_ROOT)
ClassDictionary(io::EyeHeader_ROOT)
{
  BaseClass(TObject);
  DataMember(fEventNo, "");
  DataMember(fRunNo, "");
  DataMember(fEventType, "");
  DataMember(fEventClass, "");
  DataMember(fGPSTime_Sec, "");
  DataMember(fGPSTime_NanoSec, "");
  DataMember(fHasBadTimeCorrection, "");
  DataMember(fIsVostrelTimeCorrected, "");
}

namespace io {

  EyeHeader_ROOT::EyeHeader_ROOT(const fevt::EyeHeader* const header) :
    fEventNo(header->GetEventNumber()),
    fRunNo(header->GetRunNumber()),
    fEventType(header->GetEventType()),
    fEventClass(header->GetEventClass()),
    fGPSTime_Sec(FdRecordTools::GetSecond(header->GetTimeStamp())),
    fGPSTime_NanoSec(FdRecordTools::GetNanosecond(header->GetTimeStamp())),
    fHasBadTimeCorrection(header->HasBadTimeCorrection()),
    fIsVostrelTimeCorrected(header->IsVostrelTimeCorrected())
  { }


  int
  EyeHeader_ROOT::Fill(fevt::EyeHeader* const header)
    const
  {
    header->SetEventNumber(fEventNo);
    header->SetRunNumber(fRunNo);
    // Event type and class are stored by number and cast back to their enums, so renumbering an
    // enumerator would change what existing records mean.
    header->SetEventType(fevt::EyeHeader::EventType(fEventType));
    header->SetEventClass(fevt::EyeHeader::EventClass(fEventClass));
    header->SetTimeStamp(FdRecordTools::MakeTime(fGPSTime_Sec, fGPSTime_NanoSec));
    header->SetBadTimeCorrection(fHasBadTimeCorrection);
    header->SetVostrelTimeCorrected(fIsVostrelTimeCorrected);
    return 0;
  }

}
