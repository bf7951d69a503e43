#ifndef _utl_Trace_h_
#define _utl_Trace_h_

#include <cstddef>
#include <vector>

namespace utl {

  /**
    A sampled signal: the samples, the width of one sample (the binning) and
    the range of interest [start, stop). A trace that was just built or that
    adopted samples covers all of them.
  */
  template<typename T>
  class Trace {
  public:
    typedef typename std::vector<T>::const_iterator ConstIterator;
    typedef typename std::vector<T>::iterator Iterator;

    Trace() : fBinning(0), fStart(0), fStop(0) { }

    Trace(const std::size_t size, const double binning, const T& init) :
      fArray(size, init), fBinning(binning), fStart(0), fStop(size) { }

    std::size_t GetSize() const { return fArray.size(); }

    ConstIterator Begin() const { return fArray.begin(); }
    ConstIterator End() const { return fArray.end(); }
    Iterator Begin() { return fArray.begin(); }
    Iterator End() { return fArray.end(); }

    double GetBinning() const { return fBinning; }
    void SetBinning(const double binning) { fBinning = binning; }

    std::size_t GetStart() const { return fStart; }
    void SetStart(const std::size_t start) { fStart = start; }

    std::size_t GetStop() const { return fStop; }
    void SetStop(const std::size_t stop) { fStop = stop; }

    /// Replaces the samples by the n values of array, each converted to T;
    /// the range of interest becomes the whole trace, the binning stays.
    template<typename U>
    void
    Adopt(const U* const array, const std::size_t n)
    {
      fArray.assign(array, array + n);
      fStart = 0;
      fStop = n;
    }

  private:
    std::vector<T> fArray;
    double fBinning;
    std::size_t fStart;
    std::size_t fStop;
  };

  typedef Trace<double> TraceD;
  typedef Trace<int> TraceI;
  typedef Trace<unsigned short> TraceUSI;
  typedef Trace<char> TraceB;

}

#endif
