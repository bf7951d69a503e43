/*
 * Stores one sevt::Station as a ROOT record and restores it. The constructor creates an owned
 * sub-record for each part the station has and leaves the pointer null for the rest; Fill makes
 * and fills just the parts whose pointers are set. PMTs, optional parts and status flags are
 * restored by FillPMTs, FillParts and FillStatus, with the trace start time and the VEM traces
 * handled in between. DeleteParts frees the sub-records for both the destructor and a failed
 * construction.
 */
#include <io/Station_ROOT.h>

#include <io/MultiTraceD_ROOT.h>
#include <io/PMT_ROOT.h>
#include <io/StationCalibData_ROOT.h>
#include <io/StationGPSData_ROOT.h>
#include <io/StationRecData_ROOT.h>
#include <io/StationSimData_ROOT.h>
#include <io/StationTriggerData_ROOT.h>

#include <EventIO/VostrelSd/ComponentMap.h>
#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sdet/Station.h>
#include <sevt/Station.h>
#include <sevt/StationConstants.h>
#include <utl/ErrorLogger.h>

#include <TClass.h>
#include <TObjArray.h>

ClassImp(io::Station_ROOT)
ClassDictionary(io::Station_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fPMTs, "");
  DataMember(fSimData, "");
  DataMember(fRecData, "");
  DataMember(fCalibData, "");
  DataMember(fTriggerData, "");
  DataMember(fGPSData, "");
  DataMember(fTraceStartSecond, "");
  DataMember(fTraceStartNanosecond, "");
  DataMember(fVemTrace, "");
  DataMember(fReconstructionStatus, "");
  DataMember(fSaturation, "");
  DataMember(fRejectionStatus, "");
  DataMember(fT2Life, "");
}

namespace io {

  namespace {

    // the stored reconstruction status
    enum StoredStatus {
      // These numbers are what ends up in the record, so changing one would alter the meaning of
      // records already written.
      eStoredCandidate = 0,
      eStoredRejected = 1,
      eStoredSilent = 2
    };

  }


  Station_ROOT::Station_ROOT() :
    fId(0),
    fPMTs(nullptr),
    fSimData(nullptr),
    fRecData(nullptr),
    fCalibData(nullptr),
    fTriggerData(nullptr),
    fGPSData(nullptr),
    fTraceStartSecond(0),
    fTraceStartNanosecond(0),
    fVemTrace(nullptr),
    fReconstructionStatus(eStoredSilent),
    fSaturation{ false, false },
    fRejectionStatus(0),
    fT2Life(2)
  { }


  // The delegated constructor sets the pointers to null first, so DeleteParts can run after a
  // failure at any point of the body. As the object then already counts as constructed, the
  // destructor follows the catch block and calls DeleteParts again.
  Station_ROOT::Station_ROOT(const sevt::Station* const station) :
    Station_ROOT()
  {
    // the destructor does not run for a constructor that raises
    try {
      fId = station->GetId();

      fPMTs = new TObjArray(sdet::Station::GetNPMTs(), 0);
      for (auto it = station->PMTsBegin(); it != station->PMTsEnd(); ++it)
        fPMTs->AddLast(new PMT_ROOT(&*it));

      // A null pointer is the record of an absent part; FillParts relies on it to avoid creating
      // parts the station never had.
      if (station->HasSimData())
        fSimData = new StationSimData_ROOT(&station->GetSimData());
      if (station->HasRecData())
        fRecData = new StationRecData_ROOT(&station->GetRecData());
      if (station->HasCalibData())
        fCalibData = new StationCalibData_ROOT(&station->GetCalibData());
      if (station->HasTriggerData())
        fTriggerData = new StationTriggerData_ROOT(&station->GetTriggerData());
      if (station->HasGPSData())
        fGPSData = new StationGPSData_ROOT(&station->GetGPSData());

      fTraceStartSecond = SdRecordTools::GetSecond(station->GetTraceStartTime());
      fTraceStartNanosecond = SdRecordTools::GetNanosecond(station->GetTraceStartTime());

      // The total trace decides for all components: without it no VEM trace is stored, with it the
      // whole range is.
      if (station->HasVEMTrace(sevt::StationConstants::eTotal))
        fVemTrace = new MultiTraceD_ROOT(station->VEMTracesBegin(), station->VEMTracesEnd());

      fSaturation[0] = station->IsLowGainSaturation();
      fSaturation[1] = station->IsHighGainSaturation();

      // The first matching test wins, so a station that is both silent and rejected is stored as
      // silent. If none matches, the silent value from the default constructor stays.
      if (station->IsSilent())
        fReconstructionStatus = eStoredSilent;
      else if (station->IsRejected())
        fReconstructionStatus = eStoredRejected;
      else if (station->IsCandidate())
        fReconstructionStatus = eStoredCandidate;

      fRejectionStatus = station->GetRejectionStatus();
      fT2Life = station->GetT2Life();
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  Station_ROOT::~Station_ROOT()
  {
    DeleteParts();
  }


  // Pointers are set to null after deletion because this can run twice for one object; deleting
  // null does nothing.
  void
  Station_ROOT::DeleteParts()
  {
    SdRecordTools::DeleteArray(fPMTs);
    delete fSimData;
    fSimData = nullptr;
    delete fRecData;
    fRecData = nullptr;
    delete fCalibData;
    fCalibData = nullptr;
    delete fTriggerData;
    fTriggerData = nullptr;
    delete fGPSData;
    fGPSData = nullptr;
    delete fVemTrace;
    fVemTrace = nullptr;
  }


  int
  Station_ROOT::Fill(sevt::Station* const station)
    const
  {
    // A differing id is only logged: filling goes on, and the destination keeps its own id.
    if (fId != station->GetId())
      LOG_ERROR("Station id in source and destination are not equal!");

    // Surplus PMT records are reported here and then left out by the loop bound in FillPMTs.
    if (fPMTs && fPMTs->GetEntriesFast() > int(sdet::Station::GetNPMTs()))
      LOG_ERROR("Invalid number of PMTs specified in ROOT file");
    FillPMTs(*station);
    FillParts(*station);

    station->SetTraceStartTime(SdRecordTools::MakeTime(fTraceStartSecond, fTraceStartNanosecond));

    if (fVemTrace)
      ComponentMap::ForEach<TraceD_ROOT>(fVemTrace->GetMap(),
        [station](const ComponentMap::Component c, const TraceD_ROOT& trace) {
          // The trace of a component has to be made before GetVEMTrace can hand it out for
          // filling.
          station->MakeVEMTrace(c);
          trace.Fill(&station->GetVEMTrace(c));
        });

    FillStatus(*station);
    return 0;
  }


  // Position in the array stands for the PMT: slot i belongs to the PMT with the first id plus i,
  // so with a first id of 1, slot 2 fills PMT 3. The loop stops at the smaller of the stored and
  // the detector's count, and empty slots or objects of another type fail the cast and are
  // skipped.
  void
  Station_ROOT::FillPMTs(sevt::Station& station)
    const
  {
    if (!fPMTs)
      return;
    const int nPMTs = sdet::Station::GetNPMTs();
    const int nStored = fPMTs->GetEntriesFast();
    for (int i = 0; i < nPMTs && i < nStored; ++i)
      if (const PMT_ROOT* const record = dynamic_cast<const PMT_ROOT*>(fPMTs->At(i)))
        record->Fill(&station.GetPMT(sdet::Station::GetFirstPMTId() + i));
  }


  void
  Station_ROOT::FillParts(sevt::Station& station)
    const
  {
    if (fSimData) {
      station.MakeSimData();
      fSimData->Fill(&station.GetSimData());
    }
    if (fRecData) {
      station.MakeRecData();
      fRecData->Fill(&station.GetRecData());
    }
    if (fCalibData) {
      station.MakeCalibData();
      fCalibData->Fill(&station.GetCalibData());
    }
    if (fTriggerData) {
      station.MakeTriggerData();
      fTriggerData->Fill(&station.GetTriggerData());
    }
    if (fGPSData) {
      station.MakeGPSData();
      fGPSData->Fill(&station.GetGPSData());
    }
  }


  void
  Station_ROOT::FillStatus(sevt::Station& station)
    const
  {
    // the stored bits join the station's own; any status but the three
    // known ones leaves it rejected
    station.SetRejected(fRejectionStatus);
    switch (fReconstructionStatus) {
    case eStoredSilent:
      station.SetSilent();
      break;
    case eStoredRejected:
      station.SetRejected(fRejectionStatus);
      break;
    case eStoredCandidate:
      station.SetCandidate();
      break;
    default:
      break;
    }

    // Index 0 is low gain and index 1 high gain, the same order as in the constructor; both places
    // must change together.
    station.SetLowGainSaturation(fSaturation[0]);
    station.SetHighGainSaturation(fSaturation[1]);
    station.SetT2Life(fT2Life);
  }

}
