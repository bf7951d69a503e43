#ifndef _sevt_PMTConstants_h_
#define _sevt_PMTConstants_h_

#include <utl/NonExistentComponentException.h>

#include <string>

namespace sevt {

  namespace PMTConstants {

    /// Gain channel; the two real channels index the per-gain arrays of a PMT.
    /// A fixed underlying type, so that any gain a caller passes is a value
    /// GainIndex can refuse.
    enum PMTGain : int {
      eNoGain = -1,
      eHighGain = 0,
      eLowGain = 1,
      eNumberOfGains = 2
    };

    /**
      The array index of a gain channel. Only the high and the low gain
      exist; anything else (eNoGain among them) raises
      utl::NonExistentComponentException instead of reaching past the
      two-element per-gain arrays.
    */
    inline
    unsigned int
    GainIndex(const PMTGain gain)
    {
      if (gain != eHighGain && gain != eLowGain)
        throw utl::NonExistentComponentException("No PMT gain channel " + std::to_string(int(gain)));
      return gain;
    }

    enum CalibrationState : int {
      eNone = 0,
      eRough = 1,
      eOnline = 2,
      eHistograms = 3,
      eExtra = 4
    };

  }

}

#endif
