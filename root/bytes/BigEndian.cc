/*
 * Reverses the bytes of each value in an array while copying it. CopyByteSwapped picks the integer
 * type from the value size; CopySwapped then chooses between a plain loop and, on x86 processors
 * that have AVX2, a loop over 32-byte vectors. The vector loop hands its leftover values to the
 * plain one, so both give the same bytes.
 */
#include <BigEndian.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ROOTIO_X86_SHUFFLES 1
#endif

namespace rootio {

  namespace {

    template<typename U>
    void
    CopySwappedScalar(char* const dst, const char* const src, const std::size_t n)
    {
      for (std::size_t i = 0; i < n; ++i) {
        U u;
        // Going through memcpy keeps unaligned addresses legal, as record data has no alignment.
        std::memcpy(&u, src + i * sizeof(U), sizeof(U));
        u = ByteSwap(u);
        std::memcpy(dst + i * sizeof(U), &u, sizeof(U));
      }
    }

#ifdef ROOTIO_X86_SHUFFLES
    /// The byte order of one 16-byte lane with each value of `size` bytes
    /// reversed.
    template<std::size_t size>
    struct LaneReversal {
      alignas(16) char fIndex[16];
      LaneReversal()
      {
        for (std::size_t i = 0; i < 16; ++i)
          fIndex[i] = char(i - i % size + (size - 1 - i % size));
      }
    };

    // The attribute enables AVX2 for this function alone, so call it only after HasAVX2() has
    // returned true.
    template<typename U>
    __attribute__((target("avx2"))) void
    CopySwappedAVX2(char* const dst, const char* const src, const std::size_t n)
    {
      static const LaneReversal<sizeof(U)> kLane;
      const __m128i lane = _mm_load_si128(reinterpret_cast<const __m128i*>(kLane.fIndex));
      // The shuffle works within each 16-byte half, so both halves need the same order.
      const __m256i order = _mm256_broadcastsi128_si256(lane);
      const std::size_t perVector = 32 / sizeof(U);
      std::size_t i = 0;
      // With 4-byte values and n = 19, two rounds handle 16 values and the scalar call below takes
      // the last 3.
      for (; i + perVector <= n; i += perVector) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * sizeof(U)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * sizeof(U)), _mm256_shuffle_epi8(v, order));
      }
      CopySwappedScalar<U>(dst + i * sizeof(U), src + i * sizeof(U), n - i);
    }

    bool
    HasAVX2()
    {
      // Asked once and remembered, as the answer does not change while running.
      static const bool kHas = __builtin_cpu_supports("avx2");
      return kHas;
    }
#endif

    template<typename U>
    void
    CopySwapped(char* const dst, const char* const src, const std::size_t n)
    {
#ifdef ROOTIO_X86_SHUFFLES
      // A few values are not worth a vector.
      if (n * sizeof(U) >= 32 && HasAVX2()) {
        CopySwappedAVX2<U>(dst, src, n);
        return;
      }
#endif
      CopySwappedScalar<U>(dst, src, n);
    }

  }


  void
  CopyByteSwapped(void* const dst, const void* const src, const std::size_t n, const std::size_t size)
  {
    char* const d = static_cast<char*>(dst);
    const char* const s = static_cast<const char*>(src);
    switch (size) {
    case 2: CopySwapped<std::uint16_t>(d, s, n); break;
    case 4: CopySwapped<std::uint32_t>(d, s, n); break;
    case 8: CopySwapped<std::uint64_t>(d, s, n); break;
    // Single bytes have no order to reverse. The test on n avoids handing memcpy null pointers for
    // an empty array.
    default: if (n) std::memcpy(d, s, n * size); break;
    }
  }

}
