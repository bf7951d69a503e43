// Record compression: every algorithm, block framing, corrupt input.

#include <Compression.h>
#include <RootIOException.h>
#include <XXHash64.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

  std::vector<char>
  SampleData(const std::size_t n)
  {
    std::vector<char> v(n);
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < n; ++i)
      v[i] = char(i % 251 < 200 ? 'a' + (i % 7) : rng() & 0xFF);
    return v;
  }

  std::size_t
  Load24(const char* p)
  {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return std::size_t(u[0]) | std::size_t(u[1]) << 8 | std::size_t(u[2]) << 16;
  }

}


TEST(Compression, EveryAlgorithmRoundTrips)
{
  const std::vector<char> in = SampleData(100000);
  const struct { int fSettings; const char* fTag; } cases[] = {
    { 1, "ZL" }, { 101, "ZL" }, { 109, "ZL" }, { 204, "XZ" }, { 404, "L4" }, { 505, "ZS" }
  };
  for (const auto& c : cases) {
    std::vector<char> out;
    ASSERT_TRUE(rootio::Compress(in.data(), in.size(), c.fSettings, out)) << c.fSettings;
    EXPECT_EQ(std::string(out.data(), 2), c.fTag);
    EXPECT_EQ(Load24(out.data() + 6), in.size());
    EXPECT_EQ(Load24(out.data() + 3) + 9, out.size());
    std::vector<char> back(in.size());
    rootio::Decompress(out.data(), out.size(), back.data(), back.size());
    EXPECT_EQ(back, in) << c.fSettings;
  }
}


TEST(Compression, ZlibBlocksAreFullZlibStreams)
{
  const std::vector<char> in = SampleData(5000);
  std::vector<char> out;
  ASSERT_TRUE(rootio::Compress(in.data(), in.size(), 1, out));
  // Header 78 01 for level 1 (readers skip or check these two bytes).
  EXPECT_EQ(static_cast<unsigned char>(out[9]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(out[10]), 0x01);
  EXPECT_EQ(out[2], 8);
}


TEST(Compression, LargeObjectsAreCutIntoBlocks)
{
  const std::size_t n = rootio::kMaxCompressionBlock + 1000;
  const std::vector<char> in = SampleData(n);
  std::vector<char> out;
  ASSERT_TRUE(rootio::Compress(in.data(), in.size(), 101, out));
  EXPECT_EQ(Load24(out.data() + 6), rootio::kMaxCompressionBlock);
  const std::size_t second = 9 + Load24(out.data() + 3);
  EXPECT_EQ(Load24(out.data() + second + 6), 1000u);
  std::vector<char> back(n);
  rootio::Decompress(out.data(), out.size(), back.data(), back.size());
  EXPECT_EQ(back, in);
}


TEST(Compression, IncompressibleOrLevelZeroStaysRaw)
{
  std::vector<char> noise(300);
  std::mt19937 rng(1);
  for (char& c : noise)
    c = char(rng());
  std::vector<char> out;
  EXPECT_FALSE(rootio::Compress(noise.data(), noise.size(), 1, out));
  EXPECT_FALSE(rootio::Compress(noise.data(), noise.size(), 100, out));
  // Raw records: stored size equals the object size.
  std::vector<char> back(noise.size());
  rootio::Decompress(noise.data(), noise.size(), back.data(), back.size());
  EXPECT_EQ(back, noise);
}


TEST(Compression, CorruptBlocksAreRejected)
{
  const std::vector<char> in = SampleData(20000);
  for (const int settings : { 101, 204, 404, 505 }) {
    std::vector<char> out;
    ASSERT_TRUE(rootio::Compress(in.data(), in.size(), settings, out));
    std::vector<char> back(in.size());
    // A flipped payload byte.
    std::vector<char> bad = out;
    bad[bad.size() / 2] ^= 0x55;
    EXPECT_THROW(rootio::Decompress(bad.data(), bad.size(), back.data(), back.size()),
                 rootio::RootIOException) << settings;
    // Cut short.
    EXPECT_THROW(rootio::Decompress(out.data(), out.size() - 5, back.data(), back.size()),
                 rootio::RootIOException) << settings;
    // Sizes in the header that claim more than the record holds.
    bad = out;
    bad[8] = 0x7F;
    EXPECT_THROW(rootio::Decompress(bad.data(), bad.size(), back.data(), back.size()),
                 rootio::RootIOException) << settings;
  }
  // Unknown tag, and the old algorithm.
  std::vector<char> out;
  ASSERT_TRUE(rootio::Compress(in.data(), in.size(), 101, out));
  std::vector<char> back(in.size());
  out[0] = 'C';
  out[1] = 'S';
  EXPECT_THROW(rootio::Decompress(out.data(), out.size(), back.data(), back.size()), rootio::RootIOException);
  out[0] = 'Q';
  EXPECT_THROW(rootio::Decompress(out.data(), out.size(), back.data(), back.size()), rootio::RootIOException);
}


TEST(Compression, LZ4ChecksumIsXXH64OfTheBlock)
{
  // Reference values of the XXH64 algorithm (seed 0).
  EXPECT_EQ(rootio::XXHash64("", 0), 0xEF46DB3751D8E999ULL);
  EXPECT_EQ(rootio::XXHash64("a", 1), 0xD24EC4F1A98C6E5BULL);
  EXPECT_EQ(rootio::XXHash64("abc", 3), 0x44BC2CF5AD770999ULL);
  const std::vector<char> in = SampleData(20000);
  std::vector<char> out;
  ASSERT_TRUE(rootio::Compress(in.data(), in.size(), 404, out));
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored = stored << 8 | static_cast<unsigned char>(out[9 + i]);
  EXPECT_EQ(stored, rootio::XXHash64(out.data() + 17, out.size() - 17));
}
