#ifndef _io_MultipleGaisserHillasParameters_ROOT_h_
#define _io_MultipleGaisserHillasParameters_ROOT_h_

#include <io/GaisserHillasParameters_ROOT.h>

#include <TObject.h>

#include <vector>

namespace evt {
  class MultipleGaisserHillasParameters;
}

namespace io {

  /// Persisted list of alternative Gaisser-Hillas fits, in the list's order.
  class MultipleGaisserHillasParameters_ROOT : public TObject {
  public:
    MultipleGaisserHillasParameters_ROOT();
    /// Copy in; `fits` must not be null.
    MultipleGaisserHillasParameters_ROOT(const evt::MultipleGaisserHillasParameters* fits);
    virtual ~MultipleGaisserHillasParameters_ROOT() { }

    /// The target's fits are replaced by the stored ones; 0.
    int Fill(evt::MultipleGaisserHillasParameters* fits) const;

  private:
    friend struct ShowerRecordTestAccess;

    Double_t fChi2Improvement;
    std::vector<GaisserHillasParameters_ROOT> fGHParameters;

    ClassDefOverride(MultipleGaisserHillasParameters_ROOT, 1)
  };

}

#endif
