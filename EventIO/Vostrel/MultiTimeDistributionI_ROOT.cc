/*
 * Stores time distributions of integers in a TMap by label, the integer counterpart of the record
 * for doubles. Init takes over a complete set, AddTimeDistribution adds single records, and Fill
 * recreates the distributions in a target set.
 */
#include <io/MultiTimeDistributionI_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTimeDistributionI_ROOT)
ClassDictionary(io::MultiTimeDistributionI_ROOT)
{
  BaseClass(TObject);
  DataMember(fTimeDistributions, "");
}

namespace io {

  MultiTimeDistributionI_ROOT::MultiTimeDistributionI_ROOT(const utl::MultiTimeDistribution<int>* const distributions) :
    fTimeDistributions(nullptr)
  {
    Init(distributions->Begin(), distributions->End());
  }


  MultiTimeDistributionI_ROOT&
  MultiTimeDistributionI_ROOT::operator=(const MultiTimeDistributionI_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // The old map is given up only once its replacement exists, so an exception while copying
      // leaves it in place.
      TMap* const copy = LabelMap::Copy<TimeDistributionI_ROOT>(other.fTimeDistributions);
      LabelMap::Delete(fTimeDistributions);
      fTimeDistributions = copy;
    }
    return *this;
  }


  // Takes ownership of the record: it ends up in the map, created here if needed, or is deleted by
  // LabelMap::Add when the pair is refused.
  void
  MultiTimeDistributionI_ROOT::AddTimeDistribution(const int label, TimeDistributionI_ROOT* const record)
  {
    if (!fTimeDistributions)
      fTimeDistributions = LabelMap::Make();
    LabelMap::Add(*fTimeDistributions, label, record);
  }


  // A missing map gives -1 and leaves the target untouched; a map without usable pairs still gives
  // 0.
  int
  MultiTimeDistributionI_ROOT::Fill(utl::MultiTimeDistribution<int>* const distributions)
    const
  {
    if (!fTimeDistributions)
      return -1;
    TIter next(fTimeDistributions);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      const TimeDistributionI_ROOT* const record = dynamic_cast<const TimeDistributionI_ROOT*>(fTimeDistributions->GetValue(key));
      if (!label || !record)
        continue;
      // Each distribution is built with its own record's binning, so labels may differ in bin
      // width.
      utl::TimeDistribution<int> distribution(record->GetBinning());
      record->Fill(&distribution);
      distributions->AddTimeDistribution(distribution, label->GetNumber());
    }
    return 0;
  }

}
