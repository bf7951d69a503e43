/*
 * Stores the stations of a sevt::T3 as an owned array of T3Station_ROOT records and adds them back
 * through Fill. Offsets and windows are kept as plain interval numbers and wrapped in
 * utl::TimeInterval again on reading.
 */
#include <io/T3_ROOT.h>

#include <io/T3Station_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/T3.h>
#include <utl/TimeInterval.h>

#include <TClass.h>
#include <TObjArray.h>

ClassImp(io::T3_ROOT)
ClassDictionary(io::T3_ROOT)
{
  BaseClass(TObject);
  DataMember(fStations, "");
}

namespace io {

  T3_ROOT::T3_ROOT(const sevt::T3* const t3) :
    fStations(new TObjArray(t3->GetNumberOfStations(), 0))
  {
    for (auto it = t3->StationsBegin(); it != t3->StationsEnd(); ++it)
      fStations->AddLast(new T3Station_ROOT(it->id, it->offset.GetInterval(), it->window.GetInterval()));
  }


  T3_ROOT::~T3_ROOT()
  {
    SdRecordTools::DeleteArray(fStations);
  }


  int
  T3_ROOT::Fill(sevt::T3* const t3)
    const
  {
    if (!fStations)
      return 0;
    // GetLast is -1 for an empty array, so nothing is added then; empty slots fail the cast and
    // are skipped.
    for (int i = 0; i <= fStations->GetLast(); ++i)
      if (const T3Station_ROOT* const station = dynamic_cast<const T3Station_ROOT*>(fStations->At(i)))
        t3->AddStation(station->GetId(), utl::TimeInterval(station->GetOffset()),
                       utl::TimeInterval(station->GetWindow()));
    return 0;
  }

}
