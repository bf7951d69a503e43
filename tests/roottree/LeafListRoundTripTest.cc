// Leaf-list trees written by this layer and read back: every leaf type,
// fixed and variable arrays, many baskets, every compression, update mode.

#include <roottree/TreeTestScopes.h>
#include <roottree/TreeDump.h>

#include <TBranch.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TLeaf.h>
#include <TTree.h>

#include <RootIOException.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace treetest;

namespace {

  using treetest::KeepDirectory;

  // Owns a unique path under /tmp and deletes the file there when it goes out of scope. Declare it
  // before the TFile that uses it: locals are destroyed in reverse order, so the file is closed
  // before it is removed.
  class TempFile {
  public:
    explicit TempFile(const std::string& stem)
    {
      // A writable array and not a string literal, because mkstemp replaces the X characters in
      // place.
      char buf[] = "/tmp/roottree-XXXXXX";
      const int fd = mkstemp(buf);
      if (fd >= 0)
        close(fd);
      fName = std::string(buf) + "-" + stem + ".root";
      // Removes the empty placeholder made by mkstemp; the tests write to the longer name built
      // from it, which ROOT creates itself.
      std::remove(buf);
    }
    ~TempFile() { std::remove(fName.c_str()); }
    const char* c_str() const { return fName.c_str(); }
  private:
    std::string fName;
  };

  /// Keeps ROOT's current directory as it found it.
  struct Row {
    // Each member's type must agree with the type letter MakeBranches gives it, since the branch
    // reads and writes the member through its bare address.
    Char_t b;
    UChar_t ub;
    Short_t s;
    UShort_t us;
    Int_t i;
    UInt_t ui;
    Long64_t l;
    ULong64_t ul;
    Float_t f;
    Double_t d;
    Bool_t o;
    Int_t n;
    Float_t fixed[3];
    // The first n elements are in use; n is at most 4, so the 8 slots are more than enough.
    Double_t var[8];
    // Room for 39 characters and the terminator. Longer texts are cut by snprintf in MakeRow, from
    // entry 32 on.
    char text[40];
  };

  // Builds the row from e alone, so the writer and the reader can each compute entry e without
  // sharing data. Values that leave a narrow type's range wrap the same way on both sides.
  void
  MakeRow(Row& r, const int e)
  {
    // Clears what the code below leaves unset, such as the elements of var from n on, so nothing
    // remains of the previous row.
    std::memset(&r, 0, sizeof(r));
    r.b = Char_t(-e);
    // Reaches the upper half of the unsigned range: entry 55 gives 255 and entry 56 wraps to 0.
    r.ub = UChar_t(200 + e);
    r.s = Short_t(-1000 * e);
    r.us = UShort_t(60000 + e);
    r.i = -100000 * e;
    // Above the largest signed 32-bit value, so reading the leaf as signed would show up as a
    // negative number; ul does the same for 64 bits by starting at 2^63.
    r.ui = 4000000000u + UInt_t(e);
    // Needs more than 32 bits from entry 1 on, so a truncated read cannot match.
    r.l = -(Long64_t(1) << 40) * e;
    r.ul = (ULong64_t(1) << 63) + ULong64_t(e);
    r.f = 1.5f * e;
    r.d = 0.1 * e;
    r.o = e % 2 == 1;
    // Cycles through 0 to 4, so every fifth entry has an empty var.
    r.n = e % 5;
    for (int k = 0; k < 3; ++k)
      r.fixed[k] = float(k + e);
    for (int k = 0; k < r.n; ++k)
      r.var[k] = e * 10.0 + k;
    // Adds e letters, so the string length changes from entry to entry: entry 2 is "entry-2xx".
    std::snprintf(r.text, sizeof(r.text), "entry-%d%s", e, std::string(e, 'x').c_str());
  }

  // The branches keep the addresses of r's members, so r must stay in place while the tree is
  // filled. bufsize is the basket size in bytes; a small one forces many baskets.
  void
  MakeBranches(TTree& t, Row& r, const Int_t bufsize)
  {
    t.Branch("b", &r.b, "b/B", bufsize);
    t.Branch("ub", &r.ub, "ub/b", bufsize);
    t.Branch("s", &r.s, "s/S", bufsize);
    t.Branch("us", &r.us, "us/s", bufsize);
    t.Branch("i", &r.i, "i/I", bufsize);
    t.Branch("ui", &r.ui, "ui/i", bufsize);
    t.Branch("l", &r.l, "l/L", bufsize);
    t.Branch("ul", &r.ul, "ul/l", bufsize);
    t.Branch("f", &r.f, "f/F", bufsize);
    t.Branch("d", &r.d, "d/D", bufsize);
    t.Branch("o", &r.o, "o/O", bufsize);
    // Must come before var, whose "var[n]" looks up the leaf n as its count.
    t.Branch("n", &r.n, "n/I", bufsize);
    t.Branch("fixed", r.fixed, "fixed[3]/F", bufsize);
    t.Branch("var", r.var, "var[n]/D", bufsize);
    t.Branch("text", r.text, "text/C", bufsize);
  }

  void
  WriteRows(const char* path, const int nEntries, const Int_t bufsize, const Int_t compress)
  {
    // Declared before f so that it is destroyed after it, once the file has stopped being the
    // current directory.
    KeepDirectory keep;
    TFile f(path, "recreate", "", compress);
    ASSERT_TRUE(f.IsOpen());
    // The new tree attaches to the current directory, which is the file just opened. Closing the
    // file deletes the tree, so there is no delete here.
    TTree* const t = new TTree("rows", "leaf-list rows");
    Row r;
    MakeBranches(*t, r, bufsize);
    for (int e = 0; e < nEntries; ++e) {
      // Rewrites the bound row in place; Fill then picks the values up from the same addresses.
      MakeRow(r, e);
      t->Fill();
    }
    EXPECT_EQ(t->GetEntries(), nEntries);
    EXPECT_GT(t->Write(), 0);
    f.Close();
  }

  void
  ExpectRows(const char* path, const int nEntries)
  {
    KeepDirectory keep;
    std::unique_ptr<TFile> f(TFile::Open(path));
    ASSERT_TRUE(f && f->IsOpen());
    TTree* const t = dynamic_cast<TTree*>(f->Get("rows"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->GetEntries(), nEntries);
    Row got;
    Row want;
    t->SetBranchAddress("b", &got.b);
    t->SetBranchAddress("ub", &got.ub);
    t->SetBranchAddress("s", &got.s);
    t->SetBranchAddress("us", &got.us);
    t->SetBranchAddress("i", &got.i);
    t->SetBranchAddress("ui", &got.ui);
    t->SetBranchAddress("l", &got.l);
    t->SetBranchAddress("ul", &got.ul);
    t->SetBranchAddress("f", &got.f);
    t->SetBranchAddress("d", &got.d);
    t->SetBranchAddress("o", &got.o);
    t->SetBranchAddress("n", &got.n);
    t->SetBranchAddress("fixed", got.fixed);
    // The two variable-length leaves are bound with their capacity, unlike the fixed ones.
    t->SetBranchArrayAddress("var", got.var, 8);
    t->SetBranchArrayAddress("text", got.text, sizeof(got.text));
    for (int e = 0; e < nEntries; ++e) {
      // Overwrites the previous entry with a pattern, so a leaf that GetEntry fails to fill shows
      // up instead of passing on old values.
      std::memset(&got, 0x55, sizeof(got));
      MakeRow(want, e);
      ASSERT_GT(t->GetEntry(e), 0) << e;
      EXPECT_EQ(got.b, want.b);
      EXPECT_EQ(got.ub, want.ub);
      EXPECT_EQ(got.s, want.s);
      EXPECT_EQ(got.us, want.us);
      EXPECT_EQ(got.i, want.i);
      EXPECT_EQ(got.ui, want.ui);
      EXPECT_EQ(got.l, want.l);
      EXPECT_EQ(got.ul, want.ul);
      EXPECT_EQ(got.f, want.f);
      EXPECT_EQ(got.d, want.d);
      EXPECT_EQ(got.o, want.o);
      EXPECT_EQ(got.n, want.n);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(got.fixed[k], want.fixed[k]);
      // Stops at want.n, because the elements beyond the count are not part of the entry and still
      // hold the pattern.
      for (int k = 0; k < want.n; ++k)
        EXPECT_EQ(got.var[k], want.var[k]);
      EXPECT_STREQ(got.text, want.text);
    }
    // the count leaf records the largest count, the string leaf the longest string
    EXPECT_EQ(t->GetLeaf("n")->GetMaximum(), nEntries >= 5 ? 4 : nEntries - 1);
    // i is -100000 * e, so the maximum is entry 0's zero and the minimum is the last entry's
    // value: -19900000 for 200 entries.
    EXPECT_EQ(t->GetMaximum("i"), 0);
    EXPECT_EQ(t->GetMinimum("i"), -100000.0 * (nEntries - 1));
  }

}


TEST(LeafListRoundTrip, EveryLeafTypeAndCompression)
{
  const struct { int fEntries; Int_t fBufsize; Int_t fCompress; } cases[] = {
    { 5, 32000, 0 },      // one basket, raw
    { 5, 32000, 1 },      // one basket, zlib 1
    { 200, 64, 1 },       // many baskets of a few entries each
    { 200, 64, 101 },
    { 300, 500, 207 },    // LZMA
    { 300, 500, 404 },    // LZ4
    { 300, 500, 505 },    // ZSTD
    { 0, 32000, 1 },      // an empty tree
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fEntries) + " entries, basket " + std::to_string(c.fBufsize) +
                 ", compression " + std::to_string(c.fCompress));
    TempFile path("rows");
    WriteRows(path.c_str(), c.fEntries, c.fBufsize, c.fCompress);
    // Checked here because the extremes ExpectRows computes make no sense without entries: it
    // would want a largest count of -1.
    if (c.fEntries == 0) {
      std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
      TTree* const t = f ? dynamic_cast<TTree*>(f->Get("rows")) : nullptr;
      ASSERT_TRUE(t);
      EXPECT_EQ(t->GetEntries(), 0);
      EXPECT_EQ(t->GetBranch("var")->GetWriteBasket(), 0);
      continue;
    }
    ExpectRows(path.c_str(), c.fEntries);
  }
}


TEST(LeafListRoundTrip, BasketBookkeeping)
{
  TempFile path("books");
  WriteRows(path.c_str(), 200, 64, 1);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TTree* const t = f ? dynamic_cast<TTree*>(f->Get("rows")) : nullptr;
  ASSERT_TRUE(t);
  Long64_t tot = 0;
  Long64_t zip = 0;
  // One fixed-size leaf, one counted array and one string, which cover both ways of finding an
  // entry in a basket.
  for (const char* name : { "i", "var", "text" }) {
    SCOPED_TRACE(name);
    TBranch* const b = t->GetBranch(name);
    ASSERT_TRUE(b);
    EXPECT_GT(b->GetWriteBasket(), 1);
    EXPECT_EQ(b->GetEntries(), 200);
    // The entry table needs one slot more than there are baskets, for the end mark checked below.
    EXPECT_GE(b->GetMaxBaskets(), b->GetWriteBasket() + 1);
    EXPECT_EQ(b->GetBasketEntry()[0], 0);
    EXPECT_EQ(b->GetBasketEntry()[b->GetWriteBasket()], 200);
    // variable entries carry offsets, fixed ones do not
    EXPECT_EQ(b->GetEntryOffsetLen() > 0, std::string(name) != "i");
    Long64_t zipBytes = 0;
    for (Int_t k = 0; k < b->GetWriteBasket(); ++k) {
      EXPECT_GT(b->GetBasketSeek()[k], 0);
      zipBytes += b->GetBasketBytes()[k];
      // Strictly rising first entries mean that no basket before the last is empty.
      if (k > 0) {
        EXPECT_GT(b->GetBasketEntry()[k], b->GetBasketEntry()[k - 1]);
      }
    }
    // The sum matches only if the branch total counts each basket on disk once.
    EXPECT_EQ(zipBytes, b->GetZipBytes());
  }
  // The tree's totals must equal the sums over its branches, here over the whole list and not just
  // the three names above.
  TObjArray& branches = *t->GetListOfBranches();
  for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
    tot += static_cast<TBranch*>(branches.At(i))->GetTotBytes();
    zip += static_cast<TBranch*>(branches.At(i))->GetZipBytes();
  }
  EXPECT_EQ(t->GetTotBytes(), tot);
  EXPECT_EQ(t->GetZipBytes(), zip);
}


TEST(LeafListRoundTrip, MultiLeafBranchWithCountInside)
{
  TempFile path("multi");
  struct Packed {
    Int_t n;
    Float_t a[4];
  } p;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    TTree* const t = new TTree("t", "t");
    // leaves laid out one after the other: n at 0, a at 4
    t->Branch("p", &p, "n/I:a[n]/F");
    // The counts are 0, 1, 2, 3, 0. All four floats are set each time, but just the first n belong
    // to the entry.
    for (int e = 0; e < 5; ++e) {
      p.n = e % 4;
      for (int k = 0; k < 4; ++k)
        p.a[k] = float(e + k);
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TTree* const t = f ? dynamic_cast<TTree*>(f->Get("t")) : nullptr;
  ASSERT_TRUE(t);
  TLeaf* const a = t->GetLeaf("a");
  ASSERT_TRUE(a);
  // The count leaf sits in the same branch, so it has to be found among the leaves already parsed
  // from this list.
  ASSERT_EQ(a->GetLeafCount(), t->GetLeaf("n"));
  EXPECT_EQ(a->GetOffset(), 4);
  for (int e = 0; e < 5; ++e) {
    t->GetEntry(e, 1);
    // Entry 4 is empty right after entry 3 with three elements, so a count left over from the
    // previous read would fail here.
    ASSERT_EQ(a->GetNdata(), e % 4);
    for (int k = 0; k < e % 4; ++k)
      EXPECT_EQ(a->GetValue(k), e + k);
  }
}


TEST(LeafListRoundTrip, UpdateModeAppendsEntriesInOrder)
{
  TempFile path("update");
  Int_t v = 0;
  Double_t arr[4];
  Int_t n = 0;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    TTree* const t = new TTree("t", "appended");
    t->Branch("v", &v, "v/I");
    t->Branch("n", &n, "n/I");
    t->Branch("arr", arr, "arr[n]/D");
    // v is both the loop counter and the branch's buffer, so Fill stores the counter itself; arr
    // gets n = v elements.
    for (v = 0; v < 3; ++v) {
      n = v;
      for (int k = 0; k < n; ++k)
        arr[k] = v + 0.5 * k;
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "update");
    ASSERT_TRUE(f.IsOpen());
    TTree* const t = dynamic_cast<TTree*>(f.Get("t"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->GetEntries(), 3);
    // A tree read from a file has no user addresses yet; they must be set before Fill can take the
    // new values from these variables.
    t->SetBranchAddress("v", &v);
    t->SetBranchAddress("n", &n);
    t->SetBranchArrayAddress("arr", arr, 4);
    for (v = 3; v < 5; ++v) {
      // The appended entries 3 and 4 have 2 and 3 elements, so the counts over the whole tree read
      // 0, 1, 2, 2, 3.
      n = v - 1;
      for (int k = 0; k < n; ++k)
        arr[k] = v + 0.5 * k;
      t->Fill();
    }
    // Writes the longer tree under a new cycle and leaves the earlier one in the file; ";1" below
    // asks for that one.
    t->Write();
    f.Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f && f->IsOpen());
  TTree* const t = dynamic_cast<TTree*>(f->Get("t"));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->GetEntries(), 5);
  t->SetBranchAddress("v", &v);
  t->SetBranchAddress("n", &n);
  t->SetBranchArrayAddress("arr", arr, 4);
  for (int e = 0; e < 5; ++e) {
    t->GetEntry(e);
    EXPECT_EQ(v, e);
    EXPECT_EQ(n, e < 3 ? e : e - 1);
    for (int k = 0; k < n; ++k)
      EXPECT_EQ(arr[k], e + 0.5 * k);
  }
  // the first cycle still holds the three original entries
  TTree* const first = dynamic_cast<TTree*>(f->Get("t;1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetEntries(), 3);
}


TEST(LeafListRoundTrip, MalformedLeafListIsRefused)
{
  KeepDirectory keep;
  TempFile path("bad");
  TFile f(path.c_str(), "recreate");
  TTree* const t = new TTree("t", "t");
  Int_t x = 0;
  // In turn: an unknown type letter, a count leaf that does not exist, a length of zero, a missing
  // name, and an extra character after the type.
  for (const char* list : { "x/Q", "x[m]/F", "x[0]/I", "/I", "x/II" })
    EXPECT_THROW(t->Branch("x", &x, list), rootio::RootIOException) << list;
  f.Close();
}


TEST(LeafListRoundTrip, TreeInASubdirectoryAppendsThere)
{
  TempFile path("subdir");
  Int_t v = 0;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    TDirectory* const sub = f.mkdir("events");
    ASSERT_TRUE(sub);
    // Makes the subdirectory current, so that the new tree attaches to it and not to the top of
    // the file.
    sub->cd();
    TTree* const t = new TTree("t", "in a subdirectory");
    t->Branch("v", &v, "v/I");
    for (v = 0; v < 2; ++v)
      t->Fill();
    t->Write();
    f.Close();
  }
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "update");
    TTree* const t = dynamic_cast<TTree*>(f.Get("events/t"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetDirectory(), f.GetDirectory("events"));
    t->SetBranchAddress("v", &v);
    v = 2;
    t->Fill();
    // There is no cd to "events" before this Write, yet the tree must go back there; the lookup of
    // a top-level "t" below must find nothing.
    t->Write();
    f.Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TTree* const t = f ? dynamic_cast<TTree*>(f->Get("events/t")) : nullptr;
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetEntries(), 3);
  EXPECT_FALSE(f->Get("t"));
  t->SetBranchAddress("v", &v);
  for (int e = 0; e < 3; ++e) {
    t->GetEntry(e);
    EXPECT_EQ(v, e);
  }
}


TEST(LeafListRoundTrip, PackedFloatLeaves)
{
  TempFile path("packed");
  Float16_t plain16 = 0;
  Float16_t ranged16 = 0;
  Double32_t plain32 = 0;
  Double32_t ranged32 = 0;
  const int n = 20;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    TTree* const t = new TTree("t", "packed floats");
    t->Branch("p16", &plain16, "p16/f");
    // The brackets give minimum, maximum and bits. The largest value written is 4.5 * 19 = 85.5,
    // inside the range.
    t->Branch("r16", &ranged16, "r16/f[0,100,16]");
    t->Branch("p32", &plain32, "p32/d");
    t->Branch("r32", &ranged32, "r32/d[-1,1,20]");
    for (int e = 0; e < n; ++e) {
      plain16 = 1.25f * e;
      ranged16 = 4.5f * e;
      plain32 = 0.1 * e;
      ranged32 = -1 + 0.1 * e;
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TTree* const t = f ? dynamic_cast<TTree*>(f->Get("t")) : nullptr;
  ASSERT_TRUE(t);
  t->SetBranchAddress("p16", &plain16);
  t->SetBranchAddress("r16", &ranged16);
  t->SetBranchAddress("p32", &plain32);
  t->SetBranchAddress("r32", &ranged32);
  for (int e = 0; e < n; ++e) {
    t->GetEntry(e);
    // a 12-bit mantissa keeps these exactly; the others to their resolution
    EXPECT_EQ(plain16, 1.25f * e);
    // One step of 16 bits over 0 to 100 is about 0.0015, which bounds the rounding error.
    EXPECT_NEAR(ranged16, 4.5f * e, 100.0 / 65536);
    // Without a range a Double32_t is stored as a float, so the value read back equals 0.1 * e
    // rounded to float, not the double itself.
    EXPECT_EQ(plain32, float(0.1 * e));
    // One step of 20 bits over a range of width 2, about 0.0000019.
    EXPECT_NEAR(ranged32, -1 + 0.1 * e, 2.0 / (1 << 20));
  }
}
