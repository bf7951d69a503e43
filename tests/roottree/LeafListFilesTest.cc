// Leaf-list trees written by ROOT 5 and 6 (and one other writer) read with
// the values their manifest and golden dumps state.

#include <common/SharedData.h>
#include <roottree/TreeDump.h>

#include <TBranch.h>
#include <TFile.h>
#include <TLeaf.h>
#include <TTree.h>

#include <RootIOException.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace treetest;

namespace {

  // Returns the file to its caller, who owns it; trees fetched from it belong to the file, so the
  // pointer must stay alive while they are used. gtest's ASSERT macros work in void functions
  // alone, so a failed open is recorded with EXPECT and the possibly null pointer is still
  // returned.
  std::unique_ptr<TFile>
  OpenShared(const std::string& name)
  {
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/" + name).c_str()));
    EXPECT_TRUE(f && f->IsOpen()) << name;
    return f;
  }

  // The name may hold a directory path such as "events/events". The cast gives null both when the
  // object is missing and when it is not a TTree, so callers assert the result before using it.
  TTree*
  GetTree(TFile& f, const char* name)
  {
    TTree* const t = dynamic_cast<TTree*>(f.Get(name));
    EXPECT_TRUE(t) << name;
    return t;
  }

  /// The entry lines of a golden dump (its key header lines dropped).
  std::vector<std::string>
  GoldenLines(const std::string& name)
  {
    // A golden file that cannot be opened yields no lines, and the size check in ExpectSameLines
    // then fails against a non-empty dump.
    std::ifstream in(testdata::SharedFile("rootfiles/expected/" + name));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] == '[')
        lines.push_back(line);
    return lines;
  }

  // Compares sizes first so that want[i] stays in range, then stops at the first differing line.
  // The ASSERTs return from this helper and not from the test, so a caller looping over files goes
  // on to the next one.
  void
  ExpectSameLines(const std::vector<std::string>& got, const std::vector<std::string>& want)
  {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], want[i]) << "line " << i;
  }

}


TEST(LeafListFiles, SimpleTreeValues)
{
  SKIP_WITHOUT_SHARED("rootfiles/simple.root");
  auto f = OpenShared("simple.root");
  TTree* const t = GetTree(*f, "tree");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->GetEntries(), 4);
  Int_t one = 0;
  Float_t two = 0;
  char three[16] = { 0 };
  ASSERT_EQ(t->SetBranchAddress("one", &one), 0);
  ASSERT_EQ(t->SetBranchAddress("two", &two), 0);
  // The capacity is passed along with the array: "quatro", the longest value, needs 7 of the 16
  // elements with its terminator.
  ASSERT_EQ(t->SetBranchArrayAddress("three", three, sizeof(three)), 0);
  // Float literals, because the comparison is exact: 1.1f widened to double differs from 1.1, so
  // an array of doubles would not match.
  const float twos[] = { 1.1f, 2.2f, 3.3f, 4.4f };
  const char* const threes[] = { "uno", "dos", "tres", "quatro" };
  for (Long64_t i = 0; i < 4; ++i) {
    EXPECT_GT(t->GetEntry(i), 0);
    EXPECT_EQ(one, i + 1);
    EXPECT_EQ(two, twos[i]);
    EXPECT_STREQ(three, threes[i]);
  }
  // Entry 4 is one past the last, and reading it must report 0 bytes.
  EXPECT_EQ(t->GetEntry(4), 0);
}


TEST(LeafListFiles, GoldenDumps)
{
  const struct { const char* fFile; const char* fGolden; } cases[] = {
    { "leaves.root", "groot__rcmd__testdata__leaves.root.txt" },
    { "small-flat-tree.root", "groot__rcmd__testdata__small-flat-tree.root.txt" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fFile);
    // GTEST_SKIP returns from the whole test body, so a missing file also ends the loop over the
    // remaining cases.
    if (!testdata::Exists(testdata::SharedFile(std::string("rootfiles/") + c.fFile)))
      GTEST_SKIP() << "shared data not found";
    auto f = OpenShared(c.fFile);
    TTree* const t = GetTree(*f, "tree");
    ASSERT_TRUE(t);
    ExpectSameLines(DumpLeafLists(*t), GoldenLines(c.fGolden));
  }
}


TEST(LeafListFiles, MultiLeafBranch)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-leaflist.root");
  auto f = OpenShared("uproot-leaflist.root");
  TTree* const t = GetTree(*f, "tree");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->GetEntries(), 5);
  TBranch* const b = t->GetBranch("leaflist");
  ASSERT_TRUE(b);
  ASSERT_EQ(b->GetListOfLeaves()->GetEntriesFast(), 3);
  // bound as ROOT lays the leaves out: x at 0, y at 8, z at 12, no padding
  char entry[13];
  // One address serves all three leaves, so the buffer must hold the full 8 + 4 + 1 = 13 bytes of
  // an entry.
  b->SetAddress(entry);
  // The fourth value really is 4.0, not the 4.4 that the sequence suggests.
  const double xs[] = { 1.1, 2.2, 3.3, 4.0, 5.5 };
  for (Long64_t i = 0; i < 5; ++i) {
    ASSERT_EQ(b->GetEntry(i), 13);
    double x;
    Int_t y;
    // The fields are copied out by byte offset; a struct of double, int and char would usually be
    // padded to 16 bytes, and the char buffer promises no alignment for a double.
    std::memcpy(&x, entry, 8);
    std::memcpy(&y, entry + 8, 4);
    EXPECT_EQ(x, xs[i]);
    EXPECT_EQ(y, i + 1);
    EXPECT_EQ(entry[12], char(97 + i));
    // The same leaf asked for as "branch.leaf" gives its character as a number, 97 ('a') for entry
    // 0 up to 101 ('e') for entry 4.
    EXPECT_EQ(t->GetLeaf("leaflist.z")->GetValue(), 97 + i);
  }
}


namespace {

  // Opens the file for the length of the call and returns copied text, so the result outlives the
  // tree. A missing file or tree gives an empty vector, which cannot match a non-empty reference.
  std::vector<std::string>
  DumpSample(const std::string& name)
  {
    auto f = OpenShared(name);
    if (!f)
      return std::vector<std::string>();
    TTree* const t = GetTree(*f, "sample");
    if (!t)
      return std::vector<std::string>();
    EXPECT_EQ(t->GetEntries(), 30);
    return DumpLeafLists(*t);
  }

}


TEST(LeafListFiles, AllCompressionsAndRoot5DecodeAlike)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-sample-6.20.04-uncompressed.root");
  const std::vector<std::string> reference = DumpSample("uproot-sample-6.20.04-uncompressed.root");
  // Without this check, an unreadable reference and an unreadable file under test would both give
  // empty dumps and compare equal.
  ASSERT_FALSE(reference.empty());
  // values the generator gives entry i
  auto f = OpenShared("uproot-sample-6.20.04-uncompressed.root");
  TTree* const t = GetTree(*f, "sample");
  ASSERT_TRUE(t);
  Int_t n = -1;
  Int_t i4 = 0;
  char str[32];
  t->SetBranchAddress("n", &n);
  t->SetBranchAddress("i4", &i4);
  t->SetBranchArrayAddress("str", str, sizeof(str));
  for (Long64_t i = 0; i < 30; ++i) {
    t->GetEntry(i);
    // n cycles through 0 to 4 and i4 runs from -15 to 14; entry 21, for example, has n = 1, i4 = 6
    // and the string "hey-21".
    EXPECT_EQ(n, i % 5);
    EXPECT_EQ(i4, i - 15);
    EXPECT_EQ(std::string(str), "hey-" + std::to_string(i));
  }
  // basket 3 of i4 sits at 35042 and holds the values 6 to 12 (entries 21 to 27)
  TBranch* const b = t->GetBranch("i4");
  // Five baskets are written, numbered 0 to 4, so slot 5 of the entry table marks the end.
  ASSERT_EQ(b->GetWriteBasket(), 5);
  EXPECT_EQ(b->GetBasketSeek()[3], 35042);
  EXPECT_EQ(b->GetBasketEntry()[3], 21);
  // Basket k covers the entries from slot k up to, but not including, slot k + 1: basket 3 has 21
  // to 27, and basket 4 has the last two, 28 and 29.
  EXPECT_EQ(b->GetBasketEntry()[4], 28);
  EXPECT_EQ(b->GetBasketEntry()[5], 30);

  for (const char* other : { "uproot-sample-6.20.04-zlib.root", "uproot-sample-6.20.04-lzma.root",
                             "uproot-sample-6.20.04-lz4.root", "uproot-sample-5.23.02-uncompressed.root" }) {
    SCOPED_TRACE(other);
    ExpectSameLines(DumpSample(other), reference);
  }
}


TEST(LeafListFiles, TreeInSubdirectoryOfRoot5File)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-issue64.root");
  auto f = OpenShared("uproot-issue64.root");
  TTree* const t = GetTree(*f, "events/events");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->GetEntries(), 500);
  TLeaf* const leaf = t->GetLeaf("e_pri");
  ASSERT_TRUE(leaf);
  for (Long64_t i = 0; i < 500; ++i) {
    // Reads the one branch that owns the leaf instead of the whole entry; with no address bound,
    // GetValue takes the number from the leaf's own storage.
    leaf->GetBranch()->GetEntry(i);
    ASSERT_EQ(leaf->GetValue(), 0.00698000006377697) << i;
  }
  // The loop has shown the leaf to be constant, so both extremes must be that same number.
  EXPECT_EQ(t->GetMaximum("e_pri"), 0.00698000006377697);
  EXPECT_EQ(t->GetMinimum("e_pri"), 0.00698000006377697);
}


TEST(LeafListFiles, EmptyTree)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-empty.root");
  auto f = OpenShared("uproot-empty.root");
  TTree* const t = GetTree(*f, "tree");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetEntries(), 0);
  for (const char* name : { "x", "y", "z" })
    EXPECT_TRUE(t->GetBranch(name)) << name;
  // With no entries, index 0 is already past the end.
  EXPECT_EQ(t->GetEntry(0), 0);
}


TEST(LeafListFiles, BasketsKeptInsideTheTreeByAnotherWriter)
{
  SKIP_WITHOUT_SHARED("rootfiles/g4-like.root");
  auto f = OpenShared("g4-like.root");
  TTree* const t = GetTree(*f, "mytree");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->GetEntries(), 5);
  const std::vector<std::string> want = {
    "[000][i32]: 1", "[000][f64]: 1",
    "[001][i32]: 2", "[001][f64]: 2",
    "[002][i32]: 3", "[002][f64]: 3",
    "[003][i32]: 4", "[003][f64]: 4",
    "[004][i32]: 5", "[004][f64]: 5",
  };
  // Lines of other leaves are dropped, so the comparison covers just these two, in the order the
  // dump gives them.
  std::vector<std::string> got;
  for (const std::string& line : DumpLeafLists(*t))
    if (line.find("[i32]") != std::string::npos || line.find("[f64]") != std::string::npos)
      got.push_back(line);
  ExpectSameLines(got, want);
  // a top-level std::vector<double> branch
  std::vector<double>* v = nullptr;
  // v starts null, so the branch has to make the vector; the test owns it and deletes it after the
  // last read.
  ASSERT_EQ(t->SetBranchAddress("slif64", &v), 0);
  ASSERT_TRUE(v);
  // Entry i holds i numbers counting up from i: entry 0 is empty and entry 3 is 3, 4, 5.
  const std::vector<std::vector<double>> slices = { {}, { 1 }, { 2, 3 }, { 3, 4, 5 }, { 4, 5, 6, 7 } };
  for (Long64_t i = 0; i < 5; ++i) {
    t->GetEntry(i);
    EXPECT_EQ(*v, slices[std::size_t(i)]) << i;
  }
  delete v;
}


TEST(LeafListFiles, NestedDirectories)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-nesteddirs.root");
  auto f = OpenShared("uproot-nesteddirs.root");
  // The three trees share the name "tree", so the directory part of the path must pick the right
  // one.
  for (const char* path : { "one/two/tree", "one/tree", "three/tree" }) {
    SCOPED_TRACE(path);
    TTree* const t = GetTree(*f, path);
    ASSERT_TRUE(t);
    EXPECT_GT(t->GetEntries(), 0);
    EXPECT_FALSE(DumpLeafLists(*t).empty());
  }
}


TEST(LeafListFiles, BoundArrayTooSmallIsAnErrorNotAnOverflow)
{
  SKIP_WITHOUT_SHARED("rootfiles/small-flat-tree.root");
  auto f = OpenShared("small-flat-tree.root");
  TTree* const t = GetTree(*f, "tree");
  ASSERT_TRUE(t);
  // entry i holds i % 10 elements in SliceInt32
  Int_t slice[3] = { 0, 0, 0 };
  t->SetBranchArrayAddress("SliceInt32", slice, 3);
  t->SetBranchAddress("N", nullptr);
  // Entry 3 has exactly three elements and just fills the array; entry 4 has one too many and must
  // throw.
  EXPECT_GT(t->GetEntry(3), 0);
  EXPECT_EQ(slice[2], 3);
  EXPECT_THROW(t->GetEntry(4), rootio::RootIOException);
  // unbound again, the leaf reads into its own storage
  t->ResetBranchAddresses();
  // The second argument asks for all branches. Entry 9 has nine elements, three times what the
  // earlier array could hold.
  EXPECT_GT(t->GetEntry(9, 1), 0);
  EXPECT_EQ(t->GetLeaf("SliceInt32")->GetNdata(), 9);
}
