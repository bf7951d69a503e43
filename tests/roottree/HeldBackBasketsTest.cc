// A file holds baskets back in memory and writes them together: whatever
// else is written or read meanwhile (objects, baskets larger than what is
// held back, baskets placed in the gaps of a file updated, entries read back
// before the file is closed), every entry and object reads back as written.

#include <common/ScratchDir.h>
#include <roottree/TreeTestScopes.h>

#include <TBranch.h>
#include <TFile.h>
#include <TKey.h>
#include <TObjString.h>
#include <TTree.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using treetest::KeepDirectory;

namespace {

  /// Values that do not compress, so that baskets keep their size.
  double
  Value(const int e, const int k)
  {
    std::uint64_t z = std::uint64_t(e) * 1000003u + std::uint64_t(k) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return double(z ^ (z >> 31)) / 18446744073709551616.0;
  }

  /// An object of some kilobytes written between baskets.
  TObjString
  Note(const int e, const std::size_t size)
  {
    std::string s = "after entry " + std::to_string(e) + ":";
    while (s.size() < size)
      s += char('a' + int(Value(e, int(s.size())) * 26));
    return TObjString(s.c_str());
  }

  /// One entry: n values, from half the room to all of it.
  struct Row {
    Int_t fN = 0;
    std::vector<Double_t> fValues;

    explicit Row(const int maxValues) : fValues(std::size_t(maxValues)) { }

    void
    Make(const int e)
    {
      const int room = int(fValues.size());
      fN = room - e % (room / 2);
      for (int k = 0; k < fN; ++k)
        fValues[std::size_t(k)] = Value(e, k);
    }

    void
    Bind(TTree& tree)
    {
      tree.SetBranchAddress("n", &fN);
      tree.SetBranchArrayAddress("v", fValues.data(), Long64_t(fValues.size()));
    }
  };

  /// Entries [from, to) of the tree hold what Row::Make put there.
  void
  ExpectEntries(TTree& tree, Row& row, const Long64_t from, const Long64_t to)
  {
    for (Long64_t e = from; e < to; ++e) {
      SCOPED_TRACE("entry " + std::to_string(e));
      ASSERT_GT(tree.GetEntry(e), 0);
      Row want(int(row.fValues.size()));
      want.Make(int(e));
      ASSERT_EQ(row.fN, want.fN);
      for (int k = 0; k < want.fN; ++k)
        ASSERT_EQ(row.fValues[std::size_t(k)], want.fValues[std::size_t(k)]);
    }
  }

  struct Case {
    const char* fName;
    int fMaxValues;
    Int_t fBasketSize;
    int fEntries;
    int fNoteEvery;       ///< an object written (and entries read back) every so many entries
    std::size_t fNoteSize;
  };

  /// Fills entries [from, to); every c.fNoteEvery entries writes a note
  /// object (with `option`), writes the baskets being filled and reads
  /// back the first entry and those since the last note.
  void
  Fill(TFile& f, TTree& tree, Row& row, const Case& c, const int from, const int to, const char* const option)
  {
    for (int e = from; e < to; ++e) {
      row.Make(e);
      tree.Fill();
      if ((e + 1) % c.fNoteEvery)
        continue;
      const int note = e / c.fNoteEvery % 4;
      const TObjString s = Note(e, option[0] ? c.fNoteSize / 4 : c.fNoteSize);
      f.WriteTObject(&s, ("note" + std::to_string(note)).c_str(), option);
      tree.FlushBaskets();
      Row back(c.fMaxValues);
      back.Bind(tree);
      ExpectEntries(tree, back, 0, 1);
      ExpectEntries(tree, back, e + 1 - c.fNoteEvery, e + 1);
      row.Bind(tree);
    }
  }

  void
  ExpectNotes(TFile& f, const Case& c, const int entries, const bool updated)
  {
    for (int note = 0; note < 4; ++note) {
      // the last entry after which this note was written
      int last = -1;
      for (int e = 0; e < entries; ++e)
        if ((e + 1) % c.fNoteEvery == 0 && e / c.fNoteEvery % 4 == note)
          last = e;
      ASSERT_GE(last, 0);
      std::unique_ptr<TObjString> s(dynamic_cast<TObjString*>(f.Get(("note" + std::to_string(note)).c_str())));
      ASSERT_TRUE(s);
      EXPECT_EQ(s->GetString(), Note(last, updated ? c.fNoteSize / 4 : c.fNoteSize).GetString());
    }
  }

}


TEST(HeldBackBaskets, EntriesAndObjectsReadBackWhateverCameBetween)
{
  const Case cases[] = {
    // many small baskets: several megabytes held back and written in turns
    { "small baskets", 40, 4000, 20000, 700, 40000 },
    // baskets larger than what is held back, between small objects
    { "large baskets", 60000, 2000000, 60, 7, 3000 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const testdata::ScratchDir dir;
    ASSERT_FALSE(dir.GetPath().empty());
    const std::string path = dir.File("held-back.root");
    const int firstPass = c.fEntries / 2;
    {
      KeepDirectory keep;
      TFile f(path.c_str(), "recreate");
      Row row(c.fMaxValues);
      TTree* const tree = new TTree("t", "held back");
      tree->Branch("n", &row.fN, "n/I", c.fBasketSize);
      tree->Branch("v", row.fValues.data(), "v[n]/D", c.fBasketSize);
      Fill(f, *tree, row, c, 0, firstPass, "");
      tree->Write();
      f.Close();
    }
    {
      // Appended with the notes overwritten by shorter ones: baskets go
      // into the gaps they leave, before the end of the file.
      KeepDirectory keep;
      TFile f(path.c_str(), "update");
      ASSERT_TRUE(f.IsOpen());
      const Long64_t oldEnd = f.GetEND();
      TTree* const tree = dynamic_cast<TTree*>(f.Get("t"));
      ASSERT_TRUE(tree);
      Row row(c.fMaxValues);
      row.Bind(*tree);
      const TBranch* const v = tree->GetBranch("v");
      const Int_t firstNew = v->GetWriteBasket();
      Fill(f, *tree, row, c, firstPass, c.fEntries, "overwrite");
      tree->Write();
      bool inGap = false;
      for (Int_t i = firstNew; i < v->GetWriteBasket(); ++i)
        inGap = inGap || v->GetBasketSeek()[i] < oldEnd;
      EXPECT_EQ(inGap, c.fNoteSize > std::size_t(c.fBasketSize)) << "baskets placed in gaps";
      f.Close();
    }
    KeepDirectory keep;
    TFile f(path.c_str());
    ASSERT_TRUE(f.IsOpen());
    EXPECT_FALSE(f.IsRecovered());
    TTree* const tree = dynamic_cast<TTree*>(f.Get("t"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->GetEntries(), c.fEntries);
    Row row(c.fMaxValues);
    row.Bind(*tree);
    ExpectEntries(*tree, row, 0, c.fEntries);
    ExpectNotes(f, c, c.fEntries, true);
  }
}
