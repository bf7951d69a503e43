#ifndef _rawdata_WimbCalib_h_
#define _rawdata_WimbCalib_h_

#include <TClass.h>

/**
  Calibration block of a raw station. Index k of the per-PMT arrays stands
  for PMT k+1; the baselines hold the high gains of PMTs 1 to 3 at 0 to 2
  and their low gains at 3 to 5.
*/
class WimbCalib {
public:
  static const int kNPMTs = 3;
  static const int kNBaselines = 2 * kNPMTs;

  /// Every member 0.
  WimbCalib();
  virtual ~WimbCalib() { }

  UShort_t Version;
  /// Bit k set: PMT k+1 is good.
  UShort_t TubeMask;
  UInt_t StartSecond;
  UInt_t EndSecond;
  UShort_t NT1;
  UShort_t NT2;
  UShort_t NTot;
  UShort_t NumberTDA[kNPMTs];
  UShort_t Evolution[kNPMTs];
  Float_t Rate[kNPMTs];
  Float_t VEMPeak[kNPMTs];
  Float_t VEMCharge[kNPMTs];
  Float_t Baseline[kNBaselines];
  Float_t BaselineRMS[kNBaselines];
  Float_t DynodeAnode[kNPMTs];
  Float_t DynodeAnodeRMS[kNPMTs];
  Float_t DynodeAnodeDelay[kNPMTs];
  Float_t DynodeAnodeDelayRMS[kNPMTs];
  Float_t DynodeAnodeDelayChi2[kNPMTs];
  /// 1 for a good PMT, else 0.
  UShort_t TubeOk[kNPMTs];
  UShort_t NTubesOk;

  ClassDef(WimbCalib, 1)
};

#endif
