/*
 * Converts histogram bins between a vector of int and an owned clones array of TIntNumber, and
 * frees such arrays.
 */
#include <EventIO/VostrelSd/IntHistogram.h>

#include <io/TIntNumber.h>

#include <TClonesArray.h>

namespace io {

  TClonesArray*
  IntHistogram::Make(const std::vector<int>& bins)
  {
    TClonesArray* const histogram = new TClonesArray("io::TIntNumber", bins.size());
    // Elements of a clones array are built by placement new in its own slots, so they are not
    // deleted one by one.
    for (std::size_t i = 0; i < bins.size(); ++i)
      new ((*histogram)[i]) TIntNumber(bins[i]);
    return histogram;
  }


  std::vector<int>
  IntHistogram::GetBins(const TClonesArray* const histogram)
  {
    std::vector<int> bins;
    if (!histogram)
      return bins;
    const int n = histogram->GetEntriesFast();
    bins.reserve(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) {
      // an empty or foreign slot can only come from a damaged file
      const TIntNumber* const bin = dynamic_cast<const TIntNumber*>(histogram->At(i));
      // A bad slot counts as 0 instead of being skipped, so later bins keep their index: 4, bad, 7
      // reads as 4, 0, 7.
      bins.push_back(bin ? bin->GetNumber() : 0);
    }
    return bins;
  }


  void
  IntHistogram::Delete(TClonesArray*& histogram)
  {
    if (!histogram)
      return;
    histogram->Delete();
    delete histogram;
    histogram = nullptr;
  }

}
