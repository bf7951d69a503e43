// Objects through real files: every member category, containers, the
// file's layout driving the reading, persistence switches.

#include "root/RecordClasses.h"
#include "root/TestFiles.h"

#include <BasicMemberTypes.h>
#include <RootIOException.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TObjArray.h>
#include <TObjString.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using roottest::ScratchFile;
using rtest::Everything;

namespace {

  // Walks the map's keys, since iterating a TMap yields keys and not values. Keys are cast without
  // a check, so the map may hold only rtest::Label keys. The numbers are sorted because a hash
  // table's order follows its slots: two maps with equal content can be compared with == whatever
  // order each one yields.
  std::vector<int>
  LabelsOf(const TMap& m)
  {
    std::vector<int> labels;
    TIter next(&m);
    while (const TObject* const k = next())
      labels.push_back(static_cast<const rtest::Label*>(k)->GetNumber());
    std::sort(labels.begin(), labels.end());
    return labels;
  }

  // The first argument is the object written, the second the one read back. The order matters:
  // several checks test only the second for null, or look only at it.
  typedef std::function<bool(const Everything&, const Everything&)> Check;

  /// One comparison per member: what came back equals what was written.
  const std::vector<std::pair<std::string, Check>>&
  MemberChecks()
  {
    // Built once and shared by all calls. The string names the member in a failure message, and
    // the number of rows is itself tested against the class, so a new member needs a row here.
    // fDouble32 is compared after rounding both sides to float, because a Double32_t is stored
    // with float precision and the exact double need not come back.
    static const std::vector<std::pair<std::string, Check>> checks = {
      { "TNamed", [](const Everything& a, const Everything& b) { return std::string(a.GetName()) == b.GetName() && std::string(a.GetTitle()) == b.GetTitle(); } },
      { "fChar", [](const Everything& a, const Everything& b) { return a.fChar == b.fChar; } },
      { "fUChar", [](const Everything& a, const Everything& b) { return a.fUChar == b.fUChar; } },
      { "fShort", [](const Everything& a, const Everything& b) { return a.fShort == b.fShort; } },
      { "fUShort", [](const Everything& a, const Everything& b) { return a.fUShort == b.fUShort; } },
      { "fInt", [](const Everything& a, const Everything& b) { return a.fInt == b.fInt; } },
      { "fUInt", [](const Everything& a, const Everything& b) { return a.fUInt == b.fUInt; } },
      { "fLong", [](const Everything& a, const Everything& b) { return a.fLong == b.fLong; } },
      { "fLong64", [](const Everything& a, const Everything& b) { return a.fLong64 == b.fLong64; } },
      { "fULong64", [](const Everything& a, const Everything& b) { return a.fULong64 == b.fULong64; } },
      { "fFloat", [](const Everything& a, const Everything& b) { return a.fFloat == b.fFloat; } },
      { "fDouble", [](const Everything& a, const Everything& b) { return a.fDouble == b.fDouble; } },
      { "fDouble32", [](const Everything& a, const Everything& b) { return float(a.fDouble32) == float(b.fDouble32); } },
      { "fBool", [](const Everything& a, const Everything& b) { return a.fBool == b.fBool; } },
      { "fColour", [](const Everything& a, const Everything& b) { return a.fColour == b.fColour; } },
      { "fFixed1", [](const Everything& a, const Everything& b) { return std::equal(a.fFixed1, a.fFixed1 + 3, b.fFixed1); } },
      { "fFixed2", [](const Everything& a, const Everything& b) { return std::equal(&a.fFixed2[0][0], &a.fFixed2[0][0] + 6, &b.fFixed2[0][0]); } },
      { "fFixed3", [](const Everything& a, const Everything& b) { return std::equal(&a.fFixed3[0][0][0], &a.fFixed3[0][0][0] + 8, &b.fFixed3[0][0][0]); } },
      { "fCounted", [](const Everything& a, const Everything& b) { return a.fN == b.fN && std::equal(a.fCounted, a.fCounted + a.fN, b.fCounted); } },
      { "fTString", [](const Everything& a, const Everything& b) { return a.fTString == b.fTString; } },
      { "fStdString", [](const Everything& a, const Everything& b) { return a.fStdString == b.fStdString; } },
      { "fEmbedded", [](const Everything& a, const Everything& b) { return a.fEmbedded.Values() == b.fEmbedded.Values() && a.fEmbedded.fBinning == b.fEmbedded.fBinning; } },
      { "fPoint", [](const Everything& a, const Everything& b) { return a.fPoint == b.fPoint; } },
      { "fPointer", [](const Everything& a, const Everything& b) { return a.fPointer && b.fPointer && a.fPointer->Values() == b.fPointer->Values(); } },
      { "fNull", [](const Everything&, const Everything& b) { return b.fNull == nullptr; } },
      { "fPointPointer", [](const Everything& a, const Everything& b) { return b.fPointPointer && *a.fPointPointer == *b.fPointPointer; } },
      { "fVecDouble", [](const Everything& a, const Everything& b) { return a.fVecDouble == b.fVecDouble; } },
      { "fVecInt", [](const Everything& a, const Everything& b) { return a.fVecInt == b.fVecInt; } },
      { "fVecBool", [](const Everything& a, const Everything& b) { return a.fVecBool == b.fVecBool; } },
      { "fVecString", [](const Everything& a, const Everything& b) { return a.fVecString == b.fVecString; } },
      { "fVecObject", [](const Everything& a, const Everything& b) { return a.fVecObject == b.fVecObject; } },
      { "fVecPointer", [](const Everything& a, const Everything& b) {
          // The middle pointer was stored as null and must come back null, in its place. The size
          // and the outer pointers are tested first, so that the Values() calls after && never go
          // through a missing entry.
          return b.fVecPointer.size() == 3 && !b.fVecPointer[1] && b.fVecPointer[0] && b.fVecPointer[2] &&
                 b.fVecPointer[0]->Values() == a.fVecPointer[0]->Values() && b.fVecPointer[2]->Values() == a.fVecPointer[2]->Values(); } },
      { "fMapIntInt", [](const Everything& a, const Everything& b) { return a.fMapIntInt == b.fMapIntInt; } },
      { "fMapIntDouble", [](const Everything& a, const Everything& b) { return a.fMapIntDouble == b.fMapIntDouble; } },
      { "fMapPointer", [](const Everything& a, const Everything& b) {
          // Equal sizes make the one-way loop below enough: keys are unique, so if each written
          // key is found there is no room for an extra one.
          if (!b.fMapPointer || b.fMapPointer->size() != a.fMapPointer->size())
            return false;
          // count() comes before at(), which would throw for a missing key and end the test
          // without naming the member.
          for (const auto& e : *a.fMapPointer)
            if (!b.fMapPointer->count(e.first) || b.fMapPointer->at(e.first)->Values() != e.second->Values())
              return false;
          return true; } },
      { "fListPair", [](const Everything& a, const Everything& b) { return a.fListPair == b.fListPair; } },
      { "fVecVec", [](const Everything& a, const Everything& b) { return a.fVecVec == b.fVecVec; } },
      { "fTMap", [](const Everything& a, const Everything& b) {
          // Tests the key set first; the value behind one key follows.
          if (!b.fTMap || LabelsOf(*b.fTMap) != LabelsOf(*a.fTMap))
            return false;
          // A fresh Label, not one of the stored keys, so the lookup has to succeed by hash and
          // equality and not by address. That shows the table read back is properly hashed.
          const rtest::Label key(23);
          const rtest::Sample* const s = dynamic_cast<const rtest::Sample*>(b.fTMap->GetValue(&key));
          // The capacity is compared too: the number of slots has to survive, not just the
          // entries.
          return s && s->Values() == std::vector<double>({ 23, 24 }) && b.fTMap->Capacity() == 17; } },
      { "fTObjArray", [](const Everything&, const Everything& b) {
          // GetEntriesFast() is the last used index plus one, so it gives 3 although slot 1 is
          // empty. The hole must stay where it was and not be closed up.
          return b.fTObjArray && b.fTObjArray->GetEntriesFast() == 3 && !b.fTObjArray->At(1) &&
                 static_cast<const rtest::Label*>(b.fTObjArray->At(0))->GetNumber() == 11 &&
                 std::string(b.fTObjArray->At(2)->GetName()) == "second"; } },
      { "fClones", [](const Everything& a, const Everything& b) {
          // The class of the elements is compared by its TClass pointer. Testing it and the entry
          // count first makes the casts to Label in the loop valid.
          if (!b.fClones || b.fClones->GetClass() != rtest::Label::Class() || b.fClones->GetEntriesFast() != 4)
            return false;
          for (int i = 0; i < 4; ++i)
            if (static_cast<const rtest::Label*>(b.fClones->At(i))->GetNumber() !=
                static_cast<const rtest::Label*>(a.fClones->At(i))->GetNumber())
              return false;
          return true; } },
      { "fTList", [](const Everything&, const Everything& b) {
          // A list keeps an option string beside each object, so the second entry's option has to
          // come back along with the object.
          return b.fTList && b.fTList->GetSize() == 2 && std::string(b.fTList->At(0)->GetName()) == "first" &&
                 b.fTList->GetOption(1) == "option"; } },
      { "fEmbeddedArray", [](const Everything&, const Everything& b) {
          return b.fEmbeddedArray.GetEntriesFast() == 1 && std::string(b.fEmbeddedArray.At(0)->GetName()) == "embedded"; } },
    };
    return checks;
  }

}


TEST(Streaming, EveryMemberCategoryRoundTripsThroughAFile)
{
  // The same object goes through uncompressed storage (0) and two compressed settings. By ROOT's
  // convention a setting is 100 times the algorithm plus the level, so 404 means algorithm 4 at
  // level 4.
  for (const int compress : { 0, 1, 404 }) {
    SCOPED_TRACE(compress);
    ScratchFile name("everything");
    Everything written;
    written.Fill(3);
    {
      // The inner scope closes the file before it is opened again, so reading sees only what
      // reached the disk.
      TFile f(name.c_str(), "recreate", "", compress);
      ASSERT_GT(written.Write("e"), 0);
    }
    TFile f(name.c_str());
    ASSERT_TRUE(f.IsOpen());
    // The caller owns the object returned by Get(). Being declared after the file, it is deleted
    // before the file closes.
    std::unique_ptr<TObject> o(f.Get("e"));
    const Everything* const read = dynamic_cast<const Everything*>(o.get());
    ASSERT_TRUE(read);
    for (const auto& c : MemberChecks())
      EXPECT_TRUE(c.second(written, *read)) << c.first;
    // Every member of the class is checked above (fN with fCounted, and
    // the TNamed base).
    EXPECT_EQ(MemberChecks().size(), std::size_t(Everything::Class()->GetListOfDataMembers()->GetSize()));
  }
}


TEST(Streaming, FileListsTheLayoutsOfWhatItHolds)
{
  ScratchFile name("layouts");
  {
    TFile f(name.c_str(), "recreate");
    Everything e;
    e.Fill(1);
    e.Write("e");
  }
  TFile f(name.c_str());
  // The list is handed to the caller, hence the unique_ptr.
  std::unique_ptr<TList> infos(f.GetStreamerInfoList());
  ASSERT_TRUE(infos);
  for (const char* const cl : { "rtest::Everything", "TNamed", "TObject", "TString", "rtest::Sample",
                                "rtest::Point", "rtest::Label", "TMap", "TObjArray", "TClonesArray",
                                "TList", "pair<int,int>", "pair<int,double>", "pair<double,double>",
                                "pair<int,rtest::Sample*>" })
    EXPECT_TRUE(infos->FindObject(cl)) << cl;
  // The checksum is computed again from the elements read back and must match the stored number,
  // which ties the element names and types to the layout's identity. TSeqCollection is exempt.
  for (Int_t i = 0; i < infos->GetSize(); ++i) {
    const TStreamerInfo* const info = static_cast<const TStreamerInfo*>(infos->At(i));
    const std::string n = info->GetName();
    if (n != "TSeqCollection") {
      EXPECT_EQ(info->ComputeCheckSum(), info->GetCheckSum()) << n;
    }
  }
  // The list is made of TStreamerInfo objects but does not describe that class. TPair is absent as
  // well, although a TMap holds its entries as pairs in memory: only keys and values are streamed.
  EXPECT_FALSE(infos->FindObject("TStreamerInfo"));
  EXPECT_FALSE(infos->FindObject("TPair"));
  const TStreamerInfo* const info = static_cast<const TStreamerInfo*>(infos->FindObject("rtest::Everything"));
  EXPECT_EQ(info->GetClassVersion(), 3);
  // Element codes as ROOT writes them.
  const struct { const char* fName; int fType; const char* fTypeName; } elements[] = {
    { "fInt", 3, "int" }, { "fLong64", 16, "Long64_t" }, { "fDouble32", 9, "Double32_t" },
    { "fBool", 18, "bool" }, { "fColour", 3, "rtest::EColour" }, { "fFixed2", 28, "double" },
    { "fCounted", 48, "double*" }, { "fTString", 65, "TString" }, { "fStdString", 500, "string" },
    { "fEmbedded", 61, "rtest::Sample" }, { "fPoint", 62, "rtest::Point" },
    { "fPointer", 64, "rtest::Sample*" }, { "fPointPointer", 69, "rtest::Point*" },
    { "fVecDouble", 500, "vector<double>" }, { "fMapIntInt", 500, "map<int,int>" },
    { "fMapPointer", 500, "map<int,rtest::Sample*>*" },
    { "fListPair", 500, "list<pair<double,double> >" },
    { "fVecVec", 500, "vector<vector<unsigned int> >" }, { "fTMap", 64, "TMap*" },
    { "fEmbeddedArray", 61, "TObjArray" },
  };
  // Array codes build on the code of the basic type. A double is 8, so the fixed array fFixed2 has
  // 28 (20 more) and the counted array fCounted has 48 (40 more).
  for (const auto& e : elements) {
    const TStreamerElement* const el = info->GetElement(e.fName);
    ASSERT_TRUE(el) << e.fName;
    EXPECT_EQ(el->GetType(), e.fType) << e.fName;
    EXPECT_STREQ(el->GetTypeName(), e.fTypeName) << e.fName;
  }
  // The length is the product of all three dimensions: the same 8 values that MemberChecks()
  // compares for fFixed3.
  const TStreamerElement* const fixed = info->GetElement("fFixed3");
  EXPECT_EQ(fixed->GetArrayDim(), 3);
  EXPECT_EQ(fixed->GetArrayLength(), 8);
  // The element of a counted array names the member holding its length; without that name a reader
  // could not tell how many values follow.
  EXPECT_EQ(static_cast<const TStreamerBasicPointer*>(info->GetElement("fCounted"))->GetCountName(), std::string("fN"));
}


TEST(Streaming, ClonesArraysBothWays)
{
  // True stores the elements member by member, each member's values for all elements together;
  // false streams one object after the other. The content read back must not depend on the choice.
  for (const bool memberWise : { true, false }) {
    SCOPED_TRACE(memberWise);
    ScratchFile name("clones");
    {
      TFile f(name.c_str(), "recreate");
      TClonesArray clones("TObjString", 3);
      // Placement new constructs the string in storage that the TClonesArray owns, so these
      // objects are never deleted by hand.
      new (clones[0]) TObjString("Elem-0");
      new (clones[1]) TObjString("elem-1");
      new (clones[2]) TObjString("Elem-20");
      clones.BypassStreamer(memberWise);
      f.WriteTObject(&clones, "clones");
    }
    TFile f(name.c_str());
    std::unique_ptr<TObject> o(f.Get("clones"));
    TClonesArray* const c = dynamic_cast<TClonesArray*>(o.get());
    ASSERT_TRUE(c);
    // The mode is part of what is stored: the array read back reports the one it was written with.
    EXPECT_EQ(c->CanBypassStreamer(), memberWise);
    ASSERT_EQ(c->GetEntriesFast(), 3);
    EXPECT_STREQ(c->At(2)->GetName(), "Elem-20");
    // The array's name is derived from its element class, "TObjString" plus an "s".
    EXPECT_STREQ(c->GetName(), "TObjStrings");
  }
}


TEST(Streaming, StoredLayoutDrivesReading)
{
  // A file of EvoA, renamed on disk to EvoB (names of equal length, no
  // compression), read into EvoB: members matched by name.
  ScratchFile name("evolution");
  {
    // Compression is off so that class names stand in the file as plain text that the search below
    // can find.
    TFile f(name.c_str(), "recreate", "", 0);
    rtest::EvoA a;
    a.fKept = 42;
    a.fDropped = 2.5;
    a.fWidened = -7;
    // Read only to be dropped, with its strings (the sanitizer build sees
    // a leak of them).
    a.fDroppedList = new TObjArray();
    a.fDroppedList->Add(new TObjString("dropped"));
    a.fDroppedList->Add(new TObjString("too"));
    a.fList = { 1, 2, 3 };
    a.Write("evo");
  }
  std::vector<char> bytes = roottest::ReadAll(name.Name());
  // Both names have 11 characters. Equal length keeps every stored offset, size and string length
  // in the file valid after the replacement.
  const std::string from = "rtest::EvoA", to = "rtest::EvoB";
  int renamed = 0;
  // The bound keeps the comparison inside the buffer: the last position tried is the one where the
  // name just fits.
  for (std::size_t i = 0; i + from.size() <= bytes.size(); ++i)
    if (std::equal(from.begin(), from.end(), bytes.begin() + std::ptrdiff_t(i))) {
      std::copy(to.begin(), to.end(), bytes.begin() + std::ptrdiff_t(i));
      ++renamed;
    }
  // The name has to change both where the object's class is given and in the stored layout. A
  // single hit would leave the two disagreeing, and the checks below would not test what they
  // claim.
  ASSERT_GE(renamed, 2);
  roottest::WriteAll(name.Name(), bytes);
  TFile f(name.c_str());
  std::unique_ptr<TObject> o(f.Get("evo"));
  const rtest::EvoB* const b = dynamic_cast<const rtest::EvoB*>(o.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->fKept, 42);
  EXPECT_EQ(b->fWidened, -7);                     // short read into Long64_t
  EXPECT_EQ(b->fAdded, -1);                       // not in the file: default
  EXPECT_EQ(b->fList, std::vector<int>({ 1, 2, 3 }));  // after a skipped member
}


TEST(Streaming, PersistenceBitLeavesMembersOut)
{
  // This describes the member for the whole process, not for one file, so switching the bit
  // affects every EvoB written until it is set back.
  TDataMember* const m = rtest::EvoB::Class()->GetDataMember("fAdded");
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->IsPersistent());
  ScratchFile full("persistent-full"), partial("persistent-partial");
  {
    // Written with the bit still on. The value 9.5 differs from the default -1, so the checks
    // below can tell a value that was read from one that was left alone.
    TFile f(full.c_str(), "recreate");
    rtest::EvoB b;
    b.fAdded = 9.5;
    b.fKept = 1;
    b.Write("b");
  }
  // Has to come after the full file is closed and before the partial one is opened, so that
  // exactly one of the two lacks fAdded.
  m->SetBit(4, false);
  {
    TFile f(partial.c_str(), "recreate");
    rtest::EvoB b;
    b.fAdded = 9.5;
    b.fKept = 2;
    b.Write("b");
  }
  // Switched off: no longer written, but a file that holds it still reads it.
  {
    // The bit is still off here. The value comes back all the same because the file's layout
    // decides what is read, not the member's current state.
    TFile f(full.c_str());
    std::unique_ptr<TObject> o(f.Get("b"));
    const rtest::EvoB* const b = dynamic_cast<const rtest::EvoB*>(o.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->fAdded, 9.5);
    EXPECT_EQ(b->fKept, 1);
  }
  // Marked in one file's layout: skipped while reading that file.
  {
    TFile f(full.c_str());
    const TStreamerInfo* const info = f.FindStreamerInfo("rtest::EvoB", -1);
    ASSERT_TRUE(info && info->GetElement("fAdded"));
    // Set before Get(), since the mark acts during reading. It belongs to the layout of this open
    // file; the class's own description is not touched.
    info->GetElement("fAdded")->SetBit(TStreamerElement::kSkipOnRead);
    std::unique_ptr<TObject> o(f.Get("b"));
    const rtest::EvoB* const b = dynamic_cast<const rtest::EvoB*>(o.get());
    ASSERT_TRUE(b);
    // The default stays although the file holds 9.5. fKept must still be right, so the skipped
    // value's bytes have to be stepped over and not taken for another member.
    EXPECT_EQ(b->fAdded, -1);
    EXPECT_EQ(b->fKept, 1);
  }
  // Set back before the partial file is read, so that the default found there can only come from
  // the file lacking the member.
  m->SetBit(4, true);
  TFile f(partial.c_str());
  std::unique_ptr<TList> infos(f.GetStreamerInfoList());
  const TStreamerInfo* const info = static_cast<const TStreamerInfo*>(infos->FindObject("rtest::EvoB"));
  ASSERT_TRUE(info);
  // The member is absent from the stored layout itself, not just from the object's data.
  EXPECT_FALSE(info->GetElement("fAdded"));
  std::unique_ptr<TObject> o(f.Get("b"));
  const rtest::EvoB* const b = dynamic_cast<const rtest::EvoB*>(o.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->fAdded, -1);
  EXPECT_EQ(b->fKept, 2);
}


TEST(Streaming, DamagedObjectsFailCleanly)
{
  ScratchFile name("damaged-object");
  {
    // Uncompressed, so that each byte flipped below is a byte of the object itself. It also makes
    // GetObjlen(), the uncompressed length, the true extent of the data in the file.
    TFile f(name.c_str(), "recreate", "", 0);
    Everything e;
    e.Fill(2);
    e.Write("e");
  }
  const std::vector<char> good = roottest::ReadAll(name.Name());
  Long64_t start = 0, length = 0;
  {
    TFile f(name.c_str());
    const TKey* const k = f.GetKey("e");
    // The object's bytes follow the key's header, so they start at the key's position plus the
    // header's length. The numbers are copied out because the key belongs to the file, which
    // closes with this scope.
    start = k->GetSeekKey() + k->GetKeylen();
    length = k->GetObjlen();
  }
  ScratchFile bad("damaged-object-copy");
  // Flip bytes across the whole object: every outcome is a clean failure
  // or an object; never a crash (the sanitizer builds check).
  int failures = 0;
  // Tries one byte in seven. Each round starts from the good bytes, so exactly one byte is damaged
  // at a time.
  for (Long64_t at = start; at < start + length; at += 7) {
    std::vector<char> v = good;
    // Inverts all eight bits, so the byte always changes. A leading zero of a count becomes 0xFF,
    // which turns a small number into a huge or negative one.
    v[std::size_t(at)] = char(v[std::size_t(at)] ^ 0xFF);
    roottest::WriteAll(bad.Name(), v);
    TFile f(bad.c_str());
    // Only RootIOException counts as a clean failure; an exception of another type leaves the loop
    // and fails the test.
    try {
      delete f.Get("e");
    } catch (const rootio::RootIOException&) {
      ++failures;
    }
  }
  // Not every flip can be noticed: one inside a plain number just gives another number. At least
  // some must be detected, or the loop would prove nothing.
  EXPECT_GT(failures, 0);
}


TEST(Streaming, DamagedListOfCollectionsLeavesNothingBehind)
{
  // Collections do not own what they read: when a later entry of a list
  // fails, the arrays read before it must go with their contents (the
  // sanitizer build checks for leaks and double deletes).
  ScratchFile name("damaged-list");
  {
    TFile f(name.c_str(), "recreate", "", 0);
    TObjArray inner;
    inner.Add(new TObjString("x"));
    inner.Add(new TObjString("y"));
    TList list;
    list.Add(&inner);
    list.Add(new TObjString("z"));
    // kSingleKey stores the list as one object under one key. Without it, a collection writes each
    // entry under a key of its own, and there would be no nested reading to damage.
    list.Write("l", TObject::kSingleKey);
    // The order matters: inner lives on the stack, so its strings are deleted first, then it is
    // taken out of the list, and list.Delete() is left with only the string on the heap.
    inner.Delete();
    list.Remove(&inner);
    list.Delete();
  }
  const std::vector<char> good = roottest::ReadAll(name.Name());
  Long64_t start = 0, length = 0;
  {
    TFile f(name.c_str());
    const TKey* const k = f.GetKey("l");
    start = k->GetSeekKey() + k->GetKeylen();
    length = k->GetObjlen();
  }
  ScratchFile bad("damaged-list-copy");
  int failures = 0;
  // Goes through every byte, so that the failure falls at each stage of reading: before the inner
  // array, within it, and after it is complete.
  for (Long64_t at = start; at < start + length; ++at) {
    std::vector<char> v = good;
    v[std::size_t(at)] = char(v[std::size_t(at)] ^ 0xFF);
    roottest::WriteAll(bad.Name(), v);
    TFile f(bad.c_str());
    try {
      // A list that was read does not own its entries, so a plain delete would leave the array and
      // the strings behind.
      rootio::DeleteUnowned(f.Get("l"));
    } catch (const rootio::RootIOException&) {
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
}


TEST(Streaming, AnObjectStoredTwiceIsRefusedOutsideTrees)
{
  // Two entries of one list refer to the same object: written as a new
  // object and a reference. Reading it would give the object two owners.
  ScratchFile name("shared");
  {
    TFile f(name.c_str(), "recreate");
    // One object entered twice. It is deleted once through its own pointer, as the list does not
    // own it.
    TObjString* const s = new TObjString("shared");
    TList list;
    list.Add(s);
    list.Add(s);
    f.WriteTObject(&list, "list");
    delete s;
  }
  TFile f(name.c_str());
  // A try block instead of EXPECT_THROW, because the message is tested as well: it has to give the
  // reason and the key, with its cycle number, where the object was found.
  try {
    delete f.Get("list");
    FAIL() << "no exception";
  } catch (const rootio::RootIOException& e) {
    EXPECT_NE(std::string(e.what()).find("stored twice"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("key 'list;1'"), std::string::npos) << e.what();
  }
}


// Fractions are cut toward zero, so 42.9 gives 42 and -3.5 gives -3, not -4. In C++ converting a
// double outside the integer's range is undefined, so the range has to be tested before the cast:
// 1e300 gives the largest value, -1e300 the smallest, and NaN, which has no nearest integer, gives
// 0.
TEST(Streaming, FloatingValueOutOfAnIntegerMembersRangeSaturates)
{
  // A stored double read into an integer member (an evolved layout, or a
  // damaged file) converts as C++ does, but never beyond the integer.
  const struct {
    double fStored;
    Int_t fInt;
    Long64_t fLong;
  } cases[] = {
    { 42.9, 42, 42 },
    { -3.5, -3, -3 },
    { 1e300, std::numeric_limits<Int_t>::max(), std::numeric_limits<Long64_t>::max() },
    { -1e300, std::numeric_limits<Int_t>::min(), std::numeric_limits<Long64_t>::min() },
    { std::nan(""), 0, 0 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fStored);
    char bytes[8];
    // Numbers are stored with the most significant byte first, so the test value is laid out as a
    // file would hold it.
    rootio::StoreBigEndian<double>(bytes, c.fStored);
    rootio::ReadBuffer b1(bytes, sizeof(bytes));
    EXPECT_EQ(rootio::ReadBasicAs<Int_t>(b1, rootio::kDouble), c.fInt);
    // A second buffer over the same bytes, because the first read has already used up all eight
    // bytes of b1.
    rootio::ReadBuffer b2(bytes, sizeof(bytes));
    EXPECT_EQ(rootio::ReadBasicAs<Long64_t>(b2, rootio::kDouble), c.fLong);
  }
}
