/*
 * Stores a utl::Trace of Double_t samples with its binning, start and stop, and fills a trace from
 * them. Each record owns its sample array, so copying and assignment both duplicate it.
 */
#include <io/TraceD_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TraceCopy.h>

ClassImp(io::TraceD_ROOT)
ClassDictionary(io::TraceD_ROOT)
{
  BaseClass(TObject);
  DataMember(fSize, "");
  DataMember(fArray, "[fSize]");
  DataMember(fBinning, "");
  DataMember(fStart, "");
  DataMember(fStop, "");
}

namespace io {

  TraceD_ROOT::TraceD_ROOT(const utl::Trace<Double_t>* const trace) :
    fSize(0), fArray(nullptr), fBinning(0), fStart(0), fStop(0)
  {
    // An empty trace leaves fArray null and fSize 0, which Fill turns back into a trace of no
    // samples.
    trace_copy::CopyIn(*trace, fSize, fArray, fBinning, fStart, fStop);
  }


  TraceD_ROOT::TraceD_ROOT(const TraceD_ROOT& other) :
    TObject(other),
    fSize(other.fSize),
    fArray(trace_copy::CopySamples(other.fArray, other.fSize)),
    fBinning(other.fBinning),
    fStart(other.fStart),
    fStop(other.fStop)
  { }


  TraceD_ROOT&
  TraceD_ROOT::operator=(const TraceD_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // The new array is made before the old one is freed: if the allocation throws, fArray and
      // fSize still belong together.
      Double_t* const samples = trace_copy::CopySamples(other.fArray, other.fSize);
      delete[] fArray;
      fArray = samples;
      fSize = other.fSize;
      fBinning = other.fBinning;
      fStart = other.fStart;
      fStop = other.fStop;
    }
    return *this;
  }


  int
  TraceD_ROOT::Fill(utl::Trace<Double_t>* const trace)
    const
  {
    return trace_copy::Fill(trace, fArray, fSize, fBinning, fStart, fStop);
  }

}
