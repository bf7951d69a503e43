/*
 * Copies and assigns a reconstruction without its pixel lists, which Eye fills again when a whole
 * eye is copied.
 */
#include <fevt/EyeRecData.h>

#include <evt/ShowerFRecData.h>

namespace fevt {

  EyeRecData::EyeRecData() :
    fEyeId(0),
    fZeta(0)
  { }


  EyeRecData::EyeRecData(const EyeRecData& other) :
    GeometryFitData(other),
    LightFluxData(other),
    fEyeId(other.fEyeId),
    fZeta(other.fZeta),
    fCoordinateData(other.fCoordinateData),
    fTraceStartTime(other.fTraceStartTime),
    fShowerData(other.fShowerData)
  { }


  EyeRecData&
  EyeRecData::operator=(const EyeRecData& other)
  {
    if (&other != this) {
      // Copying first means that a failure at this point leaves the object untouched.
      EyeRecData copy(other);
      GeometryFitData::operator=(copy);
      LightFluxData::operator=(copy);
      fEyeId = copy.fEyeId;
      fZeta = copy.fZeta;
      // The old lists name the pixels of the replaced reconstruction and would not match the new
      // fits.
      ClearPixelLists();
      fCoordinateData.swap(copy.fCoordinateData);
      fTraceStartTime = copy.fTraceStartTime;
      fShowerData.Swap(copy.fShowerData);
    }
    return *this;
  }


  EyeRecData::~EyeRecData() { }


  void
  EyeRecData::ClearPixelLists()
  {
    fPulsedPixels.clear();
    fSDPPixels.clear();
    fTimeFitPixels.clear();
  }


  // Replaces a shower that is already there; ask HasFRecShower first to keep it.
  void EyeRecData::MakeFRecShower() { fShowerData = new evt::ShowerFRecData; }

}
