#ifndef _io_MultiTimeDistributionI_ROOT_h_
#define _io_MultiTimeDistributionI_ROOT_h_

#include <io/LabelMap.h>
#include <io/TimeDistributionI_ROOT.h>

#include <utl/MultiTimeDistribution.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTimeDistributionI: a label map of
  /// time-distribution records; no map means no distributions.
  class MultiTimeDistributionI_ROOT : public TObject {
  public:
    MultiTimeDistributionI_ROOT() : fTimeDistributions(nullptr) { }
    MultiTimeDistributionI_ROOT(const utl::MultiTimeDistribution<int>* distributions);
    /// From a range of labelled time distributions.
    template<class Iterator>
    MultiTimeDistributionI_ROOT(Iterator begin, Iterator end) : fTimeDistributions(nullptr) { Init(begin, end); }
    MultiTimeDistributionI_ROOT(const MultiTimeDistributionI_ROOT& other) :
      TObject(other), fTimeDistributions(LabelMap::Copy<TimeDistributionI_ROOT>(other.fTimeDistributions)) { }
    virtual ~MultiTimeDistributionI_ROOT() { LabelMap::Delete(fTimeDistributions); }

    MultiTimeDistributionI_ROOT& operator=(const MultiTimeDistributionI_ROOT& other);

    /// One entry per labelled distribution of the range; an empty range
    /// gives no map.
    template<class Iterator>
    void
    Init(Iterator begin, Iterator end)
    {
      LabelMap::Delete(fTimeDistributions);
      if (begin == end)
        return;
      fTimeDistributions = LabelMap::Make();
      for (; begin != end; ++begin)
        LabelMap::Add(*fTimeDistributions, (*begin).GetLabel(),
                      new TimeDistributionI_ROOT(&(*begin).GetTimeDistribution()));
    }

    /// Adds `record` under `label` and takes ownership of it.
    void AddTimeDistribution(int label, TimeDistributionI_ROOT* record);

    /// Adds every stored distribution to the target, each in its stored
    /// slot width; -1 (and nothing added) without a map, else 0.
    int Fill(utl::MultiTimeDistribution<int>* distributions) const;

    TMap* GetMap() const { return fTimeDistributions; }

  private:
    TMap* fTimeDistributions;

    ClassDefOverride(MultiTimeDistributionI_ROOT, 4)
  };

}

#endif
