#ifndef _rawdata_WimbStation_h_
#define _rawdata_WimbStation_h_

#include <rawdata/WimbT2Trigger.h>

#include <TClass.h>

#include <string>

class WimbCalib;
class WimbFadc;
class WimbGps;
class WimbHisto;
class WimbPMQuality;

/**
  One station of a raw surface-detector event. The station owns its part
  records (none for an absent part): copies get copies of them, and the
  destructor frees them.
*/
class WimbStation {
public:
  /// No parts.
  WimbStation();
  WimbStation(const WimbStation& other);
  WimbStation(WimbStation&& other) noexcept;
  virtual ~WimbStation();
  WimbStation& operator=(const WimbStation& other);
  WimbStation& operator=(WimbStation&& other) noexcept;

  WimbCalib* calib() { return Calib; }
  const WimbCalib* calib() const { return Calib; }
  WimbPMQuality* pmquality() { return PMQuality; }
  const WimbPMQuality* pmquality() const { return PMQuality; }

  /// Error code; 0 for a good station.
  Int_t Error;
  /// Station number of the detector description.
  Int_t Id;
  /// Live-time counts; the station's T2 live time is their sum when both
  /// are non-negative.
  Short_t T2LifeA;
  Short_t T2LifeB;
  std::string Name;
  /// UTM position.
  Double_t Easting;
  Double_t Northing;
  Double_t Height;
  WimbT2Trigger Trigger;
  WimbGps* Gps;
  WimbHisto* Histo;
  WimbCalib* Calib;
  WimbFadc* Fadc;
  WimbPMQuality* PMQuality;

  ClassDef(WimbStation, 1)

private:
  void DeleteParts();
};

#endif
