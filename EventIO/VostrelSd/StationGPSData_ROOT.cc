/*
 * Copies the GPS timing values of a station between sevt::StationGPSData and a ROOT record, field
 * by field and without arithmetic. The record holds plain values only, so it needs no destructor
 * here and no clean-up on failure.
 */
#include <io/StationGPSData_ROOT.h>

#include <sevt/StationGPSData.h>

#include <TClass.h>

ClassImp(io::StationGPSData_ROOT)
ClassDictionary(io::StationGPSData_ROOT)
{
  BaseClass(TObject);
  DataMember(fSecond, "");
  DataMember(fTick, "");
  DataMember(fTickFall, "");
  DataMember(fOffset, "");
  DataMember(fCurrent100, "");
  DataMember(fNext100, "");
  DataMember(fCurrent40, "");
  DataMember(fNext40, "");
  DataMember(fPreviousST, "");
  DataMember(fCurrentST, "");
  DataMember(fNextST, "");
  DataMember(fCorrectedNanosecond, "");
}

namespace io {

  // Gives a defined state to a record ROOT creates before reading into it; Fill on such a record
  // would write zeros.
  StationGPSData_ROOT::StationGPSData_ROOT() :
    fSecond(0), fTick(0), fTickFall(0), fOffset(0),
    fCurrent100(0), fNext100(0), fCurrent40(0), fNext40(0),
    fPreviousST(0), fCurrentST(0), fNextST(0), fCorrectedNanosecond(0)
  { }


  StationGPSData_ROOT::StationGPSData_ROOT(const sevt::StationGPSData* const gpsData) :
    fSecond(gpsData->GetSecond()),
    fTick(gpsData->GetTick()),
    fTickFall(gpsData->GetTickFall()),
    fOffset(gpsData->GetOffset()),
    fCurrent100(gpsData->GetCurrent100()),
    fNext100(gpsData->GetNext100()),
    fCurrent40(gpsData->GetCurrent40()),
    fNext40(gpsData->GetNext40()),
    fPreviousST(gpsData->GetPreviousST()),
    fCurrentST(gpsData->GetCurrentST()),
    fNextST(gpsData->GetNextST()),
    fCorrectedNanosecond(gpsData->GetCorrectedNanosecond())
  { }


  // Overwrites every value listed here in gpsData, which must not be null, and returns 0 in all
  // cases. The corrected nanosecond is restored as stored, not derived again from the ticks and
  // offsets, so it stays as it was when the record was made.
  int
  StationGPSData_ROOT::Fill(sevt::StationGPSData* const gpsData)
    const
  {
    gpsData->SetSecond(fSecond);
    gpsData->SetTick(fTick);
    gpsData->SetTickFall(fTickFall);
    gpsData->SetOffset(fOffset);
    gpsData->SetCurrent100(fCurrent100);
    gpsData->SetNext100(fNext100);
    gpsData->SetCurrent40(fCurrent40);
    gpsData->SetNext40(fNext40);
    gpsData->SetPreviousST(fPreviousST);
    gpsData->SetCurrentST(fCurrentST);
    gpsData->SetNextST(fNextST);
    gpsData->SetCorrectedNanosecond(fCorrectedNanosecond);
    return 0;
  }

}
