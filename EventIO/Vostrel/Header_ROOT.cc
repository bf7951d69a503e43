/*
 * Stores an event header as seconds, nanoseconds and an identifier, and writes them back.
 */
#include <io/Header_ROOT.h>

#include <EventIO/Vostrel/StoredTime.h>

#include <TClass.h>

#include <evt/Header.h>

#include <string>

ClassImp(io::Header_ROOT)
ClassDictionary(io::Header_ROOT)
{
  BaseClass(TObject);
  DataMember(fGPSTime_Sec, "");
  DataMember(fGPSTime_NanoSec, "");
  DataMember(fId, "");
}

namespace io {

  Header_ROOT::Header_ROOT(const evt::Header* const header) :
    fGPSTime_Sec(StoredTime::GetSecond(header->GetTime())),
    fGPSTime_NanoSec(StoredTime::GetNanosecond(header->GetTime())),
    fId(header->GetId().data(), Ssiz_t(header->GetId().size()))
  { }


  int
  Header_ROOT::Fill(evt::Header* const header)
    const
  {
    // Only when both numbers are zero does the target header keep the time it had; 0 seconds with
    // 5 nanoseconds is still set.
    if (fGPSTime_Sec || fGPSTime_NanoSec)
      header->SetTime(StoredTime::MakeTime(fGPSTime_Sec, fGPSTime_NanoSec));
    // An empty identifier likewise leaves the header's own in place.
    if (fId.Length())
      header->SetId(std::string(fId.Data(), fId.Length()));
    return 0;
  }

}
