#ifndef _bench_BasketCodecs_h_
#define _bench_BasketCodecs_h_

// What the tree benchmarks set their write and read times against: the
// uncompressed baskets of a written tree, compressed and decompressed alone
// by libdeflate and by zlib, each codec called directly (one stream per
// basket, every state and buffer made before the clock starts), so that the
// reference owes nothing to the layer being measured. Times are taken on the
// wall clock and on the process's CPU clock: on a machine shared with other
// work, the CPU time is what the program itself spent.

#include <TBasket.h>
#include <TBranch.h>
#include <TFile.h>
#include <TObjArray.h>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

  /// A moment on both clocks.
  struct Stamp {
    std::chrono::steady_clock::time_point fWall;
    double fCpu = 0;
    static Stamp
    Now()
    {
      Stamp s;
      timespec t;
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
      s.fCpu = double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
      s.fWall = std::chrono::steady_clock::now();
      return s;
    }
  };

  /// Seconds between two moments on both clocks.
  struct Span {
    double fWall = 0;
    double fCpu = 0;
  };

  inline Span
  Between(const Stamp& a, const Stamp& b)
  {
    Span s;
    s.fWall = std::chrono::duration<double>(b.fWall - a.fWall).count();
    s.fCpu = b.fCpu - a.fCpu;
    return s;
  }

  typedef std::vector<std::vector<char>> Baskets;

  /// The uncompressed data parts (key header left out) of every basket of
  /// `b` and of its sub-branches.
  inline void
  CollectBaskets(TFile& file, TBranch& b, Baskets& out)
  {
    for (Int_t i = 0; i < b.GetWriteBasket(); ++i) {
      TBasket basket;
      basket.ReadFromFile(file, b.GetBasketSeek()[i], b.GetBasketBytes()[i], b.GetName());
      const std::size_t keylen = std::size_t(basket.GetKeylen());
      out.emplace_back(basket.GetBufferData() + keylen, basket.GetBufferData() + basket.GetBufferSize());
    }
    TObjArray& subs = *b.GetListOfBranches();
    for (Int_t i = 0; i < subs.GetEntriesFast(); ++i)
      CollectBaskets(file, *static_cast<TBranch*>(subs.At(i)), out);
  }

  inline Baskets
  CollectBaskets(TFile& file, TObjArray& branches)
  {
    Baskets out;
    for (Int_t i = 0; i < branches.GetEntriesFast(); ++i)
      CollectBaskets(file, *static_cast<TBranch*>(branches.At(i)), out);
    return out;
  }

  struct CodecFigures {
    Span fCompress;
    Span fDecompress;
    double fRatio = 0;  ///< uncompressed / compressed bytes
  };

  /// Times `compress(in, n, out, room)` (returning the stream size, 0 on
  /// failure) over every basket, then `decompress(in, n, out, m)` (true on
  /// success) over the streams it made.
  template<class Compress, class Decompress>
  CodecFigures
  TimeCodec(const Baskets& baskets, Compress compress, Decompress decompress)
  {
    std::vector<std::vector<char>> packed(baskets.size());
    std::size_t largest = 0;
    for (std::size_t i = 0; i < baskets.size(); ++i) {
      packed[i].resize(compressBound(uLong(baskets[i].size())));
      largest = std::max(largest, baskets[i].size());
    }
    double in = 0;
    double out = 0;
    CodecFigures f;
    const Stamp c0 = Stamp::Now();
    for (std::size_t i = 0; i < baskets.size(); ++i) {
      const std::size_t got = compress(baskets[i].data(), baskets[i].size(), packed[i].data(), packed[i].size());
      if (!got)
        std::fprintf(stderr, "basket %zu did not compress\n", i);
      packed[i].resize(got);
    }
    f.fCompress = Between(c0, Stamp::Now());
    std::vector<char> back(largest);
    const Stamp d0 = Stamp::Now();
    for (std::size_t i = 0; i < baskets.size(); ++i)
      if (!decompress(packed[i].data(), packed[i].size(), back.data(), baskets[i].size()))
        std::fprintf(stderr, "basket %zu did not decompress\n", i);
    f.fDecompress = Between(d0, Stamp::Now());
    for (std::size_t i = 0; i < baskets.size(); ++i) {
      in += double(baskets[i].size());
      out += double(packed[i].size());
    }
    f.fRatio = in / out;
    return f;
  }

  inline CodecFigures
  TimeLibdeflate(const Baskets& baskets, const int level)
  {
    libdeflate_compressor* const c = libdeflate_alloc_compressor(level);
    libdeflate_decompressor* const d = libdeflate_alloc_decompressor();
    const CodecFigures f = TimeCodec(
      baskets,
      [c](const char* in, std::size_t n, char* out, std::size_t room) {
        return libdeflate_zlib_compress(c, in, n, out, room);
      },
      [d](const char* in, std::size_t n, char* out, std::size_t m) {
        return libdeflate_zlib_decompress(d, in, n, out, m, nullptr) == LIBDEFLATE_SUCCESS;
      });
    libdeflate_free_compressor(c);
    libdeflate_free_decompressor(d);
    return f;
  }

  /// zlib with one stream for each direction, reset per basket (as a
  /// careful zlib user does: setting a stream up costs more than a basket).
  inline CodecFigures
  TimeZlib(const Baskets& baskets, const int level)
  {
    z_stream def;
    z_stream inf;
    std::memset(&def, 0, sizeof(def));
    std::memset(&inf, 0, sizeof(inf));
    if (deflateInit(&def, level) != Z_OK || inflateInit(&inf) != Z_OK)
      return CodecFigures();
    const CodecFigures f = TimeCodec(
      baskets,
      [&def](const char* in, std::size_t n, char* out, std::size_t room) -> std::size_t {
        deflateReset(&def);
        def.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        def.avail_in = uInt(n);
        def.next_out = reinterpret_cast<Bytef*>(out);
        def.avail_out = uInt(room);
        return deflate(&def, Z_FINISH) == Z_STREAM_END ? room - def.avail_out : 0;
      },
      [&inf](const char* in, std::size_t n, char* out, std::size_t m) {
        inflateReset(&inf);
        inf.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        inf.avail_in = uInt(n);
        inf.next_out = reinterpret_cast<Bytef*>(out);
        inf.avail_out = uInt(m);
        return inflate(&inf, Z_FINISH) == Z_STREAM_END && inf.avail_out == 0;
      });
    deflateEnd(&def);
    inflateEnd(&inf);
    return f;
  }

  /// One run: the program's write and read, and both codecs alone on the
  /// baskets right after, so that each run's ratios compare times taken
  /// close together.
  struct Run {
    Span fWrite;
    Span fRead;
    CodecFigures fLibdeflate;
    CodecFigures fZlib;
  };

  inline Run
  TimeCodecsAfter(const Baskets& baskets, const Span& write, const Span& read, const int level = 1)
  {
    Run r;
    r.fWrite = write;
    r.fRead = read;
    r.fLibdeflate = TimeLibdeflate(baskets, level);
    r.fZlib = TimeZlib(baskets, level);
    return r;
  }

  /// `runs` runs of `write()` and `read()`, each timed, and of both codecs
  /// alone (at compression `level`) on `baskets`, which `collect()` fills
  /// after the first write. When `written` names the file that `write()`
  /// makes, the previous run's file is removed before each write, untimed:
  /// every run then writes a new file, as the first one does, instead of
  /// also paying for truncating and flushing the file of the run before.
  template<class W, class R, class C>
  std::vector<Run>
  TimeRuns(const int runs, W write, R read, C collect, Baskets& baskets, const int level = 1,
           const char* const written = nullptr)
  {
    std::vector<Run> figures;
    for (int run = 0; run < runs; ++run) {
      if (written)
        std::remove(written);
      const Stamp w0 = Stamp::Now();
      write();
      const Stamp w1 = Stamp::Now();
      read();
      const Stamp r1 = Stamp::Now();
      if (run == 0)
        collect();
      figures.push_back(TimeCodecsAfter(baskets, Between(w0, w1), Between(w1, r1), level));
    }
    return figures;
  }

  inline double
  Median(std::vector<double> v)
  {
    if (v.empty())
      return 0;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
  }

  /// Medians over the runs of the span `f(run)`, each clock on its own.
  template<class F>
  Span
  MedianSpan(const std::vector<Run>& runs, F f)
  {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Run& r : runs) {
      wall.push_back(f(r).fWall);
      cpu.push_back(f(r).fCpu);
    }
    Span m;
    m.fWall = Median(wall);
    m.fCpu = Median(cpu);
    return m;
  }

  /// Medians over the runs of each run's `pass(run)` / `alone(run)`.
  template<class P, class A>
  Span
  MedianRatio(const std::vector<Run>& runs, P pass, A alone)
  {
    return MedianSpan(runs, [&](const Run& r) {
      Span q;
      q.fWall = pass(r).fWall / alone(r).fWall;
      q.fCpu = pass(r).fCpu / alone(r).fCpu;
      return q;
    });
  }

  inline void
  PrintPass(const char* const name, const Span& t, const int count, const char* const unit, const double mb)
  {
    std::printf("%s: %.3f s (cpu %.3f)  %.0f %s/s  %.1f MB/s\n", name, t.fWall, t.fCpu, count / t.fWall, unit,
                mb / t.fWall);
  }

  inline void
  PrintAlone(const char* const name, const Span& compress, const Span& decompress, const double ratio)
  {
    std::printf("%-12s alone: compress %.3f s (cpu %.3f), decompress %.3f s (cpu %.3f), ratio %.3f\n", name,
                compress.fWall, compress.fCpu, decompress.fWall, decompress.fCpu, ratio);
  }

  /// `pass` as a multiple of libdeflate's and of zlib's `alone`, and each
  /// run's multiple of libdeflate's.
  template<class P, class A>
  void
  PrintRatio(const char* const name, const std::vector<Run>& runs, P pass, A alone, const int level = 1)
  {
    const Span ld = MedianRatio(runs, pass, [&](const Run& r) { return alone(r.fLibdeflate); });
    const Span zl = MedianRatio(runs, pass, [&](const Run& r) { return alone(r.fZlib); });
    std::printf("%s = %.2f, cpu %.2f   (zlib-%d: %.2f, cpu %.2f)   runs:", name, ld.fWall, ld.fCpu, level,
                zl.fWall, zl.fCpu);
    for (const Run& r : runs)
      std::printf(" %.2f", pass(r).fWall / alone(r.fLibdeflate).fWall);
    std::printf("\n");
  }

  /// Medians of the runs: the program's times and rates (`count` things of
  /// `mb` MB), both codecs alone (at compression `level`), and write and
  /// read as multiples of the codecs' times (medians of each run's ratio).
  inline void
  PrintRuns(const std::vector<Run>& runs, const int count, const char* const unit, const double mb,
            const int level = 1)
  {
    if (runs.empty())
      return;
    const auto write = [](const Run& r) { return r.fWrite; };
    const auto read = [](const Run& r) { return r.fRead; };
    const auto compress = [](const CodecFigures& c) { return c.fCompress; };
    const auto decompress = [](const CodecFigures& c) { return c.fDecompress; };
    std::printf("medians of %zu runs (cpu: the process's CPU time)\n", runs.size());
    PrintPass("write", MedianSpan(runs, write), count, unit, mb);
    PrintPass("read ", MedianSpan(runs, read), count, unit, mb);
    const std::string libdeflate = "libdeflate-" + std::to_string(level);
    const std::string zlib = "zlib-" + std::to_string(level);
    PrintAlone(libdeflate.c_str(), MedianSpan(runs, [](const Run& r) { return r.fLibdeflate.fCompress; }),
               MedianSpan(runs, [](const Run& r) { return r.fLibdeflate.fDecompress; }),
               runs[0].fLibdeflate.fRatio);
    PrintAlone(zlib.c_str(), MedianSpan(runs, [](const Run& r) { return r.fZlib.fCompress; }),
               MedianSpan(runs, [](const Run& r) { return r.fZlib.fDecompress; }), runs[0].fZlib.fRatio);
    PrintRatio(("write/compress (" + libdeflate + ")").c_str(), runs, write, compress, level);
    PrintRatio("read/decompress (libdeflate) ", runs, read, decompress, level);
  }

}

#endif
