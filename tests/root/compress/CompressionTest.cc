// Record compression: every algorithm, block framing, corrupt input.

#include <Compression.h>
#include <RootIOException.h>
#include <XXHash64.h>

#include <gtest/gtest.h>
#include <zlib.h>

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

  /// A record of one ZL block as ROOT writes it: the 9-byte header over a
  /// stream made by zlib itself at `level`.
  std::vector<char>
  ZlibBlock(const std::vector<char>& in, const int level)
  {
    uLongf size = compressBound(uLong(in.size()));
    std::vector<char> block(9 + size);
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(block.data() + 9), &size,
                        reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()), level),
              Z_OK);
    block.resize(9 + size);
    const std::size_t sizes[] = { size, in.size() };
    block[0] = 'Z';
    block[1] = 'L';
    block[2] = 8;
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 3; ++i)
        block[std::size_t(3 + 3 * k + i)] = char(sizes[k] >> (8 * i) & 0xFF);
    return block;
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


TEST(Compression, ZlibBlocksAreStandardZlibStreams)
{
  // Other readers (ROOT, jsroot, uproot) inflate the payload with zlib
  // itself: at every level it must be a complete zlib stream, header and
  // Adler-32 included, that zlib decodes to the input.
  const std::vector<char> in = SampleData(50000);
  for (int level = 1; level <= 9; ++level) {
    std::vector<char> out;
    ASSERT_TRUE(rootio::Compress(in.data(), in.size(), 100 + level, out)) << level;
    EXPECT_EQ(out[2], 8);
    const unsigned char cmf = static_cast<unsigned char>(out[9]);
    const unsigned char flg = static_cast<unsigned char>(out[10]);
    EXPECT_EQ(cmf, 0x78) << level;
    EXPECT_EQ((cmf * 256 + flg) % 31, 0) << level;
    if (level == 1) {
      EXPECT_EQ(flg, 0x01);  // "fastest", as zlib marks level 1
    }
    std::vector<char> back(in.size());
    uLongf backSize = uLongf(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize,
                         reinterpret_cast<const Bytef*>(out.data() + 9), uLong(out.size() - 9)),
              Z_OK) << level;
    EXPECT_EQ(backSize, in.size());
    EXPECT_EQ(back, in) << level;
  }
}


TEST(Compression, ZlibBlocksWrittenByZlibItselfDecode)
{
  // ROOT writes its blocks with zlib: those, at any level, read back.
  const std::vector<char> in = SampleData(30000);
  for (const int level : { 1, 6, 9 }) {
    std::vector<char> block = ZlibBlock(in, level);
    std::vector<char> back(in.size());
    rootio::Decompress(block.data(), block.size(), back.data(), back.size());
    EXPECT_EQ(back, in) << level;
  }
}


TEST(Compression, ZlibBlocksThatDoNotAddUpAreRejected)
{
  const std::vector<char> in = SampleData(30000);
  const std::vector<char> good = ZlibBlock(in, 6);
  std::vector<char> back(in.size() + 1);
  // A wrong Adler-32 (the stream's last byte).
  std::vector<char> bad = good;
  bad.back() ^= 0x01;
  EXPECT_THROW(rootio::Decompress(bad.data(), bad.size(), back.data(), in.size()),
               rootio::RootIOException);
  // A block that claims one byte more than its stream holds, in a record
  // of that size.
  bad = good;
  bad[6] = char(static_cast<unsigned char>(bad[6]) + 1);
  ASSERT_NE(static_cast<unsigned char>(bad[6]), 0);
  EXPECT_THROW(rootio::Decompress(bad.data(), bad.size(), back.data(), in.size() + 1),
               rootio::RootIOException);
  // One byte less than the stream holds.
  bad = good;
  bad[6] = char(static_cast<unsigned char>(bad[6]) - 1);
  ASSERT_NE(static_cast<unsigned char>(bad[6]), 0xFF);
  EXPECT_THROW(rootio::Decompress(bad.data(), bad.size(), back.data(), in.size() - 1),
               rootio::RootIOException);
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
