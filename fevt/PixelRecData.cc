/*
 * Starts a pixel's reconstruction results at zero, marked valid and with no pulse found, and files
 * photon traces under their light source.
 */
#include <fevt/PixelRecData.h>

namespace fevt {

  PixelRecData::PixelRecData() :
    fCharge(0),
    fPulseStart(0),
    fPulseStop(0),
    fBaseline(0),
    fRMS(0),
    fCentroid(0),
    fCentroidError(0),
    fChi_i(0),
    fPulseIsFound(false),
    fFirstTriggeredTimeBin(0),
    fFlagValidPixels(eValid)
  { }


  void
  PixelRecData::MakePhotonTrace(const utl::TraceD& trace, const FdConstants::LightSource source)
  {
    fPhotonTrace->AddTrace(trace, source);
  }

}
