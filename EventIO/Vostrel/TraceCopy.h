#ifndef _io_TraceCopy_h_
#define _io_TraceCopy_h_

// Copy logic shared by the four persisted trace records, which must stay
// separate flat classes (their member layout is the stored format).

#include <utl/ErrorLogger.h>
#include <utl/Trace.h>

#include <Rtypes.h>

#include <algorithm>

namespace io {
  namespace trace_copy {

    /// A new array holding the n samples of `from` (null for n <= 0).
    template<typename T>
    T*
    CopySamples(const T* const from, const Int_t n)
    {
      if (n <= 0 || !from)
        return nullptr;
      T* const to = new T[n];
      std::copy(from, from + n, to);
      return to;
    }


    /// The record's members from a framework trace.
    template<typename T>
    void
    CopyIn(const utl::Trace<T>& trace,
           Int_t& size, T*& array, Double_t& binning, Int_t& start, Int_t& stop)
    {
      size = Int_t(trace.GetSize());
      array = size > 0 ? new T[size] : nullptr;
      std::copy(trace.Begin(), trace.End(), array);
      binning = trace.GetBinning();
      start = Int_t(trace.GetStart());
      stop = Int_t(trace.GetStop());
    }


    /// The stored samples into a framework trace; start and stop are the
    /// stored ones, not those Adopt sets.
    template<typename T, typename U>
    int
    Fill(utl::Trace<T>* const trace,
         const U* const array, const Int_t size, const Double_t binning,
         const Int_t start, const Int_t stop)
    {
      if (!trace) {
        LOG_ERROR("Fill called on empty object");
        return 1;
      }
      const Int_t n = (array && size > 0) ? size : 0;
      trace->Adopt(array, n);
      trace->SetBinning(binning);
      trace->SetStart(start);
      trace->SetStop(stop);
      return 0;
    }

  }
}

#endif
