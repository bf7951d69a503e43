#ifndef _io_EyeRecData_ROOT_h_
#define _io_EyeRecData_ROOT_h_

#include <io/Vector_ROOT.h>

#include <TObject.h>

namespace fevt {
  class EyeRecData;
}

namespace io {

  class MultiTabulatedFunctionErrors_ROOT;

  /**
     Persisted reconstruction of an eye: the geometry fits and the light
     flux. Not kept: zeta, the pixel lists, the coordinate data and the
     eye's shower reconstruction. The light flux is written only when it
     holds the total, and then with every source.
  */
  class EyeRecData_ROOT : public TObject {
  public:
    EyeRecData_ROOT();
    EyeRecData_ROOT(const fevt::EyeRecData* recData);
    virtual ~EyeRecData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::EyeRecData* recData) const;

  private:
    EyeRecData_ROOT(const EyeRecData_ROOT&) = delete;
    EyeRecData_ROOT& operator=(const EyeRecData_ROOT&) = delete;

    UInt_t fEyeId;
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
    UInt_t fTimeFitNDof;
    UInt_t fTimeStamp_sec;
    UInt_t fTimeStamp_nsec;
    io::Vector_ROOT fSDP;
    Double_t fSDPThetaError;
    Double_t fSDPPhiError;
    Double_t fSDPThetaPhiCorrelation;
    Double_t fSDPFitChiSquare;
    UInt_t fSDPFitNDof;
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
    MultiTabulatedFunctionErrors_ROOT* fLightProfile;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(EyeRecData_ROOT, 9)
  };

}

#endif
