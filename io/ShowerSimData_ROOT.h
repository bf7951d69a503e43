#ifndef _io_ShowerSimData_ROOT_h_
#define _io_ShowerSimData_ROOT_h_

#include <TObject.h>
#include <TString.h>

namespace evt {
  class ShowerSimData;
}

namespace io {

  class GaisserHillasParameters_ROOT;
  class LaserData_ROOT;
  class MultiTabulatedFunction_ROOT;
  class Point_ROOT;
  class TabulatedFunction_ROOT;
  class Vector_ROOT;

  /**
     Persisted simulated shower of an event. Not kept: the ground
     particles, the primary's properties other than its code, the
     coordinate systems, the atmosphere and the hadron profile. The shower
     read back always has a time stamp (GPS second 0 where none was
     written), in whole nanoseconds.
  */
  class ShowerSimData_ROOT : public TObject {
  public:
    ShowerSimData_ROOT();
    /// Copy in; `sim` must not be null.
    ShowerSimData_ROOT(const evt::ShowerSimData* sim);
    virtual ~ShowerSimData_ROOT();

    /// Copy out; 0.
    int Fill(evt::ShowerSimData* sim) const;
    /// As Fill, but the longitudinal profiles' points are handed over, not
    /// copied: for a record read once, whose profiles hold no stored points
    /// afterwards.
    void HandOver(evt::ShowerSimData& sim);
    /// The reverse of HandOver for a shower about to be dropped: each
    /// profile record left empty by it takes the shower's points of its
    /// type back.
    void TakeBack(evt::ShowerSimData& spent);

  private:
    friend struct ShowerRecordTestAccess;
    friend struct ShowerSimDataTables;

    ShowerSimData_ROOT(const ShowerSimData_ROOT&) = delete;
    ShowerSimData_ROOT& operator=(const ShowerSimData_ROOT&) = delete;

    void CopyIn(const evt::ShowerSimData& sim);
    /// Copies out all but the longitudinal profiles.
    void FillAllButProfiles(evt::ShowerSimData& sim) const;

    Int_t fPrimaryType;
    Double_t fEnergy;
    Double_t fMuonNumber;
    Double_t fMuonWeightScale;
    Double_t fCalorimetricEnergy;
    Double_t fAzimuth;
    Double_t fZenith;
    Double_t fEnergyCutoff;
    Double_t fEnergyCutoffMuon;
    Double_t fMinRadiusCut;
    Double_t fMaxRadiusCut;
    Int_t fShowerNumber;
    TString fShowerRunId;
    Double_t fXfirst;
    Point_ROOT* fPosition;
    Vector_ROOT* fDirection;
    UInt_t fTimeStamp_s;
    UInt_t fTimeStamp_ns;
    TabulatedFunction_ROOT* fLongitudinalProfile;
    TabulatedFunction_ROOT* fLongitudinalMuonProfile;
    TabulatedFunction_ROOT* fLongitudinalGammaProfile;
    TabulatedFunction_ROOT* fLongitudinalElectronProfile;
    TabulatedFunction_ROOT* fLongitudinalMuonProdProfile;
    TabulatedFunction_ROOT* fdEdX;
    MultiTabulatedFunction_ROOT* fFluorescencePhotons;
    MultiTabulatedFunction_ROOT* fCherenkovPhotons;
    MultiTabulatedFunction_ROOT* fCherenkovBeamPhotons;
    MultiTabulatedFunction_ROOT* fCherenkovBeamProductionPhotons;
    GaisserHillasParameters_ROOT* fGHParameters;
    LaserData_ROOT* fLaserData;

    ClassDefOverride(ShowerSimData_ROOT, 12)
  };

}

#endif
