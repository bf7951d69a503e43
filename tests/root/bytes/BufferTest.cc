// Reading cursor and writing buffer: bounds, headers, strings.

#include <ReadBuffer.h>
#include <RootIOException.h>
#include <WriteBuffer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using rootio::ReadBuffer;
using rootio::RootIOException;
using rootio::WriteBuffer;

TEST(Buffer, BigEndianValuesRoundTrip)
{
  WriteBuffer w;
  w.WriteInt16(-2);
  w.WriteUInt32(0xA1B2C3D4u);
  w.WriteInt64(-1234567890123LL);
  w.WriteFloat(1.5f);
  w.WriteDouble(-2.25);
  w.WriteBool(true);
  // The Int16 fills bytes 0 and 1, so the UInt32 lies in bytes 2 to 5, highest byte first.
  ASSERT_EQ(w.Length(), 2u + 4 + 8 + 4 + 8 + 1);
  // Big-endian on disk.
  EXPECT_EQ(static_cast<unsigned char>(w.Data()[2]), 0xA1);
  EXPECT_EQ(static_cast<unsigned char>(w.Data()[5]), 0xD4);

  ReadBuffer r(w.Data(), w.Length());
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadUInt32(), 0xA1B2C3D4u);
  EXPECT_EQ(r.ReadInt64(), -1234567890123LL);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadDouble(), -2.25);
  EXPECT_TRUE(r.ReadBool());
  // Nothing left over shows that the reads took exactly the 27 bytes written.
  EXPECT_EQ(r.GetRemaining(), 0u);
}


namespace {

  /// Arrays of every length up to a few vectors and of every offset inside
  /// a 32-byte vector: written through WriteArray, the bytes are each
  /// value's big-endian bytes; read back through ReadArray, the values.
  template<typename T>
  void
  CheckArrays(T (*value)(std::size_t))
  {
    // The skew moves the array off its natural alignment, and the lengths leave varying tails
    // after whole vectors: 70 16-bit values are 140 bytes, four 32-byte vectors and 12 bytes. A
    // failed ASSERT leaves only this helper, so the caller goes on with the next type.
    for (std::size_t skew = 0; skew < 8; ++skew)
      for (std::size_t n = 0; n <= 70; ++n) {
        std::vector<T> in(n);
        for (std::size_t i = 0; i < n; ++i)
          in[i] = value(i);
        WriteBuffer w;
        for (std::size_t i = 0; i < skew; ++i)
          w.WriteUInt8(0xEE);
        w.WriteArray(in.data(), n);
        ASSERT_EQ(w.Length(), skew + n * sizeof(T));
        // Decoding each element by itself checks the byte order independently; the same mistake in
        // WriteArray and ReadArray would cancel out in a plain round trip.
        for (std::size_t i = 0; i < n; ++i)
          ASSERT_EQ(rootio::LoadBigEndian<T>(w.Data() + skew + i * sizeof(T)), in[i]) << n << " " << i;
        ReadBuffer r(w.Data(), w.Length());
        r.Skip(skew);
        // The extra last element is a guard: it must still be 7 after n values are read.
        std::vector<T> back(n + 1, T(7));
        r.ReadArray(back.data(), n);
        EXPECT_EQ(r.GetRemaining(), 0u);
        EXPECT_EQ(std::vector<T>(back.begin(), back.begin() + std::ptrdiff_t(n)), in) << n << " " << skew;
        EXPECT_EQ(back[n], T(7)) << "written past the end, n " << n;
      }
  }

}


TEST(Buffer, ArraysOfEveryWidthAndLengthConvert)
{
  // The type is spelled out because it cannot be deduced from a lambda, which only converts to the
  // function pointer. The patterns give bytes that differ within a value, such as 01 02 03 04 for
  // the first int32, so a wrong swap shows.
  CheckArrays<std::int16_t>([](std::size_t i) { return std::int16_t(0x0102 * (i + 1) - 40000); });
  CheckArrays<std::uint16_t>([](std::size_t i) { return std::uint16_t(0xF00D + 3 * i); });
  CheckArrays<std::int32_t>([](std::size_t i) { return std::int32_t(0x01020304 * (i + 1)); });
  CheckArrays<float>([](std::size_t i) { return -1.5f * float(i) + 0.1f; });
  CheckArrays<std::int64_t>([](std::size_t i) { return std::int64_t(0x0102030405060708LL * (i + 1)); });
  CheckArrays<double>([](std::size_t i) { return 1e300 / double(i + 1) - 2.5; });
  CheckArrays<char>([](std::size_t i) { return char('a' + i % 26); });
}


TEST(Buffer, ReadingPastTheEndSaysWhereAndWhat)
{
  const char data[3] = { 1, 2, 3 };
  // The buffer's first byte counts as offset 100, so valid positions run from 100 to 103, the end.
  // After one byte the cursor is at 101 with two bytes left, too few for a UInt32.
  ReadBuffer r(data, 3, 100, "file x.root: key 'k;1'");
  r.ReadUInt8();
  try {
    r.ReadUInt32();
    FAIL() << "no exception";
  } catch (const RootIOException& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("x.root: key 'k;1'"), std::string::npos) << m;
    EXPECT_NE(m.find("offset 101"), std::string::npos) << m;
  }
  // A failed read consumes nothing.
  EXPECT_EQ(r.GetPos(), 101u);
  EXPECT_THROW(r.SetPos(99), RootIOException);
  EXPECT_THROW(r.SetPos(104), RootIOException);
}


TEST(Buffer, CountsAreCheckedBeforeAllocating)
{
  WriteBuffer w;
  w.WriteInt32(1000000000);
  ReadBuffer r(w.Data(), w.Length());
  const std::int32_t n = r.ReadInt32();
  // The count itself used up the buffer, so 8000000000 bytes are asked for with none remaining. A
  // negative count fails too, while zero passes even at the end.
  EXPECT_THROW(r.CheckCount(n, 8, "array length"), RootIOException);
  EXPECT_THROW(r.CheckCount(-1, 1, "array length"), RootIOException);
  EXPECT_EQ(r.CheckCount(0, 8, "array length"), 0u);
}


TEST(Buffer, TStringShortAndLong)
{
  for (const std::size_t n : { 0u, 1u, 254u, 255u, 256u, 70000u }) {
    const std::string s(n, 'x');
    WriteBuffer w;
    w.WriteTString(s);
    // Up to 254 characters the length takes one byte. From 255 on, a marker byte of 255 and a
    // four-byte length come first, so 254 characters take 255 bytes and 255 take 260.
    EXPECT_EQ(w.Length(), n + (n >= 255 ? 5 : 1)) << n;
    ReadBuffer r(w.Data(), w.Length());
    EXPECT_EQ(r.ReadTString(), s);
  }
  // A long form whose length runs past the data.
  const char bad[] = { char(255), 0, 0, 0, 10, 'a' };
  ReadBuffer r(bad, sizeof(bad));
  EXPECT_THROW(r.ReadTString(), RootIOException);
}


TEST(Buffer, ByteCountCoversVersionAndBody)
{
  WriteBuffer w(64);
  // The returned position goes to SetByteCount once the body is written, as the size is unknown
  // until then.
  const std::size_t c = w.WriteVersion(3);
  w.WriteInt32(7);
  w.SetByteCount(c);
  ASSERT_EQ(w.Length(), 10u);
  ReadBuffer r(w.Data(), w.Length(), 64);
  const ReadBuffer::Version v = r.ReadVersion();
  EXPECT_EQ(v.fVersion, 3);
  EXPECT_TRUE(v.HasByteCount());
  // Four bytes of count, two of version and four of body make 10, and the buffer starts at 64, so
  // the end is 74. CheckEnd throws at 70, with the body unread, and passes at 74.
  EXPECT_EQ(v.fEnd, 74u);
  EXPECT_THROW(r.CheckEnd(v, "X"), RootIOException);
  r.ReadInt32();
  EXPECT_NO_THROW(r.CheckEnd(v, "X"));
}


TEST(Buffer, VersionZeroCarriesTheChecksum)
{
  WriteBuffer w;
  const std::size_t c = w.WriteVersion(0, 0x1aa12f10);
  w.WriteUInt8(0);
  w.SetByteCount(c);
  ReadBuffer r(w.Data(), w.Length());
  // ReadVersion takes in the checksum as well, leaving the cursor at the body.
  const ReadBuffer::Version v = r.ReadVersion();
  EXPECT_EQ(v.fVersion, 0);
  EXPECT_EQ(v.fCheckSum, 0x1aa12f10u);
}


TEST(Buffer, ByteCountLargerThanTheDataIsRejected)
{
  // The 0x40 bit marks a byte count, here 100, but only the two version bytes follow it.
  const char data[] = { 0x40, 0, 0, 100, 0, 1 };
  ReadBuffer r(data, sizeof(data));
  EXPECT_THROW(r.ReadVersion(), RootIOException);
}


TEST(Buffer, UnterminatedClassNameIsRejected)
{
  // Listing the letters one by one avoids the closing zero that a string literal would add, so the
  // read reaches the end of the data without finding one.
  const char data[] = { 'T', 'L', 'i', 's', 't' };
  ReadBuffer r(data, sizeof(data));
  EXPECT_THROW(r.ReadCString(), RootIOException);
}
