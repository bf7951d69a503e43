#ifndef _rawdata_WimbMeteo_h_
#define _rawdata_WimbMeteo_h_

#include <TClass.h>

/// Weather data of a raw surface-detector event: one value per weather
/// site and quantity.
class WimbMeteo {
public:
  static const int kNSites = 6;

  WimbMeteo();
  WimbMeteo(const WimbMeteo& other) { *this = other; }
  virtual ~WimbMeteo() { }
  WimbMeteo& operator=(const WimbMeteo& other);

  Float_t Pressure[kNSites];
  Float_t Temperature[kNSites];
  Float_t Humidity[kNSites];
  Float_t DayPressure[kNSites];
  Float_t DayTemperature[kNSites];
  Float_t DayHumidity[kNSites];

  ClassDef(WimbMeteo, 1)
};

#endif
