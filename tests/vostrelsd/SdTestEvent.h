#ifndef _tests_vostrelsd_SdTestEvent_h_
#define _tests_vostrelsd_SdTestEvent_h_

// A surface-detector event with every part filled with distinct values,
// and the member-by-member comparison of two events through the
// framework's accessors.

#include <utl/TimeStamp.h>

#include <vector>

namespace sevt {
  class PMT;
  class SEvent;
  class Station;
}

namespace sdtest {

  /// Stations 205, 101 and 309, in that order, each with every part.
  extern const std::vector<int> kStationIds;

  void FillSEvent(sevt::SEvent& event);
  /// Every part of a station (and of its PMTs), values derived from seed.
  void FillStation(sevt::Station& station, int seed);
  void FillPMT(sevt::PMT& pmt, int seed);

  struct Expected {
    bool fWithParticles = true;
    bool fWithPETimeDistributions = true;
  };

  /// What a native file gives back: the event without its simulation
  /// data, error-zero count, quality cuts, station signal collections and
  /// PMT calibration states; times to whole nanoseconds.
  void ExpectStoredEvent(const sevt::SEvent& written, const sevt::SEvent& read, const Expected& what = Expected());
  void ExpectStoredStation(const sevt::Station& written, const sevt::Station& read,
                           const Expected& what = Expected());
  void ExpectStoredPMT(const sevt::PMT& written, const sevt::PMT& read, const Expected& what = Expected());

  /// The stored form of a time: whole nanoseconds.
  utl::TimeStamp Whole(const utl::TimeStamp& t);

}

#endif
