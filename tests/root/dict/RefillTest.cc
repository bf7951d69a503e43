// Owned pointer members read entry after entry: an object of the class
// held is read into the object held when that gives what a new object
// would give, and made anew otherwise. Either way each read leaves exactly
// what was stored: no part of an earlier entry stays behind.

#include "root/RecordClasses.h"
#include "root/TestFiles.h"

#include <ReadBuffer.h>
#include <RootIOException.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TFile.h>
#include <TObject.h>
#include <TTree.h>
#include <WriteBuffer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rtest {

  /// A record of members that reading overwrites whole, with a child
  /// record of its own.
  class Part : public TObject {
  public:
    Part() = default;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part() { delete[] fCounted; delete fChild; }
    Int_t fId = 0;
    Double_t fValue = 0;
    TString fName;
    std::string fText;
    Int_t fFixed[3] = { 0, 0, 0 };
    Int_t fN = 0;
    Double_t* fCounted = nullptr;  //[fN]
    std::vector<double> fPoints;
    std::map<int, double> fGains;
    Sample* fChild = nullptr;
    ClassDefOverride(Part, 1)
  };

  /// Records that reading does not overwrite whole: an embedded object
  /// (read through a layout of its own), plain pointers in a container.
  class Embedding : public TObject {
  public:
    Int_t fId = 0;
    Point fPoint;
    ClassDefOverride(Embedding, 1)
  };

  class PointerList : public TObject {
  public:
    PointerList() = default;
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList() { for (Sample* const s : fSamples) delete s; }
    std::vector<Sample*> fSamples;
    ClassDefOverride(PointerList, 1)
  };

  class Holder : public TObject {
  public:
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { delete fPart; delete fAny; }
    Part* fPart = nullptr;
    TObject* fAny = nullptr;
    ClassDefOverride(Holder, 1)
  };

}

ClassImp(rtest::Part)

ClassDictionary(rtest::Part)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fValue, "");
  DataMember(fName, "");
  DataMember(fText, "");
  DataMember(fFixed, "");
  DataMember(fN, "");
  DataMember(fCounted, "[fN]");
  DataMember(fPoints, "");
  DataMember(fGains, "");
  DataMember(fChild, "");
}

ClassImp(rtest::Embedding)

ClassDictionary(rtest::Embedding)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fPoint, "");
}

ClassImp(rtest::PointerList)

ClassDictionary(rtest::PointerList)
{
  BaseClass(TObject);
  DataMember(fSamples, "");
}

ClassImp(rtest::Holder)

ClassDictionary(rtest::Holder)
{
  BaseClass(TObject);
  DataMember(fPart, "");
  DataMember(fAny, "");
}


namespace {

  using rtest::Holder;
  using rtest::Part;
  using rtest::Sample;

  /// Part `id`: `points` points, `counted` counted values, a child of
  /// `child` values (none for -1).
  Part*
  MakePart(const int id, const int points, const int counted, const int child)
  {
    Part* const p = new Part;
    p->fId = id;
    p->fValue = 0.5 * id;
    p->fName = ("part " + std::to_string(id)).c_str();
    p->fText = std::string(std::size_t(id), 'x');
    p->fFixed[0] = id;
    p->fFixed[2] = -id;
    p->SetUniqueID(UInt_t(id));
    p->fN = counted;
    p->fCounted = counted > 0 ? new Double_t[counted] : nullptr;
    for (int i = 0; i < counted; ++i)
      p->fCounted[i] = id + 0.25 * i;
    for (int i = 0; i < points; ++i)
      p->fPoints.push_back(id * 100 + i);
    for (int i = 0; i < id % 4; ++i)
      p->fGains[i] = id - i;
    if (child >= 0)
      p->fChild = new Sample(child, id);
    return p;
  }

  void
  ExpectSameParts(const Part* const expected, const Part* const got, const std::string& what)
  {
    ASSERT_EQ(expected == nullptr, got == nullptr) << what;
    if (!expected)
      return;
    EXPECT_EQ(got->fId, expected->fId) << what;
    EXPECT_EQ(got->fValue, expected->fValue) << what;
    EXPECT_EQ(got->fName, expected->fName) << what;
    EXPECT_EQ(got->fText, expected->fText) << what;
    EXPECT_EQ(std::vector<int>(got->fFixed, got->fFixed + 3), std::vector<int>(expected->fFixed, expected->fFixed + 3))
      << what;
    EXPECT_EQ(got->GetUniqueID(), expected->GetUniqueID()) << what;
    ASSERT_EQ(got->fN, expected->fN) << what;
    ASSERT_EQ(got->fCounted == nullptr, expected->fCounted == nullptr) << what;
    for (int i = 0; i < expected->fN && expected->fCounted; ++i)
      EXPECT_EQ(got->fCounted[i], expected->fCounted[i]) << what;
    EXPECT_EQ(got->fPoints, expected->fPoints) << what;
    EXPECT_EQ(got->fGains, expected->fGains) << what;
    ASSERT_EQ(got->fChild == nullptr, expected->fChild == nullptr) << what;
    if (expected->fChild) {
      EXPECT_EQ(got->fChild->Values(), expected->fChild->Values()) << what;
      EXPECT_EQ(got->fChild->fBinning, expected->fChild->fBinning) << what;
    }
  }

  std::vector<char>
  Stream(const Holder& h)
  {
    rootio::WriteBuffer w;
    rootio::WriteObject(w, &h, Holder::Class());
    return std::vector<char>(w.Data(), w.Data() + w.Length());
  }

  void
  ReadInto(const std::vector<char>& bytes, Holder& h)
  {
    rootio::ReadBuffer r(bytes.data(), bytes.size());
    rootio::ReadObject(r, &h, Holder::Class());
  }

  /// Marks a member of a class persistent or not for the scope.
  class PersistenceScope {
  public:
    PersistenceScope(const TClass* const cl, const char* const member, const bool on) :
      fMember(cl->GetDataMember(member))
    {
      fWas = fMember->IsPersistent();
      fMember->SetBit(TDataMember::kPersistent, on);
    }
    ~PersistenceScope() { fMember->SetBit(TDataMember::kPersistent, fWas); }
    PersistenceScope(const PersistenceScope&) = delete;
    PersistenceScope& operator=(const PersistenceScope&) = delete;
  private:
    TDataMember* fMember;
    bool fWas = true;
  };

}


TEST(Refill, EachEntryLeavesWhatWasStoredInTheObjectHeld)
{
  struct Entry {
    int fId;       ///< 0: no part
    int fPoints;
    int fCounted;
    int fChild;    ///< -1: no child
  };
  // the same shape again, none, smaller, larger, no child, back
  const Entry entries[] = {
    { 1, 4, 2, 3 }, { 2, 4, 2, 3 }, { 0, 0, 0, 0 }, { 3, 1, 0, 1 }, { 7, 9, 5, 6 }, { 5, 2, 1, -1 },
    { 6, 2, 1, 2 }, { 9, 0, 3, 0 }
  };
  Holder into;
  const Part* previous = nullptr;
  for (const Entry& e : entries) {
    Holder stored;
    stored.fPart = e.fId ? MakePart(e.fId, e.fPoints, e.fCounted, e.fChild) : nullptr;
    const std::vector<char> bytes = Stream(stored);
    // Values the stored entry does not have must not survive.
    if (into.fPart) {
      into.fPart->fValue = -99;
      into.fPart->fPoints.assign(20, -1.);
    }
    ReadInto(bytes, into);
    const std::string what = "entry of part " + std::to_string(e.fId);
    ExpectSameParts(stored.fPart, into.fPart, what);
    // What a new object gives.
    Holder fresh;
    ReadInto(bytes, fresh);
    ExpectSameParts(fresh.fPart, into.fPart, what);
    // The part held was read into again, not made anew.
    if (previous && e.fId) {
      EXPECT_EQ(into.fPart, previous) << what;
    }
    previous = into.fPart;
  }
}


TEST(Refill, ObjectsOfAnotherClassReplaceTheOneHeld)
{
  // A TObject* member holds a Sample, then a Part, then a Part again, then
  // nothing.
  std::vector<std::vector<char>> entries;
  {
    Holder h;
    h.fAny = new Sample(3, 1.5);
    entries.push_back(Stream(h));
    delete h.fAny;
    h.fAny = MakePart(4, 2, 1, 2);
    entries.push_back(Stream(h));
    delete h.fAny;
    h.fAny = MakePart(5, 3, 0, -1);
    entries.push_back(Stream(h));
    delete h.fAny;
    h.fAny = nullptr;
    entries.push_back(Stream(h));
  }
  Holder into;
  ReadInto(entries[0], into);
  ASSERT_TRUE(dynamic_cast<Sample*>(into.fAny));
  EXPECT_EQ(static_cast<Sample*>(into.fAny)->Values(), std::vector<double>({ 1.5, 2.5, 3.5 }));
  ReadInto(entries[1], into);
  Part* const part = dynamic_cast<Part*>(into.fAny);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->fId, 4);
  ReadInto(entries[2], into);
  EXPECT_EQ(into.fAny, part);
  std::unique_ptr<Part> expected(MakePart(5, 3, 0, -1));
  ExpectSameParts(expected.get(), part, "second part");
  ReadInto(entries[3], into);
  EXPECT_FALSE(into.fAny);
}


TEST(Refill, ObjectsThatReadingDoesNotOverwriteWholeAreMadeAnew)
{
  // An embedded object and a container of plain pointers: each entry gets
  // a new object, with exactly the values stored (and, under the address
  // sanitizer, no sample of an earlier entry is lost).
  std::vector<std::vector<char>> entries;
  for (int i = 1; i <= 3; ++i) {
    Holder h;
    rtest::Embedding* const e = new rtest::Embedding;
    e->fId = i;
    e->fPoint = rtest::Point(i, -i);
    h.fAny = e;
    entries.push_back(Stream(h));
  }
  for (int i = 1; i <= 3; ++i) {
    Holder h;
    rtest::PointerList* const l = new rtest::PointerList;
    for (int k = 0; k < i; ++k)
      l->fSamples.push_back(new Sample(k + 1, 10 * i));
    h.fAny = l;
    entries.push_back(Stream(h));
  }
  // (The new object is made while the one it replaces still exists: the
  // addresses differ.)
  Holder into;
  const TObject* previous = nullptr;
  for (int i = 1; i <= 3; ++i) {
    ReadInto(entries[std::size_t(i - 1)], into);
    const rtest::Embedding* const e = dynamic_cast<const rtest::Embedding*>(into.fAny);
    ASSERT_TRUE(e);
    EXPECT_NE(e, previous);
    EXPECT_EQ(e->fId, i);
    EXPECT_EQ(e->fPoint, rtest::Point(i, -i));
    previous = e;
  }
  for (int i = 1; i <= 3; ++i) {
    ReadInto(entries[std::size_t(i + 2)], into);
    const rtest::PointerList* const l = dynamic_cast<const rtest::PointerList*>(into.fAny);
    ASSERT_TRUE(l);
    EXPECT_NE(l, previous);
    ASSERT_EQ(l->fSamples.size(), std::size_t(i));
    for (int k = 0; k < i; ++k)
      EXPECT_EQ(l->fSamples[std::size_t(k)]->Values().size(), std::size_t(k + 1));
    previous = l;
  }
}


TEST(Refill, MembersTheFileLacksKeepTheirDefaultsEntryAfterEntry)
{
  // A tree written without Part::fValue: every entry's part is a new
  // object with the default value, whatever the one before held.
  roottest::ScratchFile name("refill-lacking");
  {
    const PersistenceScope off(Part::Class(), "fValue", false);
    TFile f(name.c_str(), "recreate");
    TTree* const tree = new TTree("t", "parts", 99);
    Holder h;
    Holder* address = &h;
    tree->Branch("h", "rtest::Holder", &address, 32000, 99);
    for (int i = 1; i <= 3; ++i) {
      delete h.fPart;
      h.fPart = MakePart(i, i, 1, 1);
      tree->Fill();
    }
    tree->Write();
  }
  TFile f(name.c_str());
  TTree* const tree = dynamic_cast<TTree*>(f.Get("t"));
  ASSERT_TRUE(tree);
  Holder into;
  Holder* address = &into;
  ASSERT_EQ(tree->SetBranchAddress("h", &address), 0);
  const Part* previous = nullptr;
  for (int i = 1; i <= 3; ++i) {
    if (into.fPart)
      into.fPart->fValue = 42;
    ASSERT_GT(tree->GetEntry(i - 1), 0);
    ASSERT_TRUE(into.fPart);
    EXPECT_NE(into.fPart, previous);
    EXPECT_EQ(into.fPart->fId, i);
    EXPECT_EQ(into.fPart->fValue, 0) << "entry " << i;
    previous = into.fPart;
  }
}


TEST(Refill, ADamagedEntryLeavesTheObjectHeldToItsHolder)
{
  Holder stored;
  stored.fPart = MakePart(3, 5, 2, 4);
  const std::vector<char> good = Stream(stored);
  // The points' count, which the first point (300.0) follows.
  const char firstPoint[8] = { 0x40, 0x72, char(0xc0), 0, 0, 0, 0, 0 };
  const auto at = std::search(good.begin(), good.end(), firstPoint, firstPoint + 8);
  ASSERT_NE(at, good.end());
  std::vector<char> badCount = good;
  badCount[std::size_t(at - good.begin()) - 4] = 0x7f;
  // Damage found before the part is read, and inside it, halfway into
  // the part held: either way it stays the holder's (no leak, no second
  // delete) and the next entry reads it whole.
  const std::vector<std::vector<char>> damaged = {
    std::vector<char>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)), badCount
  };
  Holder into;
  ReadInto(good, into);
  const Part* const held = into.fPart;
  for (const std::vector<char>& bytes : damaged) {
    EXPECT_THROW(ReadInto(bytes, into), rootio::RootIOException);
    ASSERT_EQ(into.fPart, held);
    ReadInto(good, into);
    ExpectSameParts(stored.fPart, into.fPart, "after a damaged entry");
  }
}
