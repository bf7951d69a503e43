/*
 * Stores and looks up photon traces in two steps, first by light source and then by label. Walking
 * or testing a source without traces falls back on a shared empty set, while fetching a trace from
 * such a source throws. The distance and ray-traced traces stand alone and are allocated with
 * their samples at zero.
 */
#include <fevt/TelescopeSimData.h>

#include <utl/NonExistentComponentException.h>

#include <string>

namespace fevt {

  namespace {
    // what a source without photon traces is walked over
    const utl::MultiTraceD kNoPhotonTraces;
  }


  TelescopeSimData::TelescopeSimData() :
    fNumberOfPhotonBins(0),
    fNFltPixels(0),
    fNFltPixelsFromShower(0),
    fNFltPixelsFromBackground(0),
    fNPixelWithShowerLight(0),
    fNReadOutPixels(0),
    fSltTriggerTime(0),
    fSltTimeShift(0)
  { }


  const utl::MultiTraceD&
  TelescopeSimData::GetPhotonTraces(const FdConstants::LightSource source)
    const
  {
    // Uses find() because operator[] would add an entry for the source and is not available on a
    // const map.
    const auto it = fPhotonTraces.find(source);
    // Both sides are existing objects, so no temporary is returned. Begin and end of an absent
    // source come from the same empty set, so a loop over them ends at once.
    return it == fPhotonTraces.end() ? kNoPhotonTraces : *it->second;
  }


  TelescopeSimData::ConstPhotonTraceIterator
  TelescopeSimData::PhotonTracesBegin(const FdConstants::LightSource source)
    const
  {
    return GetPhotonTraces(source).Begin();
  }


  TelescopeSimData::ConstPhotonTraceIterator
  TelescopeSimData::PhotonTracesEnd(const FdConstants::LightSource source)
    const
  {
    return GetPhotonTraces(source).End();
  }


  void
  TelescopeSimData::MakePhotonTrace(const FdConstants::LightSource source, const int label,
                                    const unsigned int size, const double binning)
  {
    // The first trace of a source also creates its map entry, whose pointer comes with a trace set
    // ready to take it.
    fPhotonTraces[source]->AddTrace(utl::TraceD(size, binning, 0), label);
  }


  bool
  TelescopeSimData::HasPhotonTrace(const FdConstants::LightSource source, const int label)
    const
  {
    return GetPhotonTraces(source).HasLabel(label);
  }


  const utl::TraceD&
  TelescopeSimData::GetPhotonTrace(const FdConstants::LightSource source, const int label)
    const
  {
    const auto it = fPhotonTraces.find(source);
    // The empty set is no help here, since a reference to an actual trace has to be returned.
    if (it == fPhotonTraces.end())
      throw utl::NonExistentComponentException("No photon traces of light source " + std::to_string(int(source)));
    return it->second->GetTrace(label);
  }


  utl::TraceD&
  TelescopeSimData::GetPhotonTrace(const FdConstants::LightSource source, const int label)
  {
    return const_cast<utl::TraceD&>(static_cast<const TelescopeSimData&>(*this).GetPhotonTrace(source, label));
  }


  void
  TelescopeSimData::MakeDistanceTrace(const unsigned int size, const double binning)
  {
    fDistanceTrace = new utl::TraceD(size, binning, 0);
  }


  void
  TelescopeSimData::MakeRayTracedPhotonTrace(const unsigned int size, const double binning)
  {
    fRayTracedPhotonTrace = new utl::TraceI(size, binning, 0);
  }

}
