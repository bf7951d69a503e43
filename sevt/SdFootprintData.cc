/*
 * Starts a footprint with all measures zero, not aligned and with no parameter set.
 */
#include <sevt/SdFootprintData.h>

namespace sevt {

  SdFootprintData::SdFootprintData() :
    fLength(0),
    fWidth(0),
    fSpeed(0),
    fSpeedStandardDeviation(0),
    fTOTFraction(0),
    fAreaOverPeakAsymmetry(0),
    fAlignment(SdFootprintEnumerations::eNotAligned)
  { }

}
