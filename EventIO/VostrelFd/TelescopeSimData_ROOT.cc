/*
 * Stores the simulation data of one telescope, with its photon traces grouped by light source and
 * then by label, and restores them in Fill. The traces hang on a map from the source number to an
 * owned MultiTraceD_ROOT, and the distance trace is a second owned part; either pointer may be
 * null. DeleteParts frees both for the destructor and for a constructor that fails.
 */
#include <io/TelescopeSimData_ROOT.h>

#include <io/MultiTraceD_ROOT.h>
#include <io/TraceD_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/TelescopeSimData.h>

#include <TClass.h>

ClassImp(io::TelescopeSimData_ROOT)
ClassDictionary(io::TelescopeSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fTimeStamp_sec, "");
  DataMember(fTimeStamp_nsec, "");
  DataMember(fNumberOfPhotonBins, "");
  DataMember(fPhotonTraces, "");
  DataMember(fDistanceTrace, "");
  DataMember(fNFltPixels, "");
  DataMember(fNFltPixelsFromShower, "");
  DataMember(fNFltPixelsFromBackground, "");
  DataMember(fNPixelWithShowerLight, "");
  DataMember(fNReadOutPixels, "");
  DataMember(fSltTriggerTime, "");
  DataMember(fSltTimeShift, "");
  DataMember(fConfigSignatureStr, "");
}

namespace io {

  // The delegated constructor has to leave both pointers null: the loop tests fPhotonTraces to
  // decide whether to make the map, and DeleteParts deletes what it finds.
  TelescopeSimData_ROOT::TelescopeSimData_ROOT(const fevt::TelescopeSimData& simData) :
    TelescopeSimData_ROOT()
  {
    fTimeStamp_sec = FdRecordTools::GetSecond(simData.GetPhotonsStartTime());
    fTimeStamp_nsec = FdRecordTools::GetNanosecond(simData.GetPhotonsStartTime());
    fNumberOfPhotonBins = simData.GetNumberOfPhotonBins();
    try {
      // Only sources that have traces get an entry. With two sources of which the second alone has
      // traces, the map holds one entry, and Fill brings back nothing for the first. With no
      // source at all the pointer stays null.
      for (auto it = simData.PhotonTracesSourceBegin(); it != simData.PhotonTracesSourceEnd(); ++it) {
        // a telescope with any source entry writes a map, possibly empty
        if (!fPhotonTraces)
          fPhotonTraces = new std::map<int, MultiTraceD_ROOT*>;
        const fevt::FdConstants::LightSource source = it->first;
        if (simData.PhotonTracesBegin(source) != simData.PhotonTracesEnd(source))
          (*fPhotonTraces)[source] =
            new MultiTraceD_ROOT(simData.PhotonTracesBegin(source), simData.PhotonTracesEnd(source));
      }
      if (simData.HasDistanceTrace())
        fDistanceTrace = new TraceD_ROOT(&simData.GetDistanceTrace());
    } catch (...) {
      DeleteParts();
      throw;
    }
    fNFltPixels = simData.GetNumberOfFltPixels();
    fNFltPixelsFromShower = simData.GetNumberOfFltPixelsFromShower();
    fNFltPixelsFromBackground = simData.GetNumberOfFltPixelsFromBackground();
    fNPixelWithShowerLight = simData.GetNumberOfPixelsWithShowerPhotons();
    fNReadOutPixels = simData.GetNumberOfReadOutPixels();
    fSltTriggerTime = simData.GetSltTriggerTime();
    fSltTimeShift = simData.GetSltTimeShift();
    fConfigSignatureStr = simData.GetConfigSignatureStr();
  }


  TelescopeSimData_ROOT::~TelescopeSimData_ROOT()
  {
    DeleteParts();
  }


  void
  TelescopeSimData_ROOT::DeleteParts()
  {
    // The map holds plain pointers, so deleting it alone would leak the traces; they go first.
    // Deleting a null entry does nothing.
    if (fPhotonTraces) {
      for (auto& entry : *fPhotonTraces)
        delete entry.second;
      delete fPhotonTraces;
      fPhotonTraces = nullptr;
    }
    delete fDistanceTrace;
    fDistanceTrace = nullptr;
  }


  void
  TelescopeSimData_ROOT::Fill(fevt::TelescopeSimData& simData)
    const
  {
    simData.SetPhotonsStartTime(FdRecordTools::MakeTime(fTimeStamp_sec, fTimeStamp_nsec));
    simData.SetNumberOfPhotonBins(fNumberOfPhotonBins);
    if (fPhotonTraces)
      for (const auto& entry : *fPhotonTraces) {
        // An entry without a trace record is passed over, since its label map is read through the
        // pointer just below.
        if (!entry.second)
          continue;
        // The key is stored as a plain int and becomes a light source again by a cast, without a
        // range check.
        const fevt::FdConstants::LightSource source = fevt::FdConstants::LightSource(entry.first);
        FdRecordTools::ForEachLabel<TraceD_ROOT>(entry.second->GetMap(),
          [&simData, source](const int label, const TraceD_ROOT& record) {
            // The trace has to exist before GetPhotonTrace can return it for filling. It is made
            // with 0 and 0.0, and its content then comes from the record.
            simData.MakePhotonTrace(source, label, 0, 0.0);
            record.Fill(&simData.GetPhotonTrace(source, label));
          });
      }
    // Without a stored distance trace none is made, so HasDistanceTrace keeps the answer it had
    // before the call.
    if (fDistanceTrace) {
      simData.MakeDistanceTrace(0, 0.0);
      fDistanceTrace->Fill(&simData.GetDistanceTrace());
    }
    simData.SetNumberOfFltPixels(fNFltPixels);
    simData.SetNumberOfFltPixelsFromShower(fNFltPixelsFromShower);
    simData.SetNumberOfFltPixelsFromBackground(fNFltPixelsFromBackground);
    simData.SetNumberOfPixelsWithShowerPhotons(fNPixelWithShowerLight);
    simData.SetNumberOfReadOutPixels(fNReadOutPixels);
    simData.SetSltTriggerTime(fSltTriggerTime);
    simData.SetSltTimeShift(fSltTimeShift);
    simData.SetConfigSignatureStr(fConfigSignatureStr);
  }

}
