#ifndef _io_TraceUSI_ROOT_h_
#define _io_TraceUSI_ROOT_h_

#include <TObject.h>

#include <utl/Trace.h>

namespace io {

  /// Persisted form of a utl::TraceUSI: the samples as a counted array.
  class TraceUSI_ROOT : public TObject {
  public:
    TraceUSI_ROOT() : fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0) { }
    /// Copy in; `trace` must not be null.
    TraceUSI_ROOT(const utl::Trace<UShort_t>* trace);
    TraceUSI_ROOT(const TraceUSI_ROOT& other);
    virtual ~TraceUSI_ROOT() { delete[] fArray; }

    /// Replaces the samples only; binning, start and stop stay.
    TraceUSI_ROOT& operator=(const TraceUSI_ROOT& other);

    /// Copy out; a null target is logged and gives 1.
    int Fill(utl::Trace<UShort_t>* trace) const;

  private:
    Int_t fSize;
    UShort_t* fArray; //[fSize]
    Double_t fBinning;
    Int_t fStart;
    Int_t fStop;

    ClassDefOverride(TraceUSI_ROOT, 1)
  };

}

#endif
