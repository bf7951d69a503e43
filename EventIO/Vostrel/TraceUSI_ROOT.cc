/*
 * Stores a utl::Trace of UShort_t samples with its binning, start and stop, and fills a trace from
 * them through the shared trace_copy templates.
 */
#include <io/TraceUSI_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TraceCopy.h>

ClassImp(io::TraceUSI_ROOT)
ClassDictionary(io::TraceUSI_ROOT)
{
  BaseClass(TObject);
  DataMember(fSize, "");
  DataMember(fArray, "[fSize]");
  DataMember(fBinning, "");
  DataMember(fStart, "");
  DataMember(fStop, "");
}

namespace io {

  TraceUSI_ROOT::TraceUSI_ROOT(const utl::Trace<UShort_t>* const trace) :
    fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0)
  {
    trace_copy::CopyIn(*trace, fSize, fArray, fBinning, fStart, fStop);
  }


  // Duplicates the samples, since each record frees its own array; a source without samples gives
  // a null pointer.
  TraceUSI_ROOT::TraceUSI_ROOT(const TraceUSI_ROOT& other) :
    TObject(other),
    fSize(other.fSize),
    fArray(trace_copy::CopySamples(other.fArray, other.fSize)),
    fBinning(other.fBinning),
    fStart(other.fStart),
    fStop(other.fStop)
  { }


  TraceUSI_ROOT&
  TraceUSI_ROOT::operator=(const TraceUSI_ROOT& other)
  {
    if (this != &other) {
      // The old array is released only once the new one exists, so a throw here changes nothing.
      UShort_t* const samples = trace_copy::CopySamples(other.fArray, other.fSize);
      delete[] fArray;
      fArray = samples;
      fSize = other.fSize;
    }
    return *this;
  }


  int
  TraceUSI_ROOT::Fill(utl::Trace<UShort_t>* const trace)
    const
  {
    // Returns 1 for a null trace and 0 otherwise.
    return trace_copy::Fill(trace, fArray, fSize, fBinning, fStart, fStop);
  }

}
