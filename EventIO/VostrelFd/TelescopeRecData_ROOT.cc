/*
 * Copies the reconstruction results of one telescope from fevt::TelescopeRecData into a ROOT
 * record, and back again through Fill. Most results are plain numbers, while the SDP vector and
 * the tables go into nested records. The light profile and the light collection efficiency are
 * optional: the record owns them through raw pointers, and null means absent. Times and label maps
 * are converted by FdRecordTools.
 */
#include <io/TelescopeRecData_ROOT.h>

#include <io/MultiTabulatedFunctionErrors_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/TelescopeRecData.h>
#include <utl/AxialVector.h>
#include <utl/ErrorLogger.h>
#include <utl/NonExistentComponentException.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/Vector.h>

#include <TClass.h>

ClassImp(io::TelescopeRecData_ROOT)
ClassDictionary(io::TelescopeRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fEyeId, "");
  DataMember(fTelescopeId, "");
  DataMember(fZeta, "");
  DataMember(fSDPThetaError, "");
  DataMember(fSDPPhiError, "");
  DataMember(fSDPThetaPhiCorrelation, "");
  DataMember(fSDPFitChiSquare, "");
  DataMember(fSDPFitNDof, "");
  DataMember(fSDP, "");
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
  DataMember(fTimeStamp_sec, "");
  DataMember(fTimeStamp_nsec, "");
  DataMember(fLightProfile, "");
  DataMember(fSpotFarFromBorderTimes, "");
  DataMember(fLightCollectionEfficiency, "");
  DataMember(fPixelsInZeta, "");
}

namespace io {

  // ROOT builds an object this way before it reads the stored values into it, and the copying
  // constructor starts from here too. Both owned pointers have to be null from the outset, because
  // DeleteParts deletes whatever they hold. The vector and the containers not listed use their own
  // default constructors.
  TelescopeRecData_ROOT::TelescopeRecData_ROOT() :
    fEyeId(0), fTelescopeId(0), fZeta(0), fSDPThetaError(0), fSDPPhiError(0), fSDPThetaPhiCorrelation(0),
    fSDPFitChiSquare(0), fSDPFitNDof(0), fTZero(0), fTZeroError(0), fChiZero(0), fChiZeroError(0), fRp(0),
    fRpError(0), fRpTZeroCorrelation(0), fRpChi0Correlation(0), fChi0TZeroCorrelation(0),
    fTimeFitChiSquare(0), fTimeFitNDof(0), fNorthEastCorrelation(0), fNorthThetaCorrelation(0),
    fNorthPhiCorrelation(0), fNorthTCoreCorrelation(0), fEastThetaCorrelation(0), fEastPhiCorrelation(0),
    fEastTCoreCorrelation(0), fThetaPhiCorrelation(0), fThetaTCoreCorrelation(0), fPhiTCoreCorrelation(0),
    fAxisFitChiSquare(0), fAxisFitNDof(0), fTimeStamp_sec(0), fTimeStamp_nsec(0), fLightProfile(nullptr),
    fLightCollectionEfficiency(nullptr)
  { }


  // Delegating to the default constructor gives every number and pointer a defined value before
  // the first getter can throw. It also means that the object counts as constructed, so its
  // destructor runs when this body throws.
  TelescopeRecData_ROOT::TelescopeRecData_ROOT(const fevt::TelescopeRecData* const recData) :
    TelescopeRecData_ROOT()
  {
    // A telescope without a start time is still stored. Both parts are zeroed together in the
    // handler, so a throw from the second call cannot leave seconds without their nanoseconds.
    // Exceptions of other types pass on to the caller.
    try {
      fTimeStamp_sec = FdRecordTools::GetSecond(recData->GetPhotonsStartTime());
      fTimeStamp_nsec = FdRecordTools::GetNanosecond(recData->GetPhotonsStartTime());
    } catch (const utl::NonExistentComponentException& exception) {
      LOG_INFO(FdRecordTools::DescribeMissingStartTime(exception));
      fTimeStamp_sec = 0;
      fTimeStamp_nsec = 0;
    }

    fEyeId = recData->GetEyeId();
    fTelescopeId = recData->GetTelescopeId();
    fZeta = recData->GetZeta();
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
    fSDPThetaError = recData->GetSDPThetaError();
    fSDPPhiError = recData->GetSDPPhiError();
    fSDPThetaPhiCorrelation = recData->GetSDPCorrThetaPhi();
    fSDPFitChiSquare = recData->GetSDPFitChiSquare();
    fSDPFitNDof = recData->GetSDPFitNDof();
    // Vector_ROOT reads through a pointer, so the value needs a named object that outlives the
    // call. Fill goes the other way through a utl::AxialVector.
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

    // The heap parts are made here, and a later step may still throw: if copying the pixels fails,
    // for example, the light profile already exists and has to be freed before the exception goes
    // on.
    try {
      // The total component decides for the whole range: if it is there, the fluxes of all labels
      // between begin and end are stored together, otherwise the pointer stays null and Fill does
      // not touch the fluxes.
      if (recData->HasLightFlux(fevt::FdConstants::eTotal))
        fLightProfile = new MultiTabulatedFunctionErrors_ROOT(recData->LightFluxesBegin(), recData->LightFluxesEnd());
      fSpotFarFromBorderTimes = recData->GetSpotFarFromBorderTimeRanges();
      if (recData->HasLightCollectionEfficiency()) {
        const utl::MultiTabulatedFunctionErrors& efficiency = recData->GetLightCollectionEfficiency();
        fLightCollectionEfficiency = new MultiTabulatedFunctionErrors_ROOT(efficiency.Begin(), efficiency.End());
      }
      fPixelsInZeta = recData->GetPixelsInZetaOverTime();
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  TelescopeRecData_ROOT::~TelescopeRecData_ROOT()
  {
    DeleteParts();
  }


  // Frees the two optional tables. Setting the pointers to null lets it run twice on one object,
  // as happens when the constructor fails and the destructor follows.
  void
  TelescopeRecData_ROOT::DeleteParts()
  {
    delete fLightProfile;
    fLightProfile = nullptr;
    delete fLightCollectionEfficiency;
    fLightCollectionEfficiency = nullptr;
  }


  // Writes the record into an existing object. Optional tables that the record lacks are skipped,
  // not removed from recData, so only a fresh object ends up with exactly the stored parts. The
  // return value is always 0.
  int
  TelescopeRecData_ROOT::Fill(fevt::TelescopeRecData* const recData)
    const
  {
    // A start time that was missing on writing was stored as 0 and 0, so it comes back as the time
    // that MakeTime builds from these zeros.
    recData->SetPhotonsStartTime(FdRecordTools::MakeTime(fTimeStamp_sec, fTimeStamp_nsec));
    if (fLightProfile)
      FdRecordTools::FillLightFluxes(fLightProfile->GetMap(), *recData);
    recData->SetSpotFarFromBorderTimeRanges(fSpotFarFromBorderTimes);
    // The map is tested as well as the record, so that no empty efficiency is created when there
    // is nothing to put in it. An efficiency that recData already has is kept, and the stored
    // labels are added to it.
    if (fLightCollectionEfficiency && fLightCollectionEfficiency->GetMap()) {
      if (!recData->HasLightCollectionEfficiency())
        recData->MakeLightCollectionEfficiency();
      utl::MultiTabulatedFunctionErrors& efficiency = recData->GetLightCollectionEfficiency();
      FdRecordTools::ForEachLabel<TabulatedFunctionErrors_ROOT>(fLightCollectionEfficiency->GetMap(),
        [&efficiency](const int label, const TabulatedFunctionErrors_ROOT& record) {
          // Each label starts from a new function, so no points carry over from the label before.
          // It is filled first and only then added under its label.
          utl::TabulatedFunctionErrors function(1, 0.001);
          record.Fill(&function);
          efficiency.AddTabulatedFunctionErrors(function, label);
        });
    }

    recData->SetEyeId(fEyeId);
    recData->SetTelescopeId(fTelescopeId);
    recData->SetZeta(fZeta);
    // Value and error are separate members here but go back through one setter, as for the next
    // two quantities.
    recData->SetTZero(fTZero, fTZeroError);
    recData->SetChiZero(fChiZero, fChiZeroError);
    recData->SetRp(fRp, fRpError);
    // The setter tells the correlations apart by position only: Rp with TZero, Rp with Chi0, then
    // Chi0 with TZero.
    recData->SetTimeFitCorrelations(fRpTZeroCorrelation, fRpChi0Correlation, fChi0TZeroCorrelation);
    recData->SetTimeFitChiSquare(fTimeFitChiSquare, FdRecordTools::ToCount(fTimeFitNDof));

    utl::AxialVector sdp;
    fSDP.Fill(&sdp);
    recData->SetSDP(sdp);
    recData->SetSDPThetaError(fSDPThetaError);
    recData->SetSDPPhiError(fSDPPhiError);
    recData->SetSDPCorrThetaPhi(fSDPThetaPhiCorrelation);
    recData->SetSDPFitChiSquare(fSDPFitChiSquare, FdRecordTools::ToCount(fSDPFitNDof));

    // The ten values are the upper triangle of a 5 by 5 correlation matrix, row by row, for north,
    // east, theta, phi and core time: 4 with north, 3 with east, 2 with theta and 1 with phi. The
    // order of the arguments is all that identifies them.
    recData->SetAxisFitCorrelations(fNorthEastCorrelation, fNorthThetaCorrelation, fNorthPhiCorrelation,
                                    fNorthTCoreCorrelation, fEastThetaCorrelation, fEastPhiCorrelation,
                                    fEastTCoreCorrelation, fThetaPhiCorrelation, fThetaTCoreCorrelation,
                                    fPhiTCoreCorrelation);
    recData->SetAxisFitChiSquare(fAxisFitChiSquare, fAxisFitNDof);
    // There is no setter in use here: the getter returns a reference, and the assignment replaces
    // the whole content behind it.
    recData->GetPixelsInZetaOverTime() = fPixelsInZeta;
    return 0;
  }

}
