/*
 * Stores a utl::Trace of Char_t samples with its binning, start and stop, and fills a trace from
 * them. The record owns its sample array, and the trace_copy templates do the copying.
 */
#include <io/TraceB_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TraceCopy.h>

ClassImp(io::TraceB_ROOT)
ClassDictionary(io::TraceB_ROOT)
{
  BaseClass(TObject);
  DataMember(fSize, "");
  // The title tells ROOT that fSize holds the length of this array.
  DataMember(fArray, "[fSize]");
  DataMember(fBinning, "");
  DataMember(fStart, "");
  DataMember(fStop, "");
}

namespace io {

  TraceB_ROOT::TraceB_ROOT(const utl::Trace<Char_t>* const trace) :
    fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0)
  {
    trace_copy::CopyIn(*trace, fSize, fArray, fBinning, fStart, fStop);
  }


  TraceB_ROOT::TraceB_ROOT(const TraceB_ROOT& other) :
    TObject(other),
    fSize(other.fSize),
    fArray(trace_copy::CopySamples(other.fArray, other.fSize)),
    fBinning(other.fBinning),
    fStart(other.fStart),
    fStop(other.fStop)
  { }


  TraceB_ROOT&
  TraceB_ROOT::operator=(const TraceB_ROOT& other)
  {
    if (this != &other) {
      // Copied before the old array is freed, so a failed allocation leaves the record's samples
      // in place.
      Char_t* const samples = trace_copy::CopySamples(other.fArray, other.fSize);
      delete[] fArray;
      fArray = samples;
      fSize = other.fSize;
    }
    return *this;
  }


  int
  TraceB_ROOT::Fill(utl::Trace<Char_t>* const trace)
    const
  {
    return trace_copy::Fill(trace, fArray, fSize, fBinning, fStart, fStop);
  }

}
