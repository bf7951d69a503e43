/*
 * Starts a pixel's simulation results at zero and files photon traces under their light source in
 * the pixel's trace set.
 */
#include <fevt/PixelSimData.h>

namespace fevt {

  PixelSimData::PixelSimData() :
    fNumSamples(0),
    fMean(0),
    fRMS(0),
    fThreshold(0),
    fMeanBgPhotonFlux(0),
    fBoxcarsumMax(0),
    fBoxcarsumMean(0),
    fBoxcarsumRms(0),
    fFltTime(0),
    fFltDuration(0)
  { }


  void
  PixelSimData::MakePhotonTrace(const utl::TraceD& trace, const FdConstants::LightSource source)
  {
    fPhotonTrace->AddTrace(trace, source);
  }

}
