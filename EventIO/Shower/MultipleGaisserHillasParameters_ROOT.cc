/*
 * Stores a list of alternative Gaisser-Hillas fits, together with their chi-square improvement, as
 * one GaisserHillasParameters_ROOT record per fit. The order of the list is kept in both
 * directions.
 */
#include <io/MultipleGaisserHillasParameters_ROOT.h>

#include <evt/MultipleGaisserHillasParameters.h>

#include <TClass.h>

#include <memory>

ClassImp(io::MultipleGaisserHillasParameters_ROOT)
ClassDictionary(io::MultipleGaisserHillasParameters_ROOT)
{
  BaseClass(TObject);
  DataMember(fChi2Improvement, "");
  DataMember(fGHParameters, "");
}

namespace io {

  MultipleGaisserHillasParameters_ROOT::MultipleGaisserHillasParameters_ROOT() :
    fChi2Improvement(1e99)
  { }


  MultipleGaisserHillasParameters_ROOT::MultipleGaisserHillasParameters_ROOT(const evt::MultipleGaisserHillasParameters* const fits) :
    fChi2Improvement(fits->GetChi2Improvement())
  {
    const auto& list = fits->GetVirtualParameters();
    fGHParameters.reserve(list.size());
    // Dereferencing and taking the address turns the list's element into the plain pointer that
    // the record's constructor expects.
    for (const auto& fit : list)
      fGHParameters.emplace_back(&*fit);
  }


  int
  MultipleGaisserHillasParameters_ROOT::Fill(evt::MultipleGaisserHillasParameters* const fits)
    const
  {
    fits->SetChi2Improvement(fChi2Improvement);
    // Emptying the list first makes the stored fits replace those already there instead of adding
    // to them.
    fits->Clear();
    for (const auto& record : fGHParameters) {
      evt::VGaisserHillasParameter* made = nullptr;
      record.Fill(&made);
      // The record's Fill gives ownership away, so the unique_ptr frees the fit at the end of each
      // turn, also when Add throws.
      const std::unique_ptr<evt::VGaisserHillasParameter> fit(made);
      fits->Add(*fit);
    }
    return 0;
  }

}
