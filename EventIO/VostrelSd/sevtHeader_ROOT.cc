/*
 * Copies the id and time of a sevt::Header into a ROOT record and back, with the time split into
 * seconds and nanoseconds. Zero values are warned about in both directions but still copied.
 */
#include <io/sevtHeader_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/Header.h>
#include <utl/ErrorLogger.h>

#include <TClass.h>

ClassImp(io::sevtHeader_ROOT)
ClassDictionary(io::sevtHeader_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fTime_GPSSecond, "");
  DataMember(fTime_GPSNano, "");
}

namespace io {

  sevtHeader_ROOT::sevtHeader_ROOT(const sevt::Header* const header) :
    fId(header->GetId()),
    fTime_GPSSecond(SdRecordTools::GetSecond(header->GetTime())),
    fTime_GPSNano(SdRecordTools::GetNanosecond(header->GetTime()))
  {
    if (!fId)
      LOG_WARNING("Streaming sevt::Header with id = 0.");
    // Only both parts being zero counts as time zero: second 0 with nanosecond 5 gives no warning.
    if (!fTime_GPSSecond && !fTime_GPSNano)
      LOG_WARNING("Streaming sevt::Header with time zero.");
  }


  int
  sevtHeader_ROOT::Fill(sevt::Header* const header)
  {
    if (!fId)
      LOG_WARNING("Filling sevt::Header with id = 0.");
    header->SetId(fId);
    if (!fTime_GPSSecond && !fTime_GPSNano)
      LOG_WARNING("Filling sevt::Header with time zero.");
    header->SetTime(SdRecordTools::MakeTime(fTime_GPSSecond, fTime_GPSNano));
    return 0;
  }

}
