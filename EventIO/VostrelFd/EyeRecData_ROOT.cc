/*
 * Carries the reconstruction of one eye between the event and a ROOT record: the time fit, the
 * SDP, the axis fit, the photons start time and the light fluxes. The copying constructor starts
 * from the zeroed state of the default constructor and then reads value by value. Fill passes the
 * values on in groups, as many setters take a value with its error or a chi-square with its NDof.
 * The light profile is held by an owned pointer, and null means that no fluxes were stored.
 */
#include <io/EyeRecData_ROOT.h>

#include <io/MultiTabulatedFunctionErrors_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/EyeRecData.h>
#include <utl/AxialVector.h>
#include <utl/ErrorLogger.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Vector.h>

#include <TClass.h>

ClassImp(io::EyeRecData_ROOT)
ClassDictionary(io::EyeRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fEyeId, "");
  DataMember(fTZero, "");
  DataMember(fTZeroError, "");
  DataMember(fChiZero, "");
  DataMember(fChiZeroError, "");
  DataMember(fRp, "");
  DataMember(fRpError, "");
  DataMember(fRpTZeroCorrelation, "");
  DataMember(fRpChi0Correlation, "");
  DataMember(fChi0TZeroCorrelation, "");
  DataMember(fTimeFitChiSquare, "");
  DataMember(fTimeFitNDof, "");
  DataMember(fTimeStamp_sec, "");
  DataMember(fTimeStamp_nsec, "");
  DataMember(fSDP, "");
  DataMember(fSDPThetaError, "");
  DataMember(fSDPPhiError, "");
  DataMember(fSDPThetaPhiCorrelation, "");
  DataMember(fSDPFitChiSquare, "");
  DataMember(fSDPFitNDof, "");
  DataMember(fNorthEastCorrelation, "");
  DataMember(fNorthThetaCorrelation, "");
  DataMember(fNorthPhiCorrelation, "");
  DataMember(fNorthTCoreCorrelation, "");
  DataMember(fEastThetaCorrelation, "");
  DataMember(fEastPhiCorrelation, "");
  DataMember(fEastTCoreCorrelation, "");
  DataMember(fThetaPhiCorrelation, "");
  DataMember(fThetaTCoreCorrelation, "");
  DataMember(fPhiTCoreCorrelation, "");
  DataMember(fAxisFitChiSquare, "");
  DataMember(fAxisFitNDof, "");
  DataMember(fLightProfile, "");
}

namespace io {

  EyeRecData_ROOT::EyeRecData_ROOT() :
    fEyeId(0), fTZero(0), fTZeroError(0), fChiZero(0), fChiZeroError(0), fRp(0), fRpError(0),
    fRpTZeroCorrelation(0), fRpChi0Correlation(0), fChi0TZeroCorrelation(0), fTimeFitChiSquare(0),
    fTimeFitNDof(0), fTimeStamp_sec(0), fTimeStamp_nsec(0), fSDPThetaError(0), fSDPPhiError(0),
    fSDPThetaPhiCorrelation(0), fSDPFitChiSquare(0), fSDPFitNDof(0), fNorthEastCorrelation(0),
    fNorthThetaCorrelation(0), fNorthPhiCorrelation(0), fNorthTCoreCorrelation(0), fEastThetaCorrelation(0),
    fEastPhiCorrelation(0), fEastTCoreCorrelation(0), fThetaPhiCorrelation(0), fThetaTCoreCorrelation(0),
    fPhiTCoreCorrelation(0), fAxisFitChiSquare(0), fAxisFitNDof(0), fLightProfile(nullptr)
  { }


  // Once the default constructor has finished, an exception from any getter below runs the
  // destructor. That is why fLightProfile must already be null here, before anything is read.
  EyeRecData_ROOT::EyeRecData_ROOT(const fevt::EyeRecData* const recData) :
    EyeRecData_ROOT()
  {
    fEyeId = recData->GetEyeId();
    fTZero = recData->GetTZero();
    fTZeroError = recData->GetTZeroError();
    fChiZero = recData->GetChiZero();
    fChiZeroError = recData->GetChiZeroError();
    fRp = recData->GetRp();
    fRpError = recData->GetRpError();
    fRpTZeroCorrelation = recData->GetRpTZeroCorrelation();
    fRpChi0Correlation = recData->GetRpChi0Correlation();
    fChi0TZeroCorrelation = recData->GetChi0TZeroCorrelation();
    fTimeFitChiSquare = recData->GetTimeFitChiSquare();
    fTimeFitNDof = recData->GetTimeFitNDof();

    // The getter throws when the reconstruction has no start time. This is a normal case, so it is
    // only logged and the copy goes on with the remaining values.
    try {
      fTimeStamp_sec = FdRecordTools::GetSecond(recData->GetPhotonsStartTime());
      fTimeStamp_nsec = FdRecordTools::GetNanosecond(recData->GetPhotonsStartTime());
    } catch (const utl::NonExistentComponentException& exception) {
      LOG_INFO(FdRecordTools::DescribeMissingStartTime(exception));
      // Both halves are reset together, so that a failure in the second call cannot leave seconds
      // without their nanoseconds.
      fTimeStamp_sec = 0;
      fTimeStamp_nsec = 0;
    }

    fSDPThetaError = recData->GetSDPThetaError();
    fSDPPhiError = recData->GetSDPPhiError();
    fSDPThetaPhiCorrelation = recData->GetSDPCorrThetaPhi();
    fSDPFitChiSquare = recData->GetSDPFitChiSquare();
    fSDPFitNDof = recData->GetSDPFitNDof();
    // The stored vector is built from the address of a utl::Vector, so the SDP is first copied
    // into a named one. Fill reads it back into an AxialVector.
    const utl::Vector sdp(recData->GetSDP());
    fSDP = Vector_ROOT(&sdp);

    fNorthEastCorrelation = recData->GetNorthEastCorrelation();
    fNorthThetaCorrelation = recData->GetNorthThetaCorrelation();
    fNorthPhiCorrelation = recData->GetNorthPhiCorrelation();
    fNorthTCoreCorrelation = recData->GetNorthTCoreCorrelation();
    fEastThetaCorrelation = recData->GetEastThetaCorrelation();
    fEastPhiCorrelation = recData->GetEastPhiCorrelation();
    fEastTCoreCorrelation = recData->GetEastTCoreCorrelation();
    fThetaPhiCorrelation = recData->GetThetaPhiCorrelation();
    fThetaTCoreCorrelation = recData->GetThetaTCoreCorrelation();
    fPhiTCoreCorrelation = recData->GetPhiTCoreCorrelation();
    fAxisFitChiSquare = recData->GetAxisFitChiSquare();
    fAxisFitNDof = recData->GetAxisFitNDof();

    // without the total the flux is not worth keeping
    if (recData->HasLightFlux(fevt::FdConstants::eTotal))
      fLightProfile = new MultiTabulatedFunctionErrors_ROOT(recData->LightFluxesBegin(), recData->LightFluxesEnd());
  }


  EyeRecData_ROOT::~EyeRecData_ROOT()
  {
    delete fLightProfile;
  }


  int
  EyeRecData_ROOT::Fill(fevt::EyeRecData* const recData)
    const
  {
    recData->SetEyeId(fEyeId);
    recData->SetTZero(fTZero, fTZeroError);
    recData->SetChiZero(fChiZero, fChiZeroError);
    recData->SetRp(fRp, fRpError);
    // Three fitted quantities give 3 * 2 / 2 = 3 pairs, passed by position: Rp with TZero, Rp with
    // Chi0, Chi0 with TZero.
    recData->SetTimeFitCorrelations(fRpTZeroCorrelation, fRpChi0Correlation, fChi0TZeroCorrelation);
    recData->SetTimeFitChiSquare(fTimeFitChiSquare, fTimeFitNDof);

    // The stored vector can only fill an existing object, while the target takes a complete one,
    // hence the local.
    utl::AxialVector sdp;
    fSDP.Fill(&sdp);
    recData->SetSDP(sdp);

    recData->SetSDPThetaError(fSDPThetaError);
    recData->SetSDPPhiError(fSDPPhiError);
    recData->SetSDPCorrThetaPhi(fSDPThetaPhiCorrelation);
    recData->SetSDPFitChiSquare(fSDPFitChiSquare, fSDPFitNDof);

    // Five quantities (north, east, theta, phi, core time) give 5 * 4 / 2 = 10 correlations. They
    // are passed by position, row by row through the upper triangle: four with north, three with
    // east, two with theta, one with phi. A new or moved argument must keep this order.
    recData->SetAxisFitCorrelations(fNorthEastCorrelation, fNorthThetaCorrelation, fNorthPhiCorrelation,
                                    fNorthTCoreCorrelation, fEastThetaCorrelation, fEastPhiCorrelation,
                                    fEastTCoreCorrelation, fThetaPhiCorrelation, fThetaTCoreCorrelation,
                                    fPhiTCoreCorrelation);
    recData->SetAxisFitChiSquare(fAxisFitChiSquare, fAxisFitNDof);

    // The time is set in every case; a record stored without a start time passes 0 and 0 to
    // MakeTime.
    recData->SetPhotonsStartTime(FdRecordTools::MakeTime(fTimeStamp_sec, fTimeStamp_nsec));

    // Null when the total flux was absent at storing; the target then gets no flux at all, even if
    // single sources had one.
    if (fLightProfile)
      FdRecordTools::FillLightFluxes(fLightProfile->GetMap(), *recData);
    return 0;
  }

}
