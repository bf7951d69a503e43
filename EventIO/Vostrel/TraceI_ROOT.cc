/*
 * Stores a utl::Trace of Int_t samples with its binning, start and stop, and fills either an
 * integer or a double trace from them. The record owns its sample array.
 */
#include <io/TraceI_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TraceCopy.h>

ClassImp(io::TraceI_ROOT)
ClassDictionary(io::TraceI_ROOT)
{
  BaseClass(TObject);
  DataMember(fSize, "");
  DataMember(fArray, "[fSize]");
  DataMember(fBinning, "");
  DataMember(fStart, "");
  DataMember(fStop, "");
}

namespace io {

  TraceI_ROOT::TraceI_ROOT(const utl::Trace<Int_t>* const trace) :
    fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0)
  {
    trace_copy::CopyIn(*trace, fSize, fArray, fBinning, fStart, fStop);
  }


  // Pointer and length are both read from the source record, so the result does not depend on the
  // order in which the members are initialised.
  TraceI_ROOT::TraceI_ROOT(const TraceI_ROOT& other) :
    TObject(other),
    fSize(other.fSize),
    fArray(trace_copy::CopySamples(other.fArray, other.fSize)),
    fBinning(other.fBinning),
    fStart(other.fStart),
    fStop(other.fStop)
  { }


  TraceI_ROOT&
  TraceI_ROOT::operator=(const TraceI_ROOT& other)
  {
    if (this != &other) {
      // Allocating first keeps the old samples and their length valid if the allocation throws.
      Int_t* const samples = trace_copy::CopySamples(other.fArray, other.fSize);
      delete[] fArray;
      fArray = samples;
      fSize = other.fSize;
    }
    return *this;
  }


  int
  TraceI_ROOT::Fill(utl::Trace<Int_t>* const trace)
    const
  {
    return trace_copy::Fill(trace, fArray, fSize, fBinning, fStart, fStop);
  }


  int
  TraceI_ROOT::Fill(utl::Trace<double>* const trace)
    const
  {
    // Hands the integer samples to a trace of doubles; as in the integer case, a null trace is
    // logged and returns 1.
    return trace_copy::Fill(trace, fArray, fSize, fBinning, fStart, fStop);
  }

}
