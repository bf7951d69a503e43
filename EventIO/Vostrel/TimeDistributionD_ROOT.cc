/*
 * Stores a time distribution of doubles as a map from slot number to weight, together with the
 * slot width.
 */
#include <io/TimeDistributionD_ROOT.h>

#include <TClass.h>

#include <EventIO/Vostrel/TimeDistributionCopy.h>

ClassImp(io::TimeDistributionD_ROOT)
ClassDictionary(io::TimeDistributionD_ROOT)
{
  BaseClass(TObject);
  DataMember(fMap, "");
  DataMember(fSlotSize, "");
}

namespace io {

  TimeDistributionD_ROOT::TimeDistributionD_ROOT(const utl::TimeDistribution<double>* const distribution) :
    fSlotSize(0)
  {
    time_distribution_copy::CopyIn(*distribution, fMap, fSlotSize);
  }


  void
  TimeDistributionD_ROOT::Fill(utl::TimeDistribution<double>* const distribution)
    const
  {
    // Throws if the target's slot width differs; otherwise the stored weights are added to those
    // already there.
    time_distribution_copy::Fill(distribution, fMap, fSlotSize);
  }

}
