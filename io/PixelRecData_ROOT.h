#ifndef _io_PixelRecData_ROOT_h_
#define _io_PixelRecData_ROOT_h_

#include <TObject.h>

namespace fevt {
  class PixelRecData;
}

namespace io {

  class MultiTraceD_ROOT;

  /// Persisted reconstruction of a pixel; its validity flag is not kept.
  class PixelRecData_ROOT : public TObject {
  public:
    PixelRecData_ROOT() :
      fPhotonTrace(nullptr), fFirstTriggeredTimeBin(0), fCharge(0), fPulseStart(0), fPulseStop(0),
      fBaseline(0), fRMS(0), fCentroid(0), fCentroidError(0), fChi_i(0), fT_i(0), fT_iError(0),
      fPulseIsFound(false) { }
    PixelRecData_ROOT(const fevt::PixelRecData* recData);
    virtual ~PixelRecData_ROOT();

    /// Copy out; 0. A stored pulse that was not found leaves the target's
    /// flag as it was.
    int Fill(fevt::PixelRecData* recData) const;

  private:
    PixelRecData_ROOT(const PixelRecData_ROOT&) = delete;
    PixelRecData_ROOT& operator=(const PixelRecData_ROOT&) = delete;

    MultiTraceD_ROOT* fPhotonTrace;
    Int_t fFirstTriggeredTimeBin;
    Double_t fCharge;
    Int_t fPulseStart;
    Int_t fPulseStop;
    Double_t fBaseline;
    Double_t fRMS;
    Double_t fCentroid;
    Double_t fCentroidError;
    Double_t fChi_i;
    Double_t fT_i;
    Double_t fT_iError;
    Bool_t fPulseIsFound;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(PixelRecData_ROOT, 4)
  };

}

#endif
