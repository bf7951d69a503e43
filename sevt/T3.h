/*
 * Describes a central trigger by its time, its algorithm name and one record per participating
 * station. AddStation puts the records into a map keyed by station id; they can then be fetched by
 * id or walked with StationsBegin and StationsEnd. Outside callers get const access to them, so
 * AddStation is the way to change an offset or window.
 */
#ifndef _sevt_T3_h_
#define _sevt_T3_h_

#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <string>

namespace sevt {

  /// One simulated central trigger and the stations that took part in it
  class T3 {
  public:
    struct T3Station {
      int id;
      utl::TimeInterval offset;
      utl::TimeInterval window;
    };

  private:
    typedef std::map<int, T3Station> InternalStationMap;

    // hands out the station records of the map in ascending id
    class StationIterator {
    public:
      // These five typedefs are what std::iterator_traits needs for the iterator to work with
      // standard algorithms.
      typedef std::forward_iterator_tag iterator_category;
      typedef const T3Station value_type;
      typedef std::ptrdiff_t difference_type;
      typedef const T3Station* pointer;
      typedef const T3Station& reference;

      StationIterator() = default;
      explicit StationIterator(InternalStationMap::const_iterator it) : fIt(it) { }
      reference operator*() const { return fIt->second; }
      pointer operator->() const { return &fIt->second; }
      StationIterator& operator++() { ++fIt; return *this; }
      // Returns the position from before the step, which costs a copy; the prefix form avoids it.
      StationIterator operator++(int) { StationIterator old = *this; ++fIt; return old; }
      bool operator==(const StationIterator& other) const { return fIt == other.fIt; }
      bool operator!=(const StationIterator& other) const { return fIt != other.fIt; }
    private:
      InternalStationMap::const_iterator fIt;
    };

  public:
    // Makes the private iterator class available to callers under a public name.
    typedef StationIterator ConstStationIterator;

    T3() { }

    // Counts distinct ids: adding station 7 twice counts as one.
    int GetNumberOfStations() const { return fParticipants.size(); }
    ConstStationIterator StationsBegin() const { return ConstStationIterator(fParticipants.begin()); }
    ConstStationIterator StationsEnd() const { return ConstStationIterator(fParticipants.end()); }

    void AddStation(const int id, const utl::TimeInterval& offset, const utl::TimeInterval& window);

    // Lets a caller ask first, where GetOffset and GetWindow would throw.
    bool HasStation(const int id) const { return fParticipants.count(id); }
    /// Offset and window of a participant; a station that took no part raises utl::NonExistentComponentException
    const utl::TimeInterval& GetOffset(const int id) const { return GetParticipant(id).offset; }
    const utl::TimeInterval& GetWindow(const int id) const { return GetParticipant(id).window; }

    const utl::TimeStamp& GetTime() const { return fTime; }
    void SetTime(const utl::TimeStamp& time) { fTime = time; }

    const std::string& GetAlgorithm() const { return fAlgorithm; }
    void SetAlgorithm(const std::string& algorithm) { fAlgorithm = algorithm; }

  private:
    // Shared lookup of GetOffset and GetWindow, so that both raise the same error for an unknown
    // id.
    const T3Station& GetParticipant(const int id) const;

    InternalStationMap fParticipants;
    utl::TimeStamp fTime;
    std::string fAlgorithm;
  };

}

#endif
