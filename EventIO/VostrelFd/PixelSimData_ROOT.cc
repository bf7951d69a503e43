/*
 * Stores the simulation results of a pixel: photon traces labelled by light source, the sample
 * statistics, the threshold, the boxcar sums and the FLT time and duration. The constructor copies
 * them out of the event object and Fill sets them again. The record owns its trace map, whereas
 * the numbers are plain copies, so the record does not depend on the event object staying alive.
 */
#include <io/PixelSimData_ROOT.h>

#include <io/MultiTraceD_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/PixelSimData.h>

#include <TClass.h>

ClassImp(io::PixelSimData_ROOT)
ClassDictionary(io::PixelSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fPhotonTrace, "");
  DataMember(fNumSamples, "");
  DataMember(fMean, "");
  DataMember(fRMS, "");
  DataMember(fThreshold, "");
  DataMember(fMeanBgPhotonFlux, "");
  DataMember(fBoxcarsumMax, "");
  DataMember(fBoxcarsumMean, "");
  DataMember(fBoxcarsumRms, "");
  DataMember(fFltTime, "");
  DataMember(fFltDuration, "");
}

namespace io {

  PixelSimData_ROOT::PixelSimData_ROOT(const fevt::PixelSimData* const simData) :
    fPhotonTrace(new MultiTraceD_ROOT(simData->PhotonTracesBegin(), simData->PhotonTracesEnd())),
    fNumSamples(simData->GetNumSamples()),
    fMean(simData->GetMean()),
    fRMS(simData->GetRMS()),
    fThreshold(simData->GetThreshold()),
    fMeanBgPhotonFlux(simData->GetMeanBgPhotonFlux()),
    fBoxcarsumMax(simData->GetMaxBoxcarsum()),
    fBoxcarsumMean(simData->GetMeanBoxcarsum()),
    fBoxcarsumRms(simData->GetRmsBoxcarsum()),
    fFltTime(simData->GetFltTime()),
    fFltDuration(simData->GetFltDuration())
  { }


  PixelSimData_ROOT::~PixelSimData_ROOT()
  {
    delete fPhotonTrace;
  }


  int
  PixelSimData_ROOT::Fill(fevt::PixelSimData* const simData)
    const
  {
    // Only the traces are optional here. The values below are written in every case and replace
    // what the target holds, zeros included.
    if (fPhotonTrace)
      FdRecordTools::FillPhotonTraces(fPhotonTrace->GetMap(), *simData);
    simData->SetThreshold(fThreshold);
    simData->SetNumSamples(fNumSamples);
    simData->SetMean(fMean);
    simData->SetRMS(fRMS);
    simData->SetMeanBgPhotonFlux(fMeanBgPhotonFlux);
    simData->SetMaxBoxcarsum(fBoxcarsumMax);
    simData->SetMeanBoxcarsum(fBoxcarsumMean);
    simData->SetRmsBoxcarsum(fBoxcarsumRms);
    simData->SetFltTime(fFltTime);
    simData->SetFltDuration(fFltDuration);
    return 0;
  }

}
