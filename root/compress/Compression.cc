/*
 * Turns a record into a chain of compressed blocks and back, with zlib, xz, lz4 or zstd chosen by
 * number when writing and by a two-letter tag when reading. CompressInto splits the input and
 * hands each piece to CompressBlock; DecompressBlocks walks the block headers and sends each
 * payload to the matching decoder. Both directions share one convention: a record whose stored
 * size equals its object size is raw, so compression counts only when the result is strictly
 * smaller. Failed reads throw with the caller's context, whereas failed compression returns 0 or
 * false.
 */
#include <Compression.h>

#include <BigEndian.h>
#include <RootIOException.h>
#include <XXHash64.h>

#include <libdeflate.h>
#include <lz4.h>
#include <lzma.h>
#include <zstd.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace rootio {

  namespace {

    // Two tag characters, a method byte, then the compressed and the uncompressed size in three
    // bytes each.
    const std::size_t kHeaderSize = 9;
    const std::size_t kLZ4ChecksumSize = 8;
    const int kMaxZlibLevel = 9;

    [[noreturn]] void
    Fail(const char* const context, const std::string& what)
    {
      throw RootIOException(std::string(context) + ": " + what);
    }

    // Least significant byte first, unlike the big-endian lz4 checksum: the bytes 10 27 00 (hex)
    // give 10000.
    std::size_t
    Load24(const unsigned char* const p)
    {
      return std::size_t(p[0]) | std::size_t(p[1]) << 8 | std::size_t(p[2]) << 16;
    }

    void
    Store24(char* const p, const std::size_t v)
    {
      p[0] = char(v & 0xFF);
      p[1] = char((v >> 8) & 0xFF);
      p[2] = char((v >> 16) & 0xFF);
    }

    /// libdeflate's state, one per thread (a compressor or decompressor is
    /// not shared between threads) and made once: a compressor costs some
    /// hundred kilobytes to set up, more than compressing a basket.
    struct DeflateState {
      libdeflate_decompressor* fDecompressor = nullptr;
      // Indexed by level; a slot stays null until its level is first used on the thread, and
      // freeing a null one does nothing.
      libdeflate_compressor* fCompressors[kMaxZlibLevel + 1] = {};
      ~DeflateState()
      {
        libdeflate_free_decompressor(fDecompressor);
        for (libdeflate_compressor* const c : fCompressors)
          libdeflate_free_compressor(c);
      }
      static DeflateState&
      Get()
      {
        thread_local DeflateState state;
        return state;
      }
    };

    void
    InflateZL(const char* const in, const std::size_t n, char* const out, const std::size_t m,
              const char* const context)
    {
      // A reference to the thread's slot, so that the decompressor made below is kept for the next
      // call.
      libdeflate_decompressor*& d = DeflateState::Get().fDecompressor;
      if (!d)
        d = libdeflate_alloc_decompressor();
      if (!d)
        Fail(context, "zlib decompressor could not be made");
      // Both sizes are known: the stream must fill exactly `m` bytes, and
      // its Adler-32 must match.
      if (libdeflate_zlib_decompress(d, in, n, out, m, nullptr) != LIBDEFLATE_SUCCESS)
        Fail(context, "corrupt zlib block");
    }

    /// A standard zlib stream (header, deflate data, Adler-32), as ROOT's
    /// own zlib blocks hold; levels are zlib's (1 fastest, 9 smallest).
    std::size_t
    DeflateZL(const int level, const char* const in, const std::size_t n, char* const dst,
              const std::size_t room)
    {
      libdeflate_compressor*& c = DeflateState::Get().fCompressors[level];
      if (!c)
        c = libdeflate_alloc_compressor(level);
      // libdeflate also returns 0 when the result does not fit `room`, so the caller handles both
      // cases alike.
      return c ? libdeflate_zlib_compress(c, in, n, dst, room) : 0;
    }

    void
    InflateXZ(const char* const in, const std::size_t n, char* const out, const std::size_t m,
              const char* const context)
    {
      // Caps the decoder's memory at 1 GiB: a stream that needs more fails instead of allocating
      // it.
      std::uint64_t memlimit = 1ULL << 30;
      std::size_t inPos = 0;
      std::size_t outPos = 0;
      const lzma_ret rc =
        lzma_stream_buffer_decode(&memlimit, 0, nullptr, reinterpret_cast<const std::uint8_t*>(in),
                                  &inPos, n, reinterpret_cast<std::uint8_t*>(out), &outPos, m);
      // LZMA_OK alone would accept a stream that yields fewer than m bytes and leave the tail of
      // `out` unwritten.
      if (rc != LZMA_OK || outPos != m)
        Fail(context, "corrupt xz block");
    }

    void
    InflateL4(const char* const in, const std::size_t n, char* const out, const std::size_t m,
              const char* const context)
    {
      if (n < kLZ4ChecksumSize)
        Fail(context, "lz4 block shorter than its checksum");
      const std::uint64_t stored = LoadBigEndian<std::uint64_t>(in);
      const char* const block = in + kLZ4ChecksumSize;
      const std::size_t blockSize = n - kLZ4ChecksumSize;
      // The checksum covers the compressed bytes, so damage is found before the decoder sees them.
      if (XXHash64(block, blockSize) != stored)
        Fail(context, "lz4 block checksum mismatch");
      // The int casts hold because both sizes come from three-byte header fields, at most
      // 16777215.
      const int got = LZ4_decompress_safe(block, out, int(blockSize), int(m));
      if (got < 0 || std::size_t(got) != m)
        Fail(context, "corrupt lz4 block");
    }

    void
    InflateZS(const char* const in, const std::size_t n, char* const out, const std::size_t m,
              const char* const context)
    {
      const std::size_t got = ZSTD_decompress(out, m, in, n);
      if (ZSTD_isError(got) || got != m)
        Fail(context, "corrupt zstd block");
    }

    // Compresses one block's input; returns the payload size, or 0 when the
    // payload would not fit `room` bytes.
    std::size_t
    CompressBlock(const int algorithm, const int level, const char* const in, const std::size_t n,
                  char* const dst, const std::size_t room)
    {
      switch (algorithm) {
      case eLZMA: {
        std::size_t outPos = 0;
        const lzma_ret rc =
          lzma_easy_buffer_encode(std::uint32_t(level), LZMA_CHECK_CRC32, nullptr,
                                  reinterpret_cast<const std::uint8_t*>(in), n,
                                  reinterpret_cast<std::uint8_t*>(dst), &outPos, room);
        return rc == LZMA_OK ? outPos : 0;
      }
      case eLZ4: {
        // The checksum takes the first eight bytes; without this test the subtraction below could
        // wrap.
        if (room <= kLZ4ChecksumSize)
          return 0;
        // The level plays no part here, as LZ4_compress_default takes none.
        const int got = LZ4_compress_default(in, dst + kLZ4ChecksumSize, int(n),
                                             int(room - kLZ4ChecksumSize));
        if (got <= 0)
          return 0;
        // Comes after the compression because the hash covers the compressed bytes, though it is
        // stored in front of them.
        StoreBigEndian<std::uint64_t>(dst, XXHash64(dst + kLZ4ChecksumSize, std::size_t(got)));
        return kLZ4ChecksumSize + std::size_t(got);
      }
      case eZSTD: {
        // With the frame's content checksum, so that damage is detected.
        ZSTD_CCtx* const ctx = ZSTD_createCCtx();
        if (!ctx)
          return 0;
        ZSTD_CCtx_setParameter(ctx, ZSTD_c_compressionLevel, level);
        ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1);
        const std::size_t got = ZSTD_compress2(ctx, dst, room, in, n);
        ZSTD_freeCCtx(ctx);
        return ZSTD_isError(got) ? 0 : got;
      }
      default:
        return DeflateZL(level, in, n, dst, room);
      }
    }

  }


  namespace {

    /// Runs over the blocks; `room(outPos, usize)` gives where a block goes.
    template<class Room>
    void
    DecompressBlocks(const char* const stored, const std::size_t storedSize, const std::size_t objlen,
                     const char* const context, Room room)
    {
      std::size_t inPos = 0;
      std::size_t outPos = 0;
      // Neither position passes its limit, since the tests below precede each advance; this keeps
      // the subtractions from wrapping. With storedSize 59 and objlen 200, a header announcing
      // 50/200 leaves inPos at 9, passes as 50 <= 50 and 200 <= 200, and ends the loop at 59 and
      // 200.
      while (outPos < objlen) {
        if (storedSize - inPos < kHeaderSize) {
          std::ostringstream msg;
          msg << "compressed data ends after " << outPos << " of " << objlen << " bytes";
          Fail(context, msg.str());
        }
        const unsigned char* const h = reinterpret_cast<const unsigned char*>(stored + inPos);
        const std::size_t csize = Load24(h + 3);
        const std::size_t usize = Load24(h + 6);
        inPos += kHeaderSize;
        // A block of zero uncompressed bytes is refused as well, so that each round brings outPos
        // nearer to objlen.
        if (csize > storedSize - inPos || usize > objlen - outPos || usize == 0) {
          std::ostringstream msg;
          msg << "compressed block sizes " << csize << "/" << usize << " do not fit the record";
          Fail(context, msg.str());
        }
        const char* const payload = stored + inPos;
        // Asked for only after the size test, so the block cannot reach past objlen.
        char* const dst = room(outPos, usize);
        if (h[0] == 'Z' && h[1] == 'L')
          InflateZL(payload, csize, dst, usize, context);
        else if (h[0] == 'X' && h[1] == 'Z')
          InflateXZ(payload, csize, dst, usize, context);
        else if (h[0] == 'L' && h[1] == '4')
          InflateL4(payload, csize, dst, usize, context);
        else if (h[0] == 'Z' && h[1] == 'S')
          InflateZS(payload, csize, dst, usize, context);
        else if (h[0] == 'C' && h[1] == 'S')
          Fail(context, "records compressed with ROOT's old algorithm (CS) are not supported");
        else
          Fail(context, "unknown compression algorithm tag");
        inPos += csize;
        outPos += usize;
      }
      // Bytes left over are an error. With objlen 0 the loop does not run, and a non-empty input
      // ends here.
      if (inPos != storedSize)
        Fail(context, "compressed data longer than its blocks");
    }

  }


  void
  Decompress(const char* const stored, const std::size_t storedSize, char* const out,
             const std::size_t objlen, const char* const context)
  {
    // Equal sizes mean the record was stored raw; no header is looked for, even if the bytes
    // resemble one.
    if (storedSize == objlen) {
      if (objlen)
        std::memcpy(out, stored, objlen);
      return;
    }
    DecompressBlocks(stored, storedSize, objlen, context,
                     [out](const std::size_t at, std::size_t) { return out + at; });
  }


  std::vector<char>
  Decompress(const char* const stored, const std::size_t storedSize, const std::size_t objlen,
             const char* const context)
  {
    if (storedSize == objlen)
      return std::vector<char>(stored, stored + storedSize);
    std::vector<char> out;
    DecompressBlocks(stored, storedSize, objlen, context,
                     [&out](const std::size_t at, const std::size_t n) {
                       // Growing block by block means that a wrong objlen does not by itself cause
                       // a large allocation up front. The resize may move earlier output, which is
                       // harmless because each block's pointer is fetched afresh.
                       out.resize(at + n);
                       return out.data() + at;
                     });
    return out;
  }


  namespace {

    /// Whether `settings` compress at all (level 0 stores raw).
    bool
    Compresses(const int settings, const std::size_t n)
    {
      // The last two digits are the level and the rest the algorithm: 505 is algorithm 5 at level
      // 5, while 500 has level 0 and stores raw.
      return settings >= 0 && settings % 100 > 0 && n > 0;
    }

  }


  // `in` must not point into `out`, which is resized and overwritten. On false the contents of
  // `out` are not usable, and the caller stores the input itself as raw data.
  bool
  Compress(const char* const in, const std::size_t n, const int settings, std::vector<char>& out)
  {
    if (!Compresses(settings, n))
      return false;
    // (the room is only resized: callers reuse it record after record)
    out.resize(n);
    const std::size_t size = CompressInto(in, n, settings, out.data());
    if (!size)
      return false;
    out.resize(size);
    return true;
  }


  // `out` must have room for n bytes. It may be partly overwritten even when 0 is returned,
  // because a later block can fail after earlier ones were written.
  std::size_t
  CompressInto(const char* const in, const std::size_t n, const int settings, char* const out)
  {
    if (!Compresses(settings, n))
      return 0;
    int algorithm = settings / 100;
    int level = settings % 100;
    // One limit for all algorithms: 412 becomes algorithm 4 at level 9.
    if (level > kMaxZlibLevel)
      level = kMaxZlibLevel;
    // Numbers without an encoder of their own fall back to zlib, which also keeps the index into
    // the two tables below in range.
    if (algorithm == eUseGlobalCompression || algorithm == eOldCompression ||
        algorithm > eZSTD)
      algorithm = eZLIB;
    static const char* const kTags[] = { "ZL", "ZL", "XZ", "ZL", "L4", "ZS" };
    static const char kMethods[] = { 8, 8, 0, 8, 1, 1 };

    // Everything must shrink: the whole output may not reach the input size.
    std::size_t outPos = 0;
    for (std::size_t inPos = 0; inPos < n; ) {
      const std::size_t chunk = std::min(kMaxCompressionBlock, n - inPos);
      if (n - outPos <= kHeaderSize)
        return 0;
      // Store24 keeps only the low 24 bits of a size, so the input piece and its payload are both
      // bounded by kMaxCompressionBlock. The first bound keeps the payload within the n bytes of
      // `out`.
      const std::size_t room = std::min(n - outPos - kHeaderSize, kMaxCompressionBlock);
      const std::size_t csize =
        CompressBlock(algorithm, level, in + inPos, chunk, out + outPos + kHeaderSize, room);
      // One block that does not fit gives up the whole record; raw and compressed blocks are not
      // mixed.
      if (csize == 0)
        return 0;
      char* const h = out + outPos;
      h[0] = kTags[algorithm][0];
      h[1] = kTags[algorithm][1];
      h[2] = kMethods[algorithm];
      Store24(h + 3, csize);
      Store24(h + 6, chunk);
      outPos += kHeaderSize + csize;
      inPos += chunk;
    }
    // For n = 1000 the first room is 991; a payload filling it brings outPos to 1000, and the
    // result is refused, since Decompress would take equal sizes for raw data.
    return outPos < n ? outPos : 0;
  }

}
