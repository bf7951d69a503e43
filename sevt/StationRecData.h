/*
 * Stores the results of a station's reconstruction and gives them back unchanged; nothing is
 * computed, checked or converted here. Quantities that come with an uncertainty are written
 * together with it in one call and read through two getters. The numbers start at zero, so a zero
 * may mean "not reconstructed yet" as well as a true zero, and a reader has to know from elsewhere
 * which steps have run. Corrected and recovered values have fields of their own and do not
 * overwrite the plain ones.
 */
#ifndef _sevt_StationRecData_h_
#define _sevt_StationRecData_h_

#include <sevt/StationConstants.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>

namespace sevt {

  /// What the reconstruction derived from a station's signals
  class StationRecData {
  public:
    // The enumerators are repeated as members so that callers can write
    // StationRecData::eLowSignal. Their values 1, 2, 4 and 8 are separate bits.
    static constexpr StationConstants::RiseTimeRejectionCode eLowSignal = StationConstants::eLowSignal;
    static constexpr StationConstants::RiseTimeRejectionCode eNotCandidate = StationConstants::eNotCandidate;
    static constexpr StationConstants::RiseTimeRejectionCode eLowGainSaturated = StationConstants::eLowGainSaturated;
    static constexpr StationConstants::RiseTimeRejectionCode eNotInRing = StationConstants::eNotInRing;

    StationRecData();

    double GetTotalSignal() const { return fTotalSignal; }
    double GetTotalSignalError() const { return fTotalSignalError; }
    // Signal and error change in one call, so a new signal cannot be left with the error of the
    // old one. The other setters with two arguments keep their pairs in step in the same way.
    void SetTotalSignal(const double signal, const double error) { fTotalSignal = signal; fTotalSignalError = error; }

    double GetSPDistance() const { return fSPDistance; }
    double GetSPDistanceError() const { return fSPDistanceError; }
    void SetSPDistance(const double distance, const double error) { fSPDistance = distance; fSPDistanceError = error; }

    double GetAzimuthShowerPlane() const { return fAzimuthShowerPlane; }
    void SetAzimuthShowerPlane(const double azimuth) { fAzimuthShowerPlane = azimuth; }

    double GetPeakAmplitude() const { return fPeakAmplitude; }
    void SetPeakAmplitude(const double amplitude) { fPeakAmplitude = amplitude; }

    double GetAreaOverPeak() const { return fAreaOverPeak; }
    void SetAreaOverPeak(const double aop) { fAreaOverPeak = aop; }

    double GetShapeParameter() const { return fShapeParameter; }
    double GetShapeParameterRMS() const { return fShapeParameterRMS; }
    void SetShapeParameter(const double value, const double rms) { fShapeParameter = value; fShapeParameterRMS = rms; }

    double GetRiseTime() const { return fRiseTime; }
    double GetRiseTimeRMS() const { return fRiseTimeRMS; }
    void SetRiseTime(const double value, const double rms) { fRiseTime = value; fRiseTimeRMS = rms; }

    double GetFallTime() const { return fFallTime; }
    double GetFallTimeRMS() const { return fFallTimeRMS; }
    void SetFallTime(const double value, const double rms) { fFallTime = value; fFallTimeRMS = rms; }

    double GetT50() const { return fT50; }
    double GetT50RMS() const { return fT50RMS; }
    void SetT50(const double value, const double rms) { fT50 = value; fT50RMS = rms; }

    double GetResidual() const { return fResidual; }
    void SetResidual(const double residual) { fResidual = residual; }

    double GetLDFResidual() const { return fLDFResidual; }
    void SetLDFResidual(const double residual) { fLDFResidual = residual; }

    // Start and end slot are set separately and not compared, so the caller has to keep the start
    // from lying after the end.
    unsigned int GetSignalStartSlot() const { return fSignalStart; }
    void SetSignalStartSlot(const unsigned int slot) { fSignalStart = slot; }

    unsigned int GetSignalEndSlot() const { return fSignalEnd; }
    void SetSignalEndSlot(const unsigned int slot) { fSignalEnd = slot; }

    double GetMuonComponent() const { return fMuonComponent; }
    void SetMuonComponent(const double muons) { fMuonComponent = muons; }

    utl::TimeStamp GetSignalStartTime() const { return fStartTime; }
    void SetSignalStartTime(const utl::TimeStamp time) { fStartTime = time; }

    // Kept beside the start time and not applied to it: GetSignalStartTime returns what was set,
    // whatever the correction is.
    utl::TimeInterval GetStartTimeGPSCorrection() const { return fStartTimeGPSCorrection; }
    void SetStartTimeGPSCorrection(const utl::TimeInterval correction) { fStartTimeGPSCorrection = correction; }

    // Setting a recovered signal leaves the total signal as it was, so both can be read side by
    // side.
    double GetRecoveredSignal() const { return fRecoveredSignal; }
    double GetRecoveredSignalError() const { return fRecoveredSignalError; }
    void SetRecoveredSignal(const double signal, const double error)
    { fRecoveredSignal = signal; fRecoveredSignalError = error; }

    double GetCorrectedRiseTime() const { return fCorrectedRiseTime; }
    double GetCorrectedRiseTimeError() const { return fCorrectedRiseTimeError; }
    void SetCorrectedRiseTime(const double value, const double error)
    { fCorrectedRiseTime = value; fCorrectedRiseTimeError = error; }

    // An int and not the enumeration, because a sum of bits need not be an enumerator: eLowSignal
    // | eNotInRing is 1 | 8 = 9. The setter replaces the whole code, so a caller that adds a
    // reason must OR it into the present value.
    int GetRiseTimeRejectionCode() const { return fRiseTimeRejectionCode; }
    void SetRiseTimeRejectionCode(const int code) { fRiseTimeRejectionCode = code; }

  private:
    double fTotalSignal;
    double fTotalSignalError;
    double fSPDistance;
    double fSPDistanceError;
    double fAzimuthShowerPlane;
    double fPeakAmplitude;
    double fAreaOverPeak;
    double fShapeParameter;
    double fShapeParameterRMS;
    double fRiseTime;
    double fRiseTimeRMS;
    double fFallTime;
    double fFallTimeRMS;
    double fT50;
    double fT50RMS;
    double fResidual;
    double fLDFResidual;
    unsigned int fSignalStart;
    unsigned int fSignalEnd;
    double fMuonComponent;
    // Has no entry in the constructor's list and so begins as a default utl::TimeStamp.
    utl::TimeStamp fStartTime;
    utl::TimeInterval fStartTimeGPSCorrection;
    double fRecoveredSignal;
    double fRecoveredSignalError;
    double fCorrectedRiseTime;
    double fCorrectedRiseTimeError;
    int fRiseTimeRejectionCode;
  };

}

#endif
