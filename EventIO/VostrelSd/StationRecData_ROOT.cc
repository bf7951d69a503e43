/*
 * Copies the reconstructed quantities of a station between sevt::StationRecData and a ROOT record
 * of plain numbers. Most fields pass unchanged through a getter in the constructor and a setter in
 * Fill. The time quantities need a conversion: the signal start time is split into second and
 * nanosecond, and the GPS correction is reduced to the number inside its utl::TimeInterval. Fill
 * reverses both, so the two directions have to be changed together.
 */
#include <io/StationRecData_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/StationRecData.h>
#include <utl/TimeInterval.h>

#include <TClass.h>

ClassImp(io::StationRecData_ROOT)
ClassDictionary(io::StationRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fTotalSignal, "");
  DataMember(fTotalSignalError, "");
  DataMember(fSPDistance, "");
  DataMember(fSPDistanceError, "");
  DataMember(fAzimuthShowerPlane, "");
  DataMember(fPeakAmplitude, "");
  DataMember(fAreaOverPeak, "");
  DataMember(fShapeParameter, "");
  DataMember(fShapeParameterRMS, "");
  DataMember(fRiseTime, "");
  DataMember(fRiseTimeRMS, "");
  DataMember(fFallTime, "");
  DataMember(fFallTimeRMS, "");
  DataMember(fT50, "");
  DataMember(fT50RMS, "");
  DataMember(fResidual, "");
  DataMember(fLDFResidual, "");
  DataMember(fSignalStart, "");
  DataMember(fSignalEnd, "");
  DataMember(fMuonComponent, "");
  DataMember(fStartTime_Sec, "");
  DataMember(fStartTime_Nano, "");
  DataMember(fStartTimeGPSCorrection, "");
  DataMember(fRecoveredSignal, "");
  DataMember(fRecoveredSignalError, "");
  DataMember(fCorrectedRiseTime, "");
  DataMember(fCorrectedRiseTimeError, "");
  DataMember(fRiseTimeRejectionCode, "");
}

namespace io {

  // Zeroes all fields for the object ROOT creates before reading. A field that the input does not
  // supply then reaches Fill as 0 instead of an undefined value.
  StationRecData_ROOT::StationRecData_ROOT() :
    fTotalSignal(0), fTotalSignalError(0),
    fSPDistance(0), fSPDistanceError(0),
    fAzimuthShowerPlane(0),
    fPeakAmplitude(0),
    fAreaOverPeak(0),
    fShapeParameter(0), fShapeParameterRMS(0),
    fRiseTime(0), fRiseTimeRMS(0),
    fFallTime(0), fFallTimeRMS(0),
    fT50(0), fT50RMS(0),
    fResidual(0),
    fLDFResidual(0),
    fSignalStart(0), fSignalEnd(0),
    fMuonComponent(0),
    fStartTime_Sec(0), fStartTime_Nano(0),
    fStartTimeGPSCorrection(0),
    fRecoveredSignal(0), fRecoveredSignalError(0),
    fCorrectedRiseTime(0), fCorrectedRiseTimeError(0),
    fRiseTimeRejectionCode(0)
  { }


  // Each error or RMS is read by its own getter here, although Fill passes it back in one call
  // with its value. The start time is fetched twice, once for each half, and both halves are
  // needed to rebuild it. recData must not be null.
  StationRecData_ROOT::StationRecData_ROOT(const sevt::StationRecData* const recData) :
    fTotalSignal(recData->GetTotalSignal()),
    fTotalSignalError(recData->GetTotalSignalError()),
    fSPDistance(recData->GetSPDistance()),
    fSPDistanceError(recData->GetSPDistanceError()),
    fAzimuthShowerPlane(recData->GetAzimuthShowerPlane()),
    fPeakAmplitude(recData->GetPeakAmplitude()),
    fAreaOverPeak(recData->GetAreaOverPeak()),
    fShapeParameter(recData->GetShapeParameter()),
    fShapeParameterRMS(recData->GetShapeParameterRMS()),
    fRiseTime(recData->GetRiseTime()),
    fRiseTimeRMS(recData->GetRiseTimeRMS()),
    fFallTime(recData->GetFallTime()),
    fFallTimeRMS(recData->GetFallTimeRMS()),
    fT50(recData->GetT50()),
    fT50RMS(recData->GetT50RMS()),
    fResidual(recData->GetResidual()),
    fLDFResidual(recData->GetLDFResidual()),
    fSignalStart(recData->GetSignalStartSlot()),
    fSignalEnd(recData->GetSignalEndSlot()),
    fMuonComponent(recData->GetMuonComponent()),
    fStartTime_Sec(SdRecordTools::GetSecond(recData->GetSignalStartTime())),
    fStartTime_Nano(SdRecordTools::GetNanosecond(recData->GetSignalStartTime())),
    fStartTimeGPSCorrection(recData->GetStartTimeGPSCorrection().GetInterval()),
    fRecoveredSignal(recData->GetRecoveredSignal()),
    fRecoveredSignalError(recData->GetRecoveredSignalError()),
    fCorrectedRiseTime(recData->GetCorrectedRiseTime()),
    fCorrectedRiseTimeError(recData->GetCorrectedRiseTimeError()),
    fRiseTimeRejectionCode(recData->GetRiseTimeRejectionCode())
  { }


  // Not const, so it cannot be called through a pointer or reference to a const record. It writes
  // every field without testing whether it was ever set, and returns 0 in all cases.
  int
  StationRecData_ROOT::Fill(sevt::StationRecData* const recData)
  {
    // Value and uncertainty share one setter here and in the similar calls below; the order of the
    // arguments is value first, then error or RMS.
    recData->SetTotalSignal(fTotalSignal, fTotalSignalError);
    recData->SetSPDistance(fSPDistance, fSPDistanceError);
    recData->SetAzimuthShowerPlane(fAzimuthShowerPlane);
    recData->SetPeakAmplitude(fPeakAmplitude);
    recData->SetAreaOverPeak(fAreaOverPeak);
    recData->SetShapeParameter(fShapeParameter, fShapeParameterRMS);
    recData->SetRiseTime(fRiseTime, fRiseTimeRMS);
    recData->SetFallTime(fFallTime, fFallTimeRMS);
    recData->SetT50(fT50, fT50RMS);
    recData->SetResidual(fResidual);
    recData->SetLDFResidual(fLDFResidual);
    // Start and end are slots of the trace, set separately from the absolute start time further
    // down; neither is computed from the other here.
    recData->SetSignalStartSlot(fSignalStart);
    recData->SetSignalEndSlot(fSignalEnd);
    recData->SetMuonComponent(fMuonComponent);
    // Joins the two stored halves into one time stamp, with the second as first argument, as in
    // FillTriggeredTraces of PMTSimData_ROOT.
    recData->SetSignalStartTime(SdRecordTools::MakeTime(fStartTime_Sec, fStartTime_Nano));
    // The stored number is what GetInterval returned, so it goes into the TimeInterval constructor
    // without a unit factor; scaling it on one side only would alter the correction on each round
    // trip.
    recData->SetStartTimeGPSCorrection(utl::TimeInterval(fStartTimeGPSCorrection));
    recData->SetRecoveredSignal(fRecoveredSignal, fRecoveredSignalError);
    recData->SetCorrectedRiseTime(fCorrectedRiseTime, fCorrectedRiseTimeError);
    recData->SetRiseTimeRejectionCode(fRiseTimeRejectionCode);
    return 0;
  }

}
