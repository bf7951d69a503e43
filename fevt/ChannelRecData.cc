/*
 * Files a trace in the reconstructed set under its light source.
 */
#include <fevt/ChannelRecData.h>

namespace fevt {

  void
  ChannelRecData::MakeFADCTrace(const utl::TraceI& trace, const FdConstants::LightSource source)
  {
    fFADCTrace->AddTrace(trace, source);
  }

}
