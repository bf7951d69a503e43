// Native event file speed: 10,000 events with a header and a simulated
// shower of 6 longitudinal profiles of 500 points written and read through
// io::EventFile, set against compression (level 1) and decompression alone
// of the same basket bytes by libdeflate and by zlib.
//
//   vostrel_events [events] [file]
//
// Prints events/s and MB/s (uncompressed entry bytes) for write and read,
// the file's compression ratio, the codecs' times alone on the baskets, and
// write and read as multiples of libdeflate's compression and decompression.

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <utl/TabulatedFunction.h>
#include <utl/TimeStamp.h>

#include <TFile.h>
#include <TTree.h>

#include "BasketCodecs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

  using bench::Clock;
  using bench::Seconds;


  /// Event e: Gaisser-Hillas-like profiles in steps of atmospheric depth.
  evt::Event
  MakeEvent(const int e)
  {
    evt::Event event;
    event.GetHeader().SetId("sim_" + std::to_string(e));
    event.GetHeader().SetTime(utl::TimeStamp(1000000000 + e, (e * 7919) % 1000000000));
    event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();
    const double xmax = 700 + e % 97;
    for (int type = evt::ShowerSimData::eCharged; type <= evt::ShowerSimData::eHadron; ++type) {
      utl::TabulatedFunction::Array x(500), y(500);
      for (int i = 0; i < 500; ++i) {
        x[std::size_t(i)] = 5.0 * i;
        const double t = x[std::size_t(i)] / xmax;
        y[std::size_t(i)] = 1e9 / (type + 1) * std::pow(t, xmax / 70) * std::exp((xmax - x[std::size_t(i)]) / 70);
      }
      shower.MakeLongitudinalProfile(utl::TabulatedFunction(x, y, 1, 0.001),
                                     evt::ShowerSimData::ProfileType(type));
    }
    return event;
  }

}


int
main(int argc, char** argv)
{
  const int events = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string path = argc > 2 ? argv[2] : "/tmp/vostrel_events_bench.root";

  // The events are made beforehand: only the file's work is timed.
  const int kDistinct = 32;
  std::vector<evt::Event> made;
  for (int e = 0; e < kDistinct; ++e)
    made.push_back(MakeEvent(e));

  const Clock::time_point w0 = Clock::now();
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    for (int e = 0; e < events; ++e)
      file.Write(made[std::size_t(e % kDistinct)]);
    file.Close();
  }
  const Clock::time_point w1 = Clock::now();

  int read = 0;
  const Clock::time_point r0 = Clock::now();
  {
    io::EventFile file(path, io::eRead, io::eVostrel);
    evt::Event event;
    while (file.Read(event) == io::eSuccess)
      read += event.HasSimShower();
  }
  const Clock::time_point r1 = Clock::now();

  double totBytes = 0;
  double zipBytes = 0;
  bench::Baskets baskets;
  {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    if (!tree) {
      std::fprintf(stderr, "no tree in %s\n", path.c_str());
      return 1;
    }
    totBytes = double(tree->GetTotBytes());
    zipBytes = double(tree->GetZipBytes());
    baskets = bench::CollectBaskets(f, *tree->GetListOfBranches());
  }

  const double mb = totBytes / 1e6;
  const double tw = Seconds(w0, w1);
  const double tr = Seconds(r0, r1);
  std::printf("events %d (%d read back with their shower), %.1f MB uncompressed in %zu baskets, "
              "file ratio %.3f\n", events, read, mb, baskets.size(), totBytes / zipBytes);
  std::printf("write: %.3f s  %.0f events/s  %.1f MB/s\n", tw, events / tw, mb / tw);
  std::printf("read:  %.3f s  %.0f events/s  %.1f MB/s\n", tr, events / tr, mb / tr);
  bench::PrintCodecFigures(baskets, tw, tr);
  std::remove(path.c_str());
  return 0;
}
