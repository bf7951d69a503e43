// Object branches of registered classes, split and unsplit: written,
// read back into a record refilled entry after entry, appended in update
// mode.

#include <roottree/TreeTestScopes.h>
#include <roottree/TreeRecords.h>

#include <TBranchElement.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <RootIOException.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using treetest::Hit;
using treetest::Record;

namespace {

  using treetest::KeepDirectory;

  // The process id keeps test runs side by side apart; within one process the stem must be unique.
  // Nothing removes the file automatically, so each test does it at its end.
  std::string
  TempName(const std::string& stem)
  {
    return "/tmp/roottree-obj-" + std::to_string(getpid()) + "-" + stem + ".root";
  }

  // Shared by writer and checker. Odd entries have no part and follow one that has, so a part kept
  // from the previous entry is noticed.
  bool WithPart(const int e) { return e % 2 == 0; }

  // Writes the entries from up to, but not including, to. With "update" the file must already hold
  // the "records" tree, and split has no effect since the stored branches are used.
  void
  WriteRecords(const std::string& path, const Int_t split, const int from, const int to,
               const char* option = "recreate")
  {
    KeepDirectory keep;
    TFile f(path.c_str(), option);
    ASSERT_TRUE(f.IsOpen());
    // Left null so that the branch makes the object, on creation as well as when binding to an
    // existing tree; this function then owns it.
    Record* record = nullptr;
    TTree* tree = nullptr;
    if (std::string(option) == "update") {
      tree = dynamic_cast<TTree*>(f.Get("records"));
      ASSERT_TRUE(tree);
      tree->SetBranchAddress("rec", &record);
    } else {
      tree = new TTree("records", "record tree", 99);
      tree->Branch("rec", "treetest::Record", &record, 32000, split);
    }
    ASSERT_TRUE(record);  // the branch made the record for the null pointer
    for (int e = from; e < to; ++e) {
      // Refills the same record for each entry, so Make has to replace what the previous entry
      // left in it.
      record->Make(e, WithPart(e));
      tree->Fill();
    }
    tree->Write();
    f.Close();
    // Comes after Close, which deletes the tree, so no branch still refers to the record.
    delete record;
  }

  // Rebuilds entry e with Make and compares member by member. Pointers and counts are asserted
  // first, because the loops after them index by the expected size.
  void
  ExpectRecord(const Record& got, const int e)
  {
    Record want;
    want.Make(e, WithPart(e));
    EXPECT_EQ(got.fRun, want.fRun);
    EXPECT_EQ(got.fEnergy, want.fEnergy);
    EXPECT_STREQ(got.fName.Data(), want.fName.Data());
    EXPECT_EQ(got.fTag, want.fTag);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(got.fXYZ[k], want.fXYZ[k]);
    ASSERT_EQ(got.fN, want.fN);
    ASSERT_TRUE(got.fSamples);
    for (int k = 0; k < want.fN; ++k)
      EXPECT_EQ(got.fSamples[k], want.fSamples[k]);
    EXPECT_EQ(got.fCounts, want.fCounts);
    EXPECT_EQ(got.fGains, want.fGains);
    if (want.fPart) {
      ASSERT_TRUE(got.fPart);
      EXPECT_EQ(got.fPart->fSec, want.fPart->fSec);
      EXPECT_STREQ(got.fPart->fId.Data(), want.fPart->fId.Data());
      EXPECT_EQ(got.fPart->fTrace, want.fPart->fTrace);
    } else {
      EXPECT_FALSE(got.fPart) << "the part of the previous entry leaked into entry " << e;
    }
    ASSERT_TRUE(got.fHits);
    ASSERT_EQ(got.fHits->GetEntriesFast(), want.fHits->GetEntriesFast());
    for (Int_t k = 0; k < want.fHits->GetEntriesFast(); ++k) {
      // The cast gives null for a missing element or one of another class, so both fail at the
      // assert.
      const Hit* const h = dynamic_cast<const Hit*>(got.fHits->At(k));
      ASSERT_TRUE(h);
      EXPECT_EQ(h->fChannel, k);
      EXPECT_EQ(h->fCharge, 2.0 * k + e);
    }
    ASSERT_TRUE(got.fClones);
    // The clones number e + 1, so entry 0 has one; the map holds e, so entry 0 has none.
    ASSERT_EQ(got.fClones->GetEntriesFast(), e + 1);
    for (Int_t k = 0; k <= e; ++k) {
      const Hit* const h = dynamic_cast<const Hit*>(got.fClones->At(k));
      ASSERT_TRUE(h);
      EXPECT_EQ(h->fChannel, 10 + k);
      EXPECT_EQ(h->fCharge, 0.5 * k);
    }
    ASSERT_TRUE(got.fMap);
    EXPECT_EQ(got.fMap->GetSize(), e);
    for (int k = 0; k < e; ++k) {
      // Keys run from "hit-0" to "hit-" followed by e - 1; entry 3 has hit-0, hit-1 and hit-2.
      const Hit* const h = dynamic_cast<const Hit*>(got.fMap->GetValue(("hit-" + std::to_string(k)).c_str()));
      ASSERT_TRUE(h) << k;
      EXPECT_EQ(h->fChannel, k);
    }
  }

  void
  ExpectFile(const std::string& path, const int entries)
  {
    KeepDirectory keep;
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    TTree* const tree = dynamic_cast<TTree*>(f->Get("records"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->GetEntries(), entries);
    // One record serves the whole loop, so whatever an entry fails to reset shows up in the next.
    Record* record = nullptr;
    ASSERT_EQ(tree->SetBranchAddress("rec", &record), 0);
    ASSERT_TRUE(record);
    for (int e = 0; e < entries; ++e) {
      SCOPED_TRACE("entry " + std::to_string(e));
      ASSERT_GT(tree->GetEntry(e), 0);
      ExpectRecord(*record, e);
    }
    // going back reads the earlier entry again into the same record
    tree->GetEntry(0);
    ExpectRecord(*record, 0);
    delete record;
  }

}


TEST(ObjectBranch, SplitAndUnsplitRoundTrips)
{
  // Split 99 gives the members their own sub-branches; 0 streams the record as a whole into one
  // branch. Both must read back the same.
  for (const Int_t split : { 99, 0 }) {
    SCOPED_TRACE("split " + std::to_string(split));
    const std::string path = TempName("split" + std::to_string(split));
    WriteRecords(path, split, 0, 4);
    ExpectFile(path, 4);
    std::remove(path.c_str());
  }
}


TEST(ObjectBranch, SplitLayoutFollowsRoot)
{
  const std::string path = TempName("layout");
  WriteRecords(path, 99, 0, 2);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TTree* const tree = f ? dynamic_cast<TTree*>(f->Get("records")) : nullptr;
  ASSERT_TRUE(tree);
  TBranchElement* const top = dynamic_cast<TBranchElement*>(tree->GetBranch("rec"));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetID(), -2);
  EXPECT_EQ(top->GetWriteBasket(), 0);  // the top of a split object holds no data
  EXPECT_STREQ(top->GetClassName(), "treetest::Record");
  // the TObject base and one sub-branch per member, pointers unsplit
  const char* const names[] = { "TObject", "fRun", "fEnergy", "fName", "fTag", "fXYZ[3]", "fN", "fSamples",
                                "fCounts", "fGains", "fPart", "fHits", "fClones", "fMap" };
  TObjArray& subs = *top->GetListOfBranches();
  ASSERT_EQ(subs.GetEntriesFast(), Int_t(sizeof(names) / sizeof(names[0])));
  for (Int_t i = 0; i < subs.GetEntriesFast(); ++i) {
    TBranchElement* const b = static_cast<TBranchElement*>(subs.At(i));
    EXPECT_STREQ(b->GetName(), names[i]);
    // The ID is the member's position in the class, so it must match the sub-branch's index in
    // this list.
    EXPECT_EQ(b->GetID(), i);
  }
  TBranchElement* const base = static_cast<TBranchElement*>(subs.At(0));
  // The TObject base is a branch of its own, with its two members as sub-branches below it.
  EXPECT_EQ(base->GetType(), 1);
  ASSERT_EQ(base->GetListOfBranches()->GetEntriesFast(), 2);
  EXPECT_STREQ(base->GetListOfBranches()->At(0)->GetName(), "fUniqueID");
  EXPECT_STREQ(base->GetListOfBranches()->At(1)->GetName(), "fBits");
  TBranchElement* const samples = dynamic_cast<TBranchElement*>(tree->GetBranch("fSamples"));
  ASSERT_TRUE(samples);
  EXPECT_STREQ(samples->GetTitle(), "fSamples[fN]");
  EXPECT_EQ(samples->GetStreamerType(), 48);  // kOffsetP + kDouble
  TBranchElement* const count = dynamic_cast<TBranchElement*>(tree->GetBranch("fN"));
  ASSERT_TRUE(count);
  EXPECT_EQ(count->GetEntryOffsetLen(), 0);   // fixed-size basic member
  EXPECT_EQ(count->GetStreamerType(), 6);      // kCounter
  // The larger fN of the two entries written above; a reader can size the fSamples buffer from it.
  EXPECT_EQ(count->GetMaximum(), 2);
  EXPECT_EQ(samples->GetBranchCount(), count);
  // The length of fSamples varies, so its baskets need entry offsets, unlike those of fN.
  EXPECT_GT(samples->GetEntryOffsetLen(), 0);
  std::remove(path.c_str());
}


TEST(ObjectBranch, UpdateModeAppends)
{
  for (const Int_t split : { 99, 0 }) {
    SCOPED_TRACE("split " + std::to_string(split));
    const std::string path = TempName("append" + std::to_string(split));
    WriteRecords(path, split, 0, 3);
    // Continues at entry 3, where the first call stopped, so ExpectFile can check 0 to 4 as one
    // sequence across both writes.
    WriteRecords(path, split, 3, 5, "update");
    ExpectFile(path, 5);
    std::remove(path.c_str());
  }
}


TEST(ObjectBranch, UnregisteredClassIsRefused)
{
  KeepDirectory keep;
  const std::string path = TempName("unregistered");
  TFile f(path.c_str(), "recreate");
  TTree* const tree = new TTree("t", "t");
  void* p = nullptr;
  // The class name has to be refused when the branch is made, before anything is filled through
  // the untyped pointer.
  EXPECT_THROW(tree->Branch("x", "NoSuchClass", &p), rootio::RootIOException);
  f.Close();
  std::remove(path.c_str());
}
