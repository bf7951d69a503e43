/*
 * Packs a float into three bytes, an exponent byte and a 16-bit word with 12 mantissa bits and the
 * sign in bit 13, and unpacks it again. Also refuses counted arrays that arrive without their
 * count.
 */
#include <BasicMemberTypes.h>

#include <RootMessages.h>

#include <cstring>

namespace rootio {

  float
  ReadFloat16(ReadBuffer& b)
  {
    const std::uint8_t exponent = b.ReadUInt8();
    const std::uint16_t mantissa = b.ReadUInt16();
    const int nbits = 12;
    std::uint32_t bits = std::uint32_t(exponent) << 23 |
                         (std::uint32_t(mantissa) & ((1u << (nbits + 1)) - 1)) << (23 - nbits);
    float f;
    std::memcpy(&f, &bits, 4);
    if (mantissa & (1u << (nbits + 1)))
      f = -f;
    return f;
  }


  void
  WriteFloat16(WriteBuffer& b, const float v)
  {
    const int nbits = 12;
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    const std::uint8_t exponent = std::uint8_t((bits >> 23) & 0xFF);
    // One extra bit is kept for rounding: 1.5 gives 4096, then (4096 + 1) >> 1 = 2048.
    std::uint32_t mantissa = (bits >> (23 - nbits - 1)) & ((1u << (nbits + 1)) - 1);
    ++mantissa;
    mantissa >>= 1;
    if (mantissa & (1u << nbits))
      mantissa = (1u << nbits) - 1;
    if (v < 0)
      mantissa |= 1u << (nbits + 1);
    b.WriteUInt8(exponent);
    b.WriteUInt16(std::uint16_t(mantissa));
  }


  void
  CountedArrayType::Write(WriteBuffer&, const void*)
    const
  {
    throw RootIOException("a counted array is written with its count");
  }


  void
  CountedArrayType::Read(ReadBuffer& b, void*, const StoredType&)
    const
  {
    b.Fail("a counted array is read with its count");
  }

}
