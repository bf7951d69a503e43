/*
 * Stores time distributions of doubles in a TMap by integer label. The map is built from a whole
 * set through Init or one record at a time through AddTimeDistribution, and Fill turns it back
 * into framework objects.
 */
#include <io/MultiTimeDistributionD_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTimeDistributionD_ROOT)
ClassDictionary(io::MultiTimeDistributionD_ROOT)
{
  BaseClass(TObject);
  DataMember(fTimeDistributions, "");
}

namespace io {

  MultiTimeDistributionD_ROOT::MultiTimeDistributionD_ROOT(const utl::MultiTimeDistribution<double>* const distributions) :
    fTimeDistributions(nullptr)
  {
    Init(distributions->Begin(), distributions->End());
  }


  MultiTimeDistributionD_ROOT&
  MultiTimeDistributionD_ROOT::operator=(const MultiTimeDistributionD_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // The new map is ready before the old one is deleted, so a failed copy does not lose the old
      // contents.
      TMap* const copy = LabelMap::Copy<TimeDistributionD_ROOT>(other.fTimeDistributions);
      LabelMap::Delete(fTimeDistributions);
      fTimeDistributions = copy;
    }
    return *this;
  }


  // Makes the map on first use. The record passes to the map, and LabelMap::Add deletes it if the
  // map refuses the pair, so the caller must not use or delete it afterwards.
  void
  MultiTimeDistributionD_ROOT::AddTimeDistribution(const int label, TimeDistributionD_ROOT* const record)
  {
    if (!fTimeDistributions)
      fTimeDistributions = LabelMap::Make();
    LabelMap::Add(*fTimeDistributions, label, record);
  }


  // Returns -1 when there is no map at all, and 0 otherwise, even if pairs were skipped.
  int
  MultiTimeDistributionD_ROOT::Fill(utl::MultiTimeDistribution<double>* const distributions)
    const
  {
    if (!fTimeDistributions)
      return -1;
    TIter next(fTimeDistributions);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      const TimeDistributionD_ROOT* const record = dynamic_cast<const TimeDistributionD_ROOT*>(fTimeDistributions->GetValue(key));
      if (!label || !record)
        continue;
      // The binning has to be given at construction, so it is taken from the record before the
      // contents are filled in.
      utl::TimeDistribution<double> distribution(record->GetBinning());
      record->Fill(&distribution);
      distributions->AddTimeDistribution(distribution, label->GetNumber());
    }
    return 0;
  }

}
