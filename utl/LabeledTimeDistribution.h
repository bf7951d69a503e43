/*
 * Wraps a container entry as a named view of a TimeDistribution; copying the view copies label and
 * pointer, not the distribution.
 */
#ifndef _utl_LabeledTimeDistribution_h_
#define _utl_LabeledTimeDistribution_h_

#include <utl/LabeledObject.h>
#include <utl/TimeDistribution.h>

namespace utl {

  template<typename T>
  class LabeledTimeDistribution : public LabeledObject<TimeDistribution<T>> {
  public:
    LabeledTimeDistribution(const std::pair<const int, TimeDistribution<T>*>& entry) :
      LabeledObject<TimeDistribution<T>>(entry) { }

    /* The base depends on T, so GetObject is found only through this->. */
    TimeDistribution<T>& GetTimeDistribution() const { return this->GetObject(); }
  };

}

#endif
