// Speed of walking the ground particles of an AIRES compressed file
// through the AIRES reader, one framework particle per call, beside the
// speed of merely reading the file's bytes from the page cache and of
// opening the file (which indexes its showers).
//
// The file (AiresBenchFile.h: the real run's header and its particle
// records repeated to 2.2 million, about 40 MB) is written by this program
// into a private folder under $TMPDIR (default /tmp), removed at the end:
//
//   build-rel/bench/aires_particles
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// The walk checks its count against the file's.

#include <benchmark/benchmark.h>

#include "AiresBenchFile.h"
#include "PlainRead.h"
#include "ScratchFolder.h"

#include <io/AiresLibrary/streams.h>
#include <io/AiresShowerFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>


namespace {

  std::string gFile;
  long gBytes = 0;


  void
  BM_PlainRead(benchmark::State& state)
  {
    bench::MeasurePlainRead(state, gFile, 1 << 16);
  }


  // Opening the file: the library reads the header, the reader indexes
  // the showers (a pass over every record).
  void
  BM_OpenAndIndex(benchmark::State& state)
  {
    for (auto _ : state) {
      io::AiresShowerFile file(gFile, io::eRead);
      benchmark::DoNotOptimize(file.GetNEvents());
    }
    state.SetBytesProcessed(gBytes * state.iterations());
  }


  // Every particle of the shower, with what a module looks at: the shower
  // is read once, each walk rewinds its ground-particle list.
  void
  BM_WalkParticles(benchmark::State& state)
  {
    const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
    io::AiresShowerFile file(gFile, io::eRead);
    evt::Event event;
    if (file.Read(event) != io::eSuccess) {
      state.SkipWithError("cannot read the shower");
      return;
    }
    utl::VShowerFileParticleIterator& it = *event.GetSimShower().GetGroundParticles().GetFileInterface();
    it.SetExternalShowerCoordinateSystem(root);
    long particles = 0;
    double sum = 0;
    for (auto _ : state) {
      it.Rewind();
      while (const utl::Particle* const p = it.GetOneParticle()) {
        sum += p->GetKineticEnergy() + p->GetWeight();
        ++particles;
      }
    }
    benchmark::DoNotOptimize(sum);
    if (particles != long(bench::kAiresBenchParticles) * long(state.iterations()))
      state.SkipWithError("particle count differs from the file's");
    state.SetItemsProcessed(particles);
    state.SetBytesProcessed(particles ? gBytes * state.iterations() : 0);
  }

}


BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WalkParticles)->Unit(benchmark::kMillisecond)->MinTime(2);


int
main(int argc, char** argv)
{
  // before anything is made: --help ends the process here
  benchmark::Initialize(&argc, argv);
  const bench::ScratchFolder scratch("aires_particles_bench");
  if (!scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  gFile = scratch.GetFile("bench.grdpcles");
  gBytes = bench::WriteAiresBenchFile(gFile);
  if (!gBytes)
    return 1;
  std::cout << "AIRES file " << gFile << ": " << bench::kAiresBenchParticles << " particles, " << gBytes / 1e6
            << " MB" << std::endl;

  // the reader's and the library's messages are not what is measured
  std::ostringstream quiet;
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(quiet);
  aires::AttachStream(aires::kStandardOutputStream, &quiet);
  benchmark::RunSpecifiedBenchmarks();
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(std::cerr);
  aires::AttachStream(aires::kStandardOutputStream, nullptr);
  return 0;
}
