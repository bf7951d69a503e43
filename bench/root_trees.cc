// Tree write and read speed: 10,000 entries of a split-99 record tree whose
// entries hold about 100 kB of mixed members (traces, maps, vectors, a TMap
// of trace objects), set against compression (level 1) and decompression
// alone of the same basket bytes by libdeflate and by zlib.
//
//   root_trees [entries] [file] [runs]
//
// Prints, as medians of the runs (5 unless told), entries/s and MB/s
// (uncompressed entry bytes) for write and read, the codecs' times alone on
// the baskets, and write and read as multiples of libdeflate's compression
// and decompression; and the file's compression ratio.

#include <TClass.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TMap.h>
#include <TObjString.h>
#include <TTree.h>

#include <MemberTypes.h>

#include "BasketCodecs.h"
#include "ScratchFolder.h"

#include <algorithm>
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

}


int
main(int argc, char** argv)
{
  const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
  const bench::ScratchFolder scratch("root_trees_bench");
  if (argc <= 2 && !scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = argc > 2 ? argv[2] : scratch.GetFile("trees.root");
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  // The events are made beforehand: only the tree's work is timed.
  const int kDistinct = 32;
  std::vector<std::unique_ptr<bench::Event>> made;
  for (int e = 0; e < kDistinct; ++e) {
    made.emplace_back(new bench::Event);
    MakeEvent(*made.back(), e);
  }
  double totBytes = 0;
  double zipBytes = 0;
  bench::Baskets baskets;
  const auto write = [&]() {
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
    zipBytes = double(tree->GetZipBytes());
    f.Close();
  };
  const auto read = [&]() {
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
  };
  const auto collect = [&]() {
    TFile f(path.c_str());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("NorixVostrel"));
    baskets = bench::CollectBaskets(f, *tree->GetListOfBranches());
  };
  const std::vector<bench::Run> figures = bench::TimeRuns(runs, write, read, collect, baskets, 1, path.c_str());

  std::printf("entries %d, %.1f MB uncompressed in %zu baskets, file ratio %.3f\n", entries, totBytes / 1e6,
              baskets.size(), totBytes / zipBytes);
  bench::PrintRuns(figures, entries, "entries", totBytes / 1e6);
  std::remove(path.c_str());
  return 0;
}
