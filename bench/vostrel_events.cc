// Native event file speed: 10,000 events with a header and a simulated
// shower of 6 longitudinal profiles of 500 points written and read through
// io::EventFile, set against compression (level 1) and decompression alone
// of the same basket bytes by libdeflate and by zlib.
//
//   vostrel_events [events] [file] [runs]
//
// Prints, as medians of the runs (5 unless told), events/s and MB/s
// (uncompressed entry bytes) for write and read, the codecs' times alone on
// the baskets, and write and read as multiples of libdeflate's compression
// and decompression; and the file's compression ratio.

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <utl/TabulatedFunction.h>
#include <utl/TimeStamp.h>

#include <TFile.h>
#include <TTree.h>

#include "BasketCodecs.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
  const bench::ScratchFolder scratch("vostrel_events_bench");
  if (argc <= 2 && !scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = argc > 2 ? argv[2] : scratch.GetFile("events.root");
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  // The events are made beforehand: only the file's work is timed.
  const int kDistinct = 32;
  std::vector<evt::Event> made;
  for (int e = 0; e < kDistinct; ++e)
    made.push_back(MakeEvent(e));

  double totBytes = 0;
  double zipBytes = 0;
  int read = 0;
  bench::Baskets baskets;
  const auto write = [&]() {
    io::EventFile file(path, io::eNew, io::eVostrel);
    for (int e = 0; e < events; ++e)
      file.Write(made[std::size_t(e % kDistinct)]);
    file.Close();
  };
  const auto readBack = [&]() {
    read = 0;
    io::EventFile file(path, io::eRead, io::eVostrel);
    evt::Event event;
    while (file.Read(event) == io::eSuccess)
      read += event.HasSimShower();
  };
  const auto collect = [&]() {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    if (!tree)
      return;
    totBytes = double(tree->GetTotBytes());
    zipBytes = double(tree->GetZipBytes());
    baskets = bench::CollectBaskets(f, *tree->GetListOfBranches());
  };
  const std::vector<bench::Run> figures = bench::TimeRuns(runs, write, readBack, collect, baskets, 1, path.c_str());
  if (baskets.empty()) {
    std::fprintf(stderr, "no baskets in %s\n", path.c_str());
    return 1;
  }

  std::printf("events %d (%d read back with their shower), %.1f MB uncompressed in %zu baskets, "
              "file ratio %.3f\n", events, read, totBytes / 1e6, baskets.size(), totBytes / zipBytes);
  bench::PrintRuns(figures, events, "events", totBytes / 1e6);
  std::remove(path.c_str());
  return 0;
}
