#include <TUUID.h>

#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <random>

TUUID::TUUID()
{
  // One seeded generator for each thread: opening the system's entropy
  // source for every directory would be slow, and threads making files at
  // once must not share one.
  thread_local std::mt19937_64 generator(std::random_device{}());
  for (std::size_t i = 0; i < fBytes.size(); i += 4) {
    const std::uint32_t r = std::uint32_t(generator());
    for (int k = 0; k < 4; ++k)
      fBytes[i + k] = std::uint8_t(r >> (8 * k));
  }
  // Version 4 (random) and the standard variant.
  fBytes[6] = std::uint8_t((fBytes[6] & 0x0F) | 0x40);
  fBytes[8] = std::uint8_t((fBytes[8] & 0x3F) | 0x80);
}


void
TUUID::FillBuffer(rootio::WriteBuffer& b)
  const
{
  b.WriteUInt16(1);
  b.WriteRaw(fBytes.data(), fBytes.size());
}


void
TUUID::ReadBuffer(rootio::ReadBuffer& b)
{
  b.ReadUInt16();
  b.ReadRaw(fBytes.data(), fBytes.size());
}
