/*
 * Stores a time distribution of integers as a map from slot number to weight, together with the
 * slot width, and can fill an integer or a double distribution.
 */
#include <io/TimeDistributionI_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TimeDistributionCopy.h>

ClassImp(io::TimeDistributionI_ROOT)
ClassDictionary(io::TimeDistributionI_ROOT)
{
  BaseClass(TObject);
  DataMember(fMap, "");
  DataMember(fSlotSize, "");
}

namespace io {

  TimeDistributionI_ROOT::TimeDistributionI_ROOT(const utl::TimeDistribution<int>* const distribution) :
    fSlotSize(0)
  {
    time_distribution_copy::CopyIn(*distribution, fMap, fSlotSize);
  }


  void
  TimeDistributionI_ROOT::Fill(utl::TimeDistribution<int>* const distribution)
    const
  {
    time_distribution_copy::Fill(distribution, fMap, fSlotSize);
  }


  void
  TimeDistributionI_ROOT::Fill(utl::TimeDistribution<double>* const distribution)
    const
  {
    // The shared template converts each weight to double; the slot widths must still be exactly
    // equal.
    time_distribution_copy::Fill(distribution, fMap, fSlotSize);
  }

}
