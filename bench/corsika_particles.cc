// Speed of walking the ground particles of a CORSIKA particle file, beside
// the speed of merely reading the file's bytes from the page cache.
//
// The file is built from a real thinned run with its muon-information
// records, which make the costly path of the walk (a production point for
// every muon):
//
//   python3 ../shared/bench/make_big_corsika.py
//       ../shared/corsika/corsika76900_thin FILE 100 38
//   build-rel/bench/corsika_particles FILE
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// Each walk reads every shower of the file as a module does (the shower
// file fills the event, its particle iterator hands out the particles) and
// checks the count against the event trailers.

#include <benchmark/benchmark.h>

#include "PlainRead.h"

#include <io/CorsikaShowerFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>


namespace {

  std::string gFile;
  long gTrailerParticles = 0;

  long
  FileSize(const std::string& name)
  {
    std::ifstream in(name.c_str(), std::ios::binary | std::ios::ate);
    return in.tellg();
  }


  // The particle counts of the event trailers (word 6), summed over the
  // file: what a full walk must hand out.
  long
  TrailerParticles(const std::string& name)
  {
    std::ifstream in(name.c_str(), std::ios::binary);
    int marker = 0;
    in.read(reinterpret_cast<char*>(&marker), 4);
    const size_t words = marker == 21 * 312 * 4 ? 312 : 273;
    const size_t recordSize = 21 * words * 4 + 8;
    in.seekg(0);
    std::vector<char> record(recordSize);
    long total = 0;
    while (in.read(record.data(), recordSize))
      for (size_t i = 0; i < 21; ++i) {
        const char* const block = record.data() + 4 + i * words * 4;
        if (!std::memcmp(block, "EVTE", 4)) {
          float count = 0;
          std::memcpy(&count, block + 6 * 4, 4);
          total += long(count);
        }
      }
    return total;
  }


  // Reading the bytes of the file, record by record, as fast as the system
  // hands them out: the bound for any reader of the file.
  void
  BM_PlainRead(benchmark::State& state)
  {
    bench::MeasurePlainRead(state, gFile, 26216);
  }


  // Opening the file: the scan of its sub-blocks that indexes the showers.
  void
  BM_OpenAndIndex(benchmark::State& state)
  {
    for (auto _ : state) {
      io::CorsikaShowerFile file(gFile, io::eRead, true);
      benchmark::DoNotOptimize(file.GetNEvents());
    }
    state.SetBytesProcessed(FileSize(gFile) * state.iterations());
  }


  // Every particle of every shower, with what a module looks at.
  void
  BM_WalkParticles(benchmark::State& state)
  {
    const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
    io::CorsikaShowerFile file(gFile, io::eRead, true);
    long particles = 0;
    double energy = 0;
    for (auto _ : state) {
      file.GotoPosition(0);
      for (;;) {
        evt::Event event;
        if (file.Read(event) != io::eSuccess)
          break;
        utl::VShowerFileParticleIterator& it =
          *event.GetSimShower().GetGroundParticles().GetFileInterface();
        it.SetExternalShowerCoordinateSystem(root);
        it.Rewind();
        while (const utl::Particle* const p = it.GetOneParticle()) {
          energy += p->GetKineticEnergy();
          if (p->HasProductionPoint())
            energy += p->GetProductionPoint().GetZ(root);
          ++particles;
        }
      }
    }
    benchmark::DoNotOptimize(energy);
    if (particles != gTrailerParticles * long(state.iterations()))
      state.SkipWithError("particle count differs from the event trailers'");
    state.SetItemsProcessed(particles);
    state.SetBytesProcessed(particles ? FileSize(gFile) * state.iterations() : 0);
  }

}


BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WalkParticles)->Unit(benchmark::kMillisecond)->MinTime(2);


int
main(int argc, char** argv)
{
  if (argc < 2 || argv[1][0] == '-') {
    std::cerr << "usage: " << argv[0] << " CORSIKA-FILE [benchmark options]\n"
                 "  make the file from a real run with\n"
                 "  python3 ../shared/bench/make_big_corsika.py "
                 "../shared/corsika/corsika76900_thin FILE 100 38\n";
    return 2;
  }
  gFile = argv[1];
  argv[1] = argv[0];
  --argc;
  ++argv;
  gTrailerParticles = TrailerParticles(gFile);
  if (gTrailerParticles <= 0) {
    std::cerr << "no particles in the event trailers of " << gFile << "\n";
    return 2;
  }
  std::cout << "CORSIKA file " << gFile << ": " << gTrailerParticles << " particles, "
            << FileSize(gFile) / 1e6 << " MB" << std::endl;

  // the reader's messages on opening and reading are not what is measured
  std::ostream quiet(nullptr);
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(quiet);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(std::cerr);
  return 0;
}
