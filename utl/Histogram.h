#ifndef _utl_Histogram_h_
#define _utl_Histogram_h_

#include <utl/NonExistentComponentException.h>

#include <string>
#include <vector>

namespace utl {

  /**
    A histogram of weights of type T over an axis given by Binning, filled
    with values that Transform maps onto the axis first. Values outside the
    axis go to an underflow and an overflow count.
  */
  template<typename T, class Binning, class Transform>
  class Histogram {
  public:
    Histogram(const unsigned int nBins, const double start, const double stop) :
      fBinning(nBins, start, stop), fBins(nBins, T()), fUnderflow(), fOverflow() { }

    const Binning& GetBinning() const { return fBinning; }
    unsigned int GetNBins() const { return fBins.size(); }

    void
    Fill(const double x, const T& weight = T(1))
    {
      const long bin = fBinning.GetBinIndex(Transform()(x));
      if (bin < 0)
        fUnderflow += weight;
      else if (bin >= long(fBins.size()))
        fOverflow += weight;
      else
        fBins[bin] += weight;
    }

    const T&
    GetBinContent(const unsigned int bin)
      const
    {
      if (bin >= fBins.size())
        throw NonExistentComponentException("Histogram has no bin " + std::to_string(bin));
      return fBins[bin];
    }

    const T& GetUnderflow() const { return fUnderflow; }
    const T& GetOverflow() const { return fOverflow; }

  private:
    Binning fBinning;
    std::vector<T> fBins;
    T fUnderflow;
    T fOverflow;
  };

}

#endif
