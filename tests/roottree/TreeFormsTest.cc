// The tree forms of ROOT 5 and 6 in ../shared/rootfiles/forms: baskets kept
// inside the tree record, split TClonesArray and std::vector of objects,
// several clusters and baskets whose entry offsets the reader rebuilds.
// Leaves against the values of the MANIFEST (an independent reader's),
// records of registered classes against the leaves, appending in update
// mode after baskets kept in the tree record, and damaged copies.

#include <common/SharedData.h>
#include <root/TestFiles.h>
#include <roottree/TreeTestScopes.h>
#include <roottree/FileSurgery.h>

#include <TBasket.h>
#include <TBranch.h>
#include <TBranchElement.h>
#include <TClass.h>
#include <TClonesArray.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TLeaf.h>
#include <TObjArray.h>
#include <TTree.h>

#include <MemberTypes.h>
#include <RootIOException.h>
#include <RootMessages.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// Classes of the files (no namespace: the files name them so), with a
// part of the members the files store: the others are skipped.
class TVector3 : public TObject {
public:
  Double_t fX = 0;
  Double_t fY = 0;
  Double_t fZ = 0;
  ClassDefOverride(TVector3, 3)
};

class TVector2 : public TObject {
public:
  Double_t fX = 0;
  Double_t fY = 0;
  ClassDefOverride(TVector2, 3)
};

class JPetGeantScinHits : public TObject {
public:
  Int_t fEvtID = 0;
  Int_t fScinID = 0;
  Int_t fTrackID = 0;
  Float_t fEneDep = 0;
  Float_t fTime = 0;
  TVector3 fPosition;
  ClassDefOverride(JPetGeantScinHits, 2)
};

class JPetGeantEventPack : public TObject {
public:
  JPetGeantEventPack() = default;
  JPetGeantEventPack(const JPetGeantEventPack&) = delete;
  JPetGeantEventPack& operator=(const JPetGeantEventPack&) = delete;
  ~JPetGeantEventPack() override { delete fMCHits; }
  TClonesArray* fMCHits = nullptr;
  UInt_t fEvtIndex = 0;
  UInt_t fHitIndex = 0;
  ClassDefOverride(JPetGeantEventPack, 2)
};

struct A {
  virtual ~A() = default;
  Float_t start_ns = 0;
  Float_t end_ns = 0;
  ClassDef(A, 1)
};

struct B {
  virtual ~B() = default;
  Float_t driftTime = 0;
  TVector2 xyPosition;
  ClassDef(B, 1)
};

class MyEvent : public TObject {
public:
  UInt_t eventID = 0;
  std::vector<A> ayes;
  std::vector<B> bees;
  ClassDefOverride(MyEvent, 2)
};

ClassImp(TVector3)
ClassDictionary(TVector3)
{
  BaseClass(TObject);
  DataMember(fX, ""); DataMember(fY, ""); DataMember(fZ, "");
}

ClassImp(TVector2)
ClassDictionary(TVector2)
{
  BaseClass(TObject);
  DataMember(fX, ""); DataMember(fY, "");
}

ClassImp(JPetGeantScinHits)
ClassDictionary(JPetGeantScinHits)
{
  BaseClass(TObject);
  DataMember(fEvtID, ""); DataMember(fScinID, ""); DataMember(fTrackID, "");
  DataMember(fEneDep, ""); DataMember(fTime, ""); DataMember(fPosition, "");
}

ClassImp(JPetGeantEventPack)
ClassDictionary(JPetGeantEventPack)
{
  BaseClass(TObject);
  DataMember(fMCHits, "");
  DataMember(fEvtIndex, "");
  DataMember(fHitIndex, "");
}

ClassImp(A)
ClassDictionary(A)
{
  DataMember(start_ns, ""); DataMember(end_ns, "");
}

ClassImp(B)
ClassDictionary(B)
{
  DataMember(driftTime, ""); DataMember(xyPosition, "");
}

ClassImp(MyEvent)
ClassDictionary(MyEvent)
{
  BaseClass(TObject);
  DataMember(eventID, ""); DataMember(ayes, ""); DataMember(bees, "");
}


namespace {

  using treetest::KeepDirectory;
  using treetest::QuietMessages;

  const double kNone = std::numeric_limits<double>::quiet_NaN();

  std::string
  FormsFile(const std::string& name)
  {
    return testdata::SharedFile("rootfiles/forms/" + name);
  }

  /// A tree of a file, in a file of its own: a second one reads the same
  /// tree apart (one into records, one into leaves).
  struct OpenTree {
    OpenTree(const std::string& path, const char* const name) :
      fFile(TFile::Open(path.c_str())),
      fObject(fFile && fFile->IsOpen() ? fFile->Get(name) : nullptr),
      fTree(dynamic_cast<TTree*>(fObject.get()))
    { }
    std::unique_ptr<TFile> fFile;
    std::unique_ptr<TObject> fObject;
    TTree* fTree;
  };

  /// The values of every leaf of a tree, entry by entry (all branches
  /// read, no record bound).
  typedef std::vector<std::vector<std::vector<double>>> LeafValues;  // [entry][leaf][element]

  LeafValues
  ReadLeaves(TTree& t)
  {
    LeafValues values(std::size_t(t.GetEntries()));
    TObjArray& leaves = *t.GetListOfLeaves();
    for (Long64_t e = 0; e < t.GetEntries(); ++e) {
      t.GetEntry(e, 1);
      for (Int_t l = 0; l < leaves.GetEntriesFast(); ++l) {
        const TLeaf& leaf = *static_cast<TLeaf*>(leaves.At(l));
        std::vector<double> v;
        for (Int_t i = 0; i < leaf.GetNdata(); ++i)
          v.push_back(leaf.GetValue(i));
        values[std::size_t(e)].push_back(v);
      }
    }
    return values;
  }

  /// What the MANIFEST gives for one leaf: the number of values over all
  /// entries, their sum, the first and last value, and the values of one
  /// entry (NaN and -1 where it gives none).
  struct LeafFacts {
    const char* fFile;
    const char* fTree;
    const char* fLeaf;
    Long64_t fValues;
    double fSum;
    double fFirst;
    double fLast;
    Long64_t fEntry;
    std::vector<double> fEntryValues;
  };

  void
  CheckLeaf(const LeafFacts& facts)
  {
    SCOPED_TRACE(std::string(facts.fFile) + " " + facts.fTree + " " + facts.fLeaf);
    OpenTree open(FormsFile(facts.fFile), facts.fTree);
    TTree* const t = open.fTree;
    ASSERT_TRUE(t);
    TLeaf* const leaf = t->GetLeaf(facts.fLeaf);
    ASSERT_TRUE(leaf);
    Long64_t n = 0;
    double sum = 0;
    double first = kNone;
    double last = kNone;
    for (Long64_t e = 0; e < t->GetEntries(); ++e) {
      ASSERT_GT(t->GetEntry(e, 1), 0) << "entry " << e;
      if (e == facts.fEntry) {
        ASSERT_EQ(Int_t(facts.fEntryValues.size()), leaf->GetNdata());
        for (std::size_t i = 0; i < facts.fEntryValues.size(); ++i)
          EXPECT_EQ(facts.fEntryValues[i], leaf->GetValue(Int_t(i))) << "element " << i;
      }
      for (Int_t i = 0; i < leaf->GetNdata(); ++i) {
        const double v = leaf->GetValue(i);
        if (n == 0)
          first = v;
        last = v;
        sum += v;
        ++n;
      }
    }
    EXPECT_EQ(facts.fValues, n);
    // the independent reader sums in another order
    EXPECT_NEAR(facts.fSum, sum, 1e-12 * std::max(1.0, std::fabs(facts.fSum)));
    if (!std::isnan(facts.fFirst)) {
      EXPECT_EQ(facts.fFirst, first);
    }
    if (!std::isnan(facts.fLast)) {
      EXPECT_EQ(facts.fLast, last);
    }
  }

}


TEST(TreeForms, EveryLeafAgainstTheManifest)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/MANIFEST.txt");
  const LeafFacts table[] = {
    // baskets inside the tree record: the only one, the last one of keys, all of them
    { "uproot-issue21.root", "nllscan", "mH", 61, 7625.0, 124.0, 126.0, 1, { 124.09089660644531 } },
    { "uproot-issue21.root", "nllscan", "nll", 61, -53823057.70294505, kNone, kNone, -1, {} },
    { "uproot-issue-85.root", "Hyp3O2", "centrality", 39308, 2291612.3029815257, double(8.85f), 85.75, -1, {} },
    { "uproot-issue60.root", "nllscan", "mH", 11535, 1442934.8904486368, 125.3575896071691, kNone, -1, {} },
    // split TClonesArray
    { "uproot-issue213.root", "T", "fMCHits.fEvtID", 25, 1253, kNone, kNone, 7, { 7, 7 } },
    { "uproot-issue213.root", "T", "fMCHits.fEneDep", 25, 11820.093326568604, kNone, kNone, 7,
      { double(621.92633f), double(40.906338f) } },
    { "uproot-issue213.root", "T", "fMCHits_", 100, 25, kNone, kNone, 7, { 2 } },
    { "uproot-issue213.root", "T", "fEvtIndex", 100, 4950, kNone, kNone, -1, {} },
    // split std::vector of objects
    { "uproot-issue74.root", "Events", "ayes.start_ns", 2000, 1002000.0, kNone, kNone, 0, { 1.0, 2.0 } },
    { "uproot-issue74.root", "Events", "ayes.end_ns", 2000, 1005000, kNone, kNone, -1, {} },
    { "uproot-issue74.root", "Events", "bees.driftTime", 2000, 12000, kNone, kNone, 0, { 5, 7 } },
    { "uproot-issue465-flat.root", "E", "hits.dom_id", 51 + 107 + 98, 207037046204.0, 806451572, kNone, -1, {} },
    { "uproot-issue465-flat.root", "E", "hits_", 3, 256, 51, 98, 1, { 107 } },
    // clusters, offsets left to the reader
    { "uproot-small-dy-nooffsets.root", "tree", "nJet", 501, 2165, kNone, kNone, -1, {} },
    { "uproot-small-dy-nooffsets.root", "tree", "Jet_jetId", 2165, 6224, kNone, kNone, -1, {} },
    { "uproot-small-dy-withoffsets.root", "tree", "nJet", 501, 2165, kNone, kNone, -1, {} },
    { "uproot-small-dy-withoffsets.root", "tree", "Jet_pt", 2165, 68349.8125, 34.09375, kNone, -1, {} },
  };
  for (const LeafFacts& facts : table)
    CheckLeaf(facts);
}


TEST(TreeForms, BasketsInsideTheTreeRecordWhereTheTablesSay)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/MANIFEST.txt");
  struct Case {
    const char* fFile;
    const char* fTree;
    const char* fBranch;
    std::vector<Long64_t> fBasketEntry;  // first entries, then the entry count
    std::vector<bool> fResident;
  };
  const Case cases[] = {
    { "uproot-issue21.root", "nllscan", "mH", { 0, 61 }, { true } },
    { "uproot-issue-85.root", "Hyp3O2", "centrality", { 0, 7980, 15960, 23940, 31920, 39308 },
      { false, false, false, false, true } },
    { "uproot-issue60.root", "nllscan", "mH", { 0, 3990, 7980, 11535 }, { true, true, true } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fFile);
    OpenTree open(FormsFile(c.fFile), c.fTree);
    TTree* const t = open.fTree;
    ASSERT_TRUE(t);
    TBranch* const b = t->GetBranch(c.fBranch);
    ASSERT_TRUE(b);
    ASSERT_EQ(c.fBasketEntry.back(), b->GetEntries());
    for (std::size_t i = 0; i + 1 < c.fBasketEntry.size(); ++i) {
      EXPECT_EQ(c.fBasketEntry[i], b->GetBasketEntry()[i]) << "basket " << i;
      const TBasket* const resident = b->GetResidentBasket(Int_t(i));
      EXPECT_EQ(c.fResident[i], resident != nullptr) << "basket " << i;
      if (resident) {
        EXPECT_EQ(0, b->GetBasketSeek()[i]);
        EXPECT_EQ(c.fBasketEntry[i + 1] - c.fBasketEntry[i], resident->GetNevBuf()) << "basket " << i;
      }
      EXPECT_EQ(Int_t(i), b->FindBasket(c.fBasketEntry[i]));
      EXPECT_EQ(Int_t(i), b->FindBasket(c.fBasketEntry[i + 1] - 1));
    }
    // a read-only file keeps them where they are, and readable
    EXPECT_THROW(t->FlushBaskets(), rootio::RootIOException);
    EXPECT_GT(b->GetEntry(b->GetEntries() - 1), 0);
    EXPECT_EQ(0, b->GetEntry(b->GetEntries()));
  }
}


// ROOT 6.12 leaves the offsets of counted arrays out when the counts give
// them, and cuts baskets of branches where it likes inside a cluster: the
// same tree written with offsets reads the same, value for value.
TEST(TreeForms, OffsetsLeftToTheReaderReadAsWritten)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/uproot-small-dy-nooffsets.root");
  OpenTree without(FormsFile("uproot-small-dy-nooffsets.root"), "tree");
  OpenTree with(FormsFile("uproot-small-dy-withoffsets.root"), "tree");
  TTree* const ta = without.fTree;
  TTree* const tb = with.fTree;
  ASSERT_TRUE(ta && tb);
  ASSERT_EQ(501, ta->GetEntries());
  // a basket edge inside the second cluster
  const TBranch* const jetId = ta->GetBranch("Jet_jetId");
  ASSERT_TRUE(jetId);
  ASSERT_EQ(4, jetId->GetWriteBasket());
  EXPECT_EQ(397, jetId->GetBasketEntry()[2]);
  const LeafValues va = ReadLeaves(*ta);
  const LeafValues vb = ReadLeaves(*tb);
  ASSERT_EQ(va.size(), vb.size());
  for (std::size_t e = 0; e < va.size(); ++e)
    ASSERT_EQ(vb[e], va[e]) << "entry " << e;

  // a bound counted array reads the same way
  Int_t nJet = 0;
  Float_t pt[64];
  ta->SetBranchAddress("nJet", &nJet);
  ta->SetBranchArrayAddress("Jet_pt", pt, 64);
  ta->GetEntry(0);
  ASSERT_EQ(4, nJet);
  EXPECT_EQ(34.09375f, pt[0]);
}


// The members of a split collection bound like leaves of a leaf list: one
// value per element of the entry.
TEST(TreeForms, CollectionMembersBoundLikeLeafLists)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/uproot-issue213.root");
  OpenTree open(FormsFile("uproot-issue213.root"), "T");
  TTree* const t = open.fTree;
  ASSERT_TRUE(t);
  Int_t evtID[16] = { 0 };
  Float_t eneDep[16] = { 0 };
  UInt_t evtIndex = 0;
  ASSERT_EQ(0, t->SetBranchArrayAddress("fMCHits.fEvtID", evtID, 16));
  ASSERT_EQ(0, t->SetBranchArrayAddress("fMCHits.fEneDep", eneDep, 16));
  ASSERT_EQ(0, t->SetBranchAddress("fEvtIndex", &evtIndex));
  ASSERT_GT(t->GetEntry(7), 0);
  EXPECT_EQ(7u, evtIndex);
  EXPECT_EQ(7, evtID[0]);
  EXPECT_EQ(7, evtID[1]);
  EXPECT_EQ(621.92633f, eneDep[0]);
  EXPECT_EQ(40.906338f, eneDep[1]);
  EXPECT_EQ(2, t->GetLeaf("fMCHits.fEvtID")->GetNdata());

  // bound memory too small for an entry: an error, never an overflow
  Int_t one[1];
  t->SetBranchArrayAddress("fMCHits.fEvtID", one, 1);
  EXPECT_THROW(t->GetEntry(7), rootio::RootIOException);
}


// Records of the caller's classes: the collections get one element per
// count, each filled member by member; members the class lacks are skipped.
TEST(TreeForms, SplitCollectionsFillRecords)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/uproot-issue213.root");
  {
    SCOPED_TRACE("TClonesArray");
    OpenTree a(FormsFile("uproot-issue213.root"), "T");
    OpenTree b(FormsFile("uproot-issue213.root"), "T");
    TTree* const records = a.fTree;
    TTree* const leaves = b.fTree;
    ASSERT_TRUE(records && leaves);
    JPetGeantEventPack* pack = nullptr;
    ASSERT_EQ(0, records->SetBranchAddress("eventPack", &pack));
    ASSERT_TRUE(pack);
    std::unique_ptr<JPetGeantEventPack> owner(pack);
    TLeaf* const n = leaves->GetLeaf("fMCHits_");
    TLeaf* const evtID = leaves->GetLeaf("fMCHits.fEvtID");
    TLeaf* const eneDep = leaves->GetLeaf("fMCHits.fEneDep");
    TLeaf* const time = leaves->GetLeaf("fMCHits.fTime");
    TLeaf* const uid = leaves->GetLeaf("fMCHits.fUniqueID");
    ASSERT_TRUE(n && evtID && eneDep && time && uid);
    Int_t hits = 0;
    bool anyPosition = false;
    for (Long64_t e = 0; e < records->GetEntries(); ++e) {
      ASSERT_GT(records->GetEntry(e), 0);
      leaves->GetEntry(e, 1);
      ASSERT_EQ(UInt_t(e), pack->fEvtIndex);
      ASSERT_TRUE(pack->fMCHits);
      ASSERT_EQ(Int_t(n->GetValue()), pack->fMCHits->GetEntriesFast()) << "entry " << e;
      for (Int_t i = 0; i < pack->fMCHits->GetEntriesFast(); ++i) {
        const JPetGeantScinHits* const h = dynamic_cast<JPetGeantScinHits*>(pack->fMCHits->At(i));
        ASSERT_TRUE(h);
        EXPECT_EQ(evtID->GetValue(i), h->fEvtID);
        EXPECT_EQ(eneDep->GetValue(i), h->fEneDep);
        EXPECT_EQ(time->GetValue(i), h->fTime);
        EXPECT_EQ(uid->GetValue(i), h->GetUniqueID());
        anyPosition = anyPosition || h->fPosition.fX != 0 || h->fPosition.fZ != 0;
        ++hits;
      }
    }
    EXPECT_EQ(25, hits);
    EXPECT_TRUE(anyPosition);
  }
  {
    SCOPED_TRACE("std::vector");
    OpenTree a(FormsFile("uproot-issue74.root"), "Events");
    OpenTree b(FormsFile("uproot-issue74.root"), "Events");
    TTree* const records = a.fTree;
    TTree* const leaves = b.fTree;
    ASSERT_TRUE(records && leaves);
    MyEvent* event = nullptr;
    ASSERT_EQ(0, records->SetBranchAddress("MyEvent", &event));
    std::unique_ptr<MyEvent> owner(event);
    TLeaf* const start = leaves->GetLeaf("ayes.start_ns");
    TLeaf* const end = leaves->GetLeaf("ayes.end_ns");
    TLeaf* const drift = leaves->GetLeaf("bees.driftTime");
    TLeaf* const eventID = leaves->GetLeaf("eventID");
    ASSERT_TRUE(start && end && drift && eventID);
    double sum = 0;
    for (Long64_t e = 0; e < records->GetEntries(); ++e) {
      ASSERT_GT(records->GetEntry(e), 0);
      leaves->GetEntry(e, 1);
      ASSERT_EQ(eventID->GetValue(), event->eventID);
      ASSERT_EQ(std::size_t(start->GetNdata()), event->ayes.size()) << "entry " << e;
      ASSERT_EQ(std::size_t(drift->GetNdata()), event->bees.size()) << "entry " << e;
      for (std::size_t i = 0; i < event->ayes.size(); ++i) {
        EXPECT_EQ(start->GetValue(Int_t(i)), event->ayes[i].start_ns);
        EXPECT_EQ(end->GetValue(Int_t(i)), event->ayes[i].end_ns);
        sum += event->ayes[i].start_ns;
      }
      for (std::size_t i = 0; i < event->bees.size(); ++i)
        EXPECT_EQ(drift->GetValue(Int_t(i)), event->bees[i].driftTime);
    }
    EXPECT_EQ(1002000.0, sum);
    // a new entry of a split collection would mix this layer's form in
    EXPECT_THROW(records->Fill(), rootio::RootIOException);
  }
}


// Update mode: the basket ROOT was filling when it saved the tree goes on
// filling; the other baskets the record kept become records of their own,
// and the new cycle keeps no basket in its record.
TEST(TreeForms, AppendingAfterBasketsInsideTheTreeRecord)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/MANIFEST.txt");
  for (const char* name : { "uproot-issue21.root", "uproot-issue60.root" }) {
    SCOPED_TRACE(name);
    roottest::ScratchFile path(std::string("forms-append-") + name);
    roottest::WriteAll(path.Name(), roottest::ReadAll(FormsFile(name)));
    LeafValues before;
    const int added = 3;
    {
      KeepDirectory keep;
      TFile f(path.c_str(), "update");
      ASSERT_TRUE(f.IsOpen());
      TTree* const t = dynamic_cast<TTree*>(f.Get("nllscan"));
      ASSERT_TRUE(t);
      before = ReadLeaves(*t);
      // every branch a single leaf of int or double
      TObjArray& branches = *t->GetListOfBranches();
      std::vector<double> doubles(std::size_t(branches.GetEntriesFast()));
      std::vector<Int_t> ints(std::size_t(branches.GetEntriesFast()));
      for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
        TBranch* const b = static_cast<TBranch*>(branches.At(i));
        const bool isInt = std::string(static_cast<TLeaf*>(b->GetListOfLeaves()->At(0))->ClassName()) == "TLeafI";
        b->SetAddress(isInt ? static_cast<void*>(&ints[std::size_t(i)]) : &doubles[std::size_t(i)]);
      }
      for (int k = 0; k < added; ++k) {
        for (std::size_t i = 0; i < doubles.size(); ++i) {
          doubles[i] = 1000.5 * (k + 1) + double(i);
          ints[i] = 7000 + k;
        }
        t->Fill();
      }
      ASSERT_GT(t->Write(), 0);
      f.Close();
    }
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    TTree* const t = dynamic_cast<TTree*>(f->Get("nllscan"));
    ASSERT_TRUE(t);
    ASSERT_EQ(Long64_t(before.size()) + added, t->GetEntries());
    TObjArray& branches = *t->GetListOfBranches();
    for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
      TBranch* const b = static_cast<TBranch*>(branches.At(i));
      EXPECT_EQ(0, b->GetListOfBaskets()->GetEntries()) << b->GetName();
      for (Int_t k = 0; k < b->GetWriteBasket(); ++k)
        EXPECT_GT(b->GetBasketSeek()[k], 0) << b->GetName() << " basket " << k;
    }
    const LeafValues after = ReadLeaves(*t);
    for (std::size_t e = 0; e < before.size(); ++e)
      ASSERT_EQ(before[e], after[e]) << "entry " << e;
    for (int k = 0; k < added; ++k) {
      const std::vector<std::vector<double>>& entry = after[before.size() + std::size_t(k)];
      for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
        TBranch* const b = static_cast<TBranch*>(branches.At(i));
        const bool isInt = std::string(static_cast<TLeaf*>(b->GetListOfLeaves()->At(0))->ClassName()) == "TLeafI";
        EXPECT_EQ(isInt ? 7000.0 + k : 1000.5 * (k + 1) + i, entry[std::size_t(i)].at(0)) << b->GetName();
      }
    }
    // the cycle ROOT wrote still reads from its own record
    std::unique_ptr<TObject> old(f->Get("nllscan;1"));
    TTree* const first = dynamic_cast<TTree*>(old.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(before, ReadLeaves(*first));
  }
}


namespace {

  /// Opens a damaged copy and reads every entry of `tree`, first with no
  /// record bound, then (when given) into a record; the message of the
  /// error must say `expected`.
  void
  ExpectRefused(const std::string& path, const char* const tree, const std::string& expected,
                const std::function<void(TTree&)>& bind = nullptr)
  {
    QuietMessages quiet;
    std::string message;
    for (const bool records : { false, true }) {
      if (records && !bind)
        continue;
      try {
        OpenTree open(path, tree);
        TTree* const t = open.fTree;
        ASSERT_TRUE(t);
        if (records)
          bind(*t);
        for (Long64_t e = 0; e < t->GetEntries(); ++e)
          t->GetEntry(e, records ? 0 : 1);
        ADD_FAILURE() << "damage not seen " << (records ? "into records" : "into leaves");
      } catch (const rootio::RootIOException& e) {
        message = e.what();
        EXPECT_NE(std::string::npos, message.find(expected)) << message;
      }
    }
  }

  /// The position of the fEntries of branch `name` in a tree record: the
  /// second 64-bit value after its name that equals the entry count (the
  /// first is fEntryNumber).
  std::size_t
  BranchEntriesAt(const std::vector<char>& tree, const std::string& name, const Long64_t entries)
  {
    using treetest::FileSurgery;
    const std::size_t named = FileSurgery::Find(tree, FileSurgery::TString(name));
    const std::size_t number = FileSurgery::Find(tree, FileSurgery::Int64(entries), named);
    return FileSurgery::Find(tree, FileSurgery::Int64(entries), number + 8);
  }

  /// Points basket 0 of the branch whose basket table starts at `seek` to
  /// the copy at `copy` of `nbytes`, in the tree record.
  void
  RepointFirstBasket(std::vector<char>& tree, const Long64_t seek, const Long64_t copy, const Int_t nbytes,
                     const Int_t maxBaskets)
  {
    using treetest::FileSurgery;
    // fBasketBytes, fBasketEntry and fBasketSeek, each a flag byte and fMaxBaskets values
    const std::size_t seekAt = FileSurgery::Find(tree, FileSurgery::Int64(seek));
    const std::size_t bytesAt = seekAt - 1 - 8 * std::size_t(maxBaskets) - 1 - 4 * std::size_t(maxBaskets);
    FileSurgery::Put64(tree, seekAt, copy);
    FileSurgery::Put32(tree, bytesAt, nbytes);
  }

  /// Changes the data of basket 0 of `branch` (a record of its own).
  void
  EditFirstBasket(treetest::FileSurgery& file, const char* const treeName, TTree& t, const char* const branch,
                  const std::function<void(std::vector<char>&)>& edit)
  {
    const TBranch* const b = t.GetBranch(branch);
    ASSERT_TRUE(b);
    const Long64_t seek = b->GetBasketSeek()[0];
    std::vector<char> data = file.Data(seek);
    edit(data);
    Int_t nbytes = 0;
    const Long64_t copy = file.Append(seek, data, nbytes);
    const Int_t maxBaskets = b->GetMaxBaskets();
    file.EditKey(treeName, [&](std::vector<char>& tree) { RepointFirstBasket(tree, seek, copy, nbytes, maxBaskets); });
  }

  /// Opens a damaged copy: reading tree `name` must fail saying `expected`.
  void
  ExpectTreeRefused(const std::string& path, const char* const name, const std::string& expected)
  {
    QuietMessages quiet;
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    try {
      std::unique_ptr<TObject> t(f->Get(name));
      ADD_FAILURE() << "tree read";
    } catch (const rootio::RootIOException& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(expected)) << e.what();
    }
  }


}


// Damaged forms: the layer's clear error, never a crash (the sanitizer
// build checks that nothing is read out of bounds on the way).
TEST(TreeForms, DamagedFormsAreRefused)
{
  SKIP_WITHOUT_SHARED("rootfiles/forms/MANIFEST.txt");
  using treetest::FileSurgery;
  const std::string basketOf21 = FileSurgery::TString("TBasket") + FileSurgery::TString("status") +
                                 FileSurgery::TString("nllscan");
  {
    SCOPED_TRACE("a basket inside the tree record with fewer entries than the branch counts");
    roottest::ScratchFile path("forms-bad-count");
    FileSurgery file(FormsFile("uproot-issue21.root"));
    file.EditKey("nllscan", [&](std::vector<char>& tree) {
      const std::size_t at = FileSurgery::Find(tree, basketOf21) + basketOf21.size() + 2 + 4 + 4;
      ASSERT_EQ(61, FileSurgery::Get32(tree, at));
      FileSurgery::Put32(tree, at, 60);
    });
    file.Write(path.Name());
    ExpectTreeRefused(path.Name(), "nllscan", "holds 60 entries where the branch counts 61");
  }
  {
    SCOPED_TRACE("a basket inside the tree record whose data ends past its buffer");
    roottest::ScratchFile path("forms-bad-last");
    FileSurgery file(FormsFile("uproot-issue21.root"));
    file.EditKey("nllscan", [&](std::vector<char>& tree) {
      const std::size_t at = FileSurgery::Find(tree, basketOf21) + basketOf21.size() + 2 + 4 + 4 + 4;
      FileSurgery::Put32(tree, at, FileSurgery::Get32(tree, at) + 1000000);
    });
    file.Write(path.Name());
    ExpectTreeRefused(path.Name(), "nllscan", "embedded basket buffer");
  }
  {
    SCOPED_TRACE("a collection's count beyond what its members hold");
    roottest::ScratchFile path("forms-bad-clones");
    FileSurgery file(FormsFile("uproot-issue213.root"));
    OpenTree original(FormsFile("uproot-issue213.root"), "T");
    ASSERT_TRUE(original.fTree);
    EditFirstBasket(file, "T", *original.fTree, "fMCHits", [](std::vector<char>& data) {
      ASSERT_EQ(2, FileSurgery::Get32(data, 7 * 4));
      FileSurgery::Put32(data, 7 * 4, 200);
    });
    file.Write(path.Name());
    JPetGeantEventPack* pack = nullptr;
    ExpectRefused(path.Name(), "T", "200", [&pack](TTree& tree) { tree.SetBranchAddress("eventPack", &pack); });
    delete pack;
  }
  {
    SCOPED_TRACE("a count leaf claiming more values than the rebuilt offsets hold");
    roottest::ScratchFile path("forms-bad-counts");
    FileSurgery file(FormsFile("uproot-small-dy-nooffsets.root"));
    OpenTree original(FormsFile("uproot-small-dy-nooffsets.root"), "tree");
    ASSERT_TRUE(original.fTree);
    EditFirstBasket(file, "tree", *original.fTree, "nJet", [](std::vector<char>& data) {
      ASSERT_EQ(4, FileSurgery::Get32(data, 0));
      FileSurgery::Put32(data, 0, 5000);
    });
    file.Write(path.Name());
    ExpectRefused(path.Name(), "tree", "counts claim more than");
  }
  {
    SCOPED_TRACE("a member of a collection with another entry count than the collection");
    roottest::ScratchFile path("forms-bad-entries");
    FileSurgery file(FormsFile("uproot-issue213.root"));
    file.EditKey("T", [](std::vector<char>& tree) {
      FileSurgery::Put64(tree, BranchEntriesAt(tree, "fMCHits.fEvtID", 100), 99);
    });
    file.Write(path.Name());
    ExpectTreeRefused(path.Name(), "T", "holds 99 entries where branch fMCHits holds 100");
  }
  {
    SCOPED_TRACE("a counted leaf with more entries than the branch of its count leaf");
    roottest::ScratchFile path("forms-bad-count-entries");
    FileSurgery file(FormsFile("uproot-small-dy-nooffsets.root"));
    file.EditKey("tree", [](std::vector<char>& tree) {
      FileSurgery::Put64(tree, BranchEntriesAt(tree, "nJet", 501), 500);
    });
    file.Write(path.Name());
    ExpectTreeRefused(path.Name(), "tree", "holds 501 entries where the branch nJet of its count leaf holds 500");
  }
}
