#ifndef _io_TimeDistributionI_ROOT_h_
#define _io_TimeDistributionI_ROOT_h_

#include <utl/TimeDistribution.h>

#include <TObject.h>

#include <map>

namespace io {

  /// Persisted form of a utl::TimeDistributionI: its occupied slots and
  /// its slot width.
  class TimeDistributionI_ROOT : public TObject {
  public:
    TimeDistributionI_ROOT() : fSlotSize(0) { }
    /// Copy in; `distribution` must not be null.
    TimeDistributionI_ROOT(const utl::TimeDistribution<int>* distribution);
    virtual ~TimeDistributionI_ROOT() { }

    double GetBinning() const { return fSlotSize; }

    /// Adds the stored weights to the target, whose slot width must be the
    /// stored one (otherwise logged and raised as an I/O failure).
    void Fill(utl::TimeDistribution<int>* distribution) const;
    /// Copy out with every count converted to double.
    void Fill(utl::TimeDistribution<double>* distribution) const;

  private:
    std::map<int, int> fMap;
    Double_t fSlotSize;

    ClassDefOverride(TimeDistributionI_ROOT, 4)
  };

}

#endif
