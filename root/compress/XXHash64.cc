/*
 * Computes the XXH64 checksum of a byte range. Input of 32 bytes or more feeds four accumulators
 * in 32-byte stripes, which are then merged into one value; shorter input starts from the seed and
 * a constant. The length is added, the remaining bytes are mixed in as units of 8, 4 and 1 bytes,
 * and final shifts and multiplications spread the bits. Constants and order of steps define the
 * result, so changing either breaks agreement with stored checksums.
 */
#include <XXHash64.h>

#include <cstring>

namespace rootio {

  namespace {

    const std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
    const std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
    const std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
    const std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
    const std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

    // r must lie in 1 to 63, since a shift by 64 is undefined.
    inline std::uint64_t Rotl(const std::uint64_t x, const int r) { return (x << r) | (x >> (64 - r)); }

    // The algorithm is defined on little-endian words.
    inline std::uint64_t
    Load64(const unsigned char* const p)
    {
      // Built byte by byte from the top, so neither host byte order nor alignment of p matters.
      std::uint64_t v = 0;
      for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
      return v;
    }

    inline std::uint32_t
    Load32(const unsigned char* const p)
    {
      return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
             std::uint32_t(p[3]) << 24;
    }

    inline std::uint64_t
    Round(std::uint64_t acc, const std::uint64_t input)
    {
      acc += input * kPrime2;
      acc = Rotl(acc, 31);
      return acc * kPrime1;
    }

    inline std::uint64_t
    MergeRound(std::uint64_t acc, const std::uint64_t v)
    {
      acc ^= Round(0, v);
      return acc * kPrime1 + kPrime4;
    }

  }


  std::uint64_t
  XXHash64(const void* const data, const std::size_t n, const std::uint64_t seed)
  {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    const unsigned char* const end = p + n;
    std::uint64_t h;
    if (n >= 32) {
      std::uint64_t v1 = seed + kPrime1 + kPrime2;
      std::uint64_t v2 = seed + kPrime2;
      std::uint64_t v3 = seed;
      std::uint64_t v4 = seed - kPrime1;
      // Formed only for n >= 32, so it cannot point before the buffer. With n = 45 one stripe is
      // read, and the 13 bytes left go as 8 + 4 + 1.
      const unsigned char* const limit = end - 32;
      do {
        v1 = Round(v1, Load64(p));
        v2 = Round(v2, Load64(p + 8));
        v3 = Round(v3, Load64(p + 16));
        v4 = Round(v4, Load64(p + 24));
        p += 32;
      } while (p <= limit);
      h = Rotl(v1, 1) + Rotl(v2, 7) + Rotl(v3, 12) + Rotl(v4, 18);
      h = MergeRound(h, v1);
      h = MergeRound(h, v2);
      h = MergeRound(h, v3);
      h = MergeRound(h, v4);
    } else
      h = seed + kPrime5;
    h += std::uint64_t(n);
    for (; end - p >= 8; p += 8) {
      h ^= Round(0, Load64(p));
      h = Rotl(h, 27) * kPrime1 + kPrime4;
    }
    if (end - p >= 4) {
      h ^= std::uint64_t(Load32(p)) * kPrime1;
      h = Rotl(h, 23) * kPrime2 + kPrime3;
      p += 4;
    }
    for (; p < end; ++p) {
      h ^= std::uint64_t(*p) * kPrime5;
      h = Rotl(h, 11) * kPrime1;
    }
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
  }

}
