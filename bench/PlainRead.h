#ifndef _bench_PlainRead_h_
#define _bench_PlainRead_h_

// Reading the bytes of a file as fast as the system hands them out: the
// bound for any reader of the file, measured beside it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

  /// Reads the whole file in pieces of the buffer's size; the bytes read.
  inline long
  ReadPlainly(const std::string& path, std::vector<char>& buffer)
  {
    long bytes = 0;
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
      return 0;
    ssize_t n;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) {
      benchmark::DoNotOptimize(buffer.data());
      bytes += n;
    }
    close(fd);
    return bytes;
  }


  /// A benchmark's loop of reading the whole file in pieces of bufferSize.
  inline void
  MeasurePlainRead(benchmark::State& state, const std::string& path, const size_t bufferSize)
  {
    std::vector<char> buffer(bufferSize);
    long bytes = 0;
    for (auto _ : state)
      bytes += ReadPlainly(path, buffer);
    state.SetBytesProcessed(bytes);
  }

}

#endif
