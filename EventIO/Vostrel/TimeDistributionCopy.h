#ifndef _io_TimeDistributionCopy_h_
#define _io_TimeDistributionCopy_h_

// Copy logic shared by the two persisted time-distribution records.

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/TimeDistribution.h>

#include <map>

namespace io {
  namespace time_distribution_copy {

    template<typename T>
    void
    CopyIn(const utl::TimeDistribution<T>& distribution, std::map<int, T>& slots, double& slotSize)
    {
      slotSize = distribution.GetBinning();
      for (auto it = distribution.SparseBegin(); it != distribution.SparseEnd(); ++it)
        slots.emplace_hint(slots.end(), it->first, it->second);
    }


    /// Adds the stored weights to the target; the slot widths must agree
    /// exactly, since a slot number means nothing in another width.
    template<typename T, typename U>
    void
    Fill(utl::TimeDistribution<T>* const distribution,
         const std::map<int, U>& slots, const double slotSize)
    {
      if (distribution->GetBinning() != slotSize) {
        LOG_ERROR("bin sizes don't match");
        throw utl::IOFailureException("bin sizes don't match");
      }
      for (const auto& slot : slots)
        distribution->AddTime(slot.first, T(slot.second));
    }

  }
}

#endif
