/*
 * Creates the detector parts and the laser data here, where their full definitions are included,
 * because new needs a complete type.
 */
#include <evt/ShowerRecData.h>

#include <evt/LaserData.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerSRecData.h>

namespace evt {

  ShowerRecData::ShowerRecData() :
    fEnergy(0),
    fEnergyError(0)
  { }


  void ShowerRecData::MakeFRecShower() { fShowerFRecData = new ShowerFRecData; }
  void ShowerRecData::MakeSRecShower() { fShowerSRecData = new ShowerSRecData; }
  void ShowerRecData::MakeLaserData() { fLaserData = new LaserData; }

}
