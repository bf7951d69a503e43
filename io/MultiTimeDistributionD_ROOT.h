#ifndef _io_MultiTimeDistributionD_ROOT_h_
#define _io_MultiTimeDistributionD_ROOT_h_

#include <io/LabelMap.h>
#include <io/TimeDistributionD_ROOT.h>

#include <utl/MultiTimeDistribution.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTimeDistributionD: a label map of
  /// time-distribution records; no map means no distributions.
  class MultiTimeDistributionD_ROOT : public TObject {
  public:
    MultiTimeDistributionD_ROOT() : fTimeDistributions(nullptr) { }
    MultiTimeDistributionD_ROOT(const utl::MultiTimeDistribution<double>* distributions);
    /// From a range of labelled time distributions.
    template<class Iterator>
    MultiTimeDistributionD_ROOT(Iterator begin, Iterator end) : fTimeDistributions(nullptr) { Init(begin, end); }
    MultiTimeDistributionD_ROOT(const MultiTimeDistributionD_ROOT& other) :
      TObject(other), fTimeDistributions(LabelMap::Copy<TimeDistributionD_ROOT>(other.fTimeDistributions)) { }
    virtual ~MultiTimeDistributionD_ROOT() { LabelMap::Delete(fTimeDistributions); }

    MultiTimeDistributionD_ROOT& operator=(const MultiTimeDistributionD_ROOT& other);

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
                      new TimeDistributionD_ROOT(&(*begin).GetTimeDistribution()));
    }

    /// Adds `record` under `label` and takes ownership of it.
    void AddTimeDistribution(int label, TimeDistributionD_ROOT* record);

    /// Adds every stored distribution to the target, each in its stored
    /// slot width; -1 (and nothing added) without a map, else 0.
    int Fill(utl::MultiTimeDistribution<double>* distributions) const;

    TMap* GetMap() const { return fTimeDistributions; }

  private:
    TMap* fTimeDistributions;

    ClassDefOverride(MultiTimeDistributionD_ROOT, 4)
  };

}

#endif
