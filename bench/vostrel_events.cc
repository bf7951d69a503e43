// Native event file speed: 10,000 events with a header and a simulated
// shower of 6 longitudinal profiles of 500 points written and read through
// io::EventFile, set against zlib level 1 alone on the same basket bytes
// and decompression alone.
//
//   vostrel_events [events] [file]
//
// Prints events/s and MB/s (uncompressed entry bytes) for write and read,
// and the time compression and decompression alone take on the baskets.

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <utl/TabulatedFunction.h>
#include <utl/TimeStamp.h>

#include <Compression.h>
#include <TBasket.h>
#include <TBranch.h>
#include <TFile.h>
#include <TObjArray.h>
#include <TTree.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

  typedef std::chrono::steady_clock Clock;

  double
  Seconds(const Clock::time_point a, const Clock::time_point b)
  {
    return std::chrono::duration<double>(b - a).count();
  }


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


  struct BasketBytes {
    std::vector<std::vector<char>> fImages;
    std::vector<std::vector<char>> fRecords;
  };


  void
  CollectBaskets(TFile& file, TBranch& b, BasketBytes& out)
  {
    for (Int_t i = 0; i < b.GetWriteBasket(); ++i) {
      TBasket basket;
      basket.ReadFromFile(file, b.GetBasketSeek()[i], b.GetBasketBytes()[i], b.GetName());
      const std::size_t keylen = std::size_t(basket.GetKeylen());
      out.fImages.emplace_back(basket.GetBufferData() + keylen, basket.GetBufferData() + basket.GetBufferSize());
      const std::vector<char> record = file.ReadBytes(b.GetBasketSeek()[i], b.GetBasketBytes()[i]);
      out.fRecords.emplace_back(record.begin() + std::ptrdiff_t(keylen), record.end());
    }
    TObjArray& subs = *b.GetListOfBranches();
    for (Int_t i = 0; i < subs.GetEntriesFast(); ++i)
      CollectBaskets(file, *static_cast<TBranch*>(subs.At(i)), out);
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
  BasketBytes baskets;
  {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    if (!tree) {
      std::fprintf(stderr, "no tree in %s\n", path.c_str());
      return 1;
    }
    totBytes = double(tree->GetTotBytes());
    TObjArray& branches = *tree->GetListOfBranches();
    for (Int_t i = 0; i < branches.GetEntriesFast(); ++i)
      CollectBaskets(f, *static_cast<TBranch*>(branches.At(i)), baskets);
  }
  std::vector<char> packed;
  const Clock::time_point c0 = Clock::now();
  for (const auto& image : baskets.fImages)
    rootio::Compress(image.data(), image.size(), 1, packed);
  const Clock::time_point c1 = Clock::now();
  std::vector<char> unpacked;
  const Clock::time_point d0 = Clock::now();
  for (std::size_t i = 0; i < baskets.fRecords.size(); ++i) {
    unpacked.resize(baskets.fImages[i].size());
    rootio::Decompress(baskets.fRecords[i].data(), baskets.fRecords[i].size(), unpacked.data(),
                       unpacked.size(), "basket");
  }
  const Clock::time_point d1 = Clock::now();

  const double mb = totBytes / 1e6;
  const double tw = Seconds(w0, w1);
  const double tr = Seconds(r0, r1);
  const double tc = Seconds(c0, c1);
  const double td = Seconds(d0, d1);
  std::printf("events %d (%d read back with their shower), %.1f MB uncompressed in %zu baskets\n",
              events, read, mb, baskets.fImages.size());
  std::printf("write: %.3f s  %.0f events/s  %.1f MB/s\n", tw, events / tw, mb / tw);
  std::printf("read:  %.3f s  %.0f events/s  %.1f MB/s\n", tr, events / tr, mb / tr);
  std::printf("zlib-1 compression alone:  %.3f s (write/compress = %.2f)\n", tc, tw / tc);
  std::printf("decompression alone:       %.3f s (read/decompress = %.2f)\n", td, tr / td);
  std::remove(path.c_str());
  return 0;
}
