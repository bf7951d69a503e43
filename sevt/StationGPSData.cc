/*
 * Starts a station's GPS record with each counter and the corrected nanosecond at zero.
 */
#include <sevt/StationGPSData.h>

namespace sevt {

  StationGPSData::StationGPSData() :
    fSecond(0),
    fOffset(0),
    fTick(0),
    fTickFall(0),
    fCurrent100(0),
    fNext100(0),
    fCurrent40(0),
    fNext40(0),
    fPreviousST(0),
    fCurrentST(0),
    fNextST(0),
    fCorrectedNanosecond(0)
  { }

}
