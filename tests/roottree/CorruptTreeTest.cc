// Damaged tree files: every entry is either read or refused with
// rootio::RootIOException; nothing crashes, hangs or overflows (the
// sanitizer build checks the last two).

#include <common/SharedData.h>
#include <roottree/TreeTestScopes.h>
#include <roottree/TreeRecords.h>

#include <TBranch.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <RootIOException.h>
#include <RootMessages.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

  using treetest::KeepDirectory;
  using treetest::QuietMessages;

  std::string
  TempName(const std::string& stem)
  {
    return "/tmp/roottree-bad-" + std::to_string(getpid()) + "-" + stem + ".root";
  }

  std::vector<char>
  ReadAll(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void
  WriteAll(const std::string& path, const std::vector<char>& bytes, const std::size_t n)
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(n));
  }

  /// A small file with a leaf-list tree (counted arrays, strings) and a
  /// split record tree, compressed or not.
  void
  WriteSample(const std::string& path, const Int_t compress)
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate", "", compress);
    TTree* const flat = new TTree("flat", "flat");
    Int_t n = 0;
    Float_t a[8];
    char text[16];
    flat->Branch("n", &n, "n/I", 64);
    flat->Branch("a", a, "a[n]/F", 64);
    flat->Branch("text", text, "text/C", 64);
    TTree* const records = new TTree("records", "records");
    treetest::Record* r = nullptr;
    records->Branch("rec", "treetest::Record", &r, 32000, 99);
    for (int e = 0; e < 12; ++e) {
      n = e % 8;
      for (int k = 0; k < n; ++k)
        a[k] = float(k * e);
      std::snprintf(text, sizeof(text), "t%d", e);
      flat->Fill();
      r->Make(e % 4, e % 2 == 0);
      records->Fill();
    }
    flat->Write();
    records->Write();
    f.Close();
    delete r;
  }

  /// Opens `path` and reads every entry of both trees; counts refusals.
  void
  ReadBoth(const std::string& path, int& refused)
  {
    try {
      std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
      if (!f || !f->IsOpen()) {
        ++refused;
        return;
      }
      for (const char* name : { "flat", "records" }) {
        std::unique_ptr<TObject> obj(f->Get(name));
        TTree* const t = dynamic_cast<TTree*>(obj.get());
        if (!t)
          continue;
        Int_t n = 0;
        Float_t a[8];
        char text[16];
        treetest::Record* r = nullptr;
        if (std::string(name) == "flat") {
          t->SetBranchAddress("n", &n);
          t->SetBranchArrayAddress("a", a, 8);
          t->SetBranchArrayAddress("text", text, sizeof(text));
        } else {
          t->SetBranchAddress("rec", &r);
        }
        std::unique_ptr<treetest::Record> owner(r);
        for (Long64_t e = 0; e < t->GetEntries() && e < 100; ++e)
          t->GetEntry(e);
      }
    } catch (const rootio::RootIOException&) {
      ++refused;
    }
  }

}


TEST(CorruptTree, EveryDamagedByteReadsOrIsRefused)
{
  QuietMessages quiet;
  for (const Int_t compress : { 0, 1 }) {
    SCOPED_TRACE("compression " + std::to_string(compress));
    const std::string good = TempName("good" + std::to_string(compress));
    const std::string bad = TempName("bad" + std::to_string(compress));
    WriteSample(good, compress);
    const std::vector<char> bytes = ReadAll(good);
    ASSERT_GT(bytes.size(), 1000u);
    int refused = 0;
    ReadBoth(good, refused);
    ASSERT_EQ(refused, 0);
    for (std::size_t pos = 100; pos < bytes.size(); pos += 13) {
      std::vector<char> damaged = bytes;
      damaged[pos] = char(damaged[pos] ^ 0xA5);
      WriteAll(bad, damaged, damaged.size());
      ReadBoth(bad, refused);
    }
    EXPECT_GT(refused, 0);
    std::remove(good.c_str());
    std::remove(bad.c_str());
  }
}


TEST(CorruptTree, TruncatedFileIsRefused)
{
  QuietMessages quiet;
  const std::string good = TempName("whole");
  const std::string bad = TempName("cut");
  WriteSample(good, 1);
  const std::vector<char> bytes = ReadAll(good);
  int refused = 0;
  for (std::size_t keep = bytes.size() - 1; keep > 200; keep -= 211) {
    WriteAll(bad, bytes, keep);
    ReadBoth(bad, refused);
  }
  EXPECT_GT(refused, 0);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}


// Copies of a real file with a byte or two changed inside its tree record
// (the folder's MANIFEST says where): each once crashed the reader by
// deleting an object twice or one still in use. Each is refused now.
TEST(CorruptTree, DamagedRealFilesAreRefused)
{
  SKIP_WITHOUT_SHARED("rootfiles/damaged/MANIFEST.txt");
  QuietMessages quiet;
  for (const char* name : { "damaged-1.root", "damaged-2.root", "damaged-3.root" }) {
    SCOPED_TRACE(name);
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(std::string("rootfiles/damaged/") + name).c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    EXPECT_THROW(std::unique_ptr<TObject>(f->Get("sample")), rootio::RootIOException);
  }
}


// A slot that owns its object but refers to one stored before it would make
// a second owner, or make an object own itself or its owner: the tree,
// deleted by its own branch while it is read.
TEST(CorruptTree, OwningSlotReferringToAnotherObjectIsRefused)
{
  struct Case {
    const char* fName;
    TObjArray* (*fList)(TTree&);
    TObject* (*fTarget)(TTree&);
  };
  const Case cases[] = {
    { "basket slot naming the tree",
      [](TTree& t) { return static_cast<TBranch*>(t.GetListOfBranches()->At(0))->GetListOfBaskets(); },
      [](TTree& t) { return static_cast<TObject*>(&t); } },
    { "basket slot naming its own branch",
      [](TTree& t) { return static_cast<TBranch*>(t.GetListOfBranches()->At(0))->GetListOfBaskets(); },
      [](TTree& t) { return t.GetListOfBranches()->At(0); } },
    { "leaf slot naming another branch's leaf",
      [](TTree& t) { return static_cast<TBranch*>(t.GetListOfBranches()->At(1))->GetListOfLeaves(); },
      [](TTree& t) { return static_cast<TBranch*>(t.GetListOfBranches()->At(0))->GetListOfLeaves()->At(0); } },
  };
  QuietMessages quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const std::string name = TempName("refers");
    {
      KeepDirectory keep;
      TFile f(name.c_str(), "recreate");
      TTree* const t = new TTree("t", "t");
      Int_t a = 0;
      Int_t b = 0;
      t->Branch("a", &a, "a/I");
      t->Branch("b", &b, "b/I");
      for (a = 0; a < 5; ++a)
        t->Fill();
      // Written as the tree's own Write does, but with the baskets flushed
      // before the slot is filled in.
      t->FlushBaskets();
      TObjArray* const list = c.fList(*t);
      list->Add(c.fTarget(*t));
      f.WriteTObject(t);
      list->RemoveAt(list->GetLast());
      f.Close();
    }
    TFile f(name.c_str());
    try {
      std::unique_ptr<TObject> obj(f.Get("t"));
      ADD_FAILURE() << "read";
    } catch (const rootio::RootIOException& e) {
      EXPECT_NE(std::string(e.what()).find("stored twice"), std::string::npos) << e.what();
    }
    std::remove(name.c_str());
  }
}
