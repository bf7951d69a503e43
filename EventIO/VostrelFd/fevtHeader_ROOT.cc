/*
 * Copies the id, the number of eyes and the time of an event header to and from a ROOT record. The
 * time is split into seconds and nanoseconds in the constructor, and Fill joins the two again with
 * MakeTime.
 */
#include <io/fevtHeader_ROOT.h>

#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/Header.h>

#include <TClass.h>

ClassImp(io::fevtHeader_ROOT)
ClassDictionary(io::fevtHeader_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fNEyes, "");
  DataMember(fTime_GPSTime, "");
  DataMember(fTime_GPSNanoTime, "");
}

namespace io {

  fevtHeader_ROOT::fevtHeader_ROOT(const fevt::Header* const header) :
    fId(header->GetId()),
    fNEyes(header->GetNEyes()),
    fTime_GPSTime(FdRecordTools::GetSecond(header->GetTime())),
    fTime_GPSNanoTime(FdRecordTools::GetNanosecond(header->GetTime()))
  { }


  int
  fevtHeader_ROOT::Fill(fevt::Header* const header)
    const
  {
    header->SetId(fId);
    header->SetNEyes(fNEyes);
    header->SetTime(FdRecordTools::MakeTime(fTime_GPSTime, fTime_GPSNanoTime));
    return 0;
  }

}
