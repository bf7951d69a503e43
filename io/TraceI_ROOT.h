#ifndef _io_TraceI_ROOT_h_
#define _io_TraceI_ROOT_h_

#include <TObject.h>

#include <utl/Trace.h>

namespace io {

  /// Persisted form of a utl::TraceI: the samples as a counted array.
  class TraceI_ROOT : public TObject {
  public:
    TraceI_ROOT() : fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0) { }
    /// Copy in; `trace` must not be null.
    TraceI_ROOT(const utl::Trace<Int_t>* trace);
    TraceI_ROOT(const TraceI_ROOT& other);
    virtual ~TraceI_ROOT() { delete[] fArray; }

    /// Replaces the samples only; binning, start and stop stay.
    TraceI_ROOT& operator=(const TraceI_ROOT& other);

    /// Copy out; a null target is logged and gives 1.
    int Fill(utl::Trace<Int_t>* trace) const;
    /// Copy out with every sample converted to double.
    int Fill(utl::Trace<double>* trace) const;

  private:
    Int_t fSize;
    Int_t* fArray; //[fSize]
    Double_t fBinning;
    Int_t fStart;
    Int_t fStop;

    ClassDefOverride(TraceI_ROOT, 4)
  };

}

#endif
