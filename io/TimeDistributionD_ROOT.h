#ifndef _io_TimeDistributionD_ROOT_h_
#define _io_TimeDistributionD_ROOT_h_

#include <utl/TimeDistribution.h>

#include <TObject.h>

#include <map>

namespace io {

  /// Persisted form of a utl::TimeDistributionD: its occupied slots and
  /// its slot width.
  class TimeDistributionD_ROOT : public TObject {
  public:
    TimeDistributionD_ROOT() : fSlotSize(0) { }
    /// Copy in; `distribution` must not be null.
    TimeDistributionD_ROOT(const utl::TimeDistribution<double>* distribution);
    virtual ~TimeDistributionD_ROOT() { }

    double GetBinning() const { return fSlotSize; }

    /// Adds the stored weights to the target, whose slot width must be the
    /// stored one (otherwise logged and raised as an I/O failure).
    void Fill(utl::TimeDistribution<double>* distribution) const;

  private:
    std::map<int, double> fMap;
    Double_t fSlotSize;

    ClassDefOverride(TimeDistributionD_ROOT, 4)
  };

}

#endif
