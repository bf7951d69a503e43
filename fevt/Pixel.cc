/*
 * Builds a pixel in the unsaturated state with none of its optional parts, each of which a Make
 * call allocates afresh, replacing an earlier one.
 */
#include <fevt/Pixel.h>

namespace fevt {

  Pixel::Pixel(const unsigned int id, const unsigned int telescopeId, const unsigned int eyeId,
               const ComponentSelector::Status status) :
    fId(id),
    fTelescopeId(telescopeId),
    fEyeId(eyeId),
    fStatus(status),
    fSatStatus(eNoSaturation)
  { }


  void Pixel::MakeSimData() { fSimData = new PixelSimData; }
  void Pixel::MakeRecData() { fRecData = new PixelRecData; }
  void Pixel::MakeTriggerData() { fTriggerData = new PixelTriggerData; }

}
