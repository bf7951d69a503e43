#ifndef _tests_vostrel_RawTestEvents_h_
#define _tests_vostrel_RawTestEvents_h_

// The raw events the native-file tests store.

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <tests/common/RawEvents.h>

#include <vector>

namespace vostreltest {

  /// Raw events of every kind: surface-detector part with three stations
  /// (one without FADC traces) and two eyes; eyes only; surface-detector
  /// part only, with a link to a further event.
  inline std::vector<NorixEvent>
  RawEvents()
  {
    std::vector<NorixEvent> events(3);
    events[0].SetId(900);
    WimbEvent sd = rawtest::MakeWimbEvent(42, { 101, 205, 309 });
    delete sd.Stations[2].Fadc;
    sd.Stations[2].Fadc = nullptr;
    events[0].PushEvent(sd);
    events[0].PushEvent(rawtest::MakeLumvek(1, 10, 5));
    events[0].PushEvent(rawtest::MakeLumvek(3, 12, 9));
    events[1].SetId(901);
    events[1].PushEvent(rawtest::MakeLumvek(2, 11, 6));
    events[2].SetId(18446744073709551615ull);
    WimbEvent linked = rawtest::MakeWimbEvent(43, { 5 });
    linked.Link = counted_ptr<WimbEvent>(new WimbEvent(rawtest::MakeWimbEvent(44, {})));
    events[2].PushEvent(linked);
    return events;
  }

}

#endif
