/*
 * Files a trace in the simulated set under its light source.
 */
#include <fevt/ChannelSimData.h>

namespace fevt {

  void
  ChannelSimData::MakeFADCTrace(const utl::TraceI& trace, const FdConstants::LightSource source)
  {
    fFADCTrace->AddTrace(trace, source);
  }

}
