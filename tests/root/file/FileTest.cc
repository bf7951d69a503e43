// Files, keys, cycles, directories, update mode and the current directory.

#include "root/TestFiles.h"

#include <RootIOException.h>
#include <RootMessages.h>
#include <TClass.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using roottest::ReadString;
using roottest::ScratchFile;

namespace {

  /// Silences the layer's diagnostics for tests that provoke them.
  struct QuietMessages {
    static void Drop(rootio::EMessageLevel, const std::string&, const std::string&) { }
    // Installs the dropping handler and remembers the one it replaces. The destructor puts that
    // back, even when a failed ASSERT leaves the test early, so one test's silence does not spread
    // to the next.
    QuietMessages() : fOld(rootio::SetMessageHandler(&Drop)) { }
    ~QuietMessages() { rootio::SetMessageHandler(fOld); }
    rootio::MessageHandler fOld;
  };

}


TEST(File, CyclesAreListedNewestFirstAndGetTakesTheNewest)
{
  ScratchFile name("cycles");
  {
    TFile f(name.c_str(), "recreate");
    ASSERT_TRUE(f.IsOpen());
    TObjString a("first"), b("second"), c("other");
    // Write names no file: it goes to the current directory, which the TFile constructor has just
    // set to f. The writes are interleaved so that the listing order differs from the writing
    // order.
    a.Write("s");
    c.Write("t");
    b.Write("s");
    // Closed explicitly, while the object still lives, so that IsOpen can be asked afterwards.
    f.Close();
    EXPECT_FALSE(f.IsOpen());
  }
  std::unique_ptr<TFile> f(TFile::Open(name.c_str()));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->GetNkeys(), 3);
  const TList* const keys = f->GetListOfKeys();
  const TKey* const k0 = static_cast<const TKey*>(keys->At(0));
  const TKey* const k1 = static_cast<const TKey*>(keys->At(1));
  const TKey* const k2 = static_cast<const TKey*>(keys->At(2));
  // Written as s, t, s but listed as s;2, s;1, t: a new cycle goes in front of the older one of
  // its name, and the names keep the order of their first write.
  EXPECT_EQ(std::string(k0->GetName()) + ";" + std::to_string(k0->GetCycle()), "s;2");
  EXPECT_EQ(std::string(k1->GetName()) + ";" + std::to_string(k1->GetCycle()), "s;1");
  EXPECT_EQ(std::string(k2->GetName()), "t");
  EXPECT_STREQ(k0->GetClassName(), "TObjString");
  EXPECT_EQ(ReadString(*f, "s"), "second");
  EXPECT_EQ(ReadString(*f, "s;1"), "first");
  EXPECT_EQ(ReadString(*f, "s;2"), "second");
  EXPECT_EQ(ReadString(*f, "t"), "other");
  // A cycle that does not exist gives null; there is no falling back to the newest.
  EXPECT_EQ(f->Get("s;3"), nullptr);
  EXPECT_EQ(f->Get("missing"), nullptr);
}


TEST(File, HeaderAndRecordsAreConsistent)
{
  ScratchFile name("header");
  {
    TFile f(name.c_str(), "recreate", "a title");
    // A long run of one letter shrinks well, which the IsCompressed check at the end relies on.
    TObjString s(std::string(1000, 'z').c_str());
    s.Write("big");
  }
  const std::vector<char> d = roottest::ReadAll(name.Name());
  ASSERT_GT(d.size(), 200u);
  EXPECT_EQ(std::string(d.data(), 4), "root");
  const std::uint32_t end = roottest::BigEndian32(d, 12);
  // The end position in the header must equal the file size, so no bytes may be left behind the
  // last record.
  EXPECT_EQ(end, d.size());
  const std::uint32_t seekFree = roottest::BigEndian32(d, 16);
  const std::uint32_t nbytesFree = roottest::BigEndian32(d, 20);
  EXPECT_EQ(seekFree + nbytesFree, end) << "free segments come last";
  EXPECT_EQ(roottest::BigEndian32(d, 8), 100u);
  // Positions in this header take 4 bytes, which is why the fields above can be read as 32-bit
  // numbers at these fixed offsets.
  EXPECT_EQ(static_cast<unsigned char>(d[32]), 4);
  const std::uint32_t seekInfo = roottest::BigEndian32(d, 37);
  EXPECT_GT(seekInfo, 100u);
  // Every record starts with its own length; walking them reaches fEND.
  std::size_t at = 100;
  int records = 0;
  while (at < end) {
    // Read as signed because a freed stretch carries its length negated: -80 still means moving on
    // by 80 bytes.
    const std::int32_t n = std::int32_t(roottest::BigEndian32(d, at));
    // A length of zero would keep the walk at the same place forever.
    ASSERT_NE(n, 0);
    at += std::size_t(n < 0 ? -n : n);
    ++records;
  }
  EXPECT_EQ(at, end);
  EXPECT_EQ(records, 5);  // TFile record, object, StreamerInfo, keys list, free segments
  std::unique_ptr<TFile> f(TFile::Open(name.c_str()));
  ASSERT_TRUE(f);
  EXPECT_STREQ(f->GetTitle(), "a title");
  EXPECT_EQ(ReadString(*f, "big"), std::string(1000, 'z'));
  const TKey* const k = f->GetKey("big");
  ASSERT_TRUE(k);
  EXPECT_TRUE(k->IsCompressed());
}


TEST(File, OpenModes)
{
  QuietMessages quiet;
  ScratchFile name("modes");
  // Reading a missing file gives null and must not create it; the "new" below would fail
  // otherwise.
  EXPECT_EQ(TFile::Open(name.c_str(), "read"), nullptr);
  {
    std::unique_ptr<TFile> f(TFile::Open(name.c_str(), "new"));
    ASSERT_TRUE(f);
    TObjString("x").Write("x");
  }
  // "new" refuses an existing file, and says why.
  TFile again(name.c_str(), "NEW");
  EXPECT_TRUE(again.IsZombie());
  EXPECT_FALSE(again.IsOpen());
  EXPECT_NE(again.GetErrorMessage().find("exists"), std::string::npos);
  {
    std::unique_ptr<TFile> f(TFile::Open(name.c_str(), "recreate"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNkeys(), 0);
  }
  std::unique_ptr<TFile> f(TFile::Open(name.c_str()));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->IsWritable());
  // The file just opened is current but read-only, so the write stores nothing and returns 0
  // bytes.
  EXPECT_EQ(TObjString("y").Write("y"), 0);
  EXPECT_EQ(TFile::Open(name.c_str(), "bogus"), nullptr);
}


TEST(File, UpdateKeepsKeysAndAddsCycles)
{
  ScratchFile name("update");
  {
    TFile f(name.c_str(), "recreate");
    TObjString("one").Write("a");
    TObjString("two").Write("b");
  }
  for (int round = 0; round < 3; ++round) {
    TFile f(name.c_str(), "update");
    ASSERT_TRUE(f.IsOpen());
    // Each round adds one cycle of "a" and removes none, so the rounds open with 2, 3 and 4 keys.
    // "new0" becomes cycle 2, "new1" cycle 3 and "new2" cycle 4.
    EXPECT_EQ(f.GetNkeys(), 2 + round);
    TObjString(("new" + std::to_string(round)).c_str()).Write("a");
  }
  const std::vector<char> d = roottest::ReadAll(name.Name());
  EXPECT_EQ(roottest::BigEndian32(d, 12), d.size());
  TFile f(name.c_str());
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(f.GetNkeys(), 5);
  EXPECT_EQ(ReadString(f, "a"), "new2");
  EXPECT_EQ(ReadString(f, "a;1"), "one");
  EXPECT_EQ(ReadString(f, "a;3"), "new1");
  EXPECT_EQ(ReadString(f, "b"), "two");
  // Space freed by rewritten keys lists is reused, so the file stays small.
  EXPECT_LT(d.size(), 3000u);
}


TEST(File, OverwriteReplacesTheNewestCycle)
{
  ScratchFile name("overwrite");
  {
    TFile f(name.c_str(), "recreate");
    TObjString("old").Write("a");
    TObjString("replaced").Write("a", TObject::kOverwrite);
  }
  TFile f(name.c_str());
  EXPECT_EQ(f.GetNkeys(), 1);
  EXPECT_EQ(ReadString(f, "a"), "replaced");
  // The replaced key is gone before the new one gets its number, so the cycle is 1 again and not
  // 2.
  EXPECT_EQ(f.GetKey("a")->GetCycle(), 1);
}


TEST(File, CurrentDirectoryFollowsOpenAndClose)
{
  // Remembered so that the test can switch away from its file and leave the current directory as
  // it found it.
  TDirectory* const before = TDirectory::CurrentDirectory();
  ASSERT_TRUE(before);
  ScratchFile name("current");
  {
    TFile f(name.c_str(), "recreate");
    EXPECT_EQ(TDirectory::CurrentDirectory(), &f);
    before->cd();
    EXPECT_EQ(gDirectory, before);
    f.cd();
    TDirectory* const sub = f.mkdir("sub");
    ASSERT_TRUE(sub);
    // The subdirectory is current when the file closes, the harder case: Close has to reset the
    // current directory for anything inside the file, not just for the file itself.
    sub->cd();
    TObjString("inside").Write("s");
    f.Close();
    // The closed file is no longer current; nothing dangles.
    EXPECT_NE(TDirectory::CurrentDirectory(), &f);
    // Only the address is compared; the subdirectory is not used after the close.
    EXPECT_NE(TDirectory::CurrentDirectory(), sub);
  }
  before->cd();
  TFile f(name.c_str());
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(ReadString(f, "sub/s"), "inside");
  TDirectory* const sub = f.GetDirectory("sub");
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->GetNkeys(), 1);
  EXPECT_EQ(ReadString(*sub, "s"), "inside");
  before->cd();
}


TEST(File, DestructionWithoutCloseClosesTheFile)
{
  ScratchFile name("noclose");
  {
    TFile* const f = new TFile(name.c_str(), "recreate");
    TObjString("kept").Write("k");
    // No Close and no Write on the file came before, so the destructor alone must store the key
    // list that the reopening below depends on.
    delete f;
  }
  TFile f(name.c_str());
  EXPECT_EQ(ReadString(f, "k"), "kept");
}


TEST(File, DamagedFilesAreZombiesOrClearErrors)
{
  QuietMessages quiet;
  ScratchFile name("damaged");
  {
    TFile f(name.c_str(), "recreate");
    TObjString(std::string(500, 'q').c_str()).Write("q");
  }
  const std::vector<char> good = roottest::ReadAll(name.Name());
  ScratchFile bad("damaged-copy");
  // Not a ROOT file; cut inside the header; cut before the end of records.
  const std::vector<std::vector<char>> variants = {
    std::vector<char>(good.size(), 'x'),
    std::vector<char>(good.begin(), good.begin() + 40),
    std::vector<char>(good.begin(), good.end() - 30),
    std::vector<char>(),
  };
  // The first variant has the full length, so only its content can give it away; the last is an
  // empty file. Each overwrites the same copy, and the good file stays untouched.
  for (const std::vector<char>& v : variants) {
    roottest::WriteAll(bad.Name(), v);
    TFile f(bad.c_str());
    EXPECT_TRUE(f.IsZombie()) << v.size();
    EXPECT_FALSE(f.GetErrorMessage().empty());
  }
  // A damaged object record: the file opens, reading the key fails cleanly.
  std::vector<char> v = good;
  const TKey* key = nullptr;
  {
    TFile f(name.c_str());
    key = f.GetKey("q");
    ASSERT_TRUE(key);
    // The object's data begins after the key header, at the record's position plus the key length.
    // The byte 20 further on lies in the data, so the header and the key list stay intact and the
    // file still opens.
    const std::size_t at = std::size_t(key->GetSeekKey() + key->GetKeylen() + 20);
    // XOR with a nonzero value changes the byte whatever it held.
    v[at] ^= 0x5A;
  }
  roottest::WriteAll(bad.Name(), v);
  TFile f(bad.c_str());
  ASSERT_TRUE(f.IsOpen());
  // Damaged data throws, unlike a missing key, for which Get returns null.
  EXPECT_THROW(f.Get("q"), rootio::RootIOException);
}


TEST(File, NonTObjectKeysAndRepeatedWrites)
{
  ScratchFile name("string-key");
  {
    TFile f(name.c_str(), "recreate");
    const std::string summary = "{\"runs\": [1, 2]}";
    // A std::string is not a TObject and has no Write of its own, so the directory writes it with
    // its class given explicitly. A result above 0 is the number of bytes written.
    ASSERT_GT(f.WriteObjectAny(&summary, TClass::GetClass("string"), "summary"), 0);
    TObjString("x").Write("x");
    // Writing the directory twice rewrites its records in place of the old.
    EXPECT_GE(f.Write(), 0);
    TObjString("y").Write("y");
    EXPECT_GE(f.Write(), 0);
  }
  TFile f(name.c_str());
  ASSERT_TRUE(f.IsOpen());
  // The keys are "summary", "x" and "y"; the two calls of f.Write() add none.
  EXPECT_EQ(f.GetNkeys(), 3);
  TKey* const key = f.GetKey("summary");
  ASSERT_TRUE(key);
  EXPECT_STREQ(key->GetClassName(), "string");
  EXPECT_STREQ(key->GetTitle(), "object title");
  std::unique_ptr<std::string> s(static_cast<std::string*>(key->ReadObjectAny(TClass::GetClass("string"))));
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, "{\"runs\": [1, 2]}");
  EXPECT_EQ(f.Get("summary"), nullptr);  // not a TObject
  EXPECT_EQ(ReadString(f, "y"), "y");
  const std::vector<char> d = roottest::ReadAll(name.Name());
  EXPECT_EQ(roottest::BigEndian32(d, 12), d.size());
}


TEST(File, SubdirectoriesGrowInUpdateMode)
{
  ScratchFile name("subdir-update");
  {
    TFile f(name.c_str(), "recreate");
    // Makes the new directory current, so that the string lands in "a" and not at the top level.
    f.mkdir("a")->cd();
    TObjString("1").Write("s");
  }
  {
    TFile f(name.c_str(), "update");
    TDirectory* const a = f.GetDirectory("a");
    ASSERT_TRUE(a);
    // Opening made the file itself current, so the writes must be directed into "a" again.
    a->cd();
    TObjString("2").Write("s");
    TObjString("3").Write("t");
  }
  TFile f(name.c_str());
  TDirectory* const a = f.GetDirectory("a");
  ASSERT_TRUE(a);
  // Two cycles of "s", one from each session, and one of "t".
  EXPECT_EQ(a->GetNkeys(), 3);
  EXPECT_EQ(ReadString(f, "a/s"), "2");
  EXPECT_EQ(ReadString(f, "a/s;1"), "1");
  EXPECT_EQ(ReadString(f, "a/t"), "3");
  EXPECT_EQ(f.Get("a/none"), nullptr);
  // A missing directory on the path gives null just as a missing key in an existing one does.
  EXPECT_EQ(f.Get("b/s"), nullptr);
}
