#ifndef _sdet_SDetector_h_
#define _sdet_SDetector_h_

#include <sdet/Station.h>

#include <map>

namespace sdet {

  /**
     Description of the surface detector: its stations by id. The list is
     empty until stations are added (by the framework's set-up or a test).
  */
  class SDetector {
  public:
    typedef std::map<int, Station> StationMap;

    /// The station of that id; raises utl::NonExistentComponentException
    /// for a station the description does not hold.
    const Station& GetStation(int id) const;
    bool HasStation(int id) const { return fStations.count(id); }
    unsigned int GetNStations() const { return fStations.size(); }
    const StationMap& GetStations() const { return fStations; }

    /// Add a station, replacing one of the same id.
    void AddStation(const Station& station);
    void RemoveStation(int id) { fStations.erase(id); }
    void ClearStations() { fStations.clear(); }

  private:
    StationMap fStations;
  };

}

#endif
