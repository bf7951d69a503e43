#ifndef _io_RiseTime1000_ROOT_h_
#define _io_RiseTime1000_ROOT_h_

#include <TObject.h>

namespace evt {
  class RiseTime1000;
}

namespace io {

  /// Persisted rise time at 1000 m of a surface reconstruction.
  class RiseTime1000_ROOT : public TObject {
  public:
    RiseTime1000_ROOT();
    /// Copy in; `riseTime` must not be null.
    RiseTime1000_ROOT(const evt::RiseTime1000* riseTime);
    virtual ~RiseTime1000_ROOT() { }

    /// Copy out; 0.
    int Fill(evt::RiseTime1000* riseTime) const;

  private:
    Double_t fRiseTime1000;
    Double_t fRiseTime1000Error;
    Double_t fChi2;
    Double_t fNdof;
    Double_t fAlpha;
    Double_t fBeta;
    Double_t fXmax;
    Double_t fXmaxErrorUp;
    Double_t fXmaxErrorDown;

    ClassDefOverride(RiseTime1000_ROOT, 1)
  };

}

#endif
