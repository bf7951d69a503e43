/*
 * Starts every number at zero, so an unfilled result reads as 0.
 */
#include <evt/RiseTime1000.h>

namespace evt {

  RiseTime1000::RiseTime1000() :
    fRiseTime1000(0),
    fRiseTime1000Error(0),
    fChi2(0),
    fNdof(0),
    fAlpha(0),
    fBeta(0),
    fXmax(0),
    fXmaxErrorUp(0),
    fXmaxErrorDown(0)
  { }

}
