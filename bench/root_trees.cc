// Tree write and read speed: 10,000 entries of a split-99 record tree whose
// entries hold about 100 kB of mixed members (traces, maps, vectors, a TMap
// of trace objects), set against zlib level 1 alone on the same basket bytes and
// decompression alone.
//
//   root_trees [entries] [file]
//
// Prints entries/s and MB/s (uncompressed entry bytes) for write and read,
// the time compression and decompression alone take on the baskets, and
// their share of the write and read time.

#include <TBasket.h>
#include <TBranch.h>
#include <TClass.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TMap.h>
#include <TObjString.h>
#include <TTree.h>

#include <Compression.h>
#include <MemberTypes.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

  class Trace : public TObject {
  public:
    Int_t fN = 0;
    Double_t* fSamples = nullptr;   //[fN]
    ~Trace() override { delete[] fSamples; }
    ClassDefOverride(Trace, 1)
  };

  class Event : public TObject {
  public:
    UInt_t fSec = 0;
    UInt_t fNano = 0;
    TString fId;
    std::vector<double> fTraceHigh;
    std::vector<float> fTraceLow;
    std::vector<int> fCounts;
    std::map<int, double> fGains;
    TMap* fTraces = nullptr;

    ~Event() override { Reset(); }
    void
    Reset()
    {
      if (fTraces)
        fTraces->DeleteAll();
      delete fTraces;
      fTraces = nullptr;
    }
    ClassDefOverride(Event, 1)
  };

}

ClassImp(bench::Trace)

ClassDictionary(bench::Trace)
{
  BaseClass(TObject);
  DataMember(fN, "number of samples");
  DataMember(fSamples, "[fN] samples");
}

ClassImp(bench::Event)

ClassDictionary(bench::Event)
{
  BaseClass(TObject);
  DataMember(fSec, "GPS second");
  DataMember(fNano, "GPS nanosecond");
  DataMember(fId, "event id");
  DataMember(fTraceHigh, "high-gain trace");
  DataMember(fTraceLow, "low-gain trace");
  DataMember(fCounts, "counts");
  DataMember(fGains, "gains");
  DataMember(fTraces, "traces by channel name, owned");
}


namespace {

  typedef std::chrono::steady_clock Clock;

  double
  Seconds(const Clock::time_point a, const Clock::time_point b)
  {
    return std::chrono::duration<double>(b - a).count();
  }

  /// Entry e: signal-like traces (pulses on a quantised baseline), so that
  /// compression has realistic work to do.
  void
  MakeEvent(bench::Event& ev, const int e)
  {
    ev.Reset();
    ev.fSec = 1000000000u + unsigned(e);
    ev.fNano = unsigned(e) * 7919u % 1000000000u;
    ev.fId = ("event-" + std::to_string(e)).c_str();
    ev.fTraceHigh.resize(4096);
    ev.fTraceLow.resize(4096);
    ev.fCounts.resize(2048);
    for (int i = 0; i < 4096; ++i) {
      const double pulse = 800 * std::exp(-0.5 * std::pow((i - 600 - e % 50) / 30.0, 2));
      ev.fTraceHigh[std::size_t(i)] = std::floor(50 + pulse + (i * 37 + e) % 5);
      ev.fTraceLow[std::size_t(i)] = float(std::floor(ev.fTraceHigh[std::size_t(i)] / 32));
    }
    for (int i = 0; i < 2048; ++i)
      ev.fCounts[std::size_t(i)] = (i * i + e) % 97;
    ev.fGains.clear();
    for (int i = 0; i < 600; ++i)
      ev.fGains[i] = 1.0 + 0.001 * ((i + e) % 113);
    ev.fTraces = new TMap(17, 0);
    for (int t = 0; t < 5; ++t) {
      bench::Trace* const tr = new bench::Trace;
      tr->fN = 768;
      tr->fSamples = new Double_t[768];
      for (int i = 0; i < 768; ++i)
        tr->fSamples[i] = std::floor(20 + 300 * std::exp(-std::abs(i - 200 - 10 * t) / 40.0));
      ev.fTraces->Add(new TObjString(("trace-" + std::to_string(t)).c_str()), tr);
    }
  }

  struct BasketBytes {
    std::vector<std::vector<char>> fImages;   ///< uncompressed data parts
    std::vector<std::vector<char>> fRecords;  ///< stored data parts
    std::vector<std::size_t> fObjlen;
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
      out.fObjlen.push_back(out.fImages.back().size());
    }
    TObjArray& subs = *b.GetListOfBranches();
    for (Int_t i = 0; i < subs.GetEntriesFast(); ++i)
      CollectBaskets(file, *static_cast<TBranch*>(subs.At(i)), out);
  }

}


int
main(int argc, char** argv)
{
  const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string path = argc > 2 ? argv[2] : "/tmp/root_trees_bench.root";

  // ---- write (the events are made beforehand: only the tree's work is timed)
  const int kDistinct = 32;
  std::vector<std::unique_ptr<bench::Event>> made;
  for (int e = 0; e < kDistinct; ++e) {
    made.emplace_back(new bench::Event);
    MakeEvent(*made.back(), e);
  }
  double totBytes = 0;
  const Clock::time_point w0 = Clock::now();
  {
    TFile f(path.c_str(), "recreate", "", 1);
    TTree* const tree = new TTree("NorixVostrel", "bench tree", 99);
    bench::Event* ev = made[0].get();
    tree->Branch("Event", "bench::Event", &ev, 32000, 99);
    for (int e = 0; e < entries; ++e) {
      ev = made[std::size_t(e % kDistinct)].get();
      tree->Fill();
    }
    tree->Write();
    totBytes = double(tree->GetTotBytes());
    f.Close();
  }
  const Clock::time_point w1 = Clock::now();

  // ---- read
  const Clock::time_point r0 = Clock::now();
  {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    bench::Event* ev = nullptr;
    tree->SetBranchAddress("Event", &ev);
    double sum = 0;
    for (Long64_t e = 0; e < tree->GetEntries(); ++e) {
      tree->GetEntry(e);
      sum += ev->fTraceHigh[600];
    }
    if (sum < 0)
      std::printf("impossible\n");
    delete ev;
  }
  const Clock::time_point r1 = Clock::now();

  // ---- compression and decompression alone, on the same baskets
  BasketBytes baskets;
  {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    CollectBaskets(f, *static_cast<TBranch*>(tree->GetListOfBranches()->At(0)), baskets);
  }
  std::vector<char> packed;
  const Clock::time_point c0 = Clock::now();
  for (const auto& image : baskets.fImages)
    rootio::Compress(image.data(), image.size(), 1, packed);
  const Clock::time_point c1 = Clock::now();
  std::vector<char> unpacked;
  const Clock::time_point d0 = Clock::now();
  for (std::size_t i = 0; i < baskets.fRecords.size(); ++i) {
    unpacked.resize(baskets.fObjlen[i]);
    rootio::Decompress(baskets.fRecords[i].data(), baskets.fRecords[i].size(), unpacked.data(),
                       unpacked.size(), "basket");
  }
  const Clock::time_point d1 = Clock::now();

  const double mb = totBytes / 1e6;
  const double tw = Seconds(w0, w1);
  const double tr = Seconds(r0, r1);
  const double tc = Seconds(c0, c1);
  const double td = Seconds(d0, d1);
  std::printf("entries %d, %.1f MB uncompressed in %zu baskets\n", entries, mb, baskets.fImages.size());
  std::printf("write: %.3f s  %.0f entries/s  %.1f MB/s\n", tw, entries / tw, mb / tw);
  std::printf("read:  %.3f s  %.0f entries/s  %.1f MB/s\n", tr, entries / tr, mb / tr);
  std::printf("zlib-1 compression alone:  %.3f s (%.0f%% of write; write/compress = %.2f)\n", tc,
              100 * tc / tw, tw / tc);
  std::printf("decompression alone:       %.3f s (%.0f%% of read; read/decompress = %.2f)\n", td,
              100 * td / tr, tr / td);
  std::remove(path.c_str());
  return 0;
}
