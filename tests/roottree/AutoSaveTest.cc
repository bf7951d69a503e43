// Trees that save themselves while they fill, and files whose writer was
// killed: a writer killed (in a child process) after entries over several
// saving intervals leaves a file that opens with a recovery warning and
// holds every entry up to the last save, and that can be written on.

#include <common/KilledChild.h>
#include <common/RootWarnings.h>
#include <roottree/TreeRecords.h>
#include <roottree/TreeTestScopes.h>

#include <TBranch.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>
#include <TTree.h>

#include <RootIOException.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using treetest::Hit;

namespace {

  std::string
  TempName(const std::string& stem)
  {
    return "/tmp/roottree-autosave-" + std::to_string(getpid()) + "-" + stem + ".root";
  }

  Long64_t
  FileSize(const std::string& path)
  {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? Long64_t(st.st_size) : -1;
  }

  using treetest::KeepDirectory;

  /// The memory one entry of the test tree is filled from and read into.
  struct Entry {
    Int_t fIndex = 0;
    Double_t fValue = 0;
    Int_t fN = 0;
    Float_t fArray[8] = { 0 };
    Hit* fHit = nullptr;

    void
    Make(const int e)
    {
      fIndex = e;
      fValue = 0.25 * e - 7;
      fN = e % 8;
      for (int k = 0; k < fN; ++k)
        fArray[k] = float(e * 10 + k);
      fHit->fChannel = 3 * e;
      fHit->fCharge = 1.5 * e;
    }

    void
    Expect(const int e)
      const
    {
      Entry want;
      Hit hit;
      want.fHit = &hit;
      want.Make(e);
      EXPECT_EQ(fIndex, want.fIndex);
      EXPECT_EQ(fValue, want.fValue);
      ASSERT_EQ(fN, want.fN);
      for (int k = 0; k < fN; ++k)
        EXPECT_EQ(fArray[k], want.fArray[k]);
      ASSERT_TRUE(fHit);
      EXPECT_EQ(fHit->fChannel, hit.fChannel);
      EXPECT_EQ(fHit->fCharge, hit.fCharge);
    }
  };

  TTree*
  MakeTree(Entry& entry)
  {
    TTree* const tree = new TTree("t", "saved as it fills");
    tree->Branch("index", &entry.fIndex, "index/I", 4000);
    tree->Branch("value", &entry.fValue, "value/D", 4000);
    tree->Branch("n", &entry.fN, "n/I", 4000);
    tree->Branch("array", entry.fArray, "array[n]/F", 4000);
    tree->Branch("hit", "treetest::Hit", &entry.fHit, 4000, 99);
    return tree;
  }

  void
  Bind(TTree& tree, Entry& entry)
  {
    tree.SetBranchAddress("index", &entry.fIndex);
    tree.SetBranchAddress("value", &entry.fValue);
    tree.SetBranchAddress("n", &entry.fN);
    tree.SetBranchArrayAddress("array", entry.fArray, 8);
    tree.SetBranchAddress("hit", &entry.fHit);
  }

  /// Fills entries [from, to) into `tree`; returns the entries of its last
  /// save (the cycle of its key grows at each).
  Long64_t
  FillCountingSaves(TFile& file, TTree& tree, Entry& entry, const int from, const int to)
  {
    Long64_t saved = -1;
    Short_t cycle = file.GetKey("t") ? file.GetKey("t")->GetCycle() : 0;
    for (int e = from; e < to; ++e) {
      entry.Make(e);
      tree.Fill();
      const TKey* const key = file.GetKey("t");
      if (key && key->GetCycle() != cycle) {
        cycle = key->GetCycle();
        saved = tree.GetEntries();
      }
    }
    return saved;
  }

  /// Writes a closed file whose tree holds entries [0, entries), saved
  /// every `autoSave` (ROOT's default when 0).
  void
  WriteClosed(const std::string& path, const int entries, const Long64_t autoSave = 0)
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    Entry entry;
    TTree* const tree = MakeTree(entry);
    if (autoSave)
      tree->SetAutoSave(autoSave);
    FillCountingSaves(f, *tree, entry, 0, entries);
    tree->Write();
    f.Close();
    delete entry.fHit;
  }

  /// Appends entries [from, to) to the file's tree in a child that is
  /// killed at the end, the tree saved every `autoSave` (never when 0);
  /// returns the entries of the last save, -1 for none.
  Long64_t
  AppendAndDie(const std::string& path, const int from, const int to, const Long64_t autoSave)
  {
    return testutil::InKilledChild([&]() {
      TFile* const f = new TFile(path.c_str(), "update");
      TTree* const tree = dynamic_cast<TTree*>(f->Get("t"));
      if (!tree)
        return Long64_t(-2);
      Entry entry;
      Bind(*tree, entry);
      tree->SetAutoSave(autoSave);
      return FillCountingSaves(*f, *tree, entry, from, to);
    });
  }

  /// Opens the file (recovered or not, as `recovered` says), checks that
  /// its tree holds entries [0, entries) and, when `more` > 0, appends
  /// entries up to `more` and closes it.
  void
  ExpectAndAppend(const std::string& path, const bool recovered, const Long64_t entries, const int more = 0)
  {
    KeepDirectory keep;
    testutil::RootWarnings warnings;
    TFile f(path.c_str(), more > 0 ? "update" : "read");
    ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
    EXPECT_EQ(f.IsRecovered(), recovered);
    EXPECT_EQ(warnings.GetCount(), recovered ? 1 : 0);
    TTree* const tree = dynamic_cast<TTree*>(f.Get("t"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->GetEntries(), entries);
    Entry entry;
    Bind(*tree, entry);
    for (Long64_t e = 0; e < entries; ++e) {
      SCOPED_TRACE("entry " + std::to_string(e));
      ASSERT_GT(tree->GetEntry(e), 0);
      entry.Expect(int(e));
    }
    if (more > 0) {
      for (int e = int(entries); e < more; ++e) {
        entry.Make(e);
        tree->Fill();
      }
      tree->Write();
      f.Close();
    }
    delete entry.fHit;
  }

}


TEST(AutoSave, KilledWriterLeavesEveryEntryUpToTheLastSave)
{
  struct Case {
    const char* fName;
    Long64_t fAutoSave;
    int fEntries;
  };
  // Several saving intervals, the kill in the middle of one.
  const Case cases[] = {
    { "every 100 entries", 100, 350 },
    { "every 30 kB written", -30000, 3000 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const std::string path = TempName("killed");
    const Long64_t saved = testutil::InKilledChild([&]() {
      TFile* const f = new TFile(path.c_str(), "recreate");
      Entry entry;
      TTree* const tree = MakeTree(entry);
      tree->SetAutoSave(c.fAutoSave);
      return FillCountingSaves(*f, *tree, entry, 0, c.fEntries);
    });
    ASSERT_GT(saved, 0);
    if (c.fAutoSave > 0)
      EXPECT_EQ(saved, c.fEntries / c.fAutoSave * c.fAutoSave);
    else
      EXPECT_LT(saved, c.fEntries);
    ExpectAndAppend(path, true, saved);
    // A recovered file is written on and closed as any other.
    ExpectAndAppend(path, true, saved, int(saved) + 40);
    ExpectAndAppend(path, false, saved + 40);
    std::remove(path.c_str());
  }
}


TEST(AutoSave, KilledAppendLeavesAFileThatCanBeAppendedAgain)
{
  const std::string path = TempName("append");
  WriteClosed(path, 50);
  // Saves at 100 and 200 entries (counted from the file's first entry).
  EXPECT_EQ(AppendAndDie(path, 50, 280, 100), 200);
  ExpectAndAppend(path, true, 200);
  ExpectAndAppend(path, true, 200, 230);
  ExpectAndAppend(path, false, 230);
  // The same once more, now without any save after the old entries.
  EXPECT_EQ(AppendAndDie(path, 230, 300, 0), -1);
  ExpectAndAppend(path, true, 230, 260);
  ExpectAndAppend(path, false, 260);
  std::remove(path.c_str());
}


TEST(AutoSave, SavedTreeKeepsFillingAndClosesWithTheBackupCycle)
{
  const std::string path = TempName("cycles");
  {
    Entry entry;
    EXPECT_EQ(std::unique_ptr<TTree>(MakeTree(entry))->GetAutoSave(), -300000000);
    delete entry.fHit;
  }
  WriteClosed(path, 200, 64);
  ExpectAndAppend(path, false, 200);
  // As in ROOT: the final cycle and the last saved one before it.
  TFile f(path.c_str());
  ASSERT_EQ(f.GetNkeys(), 2);
  EXPECT_EQ(f.GetKey("t")->GetCycle(), 4);
  ASSERT_TRUE(f.GetKey("t", 3));
  std::unique_ptr<TTree> backup(dynamic_cast<TTree*>(f.Get("t;3")));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->GetEntries(), 192);
  std::remove(path.c_str());
}


TEST(AutoSave, WriterKilledBeforeAnySaveLeavesAZombie)
{
  const std::string path = TempName("unsaved");
  const Long64_t saved = testutil::InKilledChild([&]() {
    TFile* const f = new TFile(path.c_str(), "recreate");
    Entry entry;
    TTree* const tree = MakeTree(entry);
    // Filled until baskets are on disk: the file holds them back a while.
    const Long64_t firstRecords = FileSize(path);
    Long64_t lastSave = -1;
    for (int e = 0; FileSize(path) == firstRecords && e < 10000000; e += 2000)
      lastSave = std::max(lastSave, FillCountingSaves(*f, *tree, entry, e, e + 2000));
    return FileSize(path) > firstRecords ? lastSave : Long64_t(-6);
  });
  // baskets on disk, and no save
  ASSERT_EQ(saved, -1);
  KeepDirectory keep;
  testutil::RootWarnings quiet;
  TFile f(path.c_str());
  EXPECT_TRUE(f.IsZombie());
  EXPECT_NE(f.GetErrorMessage().find("no keys could be recovered"), std::string::npos) << f.GetErrorMessage();
  std::remove(path.c_str());
}
