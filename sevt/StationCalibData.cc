/*
 * Starts the block with all numbers zero and an empty histogram.
 */
#include <sevt/StationCalibData.h>

namespace sevt {

  StationCalibData::StationCalibData() :
    fVersion(0),
    fStartSecond(0),
    fEndSecond(0),
    fNT1(0),
    fNT2(0),
    fNTot(0),
    fNTubesOk(0),
    fMuonChargeHistoOffset(0)
  { }

}
