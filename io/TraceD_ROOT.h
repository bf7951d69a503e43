#ifndef _io_TraceD_ROOT_h_
#define _io_TraceD_ROOT_h_

#include <TObject.h>

#include <utl/Trace.h>

namespace io {

  /// Persisted form of a utl::TraceD: the samples as a counted array.
  class TraceD_ROOT : public TObject {
  public:
    TraceD_ROOT() : fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0) { }
    /// Copy in; `trace` must not be null.
    TraceD_ROOT(const utl::Trace<Double_t>* trace);
    TraceD_ROOT(const TraceD_ROOT& other);
    virtual ~TraceD_ROOT() { delete[] fArray; }

    /// Copies all five members, with a sample array of its own.
    TraceD_ROOT& operator=(const TraceD_ROOT& other);

    /// Copy out; a null target is logged and gives 1.
    int Fill(utl::Trace<Double_t>* trace) const;

  private:
    Int_t fSize;
    Double_t* fArray; //[fSize]
    Double_t fBinning;
    Int_t fStart;
    Int_t fStop;

    ClassDefOverride(TraceD_ROOT, 4)
  };

}

#endif
