#ifndef _rawdata_WimbPMQuality_h_
#define _rawdata_WimbPMQuality_h_

#include <TClass.h>

/// Quality flags of a raw station's PMTs; bit k of a mask stands for PMT k+1.
class WimbPMQuality {
public:
  WimbPMQuality() : Version(0), TubeMask(0), AnodeMask(0), RainingMask(0) { }
  virtual ~WimbPMQuality() { }

  Short_t Version;
  /// Bit set: the PMT is good.
  UShort_t TubeMask;
  /// Bit set: the PMT has an anode.
  UShort_t AnodeMask;
  /// Bit clear: the PMT is raining.
  UShort_t RainingMask;

  ClassDef(WimbPMQuality, 1)
};

#endif
