#ifndef _rawdata_WimbFadc_h_
#define _rawdata_WimbFadc_h_

#include <TClass.h>

/// FADC traces of a raw station: Trace[PMT index][gain][sample], gain 0
/// the low and 1 the high gain.
class WimbFadc {
public:
  static const int kNPMTs = 3;
  static const int kNGains = 2;
  static const int kLowGain = 0;
  static const int kHighGain = 1;
  static const int kNSamples = 768;

  /// Trace length and every sample 0.
  WimbFadc();
  virtual ~WimbFadc() { }

  Int_t TraceLength;
  Short_t Trace[kNPMTs][kNGains][kNSamples];

  ClassDef(WimbFadc, 1)
};

#endif
