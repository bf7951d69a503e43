/*
 * Stores a whole surface-detector event as a ROOT record and rebuilds it. The constructor wraps
 * the header, the optional trigger and meteo data, and one Station_ROOT per station; the record
 * owns them all. Fill writes them back in the same order, making trigger, meteo and stations in
 * the event before their child records fill them.
 */
#include <io/SEvent_ROOT.h>

#include <io/EventTrigger_ROOT.h>
#include <io/Meteo_ROOT.h>
#include <io/Station_ROOT.h>
#include <io/sevtHeader_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <utl/ErrorLogger.h>

#include <TClass.h>
#include <TObjArray.h>

#include <set>
#include <sstream>

ClassImp(io::SEvent_ROOT)
ClassDictionary(io::SEvent_ROOT)
{
  BaseClass(TObject);
  DataMember(fStations, "");
  DataMember(fHeader, "");
  DataMember(fEventTrigger, "");
  DataMember(fMeteo, "");
}

namespace io {

  SEvent_ROOT::SEvent_ROOT() :
    fStations(nullptr),
    fHeader(nullptr),
    fEventTrigger(nullptr),
    fMeteo(nullptr)
  { }


  SEvent_ROOT::SEvent_ROOT(const sevt::SEvent* const event) :
    SEvent_ROOT()
  {
    // the destructor does not run for a constructor that raises
    try {
      fHeader = new sevtHeader_ROOT(&event->GetHeader());
      if (event->HasTrigger())
        fEventTrigger = new EventTrigger_ROOT(&event->GetTrigger());
      if (event->HasMeteo())
        fMeteo = new Meteo_ROOT(&event->GetMeteo());
      fStations = new TObjArray(event->GetNumberOfStations(), 0);
      for (auto it = event->StationsBegin(); it != event->StationsEnd(); ++it)
        fStations->AddLast(new Station_ROOT(&*it));
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  SEvent_ROOT::~SEvent_ROOT()
  {
    DeleteParts();
  }


  // Setting each pointer to null allows a second call, which does happen: when the constructor
  // rethrows, its delegated constructor has completed, so the destructor runs after the catch
  // block and comes here again.
  void
  SEvent_ROOT::DeleteParts()
  {
    SdRecordTools::DeleteArray(fStations);
    delete fHeader;
    fHeader = nullptr;
    delete fEventTrigger;
    fEventTrigger = nullptr;
    delete fMeteo;
    fMeteo = nullptr;
  }


  int
  SEvent_ROOT::Fill(sevt::SEvent* const event)
    const
  {
    if (fHeader)
      fHeader->Fill(&event->GetHeader());

    if (fEventTrigger) {
      // An existing trigger is reused and overwritten, not refused as PMT_ROOT does with its
      // parts. The meteo data below follow the same rule.
      if (!event->HasTrigger())
        event->MakeTrigger();
      fEventTrigger->Fill(&event->GetTrigger());
    }

    if (fMeteo) {
      if (!event->HasMeteo())
        event->MakeMeteo();
      fMeteo->Fill(&event->GetMeteo());
    }

    if (!fStations)
      return 0;
    // Station ids met so far in this record. The first record of an id wins: with ids 5, 7, 5 the
    // third is logged and skipped, and station 5 keeps its first content.
    std::set<int> filled;
    for (int i = 0; i <= fStations->GetLast(); ++i) {
      const Station_ROOT* const record = dynamic_cast<const Station_ROOT*>(fStations->At(i));
      // The slot is empty or holds some other type; it has no id to log, so it is passed over
      // silently.
      if (!record)
        continue;
      const int id = record->GetId();
      if (!filled.insert(id).second) {
        std::ostringstream msg;
        msg << "Skipping a second record of station " << id << " in the ROOT file";
        LOG_ERROR(msg);
        continue;
      }
      event->MakeStation(id);
      record->Fill(&event->GetStation(id));
    }
    return 0;
  }

}
