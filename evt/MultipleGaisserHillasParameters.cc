#include <evt/MultipleGaisserHillasParameters.h>

#include <memory>

namespace evt {

  MultipleGaisserHillasParameters::MultipleGaisserHillasParameters() :
    // no improvement known yet: as large as the stored default
    fChi2Improvement(1e99)
  { }


  void
  MultipleGaisserHillasParameters::Add(const VGaisserHillasParameter& fit)
  {
    std::unique_ptr<VGaisserHillasParameter> copy(fit.Clone());
    fVirtualParameters.emplace_back(copy.get());
    copy.release();
  }

}
