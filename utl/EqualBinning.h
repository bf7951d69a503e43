#ifndef _utl_EqualBinning_h_
#define _utl_EqualBinning_h_

#include <cmath>

namespace utl {

  /// Histogram axis of equal bins over [start, stop)
  class EqualBinning {
  public:
    EqualBinning(const unsigned int nBins, const double start, const double stop) :
      fNBins(nBins), fStart(start), fStop(stop) { }

    unsigned int GetNBins() const { return fNBins; }
    double GetStart() const { return fStart; }
    double GetStop() const { return fStop; }
    double GetBinSize() const { return (fStop - fStart) / fNBins; }
    double GetBinLowEdge(const unsigned int bin) const { return fStart + bin * GetBinSize(); }

    /// The bin of x, or -1 below and nBins above the range
    long
    GetBinIndex(const double x)
      const
    {
      if (!(x >= fStart))
        return -1;
      if (!(x < fStop))
        return fNBins;
      const long bin = long(std::floor((x - fStart) / GetBinSize()));
      // rounding can put a value just below the end into the overflow
      return bin < long(fNBins) ? bin : long(fNBins) - 1;
    }

  private:
    unsigned int fNBins;
    double fStart;
    double fStop;
  };

}

#endif
