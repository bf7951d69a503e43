#ifndef _io_IntHistogram_h_
#define _io_IntHistogram_h_

#include <vector>

class TClonesArray;

namespace io {

  /// The stored form of the calibration histograms: a clones array of one
  /// io::TIntNumber per bin, in bin order.
  class IntHistogram {
  public:
    static TClonesArray* Make(const std::vector<int>& bins);
    /// The bins of a stored histogram; none without one.
    static std::vector<int> GetBins(const TClonesArray* histogram);
    /// Deletes the elements and the array, and forgets it.
    static void Delete(TClonesArray*& histogram);
  };

}

#endif
