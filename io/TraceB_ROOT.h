#ifndef _io_TraceB_ROOT_h_
#define _io_TraceB_ROOT_h_

#include <TObject.h>

#include <utl/Trace.h>

namespace io {

  /// Persisted form of a utl::TraceB: the samples as a counted array.
  class TraceB_ROOT : public TObject {
  public:
    TraceB_ROOT() : fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0) { }
    /// Copy in; `trace` must not be null.
    TraceB_ROOT(const utl::Trace<Char_t>* trace);
    TraceB_ROOT(const TraceB_ROOT& other);
    virtual ~TraceB_ROOT() { delete[] fArray; }

    /// Replaces the samples only; binning, start and stop stay.
    TraceB_ROOT& operator=(const TraceB_ROOT& other);

    /// Copy out; a null target is logged and gives 1.
    int Fill(utl::Trace<Char_t>* trace) const;

  private:
    Int_t fSize;
    Char_t* fArray; //[fSize]
    Double_t fBinning;
    Int_t fStart;
    Int_t fStop;

    ClassDefOverride(TraceB_ROOT, 1)
  };

}

#endif
