/*
 * Declares the surface-detector event and the filters that select its stations by status. The
 * stations sit in a vector of owning pointers, and the iterators hide the pointers, so that
 * callers see Station references. Filtered ranges are worked out while iterating and not stored,
 * so they follow the current status of each station. Optional parts follow one pattern: a Has
 * method to ask, a Get method to dereference, and a Make or Set method to fill.
 */
#ifndef _sevt_SEvent_h_
#define _sevt_SEvent_h_

#include <sevt/Station.h>
#include <utl/InitializedLameShadowPtr.h>
#include <utl/LameShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

#include <boost/iterator/filter_iterator.hpp>
#include <boost/iterator/indirect_iterator.hpp>

#include <vector>

namespace evt {
  class Event;
}

namespace sevt {

  // Declared only, to keep this header light; code that uses a part's own methods has to include
  // that part's header.
  class EventTrigger;
  class Header;
  class Meteo;
  class SEventSimData;
  class SQualityCuts;

}

// the parts' pointers are instantiated once, in sevt/SEvent.cc
extern template class utl::LameShadowPtr<sevt::SEventSimData, utl::ThrowOnZeroDereference>;
// Extern keeps each including file from instantiating the pointer's members again.
extern template class utl::LameShadowPtr<sevt::EventTrigger, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<sevt::Header, utl::ThrowOnZeroDereference>;
extern template class utl::InitializedLameShadowPtr<sevt::Header, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<sevt::SQualityCuts, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<sevt::Meteo, utl::ThrowOnZeroDereference>;

namespace sevt {

  class CandidateStationFilter {
  public:
    bool operator()(const Station& station) const { return station.IsCandidate(); }
  };

  class SilentStationFilter {
  public:
    bool operator()(const Station& station) const { return station.IsSilent(); }
  };

  /// Rejected stations with at least one of the rejection bits of the mask
  class RejectedStationFilter {
  public:
    // The default mask has all bits set and so accepts any rejection reason. With mask 4, a
    // rejected station of status 6 passes, since 6 & 4 is 4, while one of status 2 does not. A
    // station rejected with reason 0 passes no mask, not even the default.
    RejectedStationFilter(const int mask = ~0) : fStatusMask(mask) { }
    bool operator()(const Station& station) const
    { return station.IsRejected() && (station.GetRejectionStatus() & fStatusMask); }
  private:
    int fStatusMask;
  };

  /**
    Surface-detector part of an event: header, central trigger, weather,
    simulated central triggers and the stations that took part, which the
    event owns. Made by the event container (evt::Event::MakeSEvent).
  */
  class SEvent {
  private:
    typedef std::vector<Station*> InternalStationCollection;

  public:
    // Dereferences twice, from vector position to pointer to station, so that *it is a Station&
    // and not a pointer.
    typedef boost::indirect_iterator<InternalStationCollection::iterator, Station> StationIterator;
    typedef boost::indirect_iterator<InternalStationCollection::const_iterator, const Station> ConstStationIterator;
    // The filtered iterators are built on the const iterator; to change a station found with one,
    // fetch it again by id through GetStation.
    typedef boost::filter_iterator<CandidateStationFilter, ConstStationIterator> CandidateStationIterator;
    typedef boost::filter_iterator<SilentStationFilter, ConstStationIterator> SilentStationIterator;
    typedef boost::filter_iterator<RejectedStationFilter, ConstStationIterator> RejectedStationIterator;

    SEvent(const SEvent& other);
    SEvent& operator=(const SEvent& other);
    ~SEvent();

    // MakeStation can make the vector grow, which invalidates iterators taken before. References
    // to the stations themselves stay good, as only the pointers move.
    StationIterator StationsBegin() { return StationIterator(fStations.begin()); }
    StationIterator StationsEnd() { return StationIterator(fStations.end()); }
    ConstStationIterator StationsBegin() const { return ConstStationIterator(fStations.begin()); }
    ConstStationIterator StationsEnd() const { return ConstStationIterator(fStations.end()); }
    int GetNumberOfStations() const { return fStations.size(); }

    // The filter iterator is given the end of the range as well, since it skips unwanted stations
    // on its own and must know where to stop. With no candidate it starts equal to
    // CandidateStationsEnd.
    CandidateStationIterator CandidateStationsBegin() const
    { return CandidateStationIterator(CandidateStationFilter(), StationsBegin(), StationsEnd()); }
    CandidateStationIterator CandidateStationsEnd() const
    { return CandidateStationIterator(CandidateStationFilter(), StationsEnd(), StationsEnd()); }
    SilentStationIterator SilentStationsBegin() const
    { return SilentStationIterator(SilentStationFilter(), StationsBegin(), StationsEnd()); }
    SilentStationIterator SilentStationsEnd() const
    { return SilentStationIterator(SilentStationFilter(), StationsEnd(), StationsEnd()); }
    RejectedStationIterator RejectedStationsBegin(const int mask = ~0) const
    { return RejectedStationIterator(RejectedStationFilter(mask), StationsBegin(), StationsEnd()); }
    // The mask has no effect here: at the end of the range there is no station left to test.
    RejectedStationIterator RejectedStationsEnd(const int mask = ~0) const
    { return RejectedStationIterator(RejectedStationFilter(mask), StationsEnd(), StationsEnd()); }

    bool HasStation(const int id) const;
    /// A new station with its PMTs and no optional part; an existing one is kept as it is
    void MakeStation(const int id);
    // Throws NonExistentComponentException for an unknown id; ask HasStation first where a station
    // may be missing.
    Station& GetStation(const int id);
    const Station& GetStation(const int id) const;

    Header& GetHeader() { return *fHeader; }
    const Header& GetHeader() const { return *fHeader; }

    // True when the pointer is set. GetTrigger makes no check of its own before it dereferences,
    // so ask here first if the trigger may not have been made.
    bool HasTrigger() const { return fTrigger; }
    EventTrigger& GetTrigger() { return *fTrigger; }
    const EventTrigger& GetTrigger() const { return *fTrigger; }
    // Unlike MakeStation, this does not look for an existing part: each call assigns a new
    // trigger.
    void MakeTrigger();

    bool HasMeteo() const { return fMeteo; }
    Meteo& GetMeteo() { return *fMeteo; }
    const Meteo& GetMeteo() const { return *fMeteo; }
    void MakeMeteo();

    bool HasSimData() const { return fSimData; }
    SEventSimData& GetSimData() { return *fSimData; }
    const SEventSimData& GetSimData() const { return *fSimData; }
    void MakeSimData();

    bool HasQualityCuts() const { return fQualityCuts; }
    SQualityCuts& GetQualityCuts() { return *fQualityCuts; }
    const SQualityCuts& GetQualityCuts() const { return *fQualityCuts; }
    // Keeps a copy of the cuts, so later changes to the argument do not reach the event.
    void SetQualityCuts(const SQualityCuts& cuts);

    // Set from outside and not counted from the stations held here; it is 0 in a new event.
    int GetNumberOfErrorZeroStations() const { return fNErrorZeroStations; }
    void SetNumberOfErrorZeroStations(const unsigned int n) { fNErrorZeroStations = n; }

  private:
    // Private, so that an empty event can be made only through the friend evt::Event, while
    // copying is open to all.
    SEvent();

    const Station* FindStation(const int id) const;
    void DeleteStations();

    // Owning pointers, in the order the stations were made; DeleteStations frees them.
    InternalStationCollection fStations;
    utl::LameShadowPtr<SEventSimData, utl::ThrowOnZeroDereference> fSimData;
    utl::LameShadowPtr<EventTrigger, utl::ThrowOnZeroDereference> fTrigger;
    utl::InitializedLameShadowPtr<Header, utl::ThrowOnZeroDereference> fHeader;
    unsigned int fNErrorZeroStations;
    utl::LameShadowPtr<SQualityCuts, utl::ThrowOnZeroDereference> fQualityCuts;
    utl::LameShadowPtr<Meteo, utl::ThrowOnZeroDereference> fMeteo;

    friend class evt::Event;
  };

}

#endif
