#ifndef _rawdata_WimbHisto_h_
#define _rawdata_WimbHisto_h_

#include <TClass.h>

/**
  Calibration histograms of a raw station, per PMT (index k for PMT k+1)
  and of the summed PMTs. Offset holds the base-histogram offsets of PMTs
  1 to 3 at 0 to 2, the peak-histogram offsets at 3 to 5, the
  charge-histogram offsets at 6 to 8 and that of the summed charge
  histogram at 9.
*/
class WimbHisto {
public:
  static const int kNPMTs = 3;
  static const int kNOffsets = 10;
  static const int kNBase = 20;
  static const int kNPeak = 150;
  static const int kNCharge = 600;
  static const int kNShape = 20;
  static const int kBaseOffset = 0;
  static const int kPeakOffset = 3;
  static const int kChargeOffset = 6;
  static const int kSumOffset = 9;

  /// Every bin and offset 0, so that bins no one fills are stored as 0.
  WimbHisto();
  virtual ~WimbHisto() { }

  UShort_t Offset[kNOffsets];
  UShort_t Base[kNPMTs][kNBase];
  UShort_t Peak[kNPMTs][kNPeak];
  UShort_t Charge[kNPMTs][kNCharge];
  UShort_t Sum[kNCharge];
  UInt_t Shape[kNPMTs][kNShape];

  ClassDef(WimbHisto, 1)
};

#endif
