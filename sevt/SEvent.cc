/*
 * Implements copying, destruction and station handling for an event that owns its stations through
 * raw pointers. Lookup and creation both go through FindStation, which returns null for an unknown
 * id: GetStation turns that null into an exception, MakeStation into a new station. The optional
 * parts are set by assigning a newly made object to their pointer.
 */
#include <sevt/SEvent.h>

#include <sevt/EventTrigger.h>
#include <sevt/Header.h>
#include <sevt/Meteo.h>
#include <sevt/SEventSimData.h>
#include <sevt/SQualityCuts.h>
#include <utl/InitializedLameShadowPtr_imp.h>
#include <utl/LameShadowPtr_imp.h>
#include <utl/NonExistentComponentException.h>

#include <utility>

// SEvent.h declares these same instantiations extern, so the two lists must be kept in step. The
// part headers and the _imp headers are included above for them.
template class utl::LameShadowPtr<sevt::SEventSimData, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<sevt::EventTrigger, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<sevt::Header, utl::ThrowOnZeroDereference>;
template class utl::InitializedLameShadowPtr<sevt::Header, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<sevt::SQualityCuts, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<sevt::Meteo, utl::ThrowOnZeroDereference>;

namespace sevt {

  SEvent::SEvent() :
    fNErrorZeroStations(0)
  { }


  SEvent::SEvent(const SEvent& other) :
    fSimData(other.fSimData),
    fTrigger(other.fTrigger),
    fHeader(other.fHeader),
    fNErrorZeroStations(other.fNErrorZeroStations),
    fQualityCuts(other.fQualityCuts),
    fMeteo(other.fMeteo)
  {
    // the stations are owned: the copy gets stations of its own
    fStations.reserve(other.fStations.size());
    // The destructor does not run for an object whose constructor throws, so the stations copied
    // so far are deleted here.
    try {
      for (const Station* const station : other.fStations)
        fStations.push_back(new Station(*station));
    } catch (...) {
      DeleteStations();
      throw;
    }
  }


  SEvent&
  SEvent::operator=(const SEvent& other)
  {
    if (&other != this) {
      // Copying may throw, and does so before this event is touched. After the swaps the local
      // copy holds the old stations and deletes them. A new member needs a swap here and an entry
      // in the copy constructor.
      SEvent copy(other);
      fStations.swap(copy.fStations);
      fSimData.Swap(copy.fSimData);
      fTrigger.Swap(copy.fTrigger);
      fHeader.Swap(copy.fHeader);
      std::swap(fNErrorZeroStations, copy.fNErrorZeroStations);
      fQualityCuts.Swap(copy.fQualityCuts);
      fMeteo.Swap(copy.fMeteo);
    }
    return *this;
  }


  SEvent::~SEvent()
  {
    DeleteStations();
  }


  void
  SEvent::DeleteStations()
  {
    for (Station* const station : fStations)
      delete station;
    fStations.clear();
  }


  const Station*
  SEvent::FindStation(const int id)
    const
  {
    // stations are usually asked for right after they were made: search from the end
    for (auto it = fStations.rbegin(); it != fStations.rend(); ++it)
      if ((*it)->GetId() == id)
        return *it;
    return nullptr;
  }


  bool
  SEvent::HasStation(const int id)
    const
  {
    return FindStation(id);
  }


  void
  SEvent::MakeStation(const int id)
  {
    // Keeps ids unique among the stations made here.
    if (FindStation(id))
      return;
    Station* const station = new Station(id);
    // The vector may throw while growing; the station has no owner yet and would leak.
    try {
      fStations.push_back(station);
    } catch (...) {
      delete station;
      throw;
    }
  }


  const Station&
  SEvent::GetStation(const int id)
    const
  {
    const Station* const station = FindStation(id);
    if (!station)
      throw utl::NonExistentComponentException("No station " + std::to_string(id) + " in the event");
    return *station;
  }


  Station&
  SEvent::GetStation(const int id)
  {
    return const_cast<Station&>(static_cast<const SEvent&>(*this).GetStation(id));
  }


  void SEvent::MakeTrigger() { fTrigger = new EventTrigger; }
  void SEvent::MakeMeteo() { fMeteo = new Meteo; }
  void SEvent::MakeSimData() { fSimData = new SEventSimData; }
  void SEvent::SetQualityCuts(const SQualityCuts& cuts) { fQualityCuts = new SQualityCuts(cuts); }

}
