/*
 * Carries the reconstructed values of one PMT between sevt::PMTRecData and a ROOT record. The
 * constructor taking a sevt::PMTRecData copies the scalars and gathers the VEM traces into a
 * MultiTraceD_ROOT that the record owns. Fill goes the other way: it hands the values to the
 * setters, most errors together with their values, and then writes the stored traces component by
 * component. A new scalar has to be added to both constructors and to Fill, or it is lost in one
 * direction.
 */
#include <io/PMTRecData_ROOT.h>

#include <io/MultiTraceD_ROOT.h>

#include <EventIO/VostrelSd/ComponentMap.h>

#include <sevt/PMTRecData.h>
#include <sevt/StationConstants.h>

#include <TClass.h>

ClassImp(io::PMTRecData_ROOT)
ClassDictionary(io::PMTRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fRiseTime, "");
  DataMember(fRiseTimeRMS, "");
  DataMember(fFallTime, "");
  DataMember(fFallTimeRMS, "");
  DataMember(fT50, "");
  DataMember(fVEMPeak, "");
  DataMember(fVEMPeakError, "");
  DataMember(fIsVEMPeakFromHistogram, "");
  DataMember(fVEMCharge, "");
  DataMember(fVEMChargeError, "");
  DataMember(fIsVEMChargeFromHistogram, "");
  DataMember(fAreaOverPeak, "");
  DataMember(fTotalCharge, "");
  DataMember(fTotalChargeError, "");
  DataMember(fPeakAmplitude, "");
  DataMember(fShapeParameter, "");
  DataMember(fMuonChargeSlope, "");
  DataMember(fMuonPulseDecayTime, "");
  DataMember(fMuonPulseDecayTimeError, "");
  DataMember(fDynodeAnodeRatio, "");
  DataMember(fTrace, "");
}

namespace io {

  // ROOT creates the object through the default constructor when reading it back. The null fTrace
  // matters even if nothing is read afterwards, since the destructor deletes it and Fill tests it.
  PMTRecData_ROOT::PMTRecData_ROOT() :
    fRiseTime(0), fRiseTimeRMS(0),
    fFallTime(0), fFallTimeRMS(0),
    fT50(0),
    fVEMPeak(0), fVEMPeakError(0), fIsVEMPeakFromHistogram(false),
    fVEMCharge(0), fVEMChargeError(0), fIsVEMChargeFromHistogram(false),
    fAreaOverPeak(0),
    fTotalCharge(0), fTotalChargeError(0),
    fPeakAmplitude(0),
    fShapeParameter(0),
    fMuonChargeSlope(0),
    fMuonPulseDecayTime(0), fMuonPulseDecayTimeError(0),
    fDynodeAnodeRatio(0),
    fTrace(nullptr)
  { }


  // The eTotal trace decides for all components: if the PMT has one, the whole range of VEM traces
  // is stored, otherwise fTrace stays null and no component is stored.
  PMTRecData_ROOT::PMTRecData_ROOT(const sevt::PMTRecData* const recData) :
    fRiseTime(recData->GetRiseTime()),
    fRiseTimeRMS(recData->GetRiseTimeRMS()),
    fFallTime(recData->GetFallTime()),
    fFallTimeRMS(recData->GetFallTimeRMS()),
    fT50(recData->GetT50()),
    fVEMPeak(recData->GetVEMPeak()),
    fVEMPeakError(recData->GetVEMPeakError()),
    fIsVEMPeakFromHistogram(recData->IsVEMPeakFromHistogram()),
    fVEMCharge(recData->GetVEMCharge()),
    fVEMChargeError(recData->GetVEMChargeError()),
    fIsVEMChargeFromHistogram(recData->IsVEMChargeFromHistogram()),
    fAreaOverPeak(recData->GetAreaOverPeak()),
    fTotalCharge(recData->GetTotalCharge()),
    fTotalChargeError(recData->GetTotalChargeError()),
    fPeakAmplitude(recData->GetPeakAmplitude()),
    fShapeParameter(recData->GetShapeParameter()),
    fMuonChargeSlope(recData->GetMuonChargeSlope()),
    fMuonPulseDecayTime(recData->GetMuonPulseDecayTime()),
    fMuonPulseDecayTimeError(recData->GetMuonPulseDecayTimeError()),
    fDynodeAnodeRatio(recData->GetDynodeAnodeRatio()),
    fTrace(recData->HasVEMTrace(sevt::StationConstants::eTotal) ?
           new MultiTraceD_ROOT(recData->VEMTracesBegin(), recData->VEMTracesEnd()) : nullptr)
  { }


  PMTRecData_ROOT::~PMTRecData_ROOT()
  {
    // The record is the sole owner of the trace collection made in the constructor; a null pointer
    // is fine for delete.
    delete fTrace;
  }


  // Overwrites the scalars of recData unconditionally, so zeros from a default-constructed record
  // replace what was there. The result is 0 on every path.
  int
  PMTRecData_ROOT::Fill(sevt::PMTRecData* const recData)
    const
  {
    recData->SetRiseTime(fRiseTime, fRiseTimeRMS);
    recData->SetFallTime(fFallTime, fFallTimeRMS);
    recData->SetT50(fT50);
    recData->SetVEMPeak(fVEMPeak, fVEMPeakError);
    recData->SetVEMPeakFromHistogram(fIsVEMPeakFromHistogram);
    recData->SetVEMCharge(fVEMCharge, fVEMChargeError);
    recData->SetVEMChargeFromHistogram(fIsVEMChargeFromHistogram);
    recData->SetAreaOverPeak(fAreaOverPeak);
    recData->SetTotalCharge(fTotalCharge, fTotalChargeError);
    recData->SetPeakAmplitude(fPeakAmplitude);
    recData->SetShapeParameter(fShapeParameter);
    recData->SetMuonChargeSlope(fMuonChargeSlope);
    recData->SetMuonPulseDecayTime(fMuonPulseDecayTime, fMuonPulseDecayTimeError);
    recData->SetDynodeAnodeRatio(fDynodeAnodeRatio);

    if (fTrace)
      ComponentMap::ForEach<TraceD_ROOT>(fTrace->GetMap(),
        [recData](const ComponentMap::Component c, const TraceD_ROOT& trace) {
          // A component is made only if recData lacks it. This has to come before GetVEMTrace,
          // whose result trace.Fill writes into.
          if (!recData->HasVEMTrace(c))
            recData->MakeVEMTrace(c);
          trace.Fill(&recData->GetVEMTrace(c));
        });
    return 0;
  }

}
