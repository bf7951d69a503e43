#ifndef _evt_MultipleGaisserHillasParameters_h_
#define _evt_MultipleGaisserHillasParameters_h_

#include <evt/VGaisserHillasParameter.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

#include <vector>

namespace evt {

  /**
    Alternative Gaisser-Hillas fits of one profile (a profile fitted with
    several maxima, say), with how much the chi-square improved over the
    single fit.
  */
  class MultipleGaisserHillasParameters {
  public:
    typedef std::vector<utl::ShadowPtr<VGaisserHillasParameter, utl::ThrowOnZeroDereference>> GHFits;
    typedef GHFits::const_iterator ConstGHFitIterator;

    MultipleGaisserHillasParameters();

    GHFits& GetVirtualParameters() { return fVirtualParameters; }
    const GHFits& GetVirtualParameters() const { return fVirtualParameters; }

    ConstGHFitIterator GHFitsBegin() const { return fVirtualParameters.begin(); }
    ConstGHFitIterator GHFitsEnd() const { return fVirtualParameters.end(); }

    double GetChi2Improvement() const { return fChi2Improvement; }
    void SetChi2Improvement(const double improvement) { fChi2Improvement = improvement; }

    /// Appends a copy of the same concrete form
    void Add(const VGaisserHillasParameter& fit);
    void Clear() { fVirtualParameters.clear(); }

  private:
    GHFits fVirtualParameters;
    double fChi2Improvement;
  };

}

#endif
