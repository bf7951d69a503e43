// Byte-exact records against the layout ROOT writes (tags counted from the
// key start, byte counts, class references).

#include <StreamerEngine.h>
#include <TClass.h>
#include <TList.h>
#include <TObjString.h>
#include <WriteBuffer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

  struct Bytes {
    std::vector<unsigned char> fData;
    Bytes& U8(unsigned v) { fData.push_back((unsigned char)v); return *this; }
    Bytes& U16(unsigned v) { return U8(v >> 8).U8(v & 0xFF); }
    Bytes& U32(unsigned long v) { return U16((v >> 16) & 0xFFFF).U16(v & 0xFFFF); }
    Bytes& Text(const std::string& s) { for (char c : s) U8((unsigned char)c); return *this; }
    Bytes& TString(const std::string& s) { return U8(s.size()).Text(s); }
  };

}


TEST(GoldenBytes, ListOfTwoObjStrings)
{
  // The StreamerInfo list example of ROOT files: the second element refers
  // to the class tag of the first by its offset from the key start.
  const std::size_t keylen = 64;
  TList list;
  TObjString a("a"), b("bc");
  list.Add(&a);
  list.Add(&b);
  rootio::WriteBuffer w(keylen);
  rootio::WriteKeyObject(w, &list, TList::Class());

  Bytes e;
  e.U32(0x40000000 | 83).U16(5);                 // TList byte count, version
  e.U16(1).U32(0).U32(0x02000000);               // TObject
  e.TString("");                                 // name
  e.U32(2);                                      // entries
  e.U32(0x40000000 | 33).U32(0xFFFFFFFF).Text("TObjString").U8(0);  // new class at 25
  e.U32(0x40000000 | 14).U16(1).U16(1).U32(0).U32(0x02000000).TString("a");
  e.TString("");                                 // option
  e.U32(0x40000000 | 23).U32(0x80000000 | (keylen + 25 + 2));      // known class
  e.U32(0x40000000 | 15).U16(1).U16(1).U32(0).U32(0x02000000).TString("bc");
  e.TString("");
  ASSERT_EQ(w.Length(), e.fData.size());
  EXPECT_EQ(std::vector<unsigned char>(w.Data(), w.Data() + w.Length()), e.fData);
  list.Clear();
}


TEST(GoldenBytes, SharedObjectIsAReferenceToItsByteCount)
{
  TList list;
  TObjString a("a");
  list.Add(&a);
  list.Add(&a);
  rootio::WriteBuffer w(100);
  rootio::WriteKeyObject(w, &list, TList::Class());
  // The reference is the position of the first copy's byte count (after
  // the list header of 21 bytes) plus 2, counted from the key start.
  const std::size_t refAt = w.Length() - 5;
  std::uint32_t tag = 0;
  for (int i = 0; i < 4; ++i)
    tag = tag << 8 | static_cast<unsigned char>(w.Data()[refAt + i]);
  EXPECT_EQ(tag, 100u + 21 + 2);
  list.Clear();
}
