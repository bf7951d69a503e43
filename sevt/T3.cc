#include <sevt/T3.h>

namespace sevt {

  void
  T3::AddStation(const int id, const utl::TimeInterval& offset, const utl::TimeInterval& window)
  {
    // a station named twice keeps the values of its last mention
    T3Station& station = fParticipants[id];
    station.id = id;
    station.offset = offset;
    station.window = window;
  }

}
