/*
 * Holds a flat, streamable copy of a telescope's reconstruction: one constructor copies the
 * framework object in, ROOT streams the members, and Fill copies them out again. Fit results are
 * plain numbers, while the two tabulated parts hang on raw pointers, which is why the class has
 * its own destructor and cleanup helper.
 */
#ifndef _io_TelescopeRecData_ROOT_h_
#define _io_TelescopeRecData_ROOT_h_

#include <io/Vector_ROOT.h>

#include <TObject.h>

#include <list>
#include <utility>
#include <vector>

namespace fevt {
  class TelescopeRecData;
}

namespace io {

  class MultiTabulatedFunctionErrors_ROOT;

  /// Persisted reconstruction of a telescope. Part of the class
  /// dictionary; the telescope record does not carry it.
  class TelescopeRecData_ROOT : public TObject {
  public:
    // ROOT builds an object through this constructor before streaming into it, so both pointers
    // need a defined value here.
    TelescopeRecData_ROOT();
    TelescopeRecData_ROOT(const fevt::TelescopeRecData* recData);
    virtual ~TelescopeRecData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::TelescopeRecData* recData) const;

  private:
    // A memberwise copy would share the two raw pointers between records, so copying is barred.
    TelescopeRecData_ROOT(const TelescopeRecData_ROOT&) = delete;
    TelescopeRecData_ROOT& operator=(const TelescopeRecData_ROOT&) = delete;

    void DeleteParts();

    UInt_t fEyeId;
    UInt_t fTelescopeId;
    Double_t fZeta;
    Double_t fSDPThetaError;
    Double_t fSDPPhiError;
    Double_t fSDPThetaPhiCorrelation;
    Double_t fSDPFitChiSquare;
    Double_t fSDPFitNDof;
    io::Vector_ROOT fSDP;
    Double_t fTZero;
    Double_t fTZeroError;
    Double_t fChiZero;
    Double_t fChiZeroError;
    Double_t fRp;
    Double_t fRpError;
    Double_t fRpTZeroCorrelation;
    Double_t fRpChi0Correlation;
    Double_t fChi0TZeroCorrelation;
    Double_t fTimeFitChiSquare;
    Double_t fTimeFitNDof;
    // These ten correlations cover each pair of five axis quantities (north, east, theta, phi,
    // core time) once: 5 * 4 / 2 = 10.
    Double_t fNorthEastCorrelation;
    Double_t fNorthThetaCorrelation;
    Double_t fNorthPhiCorrelation;
    Double_t fNorthTCoreCorrelation;
    Double_t fEastThetaCorrelation;
    Double_t fEastPhiCorrelation;
    Double_t fEastTCoreCorrelation;
    Double_t fThetaPhiCorrelation;
    Double_t fThetaTCoreCorrelation;
    Double_t fPhiTCoreCorrelation;
    Double_t fAxisFitChiSquare;
    UInt_t fAxisFitNDof;
    UInt_t fTimeStamp_sec;
    UInt_t fTimeStamp_nsec;
    MultiTabulatedFunctionErrors_ROOT* fLightProfile;
    std::list<std::pair<double, double>> fSpotFarFromBorderTimes;
    MultiTabulatedFunctionErrors_ROOT* fLightCollectionEfficiency;
    std::vector<std::vector<unsigned int>> fPixelsInZeta;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    // Raise the version whenever a persisted member changes, since ROOT uses it to tell stored
    // layouts apart.
    ClassDefOverride(TelescopeRecData_ROOT, 10)
  };

}

#endif
