/*
 * Fills and looks up the participants of a trigger by station id.
 */
#include <sevt/T3.h>

#include <utl/NonExistentComponentException.h>

#include <string>

namespace sevt {

  void
  T3::AddStation(const int id, const utl::TimeInterval& offset, const utl::TimeInterval& window)
  {
    // a station named twice keeps the values of its last mention
    T3Station& station = fParticipants[id];
    // Repeats the map's key inside the record, because iteration hands out the record without the
    // key.
    station.id = id;
    station.offset = offset;
    station.window = window;
  }


  const T3::T3Station&
  T3::GetParticipant(const int id)
    const
  {
    const auto it = fParticipants.find(id);
    if (it == fParticipants.end())
      throw utl::NonExistentComponentException("Station " + std::to_string(id) + " took no part in the trigger");
    // The reference stays good when other stations are added, since a std::map does not move its
    // elements.
    return it->second;
  }

}
