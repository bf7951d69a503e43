#ifndef _utl_TimeDistribution_h_
#define _utl_TimeDistribution_h_

#include <map>

namespace utl {

  /**
    A sparse histogram over time slots of a fixed width: the weight of each
    occupied slot. Slots without an entry weigh 0, and AddTime never leaves an
    entry of weight 0 behind.
  */
  template<typename T>
  class TimeDistribution {
  private:
    typedef std::map<int, T> Map;

  public:
    typedef typename Map::const_iterator SparseIterator;

    explicit TimeDistribution(const double slotSize) : fSlotSize(slotSize) { }

    double GetBinning() const { return fSlotSize; }

    void
    AddTime(const int slot, const T weight)
    {
      if (weight == T(0))
        return;
      const std::pair<typename Map::iterator, bool> inserted = fData.insert(std::make_pair(slot, weight));
      if (inserted.second)
        return;
      T& sum = inserted.first->second;
      sum += weight;
      if (sum == T(0))
        fData.erase(inserted.first);
    }

    /// Occupied slots in ascending order, as (slot, weight) pairs.
    SparseIterator SparseBegin() const { return fData.begin(); }
    SparseIterator SparseEnd() const { return fData.end(); }

  private:
    Map fData;
    double fSlotSize;
  };

  typedef TimeDistribution<int> TimeDistributionI;
  typedef TimeDistribution<double> TimeDistributionD;

}

#endif
