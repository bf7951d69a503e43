// Speed of reading the records of an AIRES compressed ground-particle file
// with the AIRES library, beside the speed of merely reading the file's
// bytes from the page cache.
//
// The file is written once by this program (AiresBenchFile.h: the real
// run's header and its particle records repeated to 2.2 million, about
// 40 MB) into a private folder under $TMPDIR (default /tmp), removed with
// the library's scratch files at the end.

#include <benchmark/benchmark.h>

#include "AiresBenchFile.h"
#include "PlainRead.h"
#include "ScratchFolder.h"

#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresLibrary/streams.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

  const int kParticles = bench::kAiresBenchParticles;
  const int kRecords = kParticles + 2;
  std::string gDir;
  std::string gName;
  long gBytes = 0;


  void
  BM_PlainRead(benchmark::State& state)
  {
    bench::MeasurePlainRead(state, gDir + "/" + gName, 1 << 16);
  }


  /// Opens the file on a channel; -1 when it does not open.
  int
  OpenFile()
  {
    int channel = 0;
    int irc = 0;
    aires::opencrofile(gDir, gName, 0, 10, 0, channel, irc);
    return irc <= 1 ? channel : -1;
  }


  // Every record read and decoded into its integer and real fields, as
  // the ground-particle iterator reads them.
  void
  BM_ReadRecords(benchmark::State& state)
  {
    int ints[99];
    double reals[99];
    long records = 0;
    double energy = 0;
    for (auto _ : state) {
      const int channel = OpenFile();
      if (channel < 0) {
        state.SkipWithError("cannot open the file");
        return;
      }
      int altrec = 0;
      int irc = 0;
      long n = 0;
      while (aires::getcrorecord(channel, ints, reals, altrec, 0, irc, 99, 99)) {
        energy += reals[0];
        ++n;
      }
      aires::cioclose1(channel);
      if (n != kRecords) {
        state.SkipWithError("record count differs from the file's");
        return;
      }
      records += n;
    }
    benchmark::DoNotOptimize(energy);
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(gBytes * state.iterations());
  }


  // Counting the records of each type: the skipping through the file that
  // indexes its showers.
  void
  BM_CountRecords(benchmark::State& state)
  {
    long records = 0;
    for (auto _ : state) {
      const int channel = OpenFile();
      int nrtype = 0;
      int nrec[aires::kRecordTypes];
      int irc = 0;
      aires::croreccount(channel, 0, nrtype, nrec, irc);
      aires::cioclose1(channel);
      if (irc != 0 || nrec[0] != kParticles) {
        state.SkipWithError("record count differs from the file's");
        return;
      }
      records += kRecords;
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(gBytes * state.iterations());
  }

}


BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CountRecords)->Unit(benchmark::kMillisecond)->MinTime(2);


int
main(int argc, char** argv)
{
  // before anything is made: --help ends the process here
  benchmark::Initialize(&argc, argv);
  const bench::ScratchFolder scratch("aires_records_bench");
  if (!scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  gDir = scratch.GetPath();
  gName = "bench.grdpcles";
  gBytes = bench::WriteAiresBenchFile(scratch.GetFile(gName));
  if (!gBytes)
    return 1;
  // the library's scratch files beside the file, its messages silenced
  std::ostringstream quiet;
  aires::AttachStream(aires::kStandardOutputStream, &quiet);
  int irc = 0;
  aires::ciorinit(0, 0, 0, irc);
  std::cout << "AIRES file " << scratch.GetFile(gName) << ": " << kRecords << " records, " << gBytes / 1e6
            << " MB" << std::endl;

  benchmark::RunSpecifiedBenchmarks();
  aires::ciorshutdown();
  aires::AttachStream(aires::kStandardOutputStream, nullptr);
  return 0;
}
