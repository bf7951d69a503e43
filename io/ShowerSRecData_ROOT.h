#ifndef _io_ShowerSRecData_ROOT_h_
#define _io_ShowerSRecData_ROOT_h_

#include <TObject.h>

namespace evt {
  class ShowerSRecData;
}

namespace io {

  class Point_ROOT;
  class RiseTime1000_ROOT;
  class SdFootprintData_ROOT;
  class TabulatedFunctionErrors_ROOT;
  class Vector_ROOT;

  /**
     Persisted surface-detector part of a reconstructed shower. The three
     size members carry the size of type fShowerSizeType, whatever their
     names say. Not kept: barycentre, gamma, the NKG-Fermi parameters, the
     curvature offset, the seed axis and barycentre, the muon-production
     histogram and the plane-front data.
  */
  class ShowerSRecData_ROOT : public TObject {
  public:
    ShowerSRecData_ROOT();
    /// Copy in; `srec` must not be null.
    ShowerSRecData_ROOT(const evt::ShowerSRecData* srec);
    virtual ~ShowerSRecData_ROOT();

    /// Copy out; 0. A seed whose first station id is 0 is not restored.
    int Fill(evt::ShowerSRecData* srec);

  private:
    friend struct ShowerRecordTestAccess;

    ShowerSRecData_ROOT(const ShowerSRecData_ROOT&) = delete;
    ShowerSRecData_ROOT& operator=(const ShowerSRecData_ROOT&) = delete;

    void CopyIn(const evt::ShowerSRecData& srec);

    TabulatedFunctionErrors_ROOT* fLDF;
    Point_ROOT* fCore;
    Vector_ROOT* fCoreError;
    Double_t fCorrelationXY;
    UInt_t fCoreTime_GPSSecond;
    UInt_t fCoreTime_GPSNanoSecond;
    Double_t fCoreTimeError;
    Vector_ROOT* fAxis;
    Double_t fBeta;
    Double_t fBetaError;
    Double_t fBetaSystematics;
    Double_t fCurvature;
    Double_t fCurvatureError;
    Int_t fShowerSizeType;
    Double_t fS1000;
    Double_t fS1000Error;
    Double_t fS1000Systematics;
    Double_t fLDFOptimumDistance;
    Double_t fLDFChi2;
    Double_t fLDFNdof;
    Double_t fLDFLikelihood;  ///< carried by the format only
    Double_t fThetaError;
    Double_t fPhiError;
    Double_t fCorrelationThetaPhi;
    Double_t fAngleChi2;
    Double_t fAngleNdof;
    Double_t fTimeResidualMean;
    Double_t fTimeResidualSpread;
    Double_t fEnergy;
    Double_t fEnergyError;
    Int_t fNumberOfActiveStations;
    Int_t fT4Trigger;
    Int_t fT5Trigger;
    Int_t fReconstructionSeed[3];
    Double_t fLDFRecStage;
    Int_t fBadPeriodId;
    RiseTime1000_ROOT* fRiseTime1000;
    SdFootprintData_ROOT* fFootprintData;

    ClassDefOverride(ShowerSRecData_ROOT, 12)
  };

}

#endif
