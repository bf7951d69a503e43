/*
 * Gives the operations of MultiObject names suited to time distributions of a value type T;
 * storage, ownership and the error for an absent label all come from the base.
 */
#ifndef _utl_MultiTimeDistribution_h_
#define _utl_MultiTimeDistribution_h_

#include <utl/LabeledTimeDistribution.h>
#include <utl/MultiObject.h>
#include <utl/TimeDistribution.h>

namespace utl {

  /// Time distributions, one per label (a signal component).
  template<typename T>
  class MultiTimeDistribution :
    public MultiObject<TimeDistribution<T>, LabeledTimeDistribution<T>> {
  public:
    // The base depends on T, so its members are found only through this->; a bare GetObject would
    // not compile.
    TimeDistribution<T>& GetTimeDistribution(const int label) { return this->GetObject(label); }
    const TimeDistribution<T>& GetTimeDistribution(const int label) const
    { return this->GetObject(label); }

    /// Stores a copy of the distribution.
    void AddTimeDistribution(const TimeDistribution<T>& distribution, const int label)
    { this->AddObject(distribution, label); }
  };

  typedef MultiTimeDistribution<int> MultiTimeDistributionI;
  typedef MultiTimeDistribution<double> MultiTimeDistributionD;

}

#endif
