/*
 * Stores the reconstruction of a pixel: photon traces labelled by light source, plus the pulse,
 * baseline, centroid and timing values. The constructor reads everything from the event object,
 * and Fill makes the traces again and sets the values one by one. The trace map belongs to the
 * record and is deleted with it.
 */
#include <io/PixelRecData_ROOT.h>

#include <io/MultiTraceD_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/PixelRecData.h>

#include <TClass.h>

ClassImp(io::PixelRecData_ROOT)
ClassDictionary(io::PixelRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fPhotonTrace, "");
  DataMember(fFirstTriggeredTimeBin, "");
  DataMember(fCharge, "");
  DataMember(fPulseStart, "");
  DataMember(fPulseStop, "");
  DataMember(fBaseline, "");
  DataMember(fRMS, "");
  DataMember(fCentroid, "");
  DataMember(fCentroidError, "");
  DataMember(fChi_i, "");
  DataMember(fT_i, "");
  DataMember(fT_iError, "");
  DataMember(fPulseIsFound, "");
}

namespace io {

  PixelRecData_ROOT::PixelRecData_ROOT(const fevt::PixelRecData* const recData) :
    fPhotonTrace(new MultiTraceD_ROOT(recData->PhotonTracesBegin(), recData->PhotonTracesEnd())),
    fFirstTriggeredTimeBin(recData->GetFirstTriggeredTimeBin()),
    fCharge(recData->GetTotalCharge()),
    fPulseStart(recData->GetPulseStart()),
    fPulseStop(recData->GetPulseStop()),
    fBaseline(recData->GetBaseline()),
    fRMS(recData->GetRMS()),
    fCentroid(recData->GetCentroid()),
    fCentroidError(recData->GetCentroidError()),
    fChi_i(recData->GetChi_i()),
    fT_i(recData->GetT_i().GetInterval()),
    fT_iError(recData->GetT_iError().GetInterval()),
    fPulseIsFound(recData->PulseIsFound())
  { }


  PixelRecData_ROOT::~PixelRecData_ROOT()
  {
    delete fPhotonTrace;
  }


  int
  PixelRecData_ROOT::Fill(fevt::PixelRecData* const recData)
    const
  {
    // Each trace is rebuilt in a temporary and handed over with its light source; without a map
    // the target's traces stay untouched.
    if (fPhotonTrace)
      FdRecordTools::FillPhotonTraces(fPhotonTrace->GetMap(), *recData);
    recData->SetTotalCharge(fCharge);
    recData->SetPulseStart(fPulseStart);
    recData->SetFirstTriggeredTimeBin(fFirstTriggeredTimeBin);
    recData->SetPulseStop(fPulseStop);
    recData->SetBaseline(fBaseline);
    recData->SetRMS(fRMS);
    recData->SetCentroid(fCentroid, fCentroidError);
    recData->SetChi_i(fChi_i);
    // Time and error were stored as the bare numbers from GetInterval and go back in that same
    // unit.
    recData->SetT_i(fT_i, fT_iError);
    // The flag is only ever raised: a stored false leaves the target's own value in place.
    if (fPulseIsFound)
      recData->SetPulseFound(true);
    return 0;
  }

}
