/*
 * Finds, adds and replaces stations in a map keyed by id, raising an exception for an unknown one.
 */
#include <sdet/SDetector.h>

#include <utl/NonExistentComponentException.h>

#include <sstream>

namespace sdet {

  const Station&
  SDetector::GetStation(const int id)
    const
  {
    const StationMap::const_iterator it = fStations.find(id);
    if (it == fStations.end()) {
      std::ostringstream msg;
      msg << "Station " << id << " is not in the surface detector description";
      throw utl::NonExistentComponentException(msg.str());
    }
    return it->second;
  }


  void
  SDetector::AddStation(const Station& station)
  {
    // Assigning to the existing entry keeps references from GetStation valid; they then show the
    // replaced description.
    const StationMap::iterator it = fStations.find(station.GetId());
    if (it != fStations.end())
      it->second = station;
    else
      fStations.emplace(station.GetId(), station);
  }

}
