#ifndef _root_BigEndian_h_
#define _root_BigEndian_h_

// Conversion between host values and the big-endian byte order of ROOT
// records. Only arithmetic types of 1, 2, 4 or 8 bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace rootio {

  template<std::size_t N> struct UIntOfSize;
  template<> struct UIntOfSize<1> { typedef std::uint8_t Type; };
  template<> struct UIntOfSize<2> { typedef std::uint16_t Type; };
  template<> struct UIntOfSize<4> { typedef std::uint32_t Type; };
  template<> struct UIntOfSize<8> { typedef std::uint64_t Type; };

  inline std::uint8_t  ByteSwap(const std::uint8_t v) { return v; }
  inline std::uint16_t ByteSwap(const std::uint16_t v) { return __builtin_bswap16(v); }
  inline std::uint32_t ByteSwap(const std::uint32_t v) { return __builtin_bswap32(v); }
  inline std::uint64_t ByteSwap(const std::uint64_t v) { return __builtin_bswap64(v); }

  /// Reads a big-endian T from `src` (no alignment needed).
  template<typename T>
  inline T
  LoadBigEndian(const void* const src)
  {
    static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "arithmetic only");
    typedef typename UIntOfSize<sizeof(T)>::Type U;
    U u;
    std::memcpy(&u, src, sizeof(U));
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    u = ByteSwap(u);
#endif
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
  }

  /// Writes `v` big-endian to `dst` (no alignment needed).
  template<typename T>
  inline void
  StoreBigEndian(void* const dst, const T v)
  {
    static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "arithmetic only");
    typedef typename UIntOfSize<sizeof(T)>::Type U;
    U u;
    std::memcpy(&u, &v, sizeof(U));
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    u = ByteSwap(u);
#endif
    std::memcpy(dst, &u, sizeof(U));
  }

  /// Copies n values of `size` bytes (2, 4 or 8) from `src` to `dst`,
  /// reversing the bytes of each: with the processor's vector shuffles
  /// where it has them, since arrays are most of what records hold.
  void CopyByteSwapped(void* dst, const void* src, std::size_t n, std::size_t size);

  /// Copies n values between big-endian bytes and host order, either way.
  template<typename T>
  inline void
  CopyBigEndianArray(void* const dst, const void* const src, const std::size_t n)
  {
    static_assert(std::is_arithmetic<T>::value, "arithmetic only");
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (sizeof(T) > 1) {
      CopyByteSwapped(dst, src, n, sizeof(T));
      return;
    }
#endif
    if (n)
      std::memcpy(dst, src, n * sizeof(T));
  }

  /// Copies n big-endian values from `src` to host order in `dst`.
  template<typename T>
  inline void
  LoadBigEndianArray(T* const dst, const char* const src, const std::size_t n)
  {
    CopyBigEndianArray<T>(dst, src, n);
  }

  /// Copies n host values from `src` to big-endian bytes at `dst`.
  template<typename T>
  inline void
  StoreBigEndianArray(char* const dst, const T* const src, const std::size_t n)
  {
    CopyBigEndianArray<T>(dst, src, n);
  }

}

#endif
