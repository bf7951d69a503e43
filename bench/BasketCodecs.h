#ifndef _bench_BasketCodecs_h_
#define _bench_BasketCodecs_h_

// What the tree benchmarks set their write and read times against: the
// uncompressed baskets of a written tree, compressed and decompressed alone
// by libdeflate and by zlib, each codec called directly (one stream per
// basket, every state and buffer made before the clock starts), so that the
// reference owes nothing to the layer being measured.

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
#include <vector>

namespace bench {

  typedef std::chrono::steady_clock Clock;

  inline double
  Seconds(const Clock::time_point a, const Clock::time_point b)
  {
    return std::chrono::duration<double>(b - a).count();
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
    double fCompress = 0;    ///< seconds
    double fDecompress = 0;  ///< seconds
    double fRatio = 0;       ///< uncompressed / compressed bytes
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
    const Clock::time_point c0 = Clock::now();
    for (std::size_t i = 0; i < baskets.size(); ++i) {
      const std::size_t got = compress(baskets[i].data(), baskets[i].size(), packed[i].data(), packed[i].size());
      if (!got)
        std::fprintf(stderr, "basket %zu did not compress\n", i);
      packed[i].resize(got);
    }
    f.fCompress = Seconds(c0, Clock::now());
    std::vector<char> back(largest);
    const Clock::time_point d0 = Clock::now();
    for (std::size_t i = 0; i < baskets.size(); ++i)
      if (!decompress(packed[i].data(), packed[i].size(), back.data(), baskets[i].size()))
        std::fprintf(stderr, "basket %zu did not decompress\n", i);
    f.fDecompress = Seconds(d0, Clock::now());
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

  /// The reference lines: both codecs alone, and the write and read times
  /// as multiples of libdeflate's.
  inline void
  PrintCodecFigures(const Baskets& baskets, const double write, const double read)
  {
    const CodecFigures ld = TimeLibdeflate(baskets, 1);
    const CodecFigures zl = TimeZlib(baskets, 1);
    std::printf("libdeflate-1 alone: compress %.3f s, decompress %.3f s, ratio %.3f\n",
                ld.fCompress, ld.fDecompress, ld.fRatio);
    std::printf("zlib-1 alone:       compress %.3f s, decompress %.3f s, ratio %.3f\n",
                zl.fCompress, zl.fDecompress, zl.fRatio);
    std::printf("write/compress (libdeflate-1) = %.2f   (zlib-1: %.2f)\n", write / ld.fCompress,
                write / zl.fCompress);
    std::printf("read/decompress (libdeflate)  = %.2f   (zlib: %.2f)\n", read / ld.fDecompress,
                read / zl.fDecompress);
  }

}

#endif
