#ifndef _io_PixelSimData_ROOT_h_
#define _io_PixelSimData_ROOT_h_

#include <TObject.h>

namespace fevt {
  class PixelSimData;
}

namespace io {

  class MultiTraceD_ROOT;

  /// Persisted simulation of a pixel; the squared-weight photon traces are
  /// not kept.
  class PixelSimData_ROOT : public TObject {
  public:
    PixelSimData_ROOT() :
      fPhotonTrace(nullptr), fNumSamples(0), fMean(0), fRMS(0), fThreshold(0), fMeanBgPhotonFlux(0),
      fBoxcarsumMax(0), fBoxcarsumMean(0), fBoxcarsumRms(0), fFltTime(0), fFltDuration(0) { }
    PixelSimData_ROOT(const fevt::PixelSimData* simData);
    virtual ~PixelSimData_ROOT();

    /// Copy out; 0.
    int Fill(fevt::PixelSimData* simData) const;

  private:
    PixelSimData_ROOT(const PixelSimData_ROOT&) = delete;
    PixelSimData_ROOT& operator=(const PixelSimData_ROOT&) = delete;

    MultiTraceD_ROOT* fPhotonTrace;
    Int_t fNumSamples;
    Double_t fMean;
    Double_t fRMS;
    Int_t fThreshold;
    Double_t fMeanBgPhotonFlux;
    Int_t fBoxcarsumMax;
    Double_t fBoxcarsumMean;
    Double_t fBoxcarsumRms;
    Int_t fFltTime;
    Int_t fFltDuration;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(PixelSimData_ROOT, 6)
  };

}

#endif
