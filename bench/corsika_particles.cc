// Speed of walking the ground particles of a CORSIKA particle file, beside
// the speed of merely reading the file's bytes from the page cache.
//
// The file is written once by this program: a thinned run with one shower
// of about 10.5 million particles (a mix of photons, electrons, muons and
// hadrons at one observation level), 336 MB. Run with the folder for it as
// the first argument (default: the temporary directory).

#include <benchmark/benchmark.h>

#include "PlainRead.h"

#include <io/CorsikaShowerFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>


namespace {

  const unsigned int kSubBlocks = 21;
  const unsigned int kWords = 312;
  const unsigned int kParticleBlocks = 270000;   // 39 particles each
  const unsigned long kParticles = 39UL * kParticleBlocks;

  std::string gFile;

  void
  SetID(std::vector<float>& block, const char* const id)
  {
    std::memcpy(block.data(), id, 4);
  }

  // Writes RUNH, EVTH, the particle sub-blocks, EVTE and RUNE as whole
  // thinned records.
  void
  WriteFile(const std::string& name)
  {
    std::ofstream out(name.c_str(), std::ios::binary | std::ios::trunc);
    const int marker = kSubBlocks * kWords * 4;
    std::vector<float> block(kWords);
    unsigned long written = 0;
    unsigned int seed = 12345;
    const auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xffff; };
    // roughly the mix at ground of a hadronic shower: mostly photons, then
    // electrons, positrons and muons, a few hadrons
    const float codes[20] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 2, 5, 6, 6, 8 };

    const unsigned long total = kParticleBlocks + 4;
    for (unsigned long b = 0; b < total; ++b) {
      if (b % kSubBlocks == 0)
        out.write(reinterpret_cast<const char*>(&marker), 4);
      std::fill(block.begin(), block.end(), 0.f);
      if (b == 0) {
        SetID(block, "RUNH");
        block[3] = 7.5f;
        block[4] = 1;
        const float hlay[5] = { -5.7795e5f, 4e5f, 1e6f, 4e6f, 1e7f };
        for (int i = 0; i < 5; ++i) {
          block[249 + i] = hlay[i];
          block[259 + i] = 1000;
          block[264 + i] = 9e5f;
        }
      } else if (b == 1) {
        SetID(block, "EVTH");
        block[1] = 1;
        block[2] = 14;
        block[3] = 1e9f;
        block[6] = 2e6f;
        block[45] = 7.5f;
        block[46] = 1;
        block[47] = 1.4e5f;
      } else if (b == total - 2) {
        SetID(block, "EVTE");
        block[1] = 1;
        block[6] = kParticles;
      } else if (b == total - 1) {
        SetID(block, "RUNE");
        block[2] = 1;
      } else
        for (unsigned int p = 0; p < 39; ++p) {
          float* const r = &block[8 * p];
          r[0] = codes[next() % 20] * 1000 + 1;
          r[1] = (next() % 2000) * 1e-4f - 0.1f;
          r[2] = (next() % 2000) * 1e-4f - 0.1f;
          r[3] = 0.01f + (next() % 1000) * 1e-3f;
          r[4] = (next() % 100000) - 50000.f;
          r[5] = (next() % 100000) - 50000.f;
          r[6] = 3e4f + next() % 1000;
          r[7] = 1 + next() % 100;
          ++written;
        }
      out.write(reinterpret_cast<const char*>(block.data()), kWords * 4);
      if (b % kSubBlocks == kSubBlocks - 1 || b == total - 1) {
        if (b == total - 1)
          for (unsigned long pad = b % kSubBlocks + 1; pad < kSubBlocks; ++pad) {
            std::fill(block.begin(), block.end(), 0.f);
            out.write(reinterpret_cast<const char*>(block.data()), kWords * 4);
          }
        out.write(reinterpret_cast<const char*>(&marker), 4);
      }
    }
  }

  long
  FileSize(const std::string& name)
  {
    std::ifstream in(name.c_str(), std::ios::binary | std::ios::ate);
    return in.tellg();
  }


  // Reading the bytes of the file, record by record, as fast as the system
  // hands them out: the bound for any reader of the file.
  void
  BM_PlainRead(benchmark::State& state)
  {
    std::vector<char> buffer(26216);
    long bytes = 0;
    for (auto _ : state)
      bytes += bench::ReadPlainly(gFile, buffer);
    state.SetBytesProcessed(bytes);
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


  // Walking every particle of the shower as a module does: the shower file
  // fills the event, and its particle iterator hands out the particles.
  void
  BM_WalkParticles(benchmark::State& state)
  {
    io::CorsikaShowerFile file(gFile, io::eRead, true);
    evt::Event event;
    if (file.Read(event) != io::eSuccess) {
      state.SkipWithError("cannot read the shower");
      return;
    }
    utl::VShowerFileParticleIterator& it =
      *event.GetSimShower().GetGroundParticles().GetFileInterface();
    it.SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    long particles = 0;
    double energy = 0;
    for (auto _ : state) {
      it.Rewind();
      while (const utl::Particle* const p = it.GetOneParticle()) {
        energy += p->GetKineticEnergy();
        ++particles;
      }
    }
    benchmark::DoNotOptimize(energy);
    if (particles != long(kParticles * state.iterations()))
      state.SkipWithError("particle count differs from the file's");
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
  std::string dir = "/tmp";
  if (const char* const tmp = std::getenv("TMPDIR"))
    dir = tmp;
  if (argc > 1 && argv[1][0] != '-') {
    dir = argv[1];
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  gFile = dir + "/corsika_bench_DAT000001";
  // the reader's messages on opening and reading are not what is measured
  std::ostringstream quiet;
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(quiet);
  WriteFile(gFile);
  std::cout << "CORSIKA file " << gFile << ": " << kParticles << " particles, "
            << FileSize(gFile) / 1e6 << " MB" << std::endl;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(std::cerr);
  std::remove(gFile.c_str());
  return 0;
}
